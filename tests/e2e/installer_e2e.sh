#!/usr/bin/env bash
# setup.exe as a user meets it: copied with Tallypad.ini into a folder with spaces,
# started on the session's private display, its dialog photographed and "Install"
# clicked with the mouse. The application manager's test double, registered under its
# App Paths key for the length of the test, must then have been started with the
# quoted path of Tallypad.ini beside setup.exe, and setup.exe must have ended.
#   installer_e2e.sh <win64-build-dir>        (run inside tools/wine-session.sh)
set -euo pipefail
build=$(cd "$1" && pwd)
disk="$build/tests/installer/e2e/Setup Disk 1"
double="$build/tests/installer/App Manager/CEAppMgr.exe"
record="$build/tests/installer/App Manager/CEAppMgr-record.txt"
shot="$build/installer/setup-dialog.png"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\CEAppMgr.exe'
saved="$build/tests/installer/e2e/app-paths.reg"

fail() {
    echo "installer_e2e: $*" >&2
    exit 1
}
windows_path() {
    local path=${1//\//\\}
    printf 'Z:%s' "$path"
}

rm -rf "$build/tests/installer/e2e" "$record"
mkdir -p "$disk"
cp "$build/installer/setup.exe" "$build/installer/Tallypad.ini" "$disk/"

# The prefix's own entry, if any, comes back at the end.
had_entry=
wine reg export "$key" "$(windows_path "$saved")" /y >/dev/null 2>&1 && had_entry=1
setup_pid=
cleanup() {
    [[ -n "$setup_pid" ]] && kill "$setup_pid" 2>/dev/null
    wine reg delete "$key" /f >/dev/null 2>&1 || true
    if [[ -n "$had_entry" ]]; then
        wine reg import "$(windows_path "$saved")" >/dev/null 2>&1 || true
    fi
}
trap cleanup EXIT
wine reg add "$key" /ve /d "$(windows_path "$double")" /f >/dev/null 2>&1 ||
    fail "could not register the application manager's test double"

wine "$disk/setup.exe" >/dev/null 2>&1 &
setup_pid=$!

window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name '^Quorvane Tallypad' 2>/dev/null | head -1) || true
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || fail "the installer dialog did not appear"
sleep 1 # let it paint

import -window "$window" "$shot" || fail "no screenshot"
echo "Screenshot of the dialog: $shot"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The banner fills the top of the dialog: a pixel in it must be its blue, not the
# dialog's white or a missing bitmap's grey.
banner=$(convert "$shot" -crop 1x1+60+80 -format '%[fx:int(255*r)] %[fx:int(255*b)]' info:)
read -r red blue <<<"$banner"
((blue > red + 40)) || fail "no banner at the top of the dialog (pixel r=$red b=$blue)"

# Install's centre, from the dialog's size: the template is 333 x 199 dialog units
# inside a 3-pixel frame and a caption, the button's centre 106 units left of the
# client's right edge and 18 units above its bottom.
frame=3
caption_and_frames=25
unit_x=$(((WIDTH - 2 * frame) * 1000 / 333))  # pixels per dialog unit, x 1000
unit_y=$(((HEIGHT - caption_and_frames) * 1000 / 199))
click_x=$((X + WIDTH - frame - 106 * unit_x / 1000))
click_y=$((Y + HEIGHT - frame - 18 * unit_y / 1000))
xdotool mousemove "$click_x" "$click_y" click 1

for _ in $(seq 300); do
    kill -0 "$setup_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$setup_pid" 2>/dev/null && fail "setup.exe still runs after Install"
wait "$setup_pid" || true
setup_pid=

[[ -f "$record" ]] || fail "the application manager was not started"
expected="\"$(windows_path "$double")\" \"$(windows_path "$disk")\\Tallypad.ini\""
mapfile -t lines <"$record"
[[ "${lines[0]:-}" == "$expected" ]] ||
    fail "command line was: ${lines[0]:-<none>}
expected:           $expected"
[[ "${lines[1]:-}" == finished ]] || fail "setup.exe ended before the application manager did"
echo "installer_e2e: CEAppMgr.exe started with $expected"
