# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test-windows, which provides new_prefix, fail, $scratch
# and the X display: the installer test.

# xdotool, without its complaint that Xvfb, with no window manager, reports
# the focus on the root window.
xdo() {
    xdotool "$@" 2> >(grep -v XGetInputFocus >&2)
}

# wait_windows COUNT: the ids of the windows titled "Tarnel Control Panel"
# once there are COUNT of them (the main window, then its message box too),
# within 60 s; the newest last.
wait_windows() {
    local ids=""
    for _ in $(seq 120); do
        ids="$(xdo search --onlyvisible --name '^Tarnel Control Panel$' 2>/dev/null || true)"
        [ "$(printf '%s' "$ids" | grep -c .)" -ge "$1" ] && { echo "$ids"; return 0; }
        sleep 0.5
    done
    fail "no $1 window(s) titled \"Tarnel Control Panel\" within 60 s"
}

# window_size ID: the client area, width x height.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# run_installed PROGRAM: starts it from its installed folder, checks its
# window and, for the demo, its "Read Device" box; closes it again.
run_installed() {
    local program="$1"
    wine "C:\\Program Files\\Tarnel Control Panel\\$program.exe" >"$scratch/$program.log" 2>&1 &
    local pid=$!
    local window
    window="$(wait_windows 1 | tail -1)"
    local size
    size="$(window_size "$window")"
    [ "$size" = 607x496 ] || fail "$program: the window is $size, not 607x496"
    sleep 1
    import -window "$window" "$dir/windows-$program.png"
    echo "   $program: its window, 607 x 496 ($dir/windows-$program.png)"
    if [ "$program" = tarnel-panel-demo ]; then
        # "Program Device", then "Read Device", at their places in the layout.
        local button y name box
        for button in "336 program Program Device" "312 readback Read Device"; do
            read -r y name _ <<<"$button"
            xdo mousemove --window "$window" 493 "$y" click 1
            box="$(wait_windows 2 | grep -vx "$window" | tail -1)"
            sleep 1
            import -window "$box" "$dir/windows-$program-$name.png"
            echo "   $program: the \"${button#* * }\" box, $(window_size "$box")" \
                "($dir/windows-$program-$name.png)"
            xdo key --window "$box" Return
            for _ in $(seq 20); do
                xdo search --onlyvisible --name '^Tarnel Control Panel$' | grep -qx "$box" ||
                    break
                sleep 0.5
            done
        done
    fi
    # Closed as a user would, with Alt+F4 to the focused window.
    xdo windowfocus --sync "$window" key alt+F4
    for _ in $(seq 40); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.5
    done
    kill -0 "$pid" 2>/dev/null && fail "$program did not end when its window was closed"
    wait "$pid" || fail "$program ended with $?"
}

installer_checks() {
    local dir="$1"
    local installer
    installer="$(ls "$dir"/package/tarnel-panel-*-win64.exe)"
    x86_64-w64-mingw32-objdump -f "$installer" | grep -q 'pei-x86-64' ||
        fail "$installer is not a 64-bit Windows program"
    new_prefix install
    local drive="$WINEPREFIX/drive_c"
    local root="$drive/Program Files/Tarnel Control Panel"
    local menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tarnel Control Panel"
    local key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel Control Panel'

    wine "$(winepath -w "$installer")" /S
    wineserver -w
    for file in tarnel-panel.exe tarnel-panel-demo.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
        libhidapi.dll platforms/qwindows.dll licenses/LiberationSans.txt licenses/Qt-NOTICE.txt; do
        [ -f "$root/$file" ] || fail "not installed: $file"
    done
    [ -f "$menu/Tarnel Control Panel.lnk" ] || fail "no Start-menu entry in $menu"
    wine reg query "$key" /v DisplayName 2>/dev/null | grep -q 'Tarnel Control Panel' ||
        fail "no uninstall entry $key"
    echo "   installed: $(find "$root" -type f | wc -l) files, the Start-menu entry, the uninstall entry"

    run_installed tarnel-panel-demo
    run_installed tarnel-panel

    # The uninstaller copies itself away and starts the copy: wait for all.
    wine "C:\\Program Files\\Tarnel Control Panel\\Uninstall.exe" /S
    wineserver -w
    [ -e "$root" ] && fail "left in Program Files: $(find "$root" | head -5)"
    [ -e "$menu" ] && fail "left in the Start menu: $(ls "$menu")"
    wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
    wine reg query 'HKLM\Software\Tarnel' >/dev/null 2>&1 && fail "HKLM\\Software\\Tarnel is still there"
    echo "   uninstalled: nothing left in Program Files, the Start menu or the registry"
}
