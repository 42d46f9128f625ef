#!/usr/bin/env bash
# The calculator from the keyboard, as a person uses it while typing in another program: a
# tap on a key leaves the keyboard where it was; the hot key gives the calculator the
# keyboard and, pressed again, gives it back; a click on the display takes it too.
#   keyboard_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
stop_all() {
    [[ -n "${notepad_pid:-}" ]] && kill "$notepad_pid" 2>/dev/null
    stop_flipsum
}
trap stop_all EXIT

# The calculator at (640, 420), beside the text editor's window in the top-left corner.
left=640 top=420
wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
wine reg add "$settings_key" /v MaxPosCalcX /t REG_DWORD /d $left /f >/dev/null 2>&1
wine reg add "$settings_key" /v MaxPosCalcY /t REG_DWORD /d $top /f >/dev/null 2>&1
wine "$1/shell/flipsum.exe" >/dev/null 2>&1 &
flipsum_pid=$!
wait_for_pixel $((left + 70)) $((top + 2)) '#00005F' || { echo "flipsum did not appear" >&2; exit 1; }

wine notepad >/dev/null 2>&1 &
notepad_pid=$!
for _ in $(seq 100); do
    xdotool search --name Notepad >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 0.5
click 300 300
xdotool type --delay 30 'abc'

# What the text editor holds, through its own Select All and Copy; the caret then goes back
# to the end.
editor_holds() {
    xdotool key ctrl+a ctrl+c ctrl+End
    copied=$(clipboard_becomes "$1")
    [[ "$copied" == "$1" ]] || { echo "$2: the editor holds '$copied', expected '$1'" >&2; exit 1; }
}
# The calculator's display, through Ctrl+C typed to it.
display_shows() {
    xdotool key ctrl+c
    copied=$(clipboard_becomes "$1")
    [[ "$copied" == "$1" ]] || { echo "$2: the display shows '$copied', expected '$1'" >&2; exit 1; }
}

# A tap on the calculator's 7 leaves the keyboard with the editor.
click $((left + 32)) $((top + 39))
xdotool type --delay 30 'd'
editor_holds abcd "after a tap on a key"

xdotool key ctrl+alt+shift+c
sleep 0.3
xdotool type --delay 50 $'\e12*3='
display_shows 36 "typed 12*3= after the hot key"

xdotool key ctrl+alt+shift+c
sleep 0.3
xdotool type --delay 30 'back'
editor_holds abcdback "after the hot key again"

# A click on the display gives the calculator the keyboard; one on the editor takes it back.
click $((left + 60)) $((top + 22))
xdotool type --delay 50 $'\e5+5'
xdotool key Return
display_shows 10 "typed 5+5 Enter after a click on the display"
click 300 300
xdotool type --delay 30 '!'
editor_holds 'abcdback!' "after a click on the editor"
echo "keyboard end to end: taps keep the keyboard away; hot key and display click give it; 12*3=36"
