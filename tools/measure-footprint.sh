#!/usr/bin/env bash
# Memory and OPEN speed of flipsum.exe under Wine, side by side in one run:
# - private memory (RssAnon) of Wine's notepad and of flipsum in calculator mode, taking
#   turns for a few rounds; flipsum also with the OPEN list of 10,000 notes (100 folders)
#   showing, after that list closed, in note mode with one stroke written, and after a
#   Recognize of that stroke;
# - OPEN of the same 10,000 notes against a bare FindFirstFileW/FindNextFileW walk of the
#   tree (tests/notes/note_list_bench.exe).
# Prints every figure, the ratios and whether each goal holds; exits 1 when one does not.
#   tools/measure-footprint.sh [<win64 build dir>]    (default build/win64)
# Runs itself inside tools/wine-session.sh. Uses the build's prefix; the program's
# settings there are reset afterwards.
set -euo pipefail
tools=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/win64}
if [[ -z "${FLIPSUM_WINE_SESSION:-}" ]]; then
    exec "$tools/wine-session.sh" "$build" "$0" "$build"
fi
build=$(cd "$build" && pwd)
rounds=${FLIPSUM_FOOTPRINT_ROUNDS:-3}

probe="$build/tools/footprint/window_probe.exe"
flipsum="$build/shell/flipsum.exe"
bench="$build/tests/notes/note_list_bench.exe"
for exe in "$probe" "$flipsum" "$bench"; do
    [[ -f "$exe" ]] || { echo "missing $exe: build the win64 tree first" >&2; exit 1; }
done

settings_key='HKCU\Software\Quorvane\Flipsum'
notes_dir='C:\flipsum-footprint-notes'
notes_unix="$WINEPREFIX/drive_c/flipsum-footprint-notes"
WM_COMMAND=0x111
WM_CANCELMODE=0x1F
CmdNoteMode=128
CmdOpenNote=130
CmdRecognize=147

program_pid= launcher_pid=
stop_program() {
    [[ -n "$launcher_pid" ]] || return 0
    # The program itself when it was found, else whatever started it.
    kill "${program_pid:-$launcher_pid}" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
    program_pid= launcher_pid=
}
cleanup() {
    stop_program
    wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
    rm -rf "$notes_unix"
}
trap cleanup EXIT

probe() { wine "$probe" "$@"; }

# Private memory of the running program, in kB.
rss_anon() {
    awk '/^RssAnon:/ { print $2 }' "/proc/$program_pid/status"
}

# Waits until the figure stops moving for a moment, then prints it.
settled_rss_anon() {
    local last now i
    last=$(rss_anon)
    for i in $(seq 20); do
        sleep 0.25
        now=$(rss_anon)
        [[ "$now" == "$last" ]] && break
        last=$now
    done
    echo "$now"
}

# Starts a Windows program in the background and finds its process: the one of this prefix
# whose first argument names the program (`wine notepad` runs it in a child of start.exe).
start_program() {
    wine "$1" >/dev/null 2>&1 &
    launcher_pid=$!
    local name q i
    name=$(basename "${1//\\//}")
    name=${name%.exe}.exe
    for i in $(seq 100); do
        for q in $(pgrep -u "$(id -u)" -f -i "$name"); do
            tr '\0' '\n' <"/proc/$q/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" ||
                continue
            tr '\0' '\n' <"/proc/$q/cmdline" 2>/dev/null | head -n 1 | tr '\\' / |
                grep -qi "\(^\|/\)$name\$" || continue
            program_pid=$q
            return 0
        done
        sleep 0.1
    done
    echo "no process of $name" >&2
    exit 1
}

make_notes() {
    rm -rf "$notes_unix"
    local f n
    for f in $(seq 0 99); do
        mkdir -p "$notes_unix/Folder $f"
        (cd "$notes_unix/Folder $f" && touch $(printf 'Note%d.pwi ' $(seq 0 99)))
    done
}

