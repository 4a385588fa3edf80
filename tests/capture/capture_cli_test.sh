#!/usr/bin/env bash
# Runs intro-capture as a user would: refused arguments, unwritable places, a missing
# ffmpeg, and the same arguments giving the same bytes. Usage: capture_cli_test.sh BINARY SCRATCH
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# expect_exit CODE MESSAGE-PART ARGS...: exit code and a word of the message on stderr.
# With capture_path set, the tool runs with that PATH.
capture_path=$PATH
expect_exit() {
  local code=$1 part=$2
  shift 2
  env PATH="$capture_path" "$capture" "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" = "$code" ] || fail "'$*' exited $got, expected $code"
  grep -qF -- "$part" err.txt || fail "'$*' did not say '$part': $(cat err.txt)"
}

expect_exit 2 "unknown option '--fast'" frame --at 100 --out a.png --fast
expect_exit 2 "--at '-40'" frame --at -40 --out a.png
expect_exit 2 "--from 'ten'" audio --from ten --seconds 1 --out a.wav
expect_exit 2 "--seconds '-2'" video --from 0 --seconds -2 --fps 30 --out a.mkv
expect_exit 2 "usage:" frame
expect_exit 2 "more sound than a WAV file can hold" audio --from 0 --seconds 25000 --out long.wav
expect_exit 1 "cannot write 'missing/a.png'" frame --at 100 --out missing/a.png
expect_exit 1 "cannot write 'missing/a.wav'" audio --from 0 --seconds 1 --out missing/a.wav
mkdir -p no-ffmpeg-bin
capture_path="$PWD/no-ffmpeg-bin"
expect_exit 1 "ffmpeg was not found" video --from 0 --seconds 1 --fps 10 --out a.mkv
# An ffmpeg that fails is named with how it ended, and nothing is kept.
mkdir -p failing-ffmpeg
for ending in "exit 3|ffmpeg exited with status 3" "kill -KILL \$\$|ffmpeg was ended by signal 9"; do
  printf '#!/bin/sh\n%s\n' "${ending%%|*}" >failing-ffmpeg/ffmpeg
  chmod +x failing-ffmpeg/ffmpeg
  capture_path="$PWD/failing-ffmpeg:$PATH"
  expect_exit 1 "encoding 'failed.mkv' failed: ${ending#*|}" video --from 0 --seconds 0.5 --fps 10 --out failed.mkv
done
rm -r failing-ffmpeg
capture_path=$PATH
# A sound that cannot be written (the file size limit stops it after its header) takes the
# unfinished folder with it, so the next run with the same name is not refused.
(trap '' XFSZ; ulimit -f 1; exec "$capture" video --from 0 --seconds 1 --fps 10 --out capped) >out.txt 2>err.txt
[ $? = 1 ] || fail "a folder capture whose sound cannot be written did not exit 1"
grep -qF "cannot write 'capped/" err.txt || fail "the failed output was not named: $(cat err.txt)"
[ -z "$(find . -name 'capped*')" ] || fail "a failed folder capture left $(find . -name 'capped*')"
[ -z "$(ls -A | grep -v -e '^out.txt$' -e '^err.txt$' -e '^no-ffmpeg-bin$')" ] ||
  fail "refused runs left files behind: $(ls -A)"

# The first interlude frame: static from a fresh generator, grey 41, 35, 62, 4, 33 in all four bytes.
"$capture" frame --at 233201 --out noise.raw || fail "frame --at 233201"
[ "$(stat -c %s noise.raw)" = 307200 ] || fail "a raw frame is not 307200 bytes"
[ "$(od -An -tu1 -N20 noise.raw | tr -s ' \n' ' ')" = " 41 41 41 41 35 35 35 35 62 62 62 62 4 4 4 4 33 33 33 33 " ] ||
  fail "first interlude frame starts with $(od -An -tu1 -N20 noise.raw)"

# The encoded clips' part needs ffmpeg.
have_ffmpeg=false
need_tool ffmpeg "the .mkv clips" && have_ffmpeg=true

