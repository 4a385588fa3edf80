#!/usr/bin/env bash
# Where intro-capture's outputs land: exactly the file named, whatever the name; never
# through a link or over someone else's file; whole even when two runs write the same
# name; refused before rendering when the place cannot take it.
# Usage: capture_outputs_test.sh BINARY SCRATCH
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# 16-bit stereo WAV: its data size field, and the bytes after the 44-byte header.
wav_declared() { od -An -tu4 -j40 -N4 "$1" | tr -d ' '; }
wav_data() { echo $(($(stat -c %s "$1") - 44)); }
is_matroska() { [ "$(od -An -tx1 -N4 "$1" | tr -d ' ')" = 1a45dfa3 ]; }
is_png() { [ "$(od -An -c -j1 -N3 "$1" | tr -d ' ')" = PNG ]; }
no_temporaries() { [ -z "$(find . -name '*.part*')" ] || fail "$1 left $(find . -name '*.part*')"; }

# Names that mean something else to ffmpeg are file names here, and nothing goes to stdout.
for name in 'pipe:1.mkv' 'file:clip.mkv' 'tee:x.mkv' '-y.mkv' 'a b.mkv'; do
  "$capture" video --from 8150 --seconds 0.2 --fps 10 --out "$name" >stdout.bin 2>err.txt ||
    fail "'$name' failed: $(cat err.txt)"
  [ -f "./$name" ] && is_matroska "./$name" || fail "'$name' does not hold the video: $(ls -A)"
  [ ! -s stdout.bin ] || fail "'$name' wrote $(stat -c %s stdout.bin) bytes to standard output"
  [ -z "$(find . -name '*.mkv' ! -name "$name" ! -name '*:*' ! -name '-y.mkv' ! -name 'a b.mkv')" ] ||
    fail "'$name' left stray files: $(ls -A)"
done
no_temporaries "the odd names"

# An ffmpeg that reads everything and exits 0 without writing is not a success.
mkdir -p lazy && printf '#!/bin/sh\ncat <&3 >/dev/null & cat >/dev/null; wait\nexit 0\n' >lazy/ffmpeg && chmod +x lazy/ffmpeg
PATH="$PWD/lazy:$PATH" "$capture" video --from 0 --seconds 0.2 --fps 10 --out lazy.mkv 2>err.txt
[ $? = 1 ] || fail "an ffmpeg that wrote nothing was taken for a success"
grep -qF "wrote no video" err.txt || fail "the empty encoding was not named: $(cat err.txt)"
[ ! -e lazy.mkv ] || fail "an empty lazy.mkv was kept"
rm -r lazy

# Nothing beside the output is touched: not a file of the temporary's old name, not
# what a link there points to; a link at the output's own name is replaced, not followed.
echo mine >keep.png.part
echo victim >victim.txt
ln -s victim.txt out.png.part
ln -s victim.txt linked.png
"$capture" frame --at 9000 --out keep.png || fail "frame beside keep.png.part"
"$capture" frame --at 9000 --out out.png || fail "frame beside a link"
"$capture" frame --at 9000 --out linked.png || fail "frame over a link"
[ "$(cat keep.png.part)" = mine ] || fail "keep.png.part was overwritten"
[ "$(cat victim.txt)" = victim ] || fail "a link was followed and victim.txt overwritten"
is_png out.png && is_png keep.png || fail "the frames were not written"
[ ! -L linked.png ] && is_png linked.png || fail "linked.png is not a file of its own"
rm -f keep.png.part out.png.part

# An existing output keeps its permission bits; a new one gets the umask's.
printf old >modes.wav && chmod 640 modes.wav
"$capture" audio --from 0 --seconds 0.1 --out modes.wav || fail "audio over modes.wav"
[ "$(stat -c %a modes.wav)" = 640 ] || fail "modes.wav became $(stat -c %a modes.wav)"
(umask 027 && "$capture" audio --from 0 --seconds 0.1 --out new.wav) || fail "audio to new.wav"
[ "$(stat -c %a new.wav)" = 640 ] || fail "new.wav has mode $(stat -c %a new.wav) under umask 027"