start_flipsum() {
    # Default settings but for the note folder.
    wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
    wine reg add "$settings_key" /v NoteDir /t REG_SZ /d "$notes_dir" /f >/dev/null
    start_program "$flipsum"
    probe wait QuorvaneCalc 20 || { echo "flipsum did not appear" >&2; exit 1; }
}

# The colour of one screen pixel as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# A downstroke in the note pane, which at the default place and size spans (102, 79) to
# (206, 157) on the screen.
write_stroke() {
    xdotool mousemove 150 90 mousedown 1
    local step
    for step in $(seq 1 12); do
        xdotool mousemove 150 $((90 + 4 * step))
        sleep 0.02
    done
    xdotool mouseup 1
    sleep 0.3
}

declare -a notepad calc listed closed written recognized
make_notes
for round in $(seq "$rounds"); do
    start_program notepad
    probe wait Notepad 20 || { echo "notepad did not appear" >&2; exit 1; }
    notepad+=("$(settled_rss_anon)")
    stop_program

    start_flipsum
    calc+=("$(settled_rss_anon)")

    probe post QuorvaneCalc $WM_COMMAND $CmdOpenNote
    probe wait MListWin 30 || { echo "the note list did not show" >&2; exit 1; }
    listed+=("$(settled_rss_anon)")
    probe post MListWin $WM_CANCELMODE 0
    probe gone MListWin 10 || { echo "the note list did not close" >&2; exit 1; }
    closed+=("$(settled_rss_anon)")

    probe send QuorvaneCalc $WM_COMMAND $CmdNoteMode
    sleep 0.5
    write_stroke
    written+=("$(settled_rss_anon)")
    [[ "$(pixel 150 114)" != "#FFFFFF" ]] || { echo "the stroke was not written" >&2; exit 1; }
    probe send QuorvaneCalc $WM_COMMAND $CmdRecognize
    recognized+=("$(settled_rss_anon)")
    # Recognized, the stroke gives way to text at the line's start.
    [[ "$(pixel 150 114)" == "#FFFFFF" ]] || { echo "Recognize left the stroke" >&2; exit 1; }
    stop_program
    echo "round $round: notepad ${notepad[-1]} kB; flipsum calculator ${calc[-1]} kB," \
         "list showing ${listed[-1]} kB, list closed ${closed[-1]} kB," \
         "note mode with a stroke ${written[-1]} kB, after Recognize ${recognized[-1]} kB"
done

median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
status=0
# goal <label> <figure> <comparison> <limit>
goal() {
    if awk -v a="$2" -v b="$4" "BEGIN { exit !(a $3 b) }"; then
        echo "  $1: $2 (goal $3 $4) holds"
    else
        echo "  $1: $2 (goal $3 $4) MISSED"
        status=1
    fi
}

np=$(median "${notepad[@]}")
fc=$(median "${calc[@]}")
fl=$(median "${listed[@]}")
fx=$(median "${closed[@]}")
fw=$(median "${written[@]}")
fr=$(median "${recognized[@]}")
echo "RssAnon, median of $rounds rounds (kB): notepad $np, flipsum calculator $fc," \
     "list of 10,000 notes showing $fl, list closed $fx, note mode with a stroke $fw," \
     "after Recognize $fr"
goal "flipsum calculator / notepad" "$(awk -v a="$fc" -v b="$np" 'BEGIN { printf "%.2f", a / b }')" "<=" 0.95
goal "list showing above calculator (MB)" "$(awk -v a="$fl" -v b="$fc" 'BEGIN { printf "%.2f", (a - b) / 1024 }')" "<=" 2
goal "list closed above calculator (MB)" "$(awk -v a="$fx" -v b="$fc" 'BEGIN { printf "%.2f", (a - b) / 1024 }')" "<=" 2
goal "after Recognize above calculator (MB)" "$(awk -v a="$fr" -v b="$fc" 'BEGIN { printf "%.2f", (a - b) / 1024 }')" "<=" 2

timing=$(wine "$bench")
echo "$timing"
goal "OPEN / bare walk" "$(sed -n 's/^open-to-walk ratio //p' <<<"$timing")" "<=" 1.5
exit $status
