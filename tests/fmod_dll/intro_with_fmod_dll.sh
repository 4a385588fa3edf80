#!/usr/bin/env bash
# intro.exe with our fmod.dll beside it, under wine in a virtual X server.
# Usage: intro_with_fmod_dll.sh SCENARIO INTRO.exe JAVA.exe FMOD.dll [CAPTURE COMPARE]
#        intro_with_fmod_dll.sh release|release-wav RELEASE.zip JAVA.exe [CAPTURE COMPARE]
#   wav          the DLL writes what it plays to a file: the opening equals the Linux
#                render (CAPTURE, the Linux intro-capture) sample for sample, checked
#                by COMPARE; the calls come in the intro's order, the noise is switched
#                only on main-part frames; after Esc nothing is left playing
#   wave-out     a sound device (ALSA's null device behind wine's waveOut): it opens,
#                blocks go out; prints the time from FMUSIC_PlaySong to the first block
#   no-device    no sound device at all: FSOUND_Init answers 0, the intro runs silent
#   device-lost  the output fails mid-run (the file can grow no further): the music
#                stops with a line on standard error, the intro goes on and quits
#   unwritable   the WAV path cannot be written: FSOUND_Init fails with one line on
#                standard error, the intro runs silent
#   release      the release zip unpacked as a user would: its intro.exe plays the
#                music through its fmod.dll on a sound device, nothing else needed
#   release-wav  the release zip's programs checked as in wav
. "$(dirname "$0")/../windows/lib.sh"
scenario=$1
if [[ $scenario == release* ]]; then
  [ -f "$2" ] || fail "no release zip $2: the build's windows_release target makes it"
  unzip -q "$2" -d "$work/unpacked"
  folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1)
  [ "$(echo "$folder" | wc -l)" -eq 1 ] && [ -d "$folder" ] || fail "the zip does not hold one folder"
  contents=$(cd "$folder" && ls | tr '\n' ' ')
  [ "$contents" = "LICENSE-libopenmpt.txt LICENSE-mingw-w64.txt LICENSE.txt README.txt fmod.dll intro.exe " ] || fail "the zip holds: $contents"
  grep -q 'BSD' "$folder/README.txt" || fail "the read-me does not give libopenmpt's licence"
  grep -q 'winpthreads' "$folder/LICENSE-mingw-w64.txt" || fail "no notice for the linked winpthreads"
  grep -q '^MIT License' "$folder/LICENSE.txt" || fail "the intro's own licence is not MIT"
  cp "$folder"/* "$work/"
  capture=${4:-}
  compare=${5:-}
  [ "$scenario" = release ] || scenario=wav
else
  cp "$2" "$work/intro.exe"
  cp "$4" "$work/fmod.dll"
  capture=${5:-}
  compare=${6:-}
fi
cp "$3" "$work/java.exe"

wav=$work/intro.wav
log=$work/calls.txt
export INTRO_FMOD_CALL_LOG="Z:$log"
# Which sound devices wine's ALSA driver sees: none, or ALSA's null device (it
# takes whatever it is given); the machine's own never count.
alsa_config=$work/asound.conf
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf:$alsa_config
printf '%s\n' 'pcm.!default { type hw card 99 }' 'ctl.!default { type hw card 99 }' >"$alsa_config"
case $scenario in
  wav|device-lost) export INTRO_FMOD_WAV="Z:$wav" ;;
  wave-out|release) sed -i 's/^pcm.*/pcm.!default { type null }/' "$alsa_config"; unset INTRO_FMOD_WAV ;;
  no-device) unset INTRO_FMOD_WAV ;;
  unwritable) export INTRO_FMOD_WAV="Z:$work/no-such-folder/intro.wav" ;;
  *) fail "unknown scenario $scenario" ;;
esac

bytes_per_second=176400
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
# holds_at_least FILE BYTES
holds_at_least() { [ "$(size_of "$1")" -ge "$2" ]; }
# The calls, without their times (and without the line ends' carriage returns).
calls() { sed 's/^ *[0-9]* ms  //; s/\r$//' "$log"; }
# Consecutive noise switches as one line: the main part switches on every frame.
call_sequence() { calls | sed 's/ after .*//' | uniq; }
time_of() { grep -m1 -F "$1" "$log" | awk '{print $1}'; }

start_xvfb 24
if [ "$scenario" = device-lost ]; then
  # The file may grow to about 3 s of sound (ulimit counts KiB); after that every
  # write fails, as a device does once unplugged. Ignored, the signal turns into a
  # failed write. The wine session is begun first, outside the limit: its programs
  # write the registry and the prefix's files.
  "$wine_loader" wineboot --init >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -p5 2>/dev/null || true
  (trap '' XFSZ; ulimit -f $((3 * bytes_per_second / 1024)); cd "$work" && exec "$wine_loader" intro.exe) \
    >"$work/stdout" 2>&1 &
  intro_pid=$!
else
  start_intro
fi
window=$(find_window "$title") || fail "no window titled $title"

