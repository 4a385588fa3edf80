# intro.exe imports only DLLs every Windows has: its C and C++ runtime are linked in,
# and fmod.dll is loaded at run time, never imported (without it the program would
# refuse to start).
# Usage: imports_check.sh OBJDUMP INTRO.exe
set -euo pipefail
imports=$("$1" -p "$2" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort)
[ -n "$imports" ] || { echo "FAIL: no imports read from $2"; exit 1; }
system="advapi32.dll comctl32.dll ddraw.dll gdi32.dll kernel32.dll msvcrt.dll shell32.dll user32.dll"
for dll in $imports; do
    case " $system " in
        *" $dll "*) ;;
        *) echo "FAIL: $2 imports $dll"; exit 1 ;;
    esac
done
echo "imports:" $imports
