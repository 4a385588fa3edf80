#!/usr/bin/env bash
# The 32-bit intro starts at its SSE2 gate, whose code (and the processor query's) uses
# no SSE or MMX register, so it runs on any x86 processor.
# Usage: sse2_gate_check.sh OBJDUMP NM INTRO.exe GATE-OBJECT...
set -euo pipefail
objdump=$1
nm=$2
intro=$3
shift 3
fail() { echo "FAIL: $*" >&2; exit 1; }
start=$("$objdump" -f "$intro" | sed -n 's/^start address 0x0*//p')
gate=$("$nm" "$intro" | awk '$3 == "_sse2GatedStartup" { sub(/^0*/, "", $1); print $1 }')
[ -n "$gate" ] || fail "$intro has no _sse2GatedStartup"
[ "$start" = "$gate" ] || fail "$intro starts at 0x$start, not at its SSE2 gate (0x$gate)"
for object in "$@"; do
    code=$("$objdump" -d --no-show-raw-insn "$object") || fail "$objdump cannot read $object"
    grep -q ':	' <<<"$code" || fail "no code in $object"
    found=$(grep -E '%(x|y)mm[0-9]|%mm[0-7]' <<<"$code" || true)
    [ -z "$found" ] || fail "SSE or MMX in $object:
$found"
done
echo "$intro starts at its SSE2 gate (0x$gate); $# objects before it without SSE"
