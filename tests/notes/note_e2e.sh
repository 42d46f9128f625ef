#!/usr/bin/env bash
# Notes as a person uses them with the mouse: the note window opened from the mode bar, a
# stroke written in the pane, NEW for an empty note, and the earlier note opened again from
# the OPEN list, with its ink back on screen.
#   note_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/../e2e/e2e_lib.sh"

notes_dir='C:\flipsum-e2e-notes'
notes_unix=$(winepath -u "$notes_dir" 2>/dev/null)
rm -rf "$notes_unix"
cleanup() {
    stop_flipsum
    rm -rf "$notes_unix"
}
trap cleanup EXIT

# A note window of 300 x 250 at (100, 65), notes in a folder of the test's own.
wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
wine reg add "$settings_key" /v NoteDir /t REG_SZ /d "$notes_dir" /f >/dev/null
wine reg add "$settings_key" /v NoteSizeX /t REG_DWORD /d 300 /f >/dev/null
wine reg add "$settings_key" /v NoteSizeY /t REG_DWORD /d 250 /f >/dev/null
wine "$1/shell/flipsum.exe" >/dev/null 2>&1 &
flipsum_pid=$!
wait_for_pixel 170 67 '#00005F' || { echo "flipsum did not appear" >&2; exit 1; }

# The mode bar lies 17 pixels above the window's bottom: calculator icon, note icon, NEW,
# OPEN from x = 2.
click $((100 + 31)) $((65 + 128 - 10))
bar_y=$((65 + 250 - 10))

wait_for_paper || { echo "the note pane is not showing empty" >&2; exit 1; }
draw_stroke
wait_for_ink 4 || { echo "the stroke did not appear ($(inked) of 5 points inked)" >&2; exit 1; }

# NEW saves the note and empties the pane.
click $((100 + 56)) "$bar_y"
wait_for_paper || { echo "NEW left ink in the pane" >&2; exit 1; }
for i in $(seq 150); do
    [[ -f "$notes_unix/Note1.pwi" ]] && break
    sleep 0.1
done
[[ -f "$notes_unix/Note1.pwi" ]] || { echo "the note was not saved as Note1.pwi" >&2; exit 1; }

# OPEN shows the list with its top-left corner at the OPEN button's; its one row is the
# saved note.
click $((100 + 89)) "$bar_y"
open_corner="+$((100 + 71))+$((65 + 250 - 17))"
list=
for i in $(seq 150); do
    list=$(xwininfo -root -tree | awk -v c="$open_corner" '/"flipsum.exe"/ && $NF == c {
        print $(NF-1); exit }')
    [[ -n "$list" ]] && break
    sleep 0.1
done
[[ -n "$list" ]] || { echo "no note list at the OPEN button ($open_corner)" >&2; exit 1; }
click $((100 + 71 + 10)) $((65 + 250 - 17 + 8))
wait_for_ink 4 || { echo "the opened note shows no ink ($(inked) of 5 points)" >&2; exit 1; }
echo "note end to end: stroke written, NEW saved Note1.pwi and emptied the pane, OPEN brought the ink back"
