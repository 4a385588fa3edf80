#!/usr/bin/env bash
# Static checks of fmod.dll, for architectures this machine cannot run:
#   check_dll.sh OBJDUMP fmod.dll x86_64|i686
# - each of the eight calls is exported under its plain name, and on i686 also as
#   NAME@n and _NAME@n (stdcall, n bytes of arguments), all three at one address;
# - it imports nothing but DLLs every Windows has (its C and C++ runtimes are inside).
set -euo pipefail
objdump=$1
dll=$2
arch=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

dump=$("$objdump" -p "$dll") || fail "$objdump cannot read $dll"

# index -> address, then name -> address
declare -A address_of_index address_of
while read -r index address; do
  address_of_index[$index]=$address
done < <(sed -n '/^Export Address Table -- /,/^$/p' <<<"$dump" |
         sed -n 's/^[[:space:]]*\[[[:space:]]*\([0-9]*\)\] +base\[[[:space:]]*[0-9]*\] \([0-9a-f]*\) Export RVA$/\1 \2/p')
while read -r index name; do
  address_of[$name]=${address_of_index[$index]:-}
done < <(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" |
         sed -n 's/^[[:space:]]*\[[[:space:]]*\([0-9]*\)\] \(.*\)$/\1 \2/p')
[ ${#address_of[@]} -gt 0 ] || fail "$dll exports nothing"

calls="FSOUND_Init:12 FSOUND_Close:0 FSOUND_GetMixer:0 FMUSIC_LoadSongEx:24 FMUSIC_PlaySong:4
       FMUSIC_FreeSong:4 FSOUND_DSP_Create:12 FSOUND_DSP_SetActive:8"
expected=0
for call in $calls; do
  name=${call%%:*}
  bytes=${call##*:}
  plain=${address_of[$name]:-}
  [ -n "$plain" ] || fail "$dll does not export $name"
  expected=$((expected + 1))
  if [ "$arch" = i686 ]; then
    for decorated in "$name@$bytes" "_$name@$bytes"; do
      [ -n "${address_of[$decorated]:-}" ] || fail "$dll does not export $decorated"
      [ "${address_of[$decorated]}" = "$plain" ] || fail "$decorated is not the same function as $name"
      expected=$((expected + 1))
    done
  fi
done
[ ${#address_of[@]} -eq $expected ] || fail "$dll exports ${#address_of[@]} names, not the $expected of the eight calls"

system_dlls=" kernel32.dll msvcrt.dll winmm.dll user32.dll advapi32.dll ole32.dll oleaut32.dll rpcrt4.dll ntdll.dll "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
for import in $imports; do
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$import")
  [[ $system_dlls == *" $lower "* ]] || fail "$dll needs $import, which Windows does not have"
done
echo "$dll: the eight calls exported ($expected names), imports only $(echo $imports)"
