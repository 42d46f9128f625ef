#!/usr/bin/env bash
# A note survives the program being killed: a stroke is written, the Wine process is killed
# with SIGKILL before any save, and the next start shows the stroke again.
#   note_recovery_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/../e2e/e2e_lib.sh"

notes_dir='C:\flipsum-e2e-recovery'
notes_unix=$(winepath -u "$notes_dir" 2>/dev/null)
recovery_copy() {
    compgen -G "$WINEPREFIX/drive_c/users/*/AppData/Local/Flipsum/Unsaved note.pwi" || true
}
forget_recovery() {
    rm -f "$WINEPREFIX"/drive_c/users/*/AppData/Local/Flipsum/Unsaved\ note.*
}
rm -rf "$notes_unix"
forget_recovery
cleanup() {
    stop_flipsum
    rm -rf "$notes_unix"
    forget_recovery
}
trap cleanup EXIT

# The note window, 300 x 250 at (100, 65), notes in a folder of the test's own.
wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
wine reg add "$settings_key" /v NoteDir /t REG_SZ /d "$notes_dir" /f >/dev/null
wine reg add "$settings_key" /v NoteSizeX /t REG_DWORD /d 300 /f >/dev/null
wine reg add "$settings_key" /v NoteSizeY /t REG_DWORD /d 250 /f >/dev/null
start_program() {
    wine "$1/shell/flipsum.exe" >/dev/null 2>&1 &
    flipsum_pid=$!
}

wait_for() {
    local i
    for i in $(seq 150); do
        eval "$1" && return 0
        sleep 0.1
    done
    return 1
}

start_program "$1"
wait_for_pixel 170 67 '#00005F' || { echo "flipsum did not appear" >&2; exit 1; }
# The note icon of the mode bar, then an empty note pane.
click $((100 + 31)) $((65 + 128 - 10))
wait_for_paper || { echo "the note pane is not showing empty" >&2; exit 1; }
draw_stroke
wait_for_ink 4 || { echo "the stroke did not appear" >&2; exit 1; }

# A few seconds after the stroke its recovery copy is there; then the process is killed.
wait_for '[[ -n "$(recovery_copy)" ]]' || { echo "no recovery copy was written" >&2; exit 1; }
kill -KILL "$flipsum_pid"
wait "$flipsum_pid" 2>/dev/null || true
flipsum_pid=
[[ -z "$(compgen -G "$notes_unix/*.pwi" || true)" ]] || { echo "the note was saved before the kill" >&2; exit 1; }
[[ -n "$(recovery_copy)" ]] || { echo "the kill removed the recovery copy" >&2; exit 1; }

# The next start says the note is back (the box is answered with Enter) and shows its ink.
start_program "$1"
wait_for 'xdotool search --name "^Flipsum$" >/dev/null 2>&1' ||
    { echo "no message that the note came back" >&2; exit 1; }
box=$(xdotool search --name '^Flipsum$' | head -n 1)
xdotool windowfocus --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_for_ink 4 ||
    { echo "the ink did not come back ($(inked) of 5 points inked)" >&2; exit 1; }
echo "recovery end to end: a stroke written, the process killed with SIGKILL, the next start showed the stroke again"
