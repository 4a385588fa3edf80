// An object the x87 check must reject: arithmetic on long double, which only the x87
// unit does, with operands in memory (fmull, fadds) as the check has to see them.
long double x87Fixture(long double x, const double* by, const float* plus)
{
    return x * *by + *plus;
}
