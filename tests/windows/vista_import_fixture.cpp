// A program the oldest-Windows import check must reject: it imports GetTickCount64,
// which Windows has from Vista on.
#include <windows.h>

int main()
{
    return static_cast<int>(GetTickCount64() % 2);
}
