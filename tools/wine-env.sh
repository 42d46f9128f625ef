# Sourced: the environment of the throwaway Wine prefix that belongs to one build tree.
#   . tools/wine-env.sh <build-dir>
# Never points at the user's own prefix.
flipsum_build_dir=$(cd "$1" && pwd)
export WINEPREFIX="$flipsum_build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
export WINEARCH=win64

# Creates the prefix once; later calls return at once.
flipsum_wine_prefix() {
    [[ -f "$WINEPREFIX/.flipsum-ready" ]] && return 0
    local tools
    tools=$(dirname "${BASH_SOURCE[0]}")
    (
        flock 9
        [[ -f "$WINEPREFIX/.flipsum-ready" ]] && exit 0
        rm -rf "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
        # Without a window manager, captioned windows take 2 s to hide unless unmanaged.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        # Wine 8 does not find Debian's copy of its fonts; Tahoma is the display font.
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        # User folders are links into the Linux home; make them real folders of the prefix.
        local user_dir
        for user_dir in "$WINEPREFIX"/drive_c/users/*/*; do
            if [[ -L "$user_dir" ]]; then
                rm "$user_dir" && mkdir "$user_dir"
            fi
        done
        wineserver -w
        touch "$WINEPREFIX/.flipsum-ready"
    ) 9>"$flipsum_build_dir/.wineprefix.lock"
}
