// An object the AVX2 object check must reject: an inline function and a template
// instance, both definitions the linker may share between objects.
inline int tripled(int x)
{
    return x * 3;
}
template <class T>
T doubled(T x)
{
    return x + x;
}

int sharedSymbolFixture(int x)
{
    return tripled(x) + doubled(x);
}
