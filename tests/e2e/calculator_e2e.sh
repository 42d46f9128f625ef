#!/usr/bin/env bash
# The calculator as a person uses it: keys clicked with the mouse, the result copied to the
# X clipboard, and columns and rows of numbers pasted from it and summed.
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
# The display shows 435 and the clipboard gets what it shows, not the binary noise of the
# product (434.99999999999994).
copied=$(clipboard_becomes 435)
[[ "$copied" == 435 ]] || { echo "COPY gave '$copied', expected 435" >&2; exit 1; }

# Pastes through the X clipboard, each then copied back: a column, a spreadsheet row, and a
# spreadsheet column with CR LF line ends, a header, a typeset minus sign and a negative number.
paste_and_copy() {
    # xclip stays to serve the text until the program takes the clipboard; keep it off our output.
    printf "$1" | xclip -selection clipboard -i >/dev/null 2>&1
    key C
    key PASTE
    key COPY
    copied=$(clipboard_becomes "$2")
    [[ "$copied" == "$2" ]] || { echo "PASTE of '$1' then COPY gave '$copied', expected $2" >&2; exit 1; }
}
paste_and_copy '12\n30\n7\n' 49
paste_and_copy '10\t20\t30\r\n' 60
paste_and_copy 'Amount\r\n100\r\n\xe2\x88\x927.5\r\n-25.5\r\n' 67
# A spreadsheet row with a label cell and a dash placeholder.
paste_and_copy 'Q1\t100\t-\t200\r\n' 300
echo "calculator end to end: product copied as shown; column, rows and signed column summed"
