# intro.exe with our fmod.dll in a folder whose name is outside the ANSI code page (a
# user's name in Cyrillic and Chinese, as Windows makes home folders of them): the DLL
# is found and plays the music, which its WAV mode shows as sound in the file (it
# fills with silence from the moment the device opens until the song starts); Esc
# then starts the demo from that folder.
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
# A sample that is not silence, past the 44 bytes of header.
bytes=0
holds_sound() {
    bytes=$(stat -c %s "$wav" 2>/dev/null || echo 0)
    [ "$(tail -c +45 "$wav" 2>/dev/null | tr -d '\000' | head -c 1 | wc -c)" -eq 1 ]
}
poll_within $((30000 * slowdown)) holds_sound || fail "no music: the sound file holds $bytes bytes of silence"
escape_starts_demo "$folder"
echo "in a folder of a non-ASCII name: music through fmod.dll: ok"