# Same arguments, same bytes; and nothing is left under a temporary name.
for run in 1 2; do
  mkdir -p "run$run"
  "$capture" frame --at 7800 --out "run$run/frame.png" || fail "frame png run $run"
  "$capture" audio --from 9000 --seconds 0.5 --out "run$run/sound.wav" || fail "audio run $run"
  "$capture" video --from 8150 --seconds 0.2 --fps 10 --out "run$run/frames" || fail "video folder run $run"
  if $have_ffmpeg; then
    "$capture" video --from 8150 --seconds 0.2 --fps 10 --out "run$run/clip.mkv" || fail "video mkv run $run"
  fi
done
diff -r run1 run2 >/dev/null || fail "two runs with the same arguments differ"
[ -z "$(find run1 run2 -name '*.part*')" ] || fail "temporary files left: $(find run1 run2 -name '*.part*')"
# 9000..9500 ms is sample frames 396900..418950: 22050 frames of 4 bytes after a 44-byte header.
[ "$(stat -c %s run1/sound.wav)" = $((44 + 22050 * 4)) ] || fail "sound.wav is $(stat -c %s run1/sound.wav) bytes"
[ "$(ls run1/frames)" = "$(printf 'audio.wav\nframe_000000.png\nframe_000001.png')" ] ||
  fail "folder holds $(ls run1/frames)"

# --scale 3: the frame at 1x with every pixel repeated 3x3, top byte included; the same
# in a PNG and in a folder of frames at scale 2.
"$capture" frame --at 7800 --out small.raw || fail "frame --at 7800"
"$capture" frame --at 7800 --scale 3 --out big.raw || fail "frame --at 7800 --scale 3"
convert -size 320x240 -depth 8 bgra:small.raw -sample '960x720!' bgra:grown.raw || fail "cannot grow small.raw"
cmp -s big.raw grown.raw || fail "frame --scale 3 is not the 1x frame with every pixel repeated 3x3"
"$capture" frame --at 7800 --scale 3 --out big.png || fail "frame --at 7800 --scale 3 as PNG"
convert -size 320x240 -depth 8 bgra:small.raw -alpha off -sample '960x720!' grown.png
[ "$(compare -metric AE big.png grown.png null: 2>&1)" = 0 ] || fail "the PNG at scale 3 is not the 1x frame grown"
"$capture" video --from 7800 --seconds 0.1 --fps 10 --scale 2 --out scaled-frames || fail "video folder --scale 2"
convert -size 320x240 -depth 8 bgra:small.raw -alpha off -sample '640x480!' grown2.png
[ "$(compare -metric AE scaled-frames/frame_000000.png grown2.png null: 2>&1)" = 0 ] ||
  fail "the folder's frame at scale 2 is not the 1x frame grown"

# The .mkv is lossless: its frames are the frames drawn, its sound the sound mixed.
if $have_ffmpeg; then
  decode() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
  "$capture" frame --at 8250 --out drawn.raw || fail "frame --at 8250"
  decode -f rawvideo -pix_fmt bgr0 -video_size 320x240 -i drawn.raw -f rawvideo -pix_fmt rgb24 drawn.rgb
  decode -i run1/clip.mkv -map 0:v -vf "select=eq(n\,1)" -frames:v 1 -f rawvideo -pix_fmt rgb24 encoded.rgb
  cmp -s drawn.rgb encoded.rgb || fail "frame 1 of clip.mkv is not the frame at 8250 ms"
  "$capture" audio --from 8150 --seconds 0.2 --out mixed.wav || fail "audio --from 8150"
  tail -c +45 mixed.wav >mixed.pcm
  decode -i run1/clip.mkv -map 0:a -f s16le encoded.pcm
  cmp -s mixed.pcm encoded.pcm || fail "the sound of clip.mkv is not the sound mixed for 8150..8350 ms"
  # At scale 2 the same frame, grown.
  "$capture" video --from 8150 --seconds 0.2 --fps 10 --scale 2 --out clip2.mkv || fail "video mkv --scale 2"
  convert -size 320x240 -depth 8 bgra:drawn.raw -alpha off -sample '640x480!' -depth 8 rgb:drawn2.rgb
  decode -i clip2.mkv -map 0:v -vf "select=eq(n\,1)" -frames:v 1 -f rawvideo -pix_fmt rgb24 encoded2.rgb
  cmp -s drawn2.rgb encoded2.rgb || fail "frame 1 of clip2.mkv is not the frame at 8250 ms grown twice"
fi

finish
