#!/usr/bin/env bash
# Leaving the program as a person does: the "-" button clicked, Exit chosen from its menu.
# The program ends and has written its settings.
#   exit_menu_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
trap stop_flipsum EXIT

start_flipsum "$1"
# The "-" button is the title strip's last button, its right edge 2 pixels inside the
# window at (100, 65).
click $((100 + 117)) $((65 + 6))
sleep 0.3
xdotool key Down Down Return

for _ in $(seq 150); do
    kill -0 "$flipsum_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$flipsum_pid" 2>/dev/null; then
    echo "flipsum still runs after Exit" >&2
    exit 1
fi
settings=$(wine reg query "$settings_key" 2>/dev/null | tr -d '\r')
for value in CalcMode MaxPosCalcX MaxPosCalcY NoteDir; do
    grep -q "$value" <<<"$settings" || { echo "setting $value not written" >&2; exit 1; }
done
echo "exit menu end to end: program ended, settings written"
