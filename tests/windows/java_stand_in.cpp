// A stand-in java.exe for the launcher's tests: writes the folder it was started in
// and its arguments to java-ran in that folder, then ends.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::FILE* out = std::fopen("java-ran", "wb");
    if (out == nullptr) return 1;
    std::fputs(folder, out);
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, " %s", argv[i]);
    std::fputc('\n', out);
    std::fclose(out);
    return 0;
}