if [ "$scenario" = wav ]; then
  # Well into the main part, which starts 8.2 s after the music: 10 s of the song in
  # the file. The file starts at FSOUND_Init and fills at real-time pace, silent until
  # the song starts at FMUSIC_PlaySong (later under emulation, where start-up is slower).
  wait_for_text "$log" 'FMUSIC_PlaySong(' 30 || fail "the music did not start within $(stretched 30) s: $(calls)"
  song_bytes=$(((10000 + $(time_of 'FMUSIC_PlaySong(')) * bytes_per_second / 1000))
  poll_within $((60000 * slowdown)) holds_at_least "$wav" $((44 + song_bytes)) ||
    fail "the sound file stays at $(size_of "$wav") bytes"
elif [ "$scenario" = device-lost ]; then
  wait_for_text "$work/stdout" 'sound output has gone' 60 ||
    fail "the output never failed; the file holds $(size_of "$wav") bytes"
  # A wait for what must not happen: the intro dying without its music. Escape then
  # shows it still runs (the demo starts).
  sleep 1
else
  # The song's start, or its failure, is the call these scenarios check; from
  # FSOUND_Init on, the mixer sends blocks to the device.
  wait_for_text "$log" 'FMUSIC_PlaySong(' 30 || fail "the intro never started its music: $(calls)"
fi
press_escape "$window"
end_within 15
[ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32: $(cat "$work/stdout")"
[ -s "$log" ] || fail "no call log"
said=$(grep '^fmod.dll:' "$work/stdout" || true)

case $scenario in
  wav)
    expected='FSOUND_Init(44100, 64, 0) = 1
FMUSIC_LoadSongEx(set "Extended Module: ", 0, 86466, 0x8000, null, 0) = set
FSOUND_DSP_Create(set, 300, null) = set
FMUSIC_PlaySong(set) = 1
FSOUND_DSP_SetActive(set, 0) = 1
FMUSIC_FreeSong(set) = 1
FSOUND_Close()'
    [ "$(call_sequence)" = "$expected" ] || fail "calls:
$(call_sequence)
expected:
$expected"
    played=$(time_of 'FMUSIC_PlaySong(')
    first_switch=$(time_of 'FSOUND_DSP_SetActive(')
    [ $((first_switch - played)) -ge 8200 ] ||
      fail "the noise was first switched $((first_switch - played)) ms after the music started, before the main part"
    # Nothing plays on: FSOUND_Close completed the file, and nothing writes to it
    # once every program of the wine session has ended.
    size=$(size_of "$wav")
    data=$(od -An -tu4 -j40 -N4 "$wav" | tr -d ' ')
    [ "$data" -eq $((size - 44)) ] || fail "the sound file was not completed ($data of $((size - 44)) bytes)"
    timeout "$(stretched 30)" /usr/lib/wine/wineserver -w || fail "the wine session still runs $(stretched 30) s later"
    [ "$(size_of "$wav")" -eq "$size" ] || fail "the sound file still grows after the intro ended"
    "$capture" audio --from 0 --seconds 8 --out "$work/linux.wav" >/dev/null 2>&1 ||
      fail "the Linux render failed"
    "$compare" "$work/linux.wav" "$wav" || fail "the opening differs from the Linux render"
    ;;
  wave-out|release)
    grep -qF 'FSOUND_Init(44100, 64, 0) = 1' "$log" || fail "no device opened: $(calls)"
    calls | grep -qxF 'FMUSIC_PlaySong(set) = 1' || fail "the music did not start: $(calls)"
    blocks=$(calls | sed -n 's/^FSOUND_Close() after \([0-9]*\) blocks.*/\1/p')
    [ "${blocks:-0}" -gt 0 ] || fail "no block went to the device: $(calls)"
    calls | sed -n 's/^FSOUND_Close() after /fmod.dll on waveOut: /p'
    ;;
  no-device|unwritable)
    grep -qF 'FSOUND_Init(44100, 64, 0) = 0' "$log" || fail "FSOUND_Init did not fail: $(calls)"
    calls | grep -qF 'FMUSIC_PlaySong(null) = 0' || fail "calls: $(calls)"
    calls | grep -qxF 'FSOUND_Close()' || fail "no FSOUND_Close: $(calls)"
    if [ "$scenario" = unwritable ]; then
      [ "$(printf '%s\n' "$said" | grep -c .)" -eq 1 ] && [[ $said == *no-such-folder* ]] ||
        fail "expected one line naming the path, got: $said"
    else
      [ -z "$said" ] || fail "no device is no error: $said"
    fi
    ;;
  device-lost)
    [[ $said == *"sound output has gone"* ]] || fail "no word of the lost output: $(cat "$work/stdout")"
    size=$(size_of "$wav")
    [ "$size" -le $((3 * bytes_per_second + 512)) ] || fail "the file grew past the limit: $size bytes"
    calls | grep -qF 'FMUSIC_FreeSong(set) = 1' || fail "calls: $(calls)"
    ;;
esac
echo "intro with fmod.dll ($scenario): ok"
