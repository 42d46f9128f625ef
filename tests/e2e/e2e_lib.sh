# Shared helpers of the end-to-end scripts; sourced. They run inside a Wine session (a
# private X display, the build's own prefix) and drive flipsum.exe with the mouse.

settings_key='HKCU\Software\Quorvane\Flipsum'

# Starts the program with fresh settings and waits for its window's title strip.
start_flipsum() {
    wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
    wine "$1/shell/flipsum.exe" >/dev/null 2>&1 &
    flipsum_pid=$!
    wait_for_pixel 170 67 '#00005F' || { echo "flipsum did not appear" >&2; return 1; }
}

# Stops the program if it still runs (an exit trap: it must not fail when it has ended).
stop_flipsum() {
    [[ -n "${flipsum_pid:-}" ]] || return 0
    kill "$flipsum_pid" 2>/dev/null || true
    wait "$flipsum_pid" 2>/dev/null || true
}

# The colour of one screen pixel as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -n 1
}

wait_for_pixel() {
    local i
    for i in $(seq 300); do
        [[ "$(pixel "$1" "$2")" == "$3" ]] && return 0
        sleep 0.1
    done
    return 1
}

click() {
    xdotool mousemove "$1" "$2" click 1
    sleep 0.15
}

# Waits until the X clipboard holds the expected text; prints what it holds.
clipboard_becomes() {
    local i text=
    for i in $(seq 150); do
        text=$(xclip -selection clipboard -o 2>/dev/null || true)
        [[ "$text" == "$1" ]] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

# Reads a DWORD setting as a signed number.
setting() {
    local hex
    hex=$(wine reg query "$settings_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v n="$1" '$1 == n { print $3 }')
    [[ -n "$hex" ]] || return 1
    local value=$((hex))
    ((value >= 2147483648)) && value=$((value - 4294967296))
    echo "$value"
}

# The note window's stroke: draw_stroke writes it with the mouse from (160, 110) to
# (320, 210); inked counts how many of these points on it show ink.
stroke_points=(180,122 200,135 240,160 280,185 300,197)
inked() {
    local p n=0
    for p in "${stroke_points[@]}"; do
        [[ "$(pixel "${p%,*}" "${p#*,}")" != "#FFFFFF" ]] && n=$((n + 1))
    done
    echo "$n"
}
draw_stroke() {
    local step
    xdotool mousemove 160 110 mousedown 1
    for step in $(seq 1 16); do
        xdotool mousemove $((160 + 10 * step)) $((110 + 100 * step / 16))
        sleep 0.02
    done
    xdotool mouseup 1
}
# Waits until at least $1 points of the stroke show ink.
wait_for_ink() {
    local i
    for i in $(seq 150); do
        (($(inked) >= $1)) && return 0
        sleep 0.1
    done
    return 1
}
wait_for_paper() {
    local i
    for i in $(seq 150); do
        (($(inked) == 0)) && return 0
        sleep 0.1
    done
    return 1
}

# Points the rest of the script at a copy of the build's prefix whose screen resolution is
# $2 dots per inch, so that the build's own prefix keeps its 96 for every other test. The
# copy shares the prefix's files by hard links; the registry files, which Wine rewrites,
# are copies of their own. drop_scaled_prefix stops the copy's Wine and removes it.
use_prefix_at_dpi() {
    build_prefix=${build_prefix:-$WINEPREFIX}
    scaled_prefix=$(mktemp -d "$(cd "$1" && pwd)/wineprefix-dpi.XXXXXX")
    cp -al "$build_prefix/." "$scaled_prefix/"
    local reg
    for reg in "$build_prefix"/*.reg; do
        cp --remove-destination "$reg" "$scaled_prefix/"
    done
    export WINEPREFIX=$scaled_prefix
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    # The resolution is read as the prefix's Wine starts: let it end, saving the registry.
    wineserver -w
}

drop_scaled_prefix() {
    [[ -n "${scaled_prefix:-}" ]] || return 0
    WINEPREFIX=$scaled_prefix wineserver -k 2>/dev/null || true
    rm -rf "$scaled_prefix"
    scaled_prefix=
    export WINEPREFIX=$build_prefix
}

# The geometry (WxH+X+Y) of the top-level X window of that size, if one is mapped.
window_of_size() {
    xwininfo -root -children 2>/dev/null | grep -o "[0-9]*x[0-9]*+-\?[0-9]*+-\?[0-9]*" |
        grep -m 1 "^$1+" || true
}

wait_for_window_of_size() {
    local i
    for i in $(seq 100); do
        [[ -n "$(window_of_size "$1")" ]] && return 0
        sleep 0.1
    done
    return 1
}
