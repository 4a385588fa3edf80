# intro.exe with our fmod.dll in a folder whose name is outside the ANSI code page (a
# user's name in Cyrillic and Chinese, as Windows makes home folders of them): the DLL
# is found and plays the music, which its WAV mode shows as a growing file; Esc then
# starts the demo from that folder.
# Usage: non_ascii_folder.sh INTRO.exe FMOD.dll JAVA.exe
. "$(dirname "$0")/lib.sh"
folder="$work/Пользователь 音乐"
mkdir "$folder"
cp "$1" "$folder/intro.exe"
cp "$2" "$folder/fmod.dll"
cp "$3" "$folder/java.exe"
wav=$work/intro.wav
export INTRO_FMOD_WAV="Z:$wav"
start_xvfb 24
(cd "$folder" && exec "$wine_loader" intro.exe) >"$work/stdout" 2>&1 &
intro_pid=$!
window=$(find_window "$title") || fail "no window titled $title"
# Two seconds of sound: 44 bytes of header and 176400 bytes a second.
bytes=0
holds_two_seconds() {
    bytes=$(stat -c %s "$wav" 2>/dev/null || echo 0)
    [ "$bytes" -ge $((44 + 2 * 176400)) ]
}
poll_within 30000 holds_two_seconds || fail "no music: the sound file holds $bytes bytes"
escape_starts_demo "$folder"
echo "in a folder of a non-ASCII name: music through fmod.dll: ok"
