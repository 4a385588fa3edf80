#!/usr/bin/env bash
# Ctrl-C and SIGTERM end intro-capture promptly in every state, with 130 and 143, and
# keep a part that holds together: a video that plays, a folder whose sound matches its
# frames. Usage: capture_interrupt_test.sh BINARY SCRATCH
set -uo pipefail
# shellcheck source=../shell/waits.sh
source "$(dirname "$0")/../shell/waits.sh"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"
# Generous against a loaded machine; a capture that ignores the signal runs for minutes.
limit_ms=2000

# interrupt SIGNAL AFTER CODE ARGS...: starts the capture, sends SIGNAL after AFTER
# seconds, and expects exit CODE within limit_ms.
interrupt() {
  local signal=$1 after=$2 code=$3
  shift 3
  "$@" >/dev/null 2>err.txt &
  local pid=$!
  # Counted from when the capture has made its pending output, so that a slow start
  # under load does not eat the time meant for the work.
  # With started_when=written, from when ffmpeg has written the start of the video.
  local written=()
  [ "${started_when:-}" = written ] && written=(-size +0)
  pending_made() { [ -n "$(find . -maxdepth 1 -name '*.part-*' "${written[@]}" -print -quit)" ]; }
  poll_within 30000 pending_made || fail "'$*' made no pending output within 30 s"
  sleep "$after"
  kill "-$signal" "$pid"
  # Wall time from the signal: a count of the polls' sleeps leaves out the time the
  # machine spends elsewhere, which is what a loaded machine adds.
  local signalled
  signalled=$(now_ms)
  if ! wait_for_exit "$pid" 10000; then
    fail "'$*' still runs 10 s after SIG$signal"
    kill -KILL "$pid"
    wait "$pid"
    return
  fi
  local took=$(($(now_ms) - signalled))
  [ "$exit_code" = "$code" ] || fail "'$*' exited $exit_code after SIG$signal, expected $code: $(cat err.txt)"
  [ "$took" -le "$limit_ms" ] || fail "'$*' took $took ms to end after SIG$signal"
}

# An ffmpeg that stops reading, as one writing to a stalled network disk does.
mkdir -p stalled && printf '#!/bin/sh\nexec sleep 60\n' >stalled/ffmpeg && chmod +x stalled/ffmpeg
for signal in INT:130 TERM:143; do
  interrupt "${signal%:*}" 1 "${signal#*:}" env PATH="$PWD/stalled:$PATH" "$capture" video --from 0 --seconds 300 \
    --fps 60 --out stalled.mkv
done
[ -z "$(ls -A | grep stalled.)" ] || fail "the stalled encoder's empty output was kept: $(ls -A)"

# A healthy encoder finishes what it has: the part plays to its end.
for kind in mkv mp4; do
  started_when=written interrupt INT 1 130 "$capture" video --from 0 --seconds 300 --fps 60 --out "live.$kind"
  ffmpeg -nostdin -v error -i "live.partial.$kind" -f null - 2>decode.txt && [ ! -s decode.txt ] ||
    fail "live.partial.$kind does not play: $(head -3 decode.txt)"
done

# A folder's sound covers exactly its frames, whenever the interrupt comes; its name
# ends .partial, and a second interrupted run takes the next free name.
for after in 0.3 1.5; do
  interrupt INT "$after" 130 "$capture" video --from 0 --seconds 300 --fps 60 --out frames
done
for folder in frames.partial frames.partial-2; do
  [ -d "$folder" ] || { fail "$folder was not kept: $(ls -A)"; continue; }
  count=$(find "$folder" -name 'frame_*.png' | wc -l)
  [ "$count" -gt 0 ] || fail "$folder holds no frames"
  # Frame n starts at n * 1000 / 60 ms; a millisecond is 44.1 sample frames of 4 bytes.
  expected=$((44 + (count * 1000 / 60) * 441 / 10 * 4))
  [ "$(stat -c %s "$folder/audio.wav")" = "$expected" ] ||
    fail "$folder: $count frames but $(stat -c %s "$folder/audio.wav") bytes of WAV, expected $expected"
done

# The sound alone, within the span and still before it (the music is played from its start).
interrupt TERM 1 143 "$capture" audio --from 0 --seconds 3000 --out sound.wav
[ -s sound.partial.wav ] || fail "the interrupted sound was not kept"
interrupt INT 1 130 "$capture" audio --from 42000000 --seconds 10 --out late.wav
[ -z "$(find . -name '*.part-*')" ] || fail "temporary files left: $(find . -name '*.part-*')"

finish
