# The test build's DirectDraw wrapper takes the place of the system's
# DirectDrawCreateEx on this architecture: intro.exe imports it from ddraw.dll,
# intro_ddraw_faults.exe must not (on 32-bit x86 the wrapper's definition has to
# carry the same stdcall name, _DirectDrawCreateEx@16, or the linker would quietly
# take the import and the faults would never happen).
# Usage: ddraw_seam_check.sh OBJDUMP INTRO.exe INTRO_DDRAW_FAULTS.exe
set -euo pipefail
# The functions an executable imports from ddraw.dll, one a line.
ddraw_imports() {
    "$1" -p "$2" | awk '/DLL Name:/ {in_ddraw = tolower($3) == "ddraw.dll"; next}
        in_ddraw && NF >= 3 && $1 ~ /^[0-9a-f]+$/ {print $NF}'
}
grep -qx DirectDrawCreateEx <(ddraw_imports "$1" "$2") || { echo "FAIL: $2 does not import DirectDrawCreateEx"; exit 1; }
if grep -qx DirectDrawCreateEx <(ddraw_imports "$1" "$3"); then
    echo "FAIL: $3 imports DirectDrawCreateEx: the wrapper is not in use"
    exit 1
fi
echo "the wrapper replaces DirectDrawCreateEx in $3"
