# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test-windows, which provides new_prefix, fail, $scratch
# and the X display: the installer test.
#   installer_checks BUILD_DIR [INSTALLER]
# INSTALLER (default: the one in BUILD_DIR/package) lets the same checks run
# against another build's installer.

PANEL_TITLE='Tarnel Control Panel'
DEMO_TITLE='Tarnel Control Panel (demo, built-in device)'
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel Control Panel'
# The manifest's supportedOS for Windows 10 and 11.
WIN10_GUID='{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'

# xdotool, without its complaint that Xvfb, with no window manager, reports
# the focus on the root window.
xdo() {
    xdotool "$@" 2> >(grep -v XGetInputFocus >&2)
}

# wait_windows TITLE COUNT: the ids of the windows titled TITLE once there
# are COUNT of them (the main window, then its message box too), within
# 60 s; the newest last.
wait_windows() {
    local ids=""
    for _ in $(seq 120); do
        ids="$(xdo search --onlyvisible --name "^${1//[()]/.}\$" 2>/dev/null || true)"
        [ "$(printf '%s' "$ids" | grep -c .)" -ge "$2" ] && { echo "$ids"; return 0; }
        sleep 0.5
    done
    fail "no $2 window(s) titled \"$1\" within 60 s"
}

# window_size ID: the client area, width x height.
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# start_installed PROGRAM TITLE: starts it from its installed folder and
# waits for its window; sets $program_pid and $program_window.
start_installed() {
    wine "C:\\Program Files\\Tarnel Control Panel\\$1.exe" >"$scratch/$1.log" 2>&1 &
    program_pid=$!
    program_window="$(wait_windows "$2" 1 | tail -1)"
}

# close_installed PROGRAM: closes the window as a user would, with Alt+F4.
close_installed() {
    xdo windowfocus --sync "$program_window" key alt+F4
    for _ in $(seq 40); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.5
    done
    kill -0 "$program_pid" 2>/dev/null && fail "$1 did not end when its window was closed"
    wait "$program_pid" || fail "$1 ended with $?"
}

# run_installed PROGRAM TITLE: starts it, checks its window and, for the
# demo, its "Program Device" and "Read Device" boxes; closes it again.
run_installed() {
    local program="$1" title="$2"
    start_installed "$program" "$title"
    local window="$program_window" size
    size="$(window_size "$window")"
    [ "$size" = 607x496 ] || fail "$program: the window is $size, not 607x496"
    sleep 1
    import -window "$window" "$dir/windows-$program.png"
    echo "   $program: its window \"$title\", 607 x 496 ($dir/windows-$program.png)"
    if [ "$program" = tarnel-panel-demo ]; then
        # "Program Device", then "Read Device", at their places in the layout.
        local button y name box
        for button in "336 program Program Device" "312 readback Read Device"; do
            read -r y name _ <<<"$button"
            xdo mousemove --window "$window" 493 "$y" click 1
            box="$(wait_windows "$PANEL_TITLE" 1 | tail -1)"
            sleep 1
            import -window "$box" "$dir/windows-$program-$name.png"
            echo "   $program: the \"${button#* * }\" box, $(window_size "$box")" \
                "($dir/windows-$program-$name.png)"
            xdo key --window "$box" Return
            for _ in $(seq 20); do
                xdo search --onlyvisible --name "^$PANEL_TITLE\$" | grep -qx "$box" || break
                sleep 0.5
            done
        done
    fi
    close_installed "$program"
}

# resource FILE TYPE: a resource of a Windows program as text (24 the
# manifest, 16 the version, whose strings are UTF-16).
resource() {
    wrestool -x --raw --type="$2" "$1" | tr -d '\0'
}

# program_checks FILE...: each declares Windows 10 in its headers and its
# manifest, the DPI awareness, long paths and asInvoker, and names its
# copyright.
program_checks() {
    local file manifest version headers
    for file in "$@"; do
        manifest="$(resource "$file" 24)"
        for want in "$WIN10_GUID" '>PerMonitorV2<' '<longPathAware[^>]*>true<' \
            'level="asInvoker"'; do
            grep -q -- "$want" <<<"$manifest" || fail "$(basename "$file"): no $want in its manifest"
        done
        headers="$(x86_64-w64-mingw32-objdump -p "$file")"
        for field in MajorOSystemVersion MajorSubsystemVersion; do
            grep -qE "^$field[[:space:]]+10$" <<<"$headers" ||
                fail "$(basename "$file"): $field is not 10: $(grep "^$field" <<<"$headers")"
        done
        version="$(resource "$file" 16)"
        grep -q 'LegalCopyright.*Copyright (C) 2026 Tarnel developers' <<<"$version" ||
            fail "$(basename "$file"): no LegalCopyright in its version resource"
    done
}

# installer_file_checks INSTALLER ZIP: the installer's manifest and version
# resource; the licences in the .zip as .txt files with CRLF line ends.
installer_file_checks() {
    local installer="$1" zip="$2" manifest version
    x86_64-w64-mingw32-objdump -f "$installer" | grep -q 'pei-x86-64' ||
        fail "$installer is not a 64-bit Windows program"
    manifest="$(resource "$installer" 24)"
    for want in "$WIN10_GUID" 'PerMonitorV2' '<longPathAware[^>]*>true<'; do
        grep -q -- "$want" <<<"$manifest" || fail "the installer's manifest has no $want"
    done
    version="$(resource "$installer" 16)"
    for want in 'ProductVersion1\.0\.0' 'LegalCopyright.*Tarnel developers' 'CompanyNameTarnel'; do
        grep -q "$want" <<<"$version" || fail "the installer's version resource has no $want"
    done
    local unpacked="$scratch/zip"
    mkdir -p "$unpacked"
    (cd "$unpacked" && cmake -E tar xf "$zip")
    program_checks "$unpacked"/*/tarnel-panel.exe "$unpacked"/*/tarnel-panel-demo.exe
    local text
    while IFS= read -r -d '' text; do
        [[ "$text" == *.txt ]] || fail "a licence that is not a .txt: ${text#"$unpacked"/}"
        grep -q $'[^\r]$' "$text" && fail "Unix line ends in ${text#"$unpacked"/}"
    done < <(find "$unpacked"/*/licenses -type f -print0)
    echo "   the manifests, the Windows 10 headers, the version resources and the licences"
}

# reg_value NAME: type and data of a value of the Add/Remove entry.
reg_value() {
    wine reg query "$UNINSTALL_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name {$1 = ""; sub(/^ +/, ""); print}'
}

# add_remove_checks: the entry's values and their types.
add_remove_checks() {
    local want got
    for want in "DisplayName REG_SZ Tarnel Control Panel" "DisplayVersion REG_SZ 1.0.0" \
        "Publisher REG_SZ Tarnel" "DisplayIcon REG_SZ C:\\Program Files\\Tarnel Control Panel\\tarnel-panel.exe,0" \
        "InstallLocation REG_SZ C:\\Program Files\\Tarnel Control Panel" \
        "URLInfoAbout REG_SZ https://tarnel.io/" "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
        got="$(reg_value "${want%% *}")"
        [ "${want#* }" = "$(tr -s ' ' <<<"$got")" ] ||
            fail "Add/Remove ${want%% *}: \"$got\", not \"${want#* }\""
    done
    got="$(reg_value EstimatedSize)"
    [[ "$got" =~ ^REG_DWORD\ +0x([0-9a-f]+)$ ]] && (( 16#${BASH_REMATCH[1]} > 10000 )) ||
        fail "Add/Remove EstimatedSize: \"$got\", not a DWORD of the installed kilobytes"
    [ "$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
        grep -c 'Tarnel')" = 1 ] || fail "not exactly one Add/Remove entry"
}

# installed_checks MENU_FOLDER: the program, its Start-menu entries in that
# folder and its Add/Remove entry are all there.
installed_checks() {
    local file menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$1"
    for file in tarnel-panel.exe tarnel-panel-demo.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
        libhidapi.dll platforms/qwindows.dll licenses/LiberationSans.txt licenses/Qt-NOTICE.txt \
        Uninstall.exe; do
        [ -f "$root/$file" ] || fail "not installed: $file"
    done
    for file in "Tarnel Control Panel.lnk" "Tarnel Control Panel (demo, built-in device).lnk"; do
        [ -f "$menu/$file" ] || fail "no Start-menu entry $1/$file: $(ls "$menu" 2>&1)"
    done
    add_remove_checks
}

# snapshot NAME: what is in %TEMP%, the Start menu, Program Files, the
# Tarnel registry keys and $HOME.
snapshot() {
    local drive="$WINEPREFIX/drive_c"
    {
        find "$drive/users" -path '*/Temp/*' 2>/dev/null
        find "$drive/ProgramData/Microsoft/Windows/Start Menu" "$drive/Program Files" \
            -mindepth 1 2>/dev/null
        wine reg query 'HKLM\Software\Tarnel' /s 2>/dev/null
        wine reg query "$UNINSTALL_KEY" 2>/dev/null
        find "$HOME" -mindepth 1
    } | tr -d '\r' | sort >"$scratch/$1.snapshot" || true
}

# picture ID: a checksum of what the window shows.
picture() {
    import -window "$1" rgb:- 2>/dev/null | md5sum
}

# press ID KEYS...: sends the keys (xdotool key, or "type TEXT") to the
# window and waits until what it shows has changed: the next page is up.
press() {
    local window="$1" before
    shift
    before="$(picture "$window")"
    if [ "$1" = type ]; then
        xdo type --window "$window" "$2"
    else
        xdo key --window "$window" "$@"
    fi
    for _ in $(seq 100); do
        [ "$(picture "$window")" != "$before" ] && return 0
        sleep 0.1
    done
    fail "the installer's window did not change after $*"
}

# setup_window: the newest window of the installer (its pages and its
# message boxes share its title), within 60 s.
setup_window() {
    for _ in $(seq 120); do
        xdo search --onlyvisible --name '^Tarnel Control Panel.* Setup' 2>/dev/null | tail -1 |
            grep . && return 0
        sleep 0.5
    done
    fail "no installer window within 60 s"
}

# wait_setup_end PID: waits for the installer and every process it started.
wait_setup_end() {
    local status=0
    wait "$1" || status=$?
    wineserver -w
    return "$status"
}

# interactive_install FOLDER: a first install as a user makes it, through
# every page: Next on the welcome and folder pages, FOLDER typed on the
# Start-menu page, Install, and Finish with "Run Tarnel Control Panel" left
# checked, which starts the panel.
interactive_install() {
    wine "$(winepath -w "$installer")" &
    local pid=$! window
    window="$(setup_window)"
    press "$window" Return         # Welcome
    press "$window" Return         # the installation folder
    press "$window" type "$1"      # the Start-menu folder, its name selected
    press "$window" Return         # Install
    # Finish, once the installation has ended and the finish page is up.
    for _ in $(seq 120); do
        wine reg query "$UNINSTALL_KEY" /v NoRepair >/dev/null 2>&1 && break
        sleep 0.5
    done
    for _ in $(seq 20); do
        program_window="$(xdo search --onlyvisible --name "^$PANEL_TITLE\$" 2>/dev/null | tail -1 || true)"
        [ -n "$program_window" ] && break
        xdo key --window "$window" Return 2>/dev/null || true
        sleep 1
    done
    [ -n "$program_window" ] || fail "the finish page did not run the panel"
    xdo windowfocus --sync "$program_window" key alt+F4
    wait_setup_end "$pid" || fail "the interactive install ended with $?"
}

# cancelled_reinstall: the installer run over the installed copy, Next on
# its first window, then Cancel and "Yes, quit".
cancelled_reinstall() {
    wine "$(winepath -w "$installer")" &
    local pid=$! window
    window="$(setup_window)"
    press "$window" Return
    window="$(setup_window)"
    xdo key --window "$window" Escape
    for _ in $(seq 100); do
        [ "$(setup_window)" != "$window" ] && break
        sleep 0.1
    done
    xdo key --window "$(setup_window)" Return
    local status=0
    wait_setup_end "$pid" || status=$?
    # 1: the user cancelled it; 0 would be an install after all.
    [ "$status" = 1 ] || fail "the cancelled reinstall ended with $status, not 1"
}

# run_setup ARGUMENTS...: the installer under Wine, waiting for every
# process it starts; its exit status.
run_setup() {
    local status=0
    wine "$(winepath -w "$installer")" "$@" || status=$?
    wineserver -w
    return "$status"
}

installer_checks() {
    local dir="$1"
    local installer="${2:-}"
    [ -n "$installer" ] || installer="$(ls "$dir"/package/tarnel-panel-*-win64.exe)"
    installer="$(realpath "$installer")"
    local zip="${installer%.exe}.zip"
    [ -f "$zip" ] || zip="$(realpath "$dir"/package/tarnel-panel-*-win64.zip)"
    installer_file_checks "$installer" "$zip"

    # Wine's menu builder would turn every shortcut into files in $HOME. The
    # installer's Wine gets a home of its own, so that what it writes there
    # is seen, and nothing another program writes in the user's.
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
    local home="$HOME"
    export HOME="$scratch/home"
    mkdir -p "$HOME"
    new_prefix install
    # Wine 8 passes for Windows 7 unless told otherwise.
    winecfg -v win10 >/dev/null 2>&1
    local root="$WINEPREFIX/drive_c/Program Files/Tarnel Control Panel"
    local app_key='HKLM\Software\Tarnel\Tarnel Control Panel'
    snapshot before

    # A Start-menu folder of the user's own, typed on its page. (Wine's
    # keyboard under xdotool types lower case only.)
    local folder="my tarnel"
    interactive_install "$folder"
    installed_checks "$folder"
    echo "   installed through its pages: $(find "$root" -type f | wc -l) files, the Start-menu" \
        "entries in \"$folder\", the Add/Remove entry with its values and types, the panel run" \
        "from the finish page"

    run_installed tarnel-panel-demo "$DEMO_TITLE"
    run_installed tarnel-panel "$PANEL_TITLE"

    # Uninstalling while the panel runs stops and leaves it all installed.
    start_installed tarnel-panel "$PANEL_TITLE"
    # In place (_?=), so that Wine returns when it has ended, with its status;
    # through a batch file, as _?= must come unquoted, which Wine's own
    # command line would not leave it.
    printf '@"C:\\Program Files\\Tarnel Control Panel\\Uninstall.exe" /S %s\r\n@exit /b %%errorlevel%%\r\n' \
        '_?=C:\Program Files\Tarnel Control Panel' >"$scratch/uninstall-in-place.bat"
    local status=0
    wine cmd /c "$(winepath -w "$scratch/uninstall-in-place.bat")" || status=$?
    [ "$status" -ne 0 ] || fail "the uninstall while the panel runs reported success"
    installed_checks "$folder"
    close_installed tarnel-panel
    wineserver -w
    echo "   an uninstall while the panel runs leaves it installed"

    # A reinstall over the installed copy updates it in place.
    run_setup /S || fail "the reinstall ended with $?"
    installed_checks "$folder"
    echo "   a silent reinstall over the installed copy updates it in place"
    cancelled_reinstall
    installed_checks "$folder"
    run_installed tarnel-panel "$PANEL_TITLE"
    echo "   a reinstall cancelled after its first page leaves it installed and runnable"

    # The uninstaller copies itself away and starts the copy: wait for all.
    wine "C:\\Program Files\\Tarnel Control Panel\\Uninstall.exe" /S
    wineserver -w
    snapshot after
    diff "$scratch/before.snapshot" "$scratch/after.snapshot" >"$scratch/left.diff" ||
        fail "left behind after the uninstall: $(grep '^>' "$scratch/left.diff" | head -10)"
    echo "   uninstalled: nothing left in %TEMP%, the Start menu, Program Files, the registry" \
        "or \$HOME"

    # An older Windows gets a message and nothing installed.
    new_prefix win7
    root="$WINEPREFIX/drive_c/Program Files/Tarnel Control Panel"
    winecfg -v win7 >/dev/null 2>&1
    status=0
    run_setup /S || status=$?
    [ "$status" -ne 0 ] || fail "the installer did not refuse Windows 7"
    [ -e "$root" ] && fail "installed on Windows 7: $(ls "$root" | head -5)"
    echo "   refused on Windows 7 (exit status $status), nothing installed"
    export HOME="$home"
}
