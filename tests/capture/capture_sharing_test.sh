#!/usr/bin/env bash
# The outputs made for sharing and editing: an mp4 at a video site's size keeps each
# pixel's colour and says which colours they are; a folder's PNGs hold the frames the
# lossless video holds. Usage: capture_sharing_test.sh BINARY SCRATCH
set -uo pipefail
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
ffmpeg_quiet() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# Frame N of an mp4 as RGB, its chroma taken as stored: each sample for its 2x2 pixels.
decode_mp4_frame() {
  ffmpeg_quiet -i "$1" -vf "select=eq(n\,$2),scale=in_color_matrix=bt709:in_range=tv:out_range=pc:flags=neighbor+accurate_rnd+full_chroma_int+full_chroma_inp" \
    -frames:v 1 -pix_fmt rgb24 "$3"
}
# Largest error of one channel (0-255) and PSNR in dB between two pictures, over `crop`.
peak_error() { compare -metric PAE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/' | awk '{ printf "%d", $1 * 255 + 0.5 }'; }
psnr() { compare -metric PSNR "$1" "$2" null: 2>&1 | awk '{ printf "%d", $1 }'; }

# size|the picture within it (scale x 320 by scale x 240 at the offsets). From 20 s on: a
# page of white letters over the rotozoomer and the twister's coloured faces; frame 0 is
# an I frame, frame 8 a P frame.
for row in "1080p|1280x960+320+60" "2160p|2560x1920+640+120"; do
  IFS='|' read -r size picture <<<"$row"
  "$capture" video --from 20000 --seconds 0.45 --fps 20 --size "$size" --out "clip-$size.mp4" 2>err.txt ||
    fail "mp4 at $size: $(cat err.txt)"
  [ ! -s err.txt ] || fail "mp4 at $size warned: $(cat err.txt)"
  tags=$(ffprobe -v error -select_streams v:0 -of default=nw=1 \
    -show_entries stream=width,height,pix_fmt,color_range,color_space,color_transfer,color_primaries,profile \
    "clip-$size.mp4" | sort | tr '\n' ' ')
  case $size in 1080p) dims="height=1080 .*width=1920" ;; *) dims="height=2160 .*width=3840" ;; esac
  [[ $tags =~ color_primaries=bt709\ color_range=tv\ color_space=bt709\ color_transfer=bt709\ $dims ]] &&
    [[ $tags =~ pix_fmt=yuv420p\ profile=(Constrained\ Baseline|Baseline|Main|High)\  ]] ||
    fail "mp4 at $size is tagged $tags"
  # The container says it too (the colr box: BT.709 primaries, transfer and matrix, limited range).
  LC_ALL=C grep -qaP 'colrnclx\x00\x01\x00\x01\x00\x01\x00' "clip-$size.mp4" || fail "mp4 at $size has no BT.709 colr box"
  for frame in 0 8; do
    "$capture" frame --at $((20000 + frame * 50)) --size "$size" --out "drawn-$size-$frame.png" || fail "frame at $size"
    decode_mp4_frame "clip-$size.mp4" "$frame" "decoded-$size-$frame.png" &&
      [ -s "decoded-$size-$frame.png" ] || {
      fail "frame $frame of the mp4 at $size cannot be decoded"
      continue
    }
    convert "drawn-$size-$frame.png" -crop "$picture" +repage "drawn-crop.png"
    convert "decoded-$size-$frame.png" -crop "$picture" +repage "decoded-crop.png"
    # The whole picture, bars included, for the largest error; the frame alone for the
    # PSNR, which the flat bars would flatter.
    error=$(peak_error "decoded-$size-$frame.png" "drawn-$size-$frame.png")
    quality=$(psnr decoded-crop.png drawn-crop.png)
    [ "$error" -le 24 ] && [ "$quality" -ge 42 ] ||
      fail "frame $frame of the mp4 at $size is $error steps off at most, $quality dB"
  done
done

# Only an odd scale warns, in one line, and names what to use instead.
for row in "1|1" "3|1" "2|0"; do
  IFS='|' read -r scale lines <<<"$row"
  "$capture" video --from 9000 --seconds 0.1 --fps 10 --scale "$scale" --out "scale$scale.mp4" 2>err.txt ||
    fail "mp4 at scale $scale: $(cat err.txt)"
  [ "$(grep -c 'blur' err.txt)" = "$lines" ] && [ "$(wc -l <err.txt)" = "$lines" ] ||
    fail "mp4 at scale $scale said: $(cat err.txt)"
  [ "$lines" = 0 ] || grep -qF -- "--size 2160p" err.txt || fail "the warning names no way out: $(cat err.txt)"
done

# The folder's PNGs are the mkv's frames, at x1 and x4 and at a size: a span into the
# static interlude, whose noise runs on from frame to frame, with more frames than the
# encoding threads have slots.
for option in "--scale 1" "--scale 4" "--size 1080p"; do
  name=${option// /}
  "$capture" video --from 233000 --seconds 0.6 --fps 30 $option --out "frames$name" || fail "folder $option"
  "$capture" video --from 233000 --seconds 0.6 --fps 30 $option --out "clip$name.mkv" || fail "mkv $option"
  [ "$(ls "frames$name" | grep -c '^frame_.*\.png$')" = 18 ] || fail "folder $option holds $(ls "frames$name")"
  ffmpeg_quiet -i "frames$name/frame_%06d.png" -f rawvideo -pix_fmt rgb24 "folder$name.rgb"
  ffmpeg_quiet -i "clip$name.mkv" -map 0:v -f rawvideo -pix_fmt rgb24 "mkv$name.rgb"
  [ -s "mkv$name.rgb" ] && cmp -s "folder$name.rgb" "mkv$name.rgb" || fail "the folder's frames at $option are not the mkv's"
done

finish
