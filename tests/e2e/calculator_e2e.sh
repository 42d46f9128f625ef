#!/usr/bin/env bash
# The calculator as a person uses it: keys clicked with the mouse, the result copied to the
# X clipboard, and a column of numbers pasted from it and summed.
#   calculator_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
trap stop_flipsum EXIT

start_flipsum "$1"
# The window's top-left corner is at (100, 65); key centres in client coordinates.
key() {
    local x y
    case $1 in
    C) x=12 y=39 ;; 4) x=32 y=59 ;; 5) x=52 y=59 ;; x) x=92 y=59 ;; 1) x=32 y=79 ;;
    3) x=72 y=79 ;; 0) x=32 y=99 ;; ,) x=52 y=99 ;; =) x=102 y=99 ;;
    COPY) x=18 y=8 ;; PASTE) x=51 y=8 ;;
    esac
    click $((100 + x)) $((65 + y))
}

for k in 4 , 3 5 x 1 0 0 = COPY; do
    key "$k"
done
copied=$(clipboard_becomes 435)
[[ "$copied" == 435 ]] || { echo "COPY gave '$copied', expected 435" >&2; exit 1; }

# xclip stays to serve the text until the program takes the clipboard; keep it off our output.
printf '12\n30\n7\n' | xclip -selection clipboard -i >/dev/null 2>&1
key C
key PASTE
key COPY
copied=$(clipboard_becomes 49)
[[ "$copied" == 49 ]] || { echo "PASTE of a column then COPY gave '$copied', expected 49" >&2; exit 1; }
echo "calculator end to end: 435 copied, pasted column summed to 49"
