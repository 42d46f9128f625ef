#!/usr/bin/env bash
# Two machines sharing one note folder through a real sync engine, on one computer: two
# Syncthing instances on 127.0.0.1 sync folder A with folder B, and two copies of the
# program, each in a Wine prefix of its own, write notes there.
#  1. A note written on A arrives in B's folder, and OPEN on B shows its ink.
#  2. The same note edited on both sides while they cannot sync: once they can, both
#     versions exist on both sides (Syncthing keeps the older one beside the note as
#     "Note1.sync-conflict-<date>-<time>-<device>.pwi"), and OPEN lists both.
# Every wait is bounded; everything started here is stopped here.
#   note_sync_e2e.sh <win64 build dir>
set -euo pipefail
. "$(dirname "$0")/../e2e/e2e_lib.sh"

build=$(cd "$1" && pwd)
command -v syncthing >/dev/null || { echo "syncthing is not installed (tools/install-deps.sh)" >&2; exit 1; }
root=$(mktemp -d "$build/sync-e2e.XXXXXX")
build_prefix=$WINEPREFIX
key=flipsum-e2e-$$
pids=()
prefixes=()

cleanup() {
    local pid prefix
    for pid in "${pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for prefix in "${prefixes[@]}"; do
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    export WINEPREFIX=$build_prefix
    rm -rf "$root"
}
trap cleanup EXIT

fail() {
    echo "$*" >&2
    import -window root "$build/note_sync_e2e-failure.png" 2>/dev/null || true
    for side in A B; do
        [[ -f "$root/$side.log" ]] && { echo "--- Syncthing $side, last lines:" >&2; tail -n 15 "$root/$side.log" >&2; }
    done
    exit 1
}
# A step that fails without a message of its own still says where it stopped.
trap 'fail "stopped at line $LINENO: $BASH_COMMAND"' ERR