# Two runs to the same name: each writes a whole file, the last rename wins.
"$capture" audio --from 0 --seconds 20 --out same.wav 2>/dev/null &
first=$!
"$capture" audio --from 0 --seconds 21 --out same.wav 2>/dev/null || fail "the second of two runs failed"
wait "$first" || fail "the first of two runs failed"
[ "$(wav_declared same.wav)" = "$(wav_data same.wav)" ] ||
  fail "same.wav declares $(wav_declared same.wav) bytes and holds $(wav_data same.wav)"
case $(wav_data same.wav) in 3528000 | 3704400) ;; *) fail "same.wav holds $(wav_data same.wav) bytes" ;; esac

# Two folder captures to the same name: one gets the name, the other keeps its frames beside it.
"$capture" video --from 0 --seconds 2 --fps 30 --out twin 2>/dev/null &
first=$!
"$capture" video --from 0 --seconds 2 --fps 30 --out twin 2>twin-err.txt
second=$?
wait "$first"
[ $(($? + second)) = 1 ] || fail "of two folder captures to one name, not exactly one was refused: $(cat twin-err.txt)"
[ "$(ls twin | wc -l)" = 61 ] || fail "twin holds $(ls twin | wc -l) names"
# Refused at once when the other had already finished, else kept whole beside it.
[ ! -e twin.partial ] || [ "$(ls twin.partial | wc -l)" = 61 ] || fail "twin.partial holds $(ls twin.partial | wc -l) names"
rm -rf twin*

# What a killed run leaves does not stand in the way of the next.
mkdir fold-KILL.part && touch clip.mkv.part
"$capture" video --from 0 --seconds 120 --fps 30 --out fold-KILL 2>/dev/null &
killed=$!
# Killed once its own unfinished folder holds a frame: that is what must not stand in the way.
deadline=$((SECONDS + 20))
until compgen -G 'fold-KILL.part-*/frame_000000.png' >/dev/null || [ "$SECONDS" -ge "$deadline" ]; do
  sleep 0.01
done
compgen -G 'fold-KILL.part-*/frame_000000.png' >/dev/null || fail "the run to be killed wrote no frame in 20 s"
kill -KILL "$killed" && wait "$killed" 2>/dev/null
"$capture" video --from 0 --seconds 0.2 --fps 10 --out fold-KILL 2>err.txt || fail "after a killed run: $(cat err.txt)"
[ "$(ls fold-KILL)" = "$(printf 'audio.wav\nframe_000000.png\nframe_000001.png')" ] || fail "fold-KILL holds $(ls fold-KILL)"
rm -rf fold-KILL* clip.mkv.part

# Refused before anything is rendered: each would take minutes if it rendered first.
mkdir -p taken.mkv taken-frames
for refused in "1|is a folder|taken.mkv" "1|already exists|taken-frames/" "2|must be a .mkv or .mp4 file, or a folder|v.avi"; do
  IFS='|' read -r code words out <<<"$refused"
  timeout 10 "$capture" video --from 0 --seconds 3000 --fps 60 --out "$out" >/dev/null 2>err.txt
  got=$?
  [ "$got" = "$code" ] || fail "--out $out exited $got, expected $code"
  grep -qF -- "$words" err.txt || fail "--out $out did not say '$words': $(cat err.txt)"
done
[ ! -e v.avi ] || fail "v.avi was made"
timeout 10 "$capture" audio --from 0 --seconds 50000 --out long.wav 2>err.txt
grep -qF "longer than the intro's clock runs" err.txt || fail "--seconds 50000: $(cat err.txt)"

# A folder asked for with a slash is made under its own name.
"$capture" video --from 0 --seconds 0.1 --fps 10 --out newframes/ 2>err.txt || fail "newframes/: $(cat err.txt)"
[ -f newframes/frame_000000.png ] || fail "newframes/ was not made: $(ls -A)"
no_temporaries "the finished runs"

finish
