# With a recording stand-in fmod.dll beside intro.exe: the calls reach it in the
# intro's order and with its arguments, the noise unit is switched off on main-part
# frames, and the DSP callback works from the library's own thread. A DLL that lacks
# one of the calls is loaded but never called: the intro runs silent and still quits.
# Usage: sound_calls.sh INTRO.exe JAVA.exe FMOD.dll full|partial
. "$(dirname "$0")/lib.sh"
cp "$1" "$work/intro.exe"
cp "$2" "$work/java.exe"
cp "$3" "$work/fmod.dll"
kind=$4
start_xvfb 24
start_intro
window=$(find_window "$title") || fail "no window titled $title"
if [ "$kind" = full ]; then
    # Into the main part, which starts 8.2 s after the music: its first frame switches
    # the noise off.
    wait_for_text "$work/fmod-calls.txt" 'FSOUND_DSP_SetActive(unit, 0)' 30 ||
        fail "no main-part frame within $(stretched 30) s: $(cat "$work/fmod-calls.txt")"
else
    # Silent, the intro still draws: its loop runs.
    wait_for_opening
fi
press_escape "$window"
end_within 10
[ "$exit_code" -gt 32 ] || fail "exit code $exit_code, expected above 32"
if [ "$kind" = full ]; then
    expected="loaded
FSOUND_Init(44100, 64, 0)
FMUSIC_LoadSongEx(module, 0, 86466, 0x8000, null, 0)
FSOUND_DSP_Create(callback, 300, null)
FMUSIC_PlaySong(module)
FSOUND_DSP_SetActive(unit, 0)
FMUSIC_FreeSong(module)
FSOUND_Close()"
    probe="callback on the library's own thread: returned the buffer, every value 0 to 32767"
    grep -qxF "$probe" "$work/fmod-calls.txt" || fail "no good callback from the library's thread:
$(cat "$work/fmod-calls.txt")"
    calls=$(grep -vxF "$probe" "$work/fmod-calls.txt")
else
    expected="loaded"
    calls=$(cat "$work/fmod-calls.txt")
fi
[ "$calls" = "$expected" ] || fail "calls:
$calls
expected:
$expected"
echo "sound calls ($kind): ok"