# Bounded wait: `until_true <tenths of a second> command...`.
until_true() {
    local tenths=$1 i
    shift
    for i in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# --- Two Syncthing instances on loopback ports nobody listens on ----------------------
port_free() { ! ss -ltnH "sport = :$1" 2>/dev/null | grep -q .; }
pick_port() {
    local p
    for _ in $(seq 200); do
        p=$((20000 + RANDOM % 30000))
        port_free "$p" && { echo "$p"; return 0; }
    done
    return 1
}
gui_A=$(pick_port) sync_A=$(pick_port) gui_B=$(pick_port) sync_B=$(pick_port)

for side in A B; do
    syncthing generate --home="$root/$side" --no-default-folder >/dev/null 2>&1 ||
        fail "syncthing generate failed for $side"
done
id_A=$(syncthing serve --home="$root/A" --device-id 2>&1) || fail "no device ID for A: $id_A"
id_B=$(syncthing serve --home="$root/B" --device-id 2>&1) || fail "no device ID for B: $id_B"

# Only A dials B; a hand-written folder needs maxConflicts, or conflict copies are off.
write_config() { # side gui_port sync_port peer_address
    local side=$1 me peer
    [[ $side == A ]] && { me=$id_A; peer=$id_B; } || { me=$id_B; peer=$id_A; }
    cat >"$root/$side/config.xml" <<EOF
<configuration version="36">
  <folder id="notes" label="notes" path="$root/f$side" type="sendreceive"
          rescanIntervalS="1" fsWatcherEnabled="true" fsWatcherDelayS="1">
    <device id="$me"></device> <device id="$peer"></device>
    <maxConflicts>10</maxConflicts>
  </folder>
  <device id="$me" name="$side"><address>dynamic</address></device>
  <device id="$peer" name="peer"><address>$4</address></device>
  <gui enabled="true" tls="false"><address>127.0.0.1:$2</address><apikey>$key</apikey></gui>
  <options>
    <listenAddress>tcp://127.0.0.1:$3</listenAddress>
    <globalAnnounceEnabled>false</globalAnnounceEnabled>
    <localAnnounceEnabled>false</localAnnounceEnabled>
    <relaysEnabled>false</relaysEnabled> <natEnabled>false</natEnabled>
    <urAccepted>-1</urAccepted> <crashReportingEnabled>false</crashReportingEnabled>
    <autoUpgradeIntervalH>0</autoUpgradeIntervalH> <startBrowser>false</startBrowser>
    <reconnectionIntervalS>1</reconnectionIntervalS>
  </options>
</configuration>
EOF
}
write_config A "$gui_A" "$sync_A" "tcp://127.0.0.1:$sync_B"
write_config B "$gui_B" "$sync_B" dynamic

for side in A B; do
    STMONITORED=yes STHASHING=minio HOME="$root/$side" syncthing serve --home="$root/$side" \
        --no-browser --no-restart --no-upgrade --no-default-folder >"$root/$side.log" 2>&1 &
    pids+=($!)
done

api() { # side method path
    local port=$gui_A
    [[ $1 == B ]] && port=$gui_B
    curl -sf -m 5 -X "$2" -H "X-API-Key: $key" "http://127.0.0.1:$port$3"
}
connected() { api A GET /rest/system/connections 2>/dev/null | grep -q '"connected": *true'; }
until_true 300 connected || fail "the two Syncthing instances did not connect within 30 s"

# Both folders hold the same note files with the same bytes ($1 of them).
same_notes() {
    local a b f
    a=$(cd "$root/fA" && ls -1 -- *.pwi 2>/dev/null | sort)
    b=$(cd "$root/fB" && ls -1 -- *.pwi 2>/dev/null | sort)
    [[ -n "$a" && "$a" == "$b" && $(wc -l <<<"$a") -eq $1 ]] || return 1
    while read -r f; do
        cmp -s "$root/fA/$f" "$root/fB/$f" || return 1
    done <<<"$a"
}

# --- Two program copies, each in a prefix of its own --------------------------------------
# A copy of the build's prefix shares its files by hard links; the registry files, which
# Wine rewrites, are copies of their own.
make_prefix() {
    local prefix="$root/prefix-$1" reg
    mkdir -p "$prefix"
    cp -al "$build_prefix/." "$prefix/"
    for reg in "$build_prefix"/*.reg; do
        cp --remove-destination "$reg" "$prefix/"
    done
    prefixes+=("$prefix")
    echo "$prefix"
}
prefix_A=$(make_prefix A)
prefix_B=$(make_prefix B)

# Side A's note window at (100, 65), B's at (450, 65), 300 x 250 each.
left_A=100 left_B=450 top=65
start_copy() { # side
    local side=$1 prefix left folder
    [[ $side == A ]] && { prefix=$prefix_A; left=$left_A; } || { prefix=$prefix_B; left=$left_B; }
    folder=$(WINEPREFIX=$prefix winepath -w "$root/f$side" 2>&1) ||
        fail "winepath failed in $side's prefix: $folder"
    export WINEPREFIX=$prefix
    wine reg delete "$settings_key" /f >/dev/null 2>&1 || true
    local v
    for v in "NoteDir REG_SZ $folder" "NoteSizeX REG_DWORD 300" "NoteSizeY REG_DWORD 250" \
        "CalcMode REG_DWORD 0" "MaxPosNoteX REG_DWORD $left" "MaxPosNoteY REG_DWORD $top" \
        "MaxPosCalcX REG_DWORD $left" "MaxPosCalcY REG_DWORD $top"; do
        set -- $v
        wine reg add "$settings_key" /v "$1" /t "$2" /d "$3" /f >"$root/reg.out" 2>&1 ||
            fail "could not store $1 in $side's prefix: $(cat "$root/reg.out")"
    done
    wine "$build/shell/flipsum.exe" >/dev/null 2>&1 &
    pids+=($!)
    export WINEPREFIX=$build_prefix
}

# The e2e stroke, moved to a side's window and `dy` pixels down.
stroke_at() { # left dy
    local step
    xdotool mousemove $(($1 + 60)) $((110 + $2)) mousedown 1
    for step in $(seq 1 16); do
        xdotool mousemove $(($1 + 60 + 10 * step)) $((110 + $2 + 100 * step / 16))
        sleep 0.02
    done
    xdotool mouseup 1
}
inked_at() { # left: how many of the e2e stroke's points show ink in that window
    local p n=0
    for p in "${stroke_points[@]}"; do
        [[ "$(pixel $((${p%,*} - 100 + $1)) "${p#*,}")" != "#FFFFFF" ]] && n=$((n + 1))
    done
    echo "$n"
}
ink_shows() { (($(inked_at "$1") >= 4)); }
paper_shows() { (($(inked_at "$1") == 0)); }
bar_y=$((top + 250 - 10))
press_new() { click $(($1 + 56)) "$bar_y"; }
# OPEN's list opens with its top at the OPEN button's (moved left when it would not fit on
# the screen); prints its height.
open_list() {
    click $(($1 + 89)) "$bar_y"
    local y="+$((top + 250 - 17))" geometry=
    for _ in $(seq 150); do
        geometry=$(xwininfo -root -tree | awk -v y="$y" '/"flipsum.exe"/ &&
            substr($NF, length($NF) - length(y) + 1) == y { print $(NF-1); exit }')
        [[ -n "$geometry" ]] && break
        sleep 0.1
    done
    [[ -n "$geometry" ]] || return 1
    geometry=${geometry%%+*}
    echo "${geometry#*x}"
}
pick_first() { click $(($1 + 71 + 10)) $((top + 250 - 17 + 8)); }

start_copy A
start_copy B
header_shows() { [[ "$(pixel $(($1 + 70)) 67)" == '#00005F' ]]; }
until_true 600 header_shows "$left_A" || fail "copy A did not appear"
until_true 600 header_shows "$left_B" || fail "copy B did not appear"
until_true 150 paper_shows "$left_A" || fail "A's note pane is not showing empty"

# --- 1. Written on A, opened on B ---------------------------------------------------------
stroke_at "$left_A" 0
until_true 150 ink_shows "$left_A" || fail "the stroke did not appear on A"
press_new "$left_A"
until_true 150 test -f "$root/fA/Note1.pwi" || fail "A did not save Note1.pwi"
until_true 300 same_notes 1 || fail "Note1.pwi did not reach B within 30 s"
one_row=$(open_list "$left_B") || fail "B's OPEN showed no list"
pick_first "$left_B"
until_true 150 ink_shows "$left_B" || fail "OPEN on B does not show A's ink ($(inked_at "$left_B") of 5 points)"
echo "sync end to end: a note written on A was opened on B with its ink"

# --- 2. The same note changed on both sides while they cannot sync ------------------------
api A POST "/rest/system/pause?device=$id_B" >/dev/null || fail "could not pause the sync"
disconnected() { ! connected; }
until_true 100 disconnected || fail "the devices stayed connected after the pause"
open_list "$left_A" >/dev/null || fail "A's OPEN showed no list"
pick_first "$left_A"
until_true 150 ink_shows "$left_A" || fail "A could not open Note1 again"
stroke_at "$left_A" 20
press_new "$left_A"
until_true 150 paper_shows "$left_A" || fail "NEW on A left ink"
sleep 1.1 # B's change is the later one
stroke_at "$left_B" 40
press_new "$left_B"
until_true 150 paper_shows "$left_B" || fail "NEW on B left ink"
version_A=$(sha1sum <"$root/fA/Note1.pwi")
version_B=$(sha1sum <"$root/fB/Note1.pwi")
[[ "$version_A" != "$version_B" ]] || fail "the two edits wrote the same bytes"

api A POST "/rest/system/resume?device=$id_B" >/dev/null || fail "could not resume the sync"
until_true 600 same_notes 2 || fail "the two sides did not agree on two notes within 60 s: A has $(ls "$root/fA") and B has $(ls "$root/fB")"
for side in A B; do
    versions=$(for f in "$root/f$side"/*.pwi; do sha1sum <"$f"; done | sort)
    [[ "$versions" == "$(printf '%s\n%s\n' "$version_A" "$version_B" | sort)" ]] ||
        fail "side $side does not hold both edits"
done
ls "$root/fA" | grep -q '^Note1\.sync-conflict-.*\.pwi$' || fail "no sync-conflict copy: $(ls "$root/fA")"

# OPEN lists both: the list is taller than with the one note.
rows=$(open_list "$left_B") || fail "B's OPEN showed no list the second time"
((rows > one_row)) || fail "OPEN on B lists one note, not two (list $rows px high, one row $one_row px)"
xdotool key Escape
echo "sync end to end: both sides' edits of one note survived the sync, on both sides, and OPEN lists both"
