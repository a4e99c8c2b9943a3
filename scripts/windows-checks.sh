# shellcheck shell=bash
# shellcheck disable=SC2154 # $scratch: set by scripts/test-windows, which sources this file
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test-windows (new_prefix, fail, $scratch, the display):
#   installer_checks BUILD_DIR [INSTALLER]  its files; installed through its pages,
#       the panel run from the finish page by the desktop's shell, the programs
#       run, Add/Remove, the registered quiet uninstall refused while the panel
#       runs, reinstalls, the quiet uninstall ending once nothing is left,
#       another program's files in the folder kept through install, update and
#       uninstall, Windows 7 refused (INSTALLER: another build's, to check that one)
#   signing_checks BUILD_DIR       signed with a throwaway certificate, all verify
#   reproducible_checks BUILD_DIR  a clean clone builds the same bytes

PANEL_TITLE='Tarnel Control Panel'
DEMO_TITLE='Tarnel Control Panel (demo, built-in device)'
INSTALLED='C:\Program Files\Tarnel Control Panel'
UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnel Control Panel'
# The manifest's supportedOS for Windows 10 and 11.
WIN10_GUID='{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'

# xdotool, without its complaint that with no window manager the focus is
# on the root window.
xdo() {
    xdotool "$@" 2> >(grep -v XGetInputFocus >&2)
}

# found_window REGEX: sets $id to the newest visible window whose title matches.
found_window() {
    id="$(xdo search --onlyvisible --name "$1" 2>/dev/null | tail -1)"
    [ -n "$id" ]
}
# other_window REGEX ID: the newest window whose title matches is not ID (in
# $id): a new page of the installer, a box of the demo, which carry the title
# of the window they came from.
other_window() {
    found_window "$1" && [ "$id" != "$2" ]
}
# newest_window REGEX: the newest visible window whose title matches, within 60 s.
newest_window() {
    local id
    poll 120 0.5 found_window "$1" || fail "no window titled $1 within 60 s"
    echo "$id"
}
window_titled() {
    newest_window "^${1//[()]/.}\$"
}
window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# painted ID: the window shows something and two pictures of it in a row
# are the same: it has drawn itself. $last: the previous picture.
painted() {
    local now colours
    now="$(picture "$1")"
    colours="$(import -window "$1" -format %k info: 2>/dev/null)" || colours=0
    [ "$now" = "${last:-}" ] && [ "$colours" -gt 1 ] && return 0
    last="$now"
    return 1
}
# screenshot ID FILE: once the window has drawn itself.
screenshot() {
    local last=""
    poll 100 0.1 painted "$1" || fail "the window $1 was not drawn within 10 s"
    import -window "$1" "$2"
}
# closed ID: the window is no longer shown.
closed() {
    ! xdo search --onlyvisible --name . 2>/dev/null | grep -qx "$1"
}

# start_installed PROGRAM TITLE: sets $program_pid and $program_window.
start_installed() {
    wine "$INSTALLED\\$1.exe" >"$scratch/$1.log" 2>&1 &
    program_pid=$!
    program_window="$(window_titled "$2")"
}
# close_installed PROGRAM: as a user would, with Alt+F4.
close_installed() {
    xdo windowfocus --sync "$program_window" key alt+F4
    poll 40 0.5 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "$1 did not end when its window was closed"
    wait "$program_pid" || fail "$1 ended with $?"
}

# run_installed PROGRAM TITLE: its window and, for the demo, its "Program
# Device" and "Read Device" boxes (clicked at their places in the layout).
run_installed() {
    local program="$1" size button y name box
    start_installed "$program" "$2"
    size="$(window_size "$program_window")"
    [ "$size" = 607x496 ] || fail "$program: the window is $size, not 607x496"
    screenshot "$program_window" "$dir/windows-$program.png"
    echo "   $program: its window \"$2\", 607 x 496 ($dir/windows-$program.png)"
    if [ "$program" = tarnel-panel-demo ]; then
        for button in "336 program Program Device" "312 readback Read Device"; do
            read -r y name _ <<<"$button"
            xdo mousemove --window "$program_window" 493 "$y" click 1
            poll 120 0.5 other_window "^${2//[()]/.}\$" "$program_window" ||
                fail "$program: no \"${button#* * }\" box titled $2 within 60 s"
            box="$id"
            screenshot "$box" "$dir/windows-$program-$name.png"
            echo "   $program: the \"${button#* * }\" box, $(window_size "$box") ($dir/windows-$program-$name.png)"
            xdo key --window "$box" Return
            poll 40 0.5 closed "$box" || fail "$program: the \"${button#* * }\" box stayed open after Return"
        done
    fi
    close_installed "$program"
}

# resource FILE TYPE: as text (24 the manifest, 16 the version, in UTF-16).
resource() {
    wrestool -x --raw --type="$2" "$1" | tr -d '\0'
}
# expect WHAT TEXT PATTERN...: fails unless TEXT matches every PATTERN.
expect() {
    local what="$1" text="$2" want
    shift 2
    for want in "$@"; do
        grep -q -- "$want" <<<"$text" || fail "$what has no $want"
    done
}

# program_checks FILE...: Windows 10 in the manifest and the headers, the DPI
# awareness, long paths, asInvoker, the copyright.
program_checks() {
    local file name
    for file in "$@"; do
        name="$(basename "$file")"
        expect "$name's manifest" "$(resource "$file" 24)" "$WIN10_GUID" '>PerMonitorV2<' \
            '<longPathAware[^>]*>true<' 'level="asInvoker"'
        expect "$name's headers" "$(x86_64-w64-mingw32-objdump -p "$file")" \
            '^MajorOSystemVersion[[:space:]]*10$' '^MajorSubsystemVersion[[:space:]]*10$'
        expect "$name's version resource" "$(resource "$file" 16)" \
            'LegalCopyright.*Copyright (C) 2026 Tarnel developers'
    done
}

# installer_file_checks INSTALLER ZIP: the installer's manifest and version;
# the programs and the licences (.txt, CRLF) in the .zip.
installer_file_checks() {
    local installer="$1" zip="$2" unpacked="$scratch/zip" text
    x86_64-w64-mingw32-objdump -f "$installer" | grep -q 'pei-x86-64' ||
        fail "$installer is not a 64-bit Windows program"
    # Wine runs everything as administrator: only the manifest shows that
    # Windows asks for it.
    expect "the installer's manifest" "$(resource "$installer" 24)" "$WIN10_GUID" PerMonitorV2 \
        '<longPathAware[^>]*>true<' '<requestedExecutionLevel level="requireAdministrator"'
    expect "the installer's version resource" "$(resource "$installer" 16)" 'ProductVersion1\.0\.0' \
        'LegalCopyright.*Tarnel developers' CompanyNameTarnel
    mkdir -p "$unpacked"
    (cd "$unpacked" && cmake -E tar xf "$zip")
    program_checks "$unpacked"/*/tarnel-panel.exe "$unpacked"/*/tarnel-panel-demo.exe
    while IFS= read -r -d '' text; do
        [[ "$text" == *.txt ]] || fail "a licence that is not a .txt: ${text#"$unpacked"/}"
        grep -q $'[^\r]$' "$text" && fail "Unix line ends in ${text#"$unpacked"/}"
    done < <(find "$unpacked"/*/licenses -type f -print0)
    echo "   the manifests, the Windows 10 headers, the version resources and the licences"
}

# reg_data NAME: the data of a REG_SZ value of the Add/Remove entry, as it is.
reg_data() {
    wine reg query "$UNINSTALL_KEY" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 \{1,\}REG_SZ \{1,\}//p"
}
# quiet_uninstall: runs the registered QuietUninstallString as a deployment
# tool does and returns its exit status (through a batch file: Wine would
# quote the command line anew).
quiet_uninstall() {
    local command status=0
    command="$(reg_data QuietUninstallString)"
    [ -n "$command" ] || fail "no QuietUninstallString in the Add/Remove entry"
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$command" >"$scratch/quiet-uninstall.bat"
    wine cmd /c "$(winepath -w "$scratch/quiet-uninstall.bat")" || status=$?
    return "$status"
}
# processes: Wine's process table: name, parent's id, id.
processes() {
    wine wmic process get name,parentprocessid,processid 2>/dev/null | iconv -f utf-16 -t utf-8 | tr -d '\r'
}
# started_by_shell EXE: the newest process EXE has the desktop's shell
# (explorer.exe) for parent, not the installer, which runs as administrator.
started_by_shell() {
    local table parent name
    table="$(processes)"
    parent="$(awk -v exe="$1" 'tolower($1) == exe {p = $2} END {print p}' <<<"$table")"
    [ -n "$parent" ] || fail "no $1 in Wine's process table: $table"
    name="$(awk -v pid="$parent" '$3 == pid {print $1}' <<<"$table")"
    [ "${name,,}" = explorer.exe ] || fail "$1 was started by ${name:-process $parent, gone}, not by the desktop's shell"
}

# reg_value NAME: type and data of a value of the Add/Remove entry.
reg_value() {
    wine reg query "$UNINSTALL_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name {$1 = ""; sub(/^ +/, ""); print}'
}

# installed_checks MENU_FOLDER: the files, the Start-menu entries in that
# folder, the one Add/Remove entry with its values and types.
installed_checks() {
    local file want got menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$1"
    for file in tarnel-panel.exe tarnel-panel-demo.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
        libhidapi.dll platforms/qwindows.dll licenses/LiberationSans.txt licenses/Qt-NOTICE.txt \
        Uninstall.exe; do
        [ -f "$root/$file" ] || fail "not installed: $file"
    done
    for file in "$PANEL_TITLE.lnk" "$DEMO_TITLE.lnk"; do
        [ -f "$menu/$file" ] || fail "no Start-menu entry $1/$file: $(ls "$menu" 2>&1)"
    done
    for want in "DisplayName REG_SZ $PANEL_TITLE" "DisplayVersion REG_SZ 1.0.0" "Publisher REG_SZ Tarnel" \
        "DisplayIcon REG_SZ $INSTALLED\\tarnel-panel.exe,0" "InstallLocation REG_SZ $INSTALLED" \
        "URLInfoAbout REG_SZ https://tarnel.io/" "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
        got="$(reg_value "${want%% *}")"
        [ "${want#* }" = "$(tr -s ' ' <<<"$got")" ] || fail "Add/Remove ${want%% *}: \"$got\", not \"${want#* }\""
    done
    got="$(reg_value EstimatedSize)"
    [[ "$got" =~ ^REG_DWORD\ +0x([0-9a-f]+)$ ]] && ((16#${BASH_REMATCH[1]} > 10000)) ||
        fail "Add/Remove EstimatedSize: \"$got\", not a DWORD of the installed kilobytes"
    [ "$(wine reg query "${UNINSTALL_KEY%\\*}" 2>/dev/null | grep -c Tarnel)" = 1 ] ||
        fail "not exactly one Add/Remove entry"
}

# snapshot NAME: what is in %TEMP%, the Start menu, Program Files, the
# Tarnel registry keys and $HOME.
snapshot() {
    local drive="$WINEPREFIX/drive_c"
    {
        find "$drive/users" -path '*/Temp/*' 2>/dev/null
        find "$drive/ProgramData/Microsoft/Windows/Start Menu" "$drive/Program Files" -mindepth 1 2>/dev/null
        wine reg query 'HKLM\Software\Tarnel' /s 2>/dev/null
        wine reg query "$UNINSTALL_KEY" 2>/dev/null
        find "$HOME" -mindepth 1
    } | tr -d '\r' | sort >"$scratch/$1.snapshot" || true
}

picture() {
    import -window "$1" rgb:- 2>/dev/null | md5sum
}
# press ID KEYS... (or press ID type TEXT): until the window shows the next page.
press() {
    local window="$1" before
    shift
    before="$(picture "$window")"
    if [ "$1" = type ]; then xdo type --window "$window" "$2"; else xdo key --window "$window" "$@"; fi
    poll 100 0.1 changed "$window" "$before" || fail "the installer's window did not change after $*"
}
changed() {
    [ "$(picture "$1")" != "$2" ]
}

# The installer's newest window: its pages and message boxes share its title.
setup_window() {
    newest_window '^Tarnel Control Panel.* Setup'
}
# wait_setup_end PID: waits for the installer and every process it started.
wait_setup_end() {
    local status=0
    wait "$1" || status=$?
    wineserver -w
    return "$status"
}
run_setup() {
    wine "$(winepath -w "$installer")" "$@" &
    wait_setup_end $!
}

# through_pages FOLDER: the installer started and taken through its pages,
# FOLDER typed as the Start-menu folder, until it has installed; sets
# $setup_pid and $setup_window.
through_pages() {
    wine "$(winepath -w "$installer")" &
    setup_pid=$!
    setup_window="$(setup_window)"
    press "$setup_window" Return         # Welcome
    press "$setup_window" Return         # the installation folder
    press "$setup_window" type "$1"      # the Start-menu folder, its name selected
    press "$setup_window" Return         # Install
    poll 120 0.5 registered || fail "the interactive install did not register the program within 60 s"
}

# interactive_install FOLDER: through every page, Finish with "Run Tarnel
# Control Panel" left checked: the desktop's shell starts the panel.
interactive_install() {
    local setup_pid setup_window id=""
    through_pages "$1"
    # Finish, once the finish page is up.
    poll 20 1 finished "$setup_window" || fail "the finish page did not run the panel"
    program_window="$id"
    started_by_shell tarnel-panel.exe
    xdo windowfocus --sync "$program_window" key alt+F4
    wait_setup_end "$setup_pid" || fail "the interactive install ended with $?"
}

# no_shell_install: as above with no desktop shell running when Finish is
# chosen: the panel is not started (it would run as administrator), a box
# says so, and the install ends with 0.
no_shell_install() {
    local setup_pid setup_window id="" status=0
    new_prefix no-shell
    winecfg -v win10 >/dev/null 2>&1
    through_pages "no shell"
    wine taskkill /f /im explorer.exe >/dev/null 2>&1 || fail "Wine's desktop shell (explorer.exe) could not be ended"
    poll 20 1 told "$setup_window" || fail "no box saying that the panel was not started"
    ! processes | grep -qi '^tarnel-panel\.exe ' || fail "the panel was started with no shell running"
    xdo key --window "$id" Return
    wait_setup_end "$setup_pid" || status=$?
    [ "$status" = 0 ] || fail "the install with no shell running ended with $status, not 0"
    echo "   with no desktop shell running, Finish starts no panel and says so; the install ends with 0"
}
# told SETUP_WINDOW: a box of the installer's is up (in $id), else Return
# (Finish) once more.
told() {
    other_window '^Tarnel Control Panel.* Setup' "$1" && return 0
    xdo key --window "$1" Return 2>/dev/null
    return 1
}
registered() {
    wine reg query "$UNINSTALL_KEY" /v NoRepair >/dev/null 2>&1
}
# finished SETUP_WINDOW: the panel's window is up (in $id), else Return
# (Finish) once more.
finished() {
    found_window "^$PANEL_TITLE\$" && return 0
    xdo key --window "$1" Return 2>/dev/null
    return 1
}

# cancelled_reinstall: over the installed copy, Next, then Cancel and "Yes, quit".
cancelled_reinstall() {
    wine "$(winepath -w "$installer")" &
    local pid=$! window status=0
    press "$(setup_window)" Return
    window="$(setup_window)"
    xdo key --window "$window" Escape
    local id=""
    poll 100 0.1 other_window '^Tarnel Control Panel.* Setup' "$window" ||
        fail "no \"quit Setup?\" box after Escape"
    xdo key --window "$id" Return
    wait_setup_end "$pid" || status=$?
    # 1: the user cancelled it; 0 would be an install after all.
    [ "$status" = 1 ] || fail "the cancelled reinstall ended with $status, not 1"
}

# hold FILE: a Windows program of the test's own keeps FILE open, shared
# for reading only, as another program that reads it might, until release.
hold() {
    [ -x "$scratch/hold.exe" ] || {
        cat >"$scratch/hold.c" <<'EOF'
#include <stdio.h>
#include <windows.h>
int wmain(int argc, wchar_t **argv)
{
    if (argc != 2)
        return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    puts("held");
    fflush(stdout);
    while (getchar() != EOF) {
    }
    CloseHandle(file);
    return 0;
}
EOF
        x86_64-w64-mingw32-gcc -municode -O2 -o "$scratch/hold.exe" "$scratch/hold.c" ||
            fail "the program that holds a file open does not build"
    }
    rm -f "$scratch/hold-input" "$scratch/hold.log"
    mkfifo "$scratch/hold-input"
    wine "$scratch/hold.exe" "$1" <"$scratch/hold-input" >"$scratch/hold.log" 2>&1 &
    hold_pid=$!
    exec {hold_input}>"$scratch/hold-input"
    poll 100 0.1 grep -q held "$scratch/hold.log" || fail "$1 could not be held open: $(cat "$scratch/hold.log")"
}
release() {
    exec {hold_input}>&-
    wait "$hold_pid" || fail "the program that held a file open ended with $?"
}

# listing FOLDER: every path in it, sorted.
listing() {
    (cd "$1" && find . -mindepth 1 | LC_ALL=C sort)
}
# others_kept FOLDER WHAT: the other program's files in FOLDER and the file
# beside it are as they were.
others_kept() {
    local file
    for file in "$1/licenses/other-app-LICENSE.txt" "$1/other-app.exe" "$1/../outside.txt"; do
        [ "$(cat "$file" 2>/dev/null)" = "not the installer's: ${file##*/}" ] ||
            fail "$2 removed or changed ${file#"$WINEPREFIX/drive_c/"}"
    done
}

# shared_folder_checks: installed silently with /D= into a folder that holds
# another program's files, updated over a list that names a file of an older
# version and paths that are not the installer's, uninstalled: all that is
# not the installer's stays throughout, the folder with it.
shared_folder_checks() {
    new_prefix shared
    winecfg -v win10 >/dev/null 2>&1
    local tools="$WINEPREFIX/drive_c/Tools" file theirs
    mkdir -p "$tools/licenses"
    for file in "$tools/licenses/other-app-LICENSE.txt" "$tools/other-app.exe" "$tools/../outside.txt"; do
        echo "not the installer's: ${file##*/}" >"$file"
    done
    theirs="$(listing "$tools")"
    run_setup /S '/D=C:\Tools' || fail "the install into C:\\Tools ended with $?"
    [ -f "$tools/tarnel-panel.exe" ] && [ -f "$tools/licenses/Qt-NOTICE.txt" ] ||
        fail "not installed into C:\\Tools: $(listing "$tools" | head -5)"
    others_kept "$tools" "the install into C:\\Tools"
    # As an older version's list would be: a file this version lacks; and
    # lines no installer writes, which name what is not its own.
    echo "an older version's" >"$tools/licenses/old-version.txt"
    { printf '%s\r\n' 'licenses\old-version.txt' '..\outside.txt' 'C:\outside.txt' '\outside.txt' 'licenses\*.txt' 'other-app.ex?'
        cat "$tools/installed-files.txt"; } >"$scratch/installed-files.txt"
    mv "$scratch/installed-files.txt" "$tools/installed-files.txt"
    run_setup /S || fail "the update in C:\\Tools ended with $?"
    [ ! -e "$tools/licenses/old-version.txt" ] || fail "the update left the older version's licenses\\old-version.txt"
    others_kept "$tools" "the update in C:\\Tools"
    quiet_uninstall || fail "the quiet uninstall from C:\\Tools ended with $?"
    [ "$(listing "$tools")" = "$theirs" ] ||
        fail "after the uninstall C:\\Tools holds: $(listing "$tools" | tr '\n' ' ')"
    others_kept "$tools" "the uninstall from C:\\Tools"
    echo "   another program's files in C:\\Tools (/D=) kept through install, update and" \
        "uninstall; the update removed the older version's own file and nothing its list" \
        "named outside the installer's"
}

installer_checks() {
    local dir="$1" installer="${2:-}" zip status=0 folder="my tarnel"
    [ -n "$installer" ] || installer="$(ls "$dir"/package/tarnel-panel-*-win64.exe)"
    installer="$(realpath "$installer")"
    zip="${installer%.exe}.zip"
    [ -f "$zip" ] || zip="$(realpath "$dir"/package/tarnel-panel-*-win64.zip)"
    installer_file_checks "$installer" "$zip"

    # A home of its own, so that what the installer writes there is seen.
    local -x HOME="$scratch/home"
    mkdir -p "$HOME"
    new_prefix install
    # Wine 8 passes for Windows 7 unless told otherwise.
    winecfg -v win10 >/dev/null 2>&1
    local root="$WINEPREFIX/drive_c/Program Files/Tarnel Control Panel"
    snapshot before

    # (Wine's keyboard under xdotool types lower case only.)
    interactive_install "$folder"
    installed_checks "$folder"
    echo "   installed through its pages: $(find "$root" -type f | wc -l) files, the Start-menu" \
        "entries in \"$folder\", the Add/Remove entry with its values and types, the panel run" \
        "from the finish page"
    run_installed tarnel-panel-demo "$DEMO_TITLE"
    run_installed tarnel-panel "$PANEL_TITLE"

    local whole
    whole="$(listing "$root")"
    start_installed tarnel-panel "$PANEL_TITLE"
    quiet_uninstall || status=$?
    [ "$status" = 2 ] || fail "the quiet uninstall while the panel runs ended with $status, not 2"
    installed_checks "$folder"
    [ "$(listing "$root")" = "$whole" ] || fail "the refused quiet uninstall changed the installed files"
    # Not run_setup: Wine's other processes, the panel among them, run on.
    status=0
    wine "$(winepath -w "$installer")" /S || status=$?
    [ "$status" = 2 ] || fail "the silent update while the panel runs ended with $status, not 2"
    [ "$(listing "$root")" = "$whole" ] || fail "the refused silent update changed the installed files"
    close_installed tarnel-panel
    wineserver -w
    echo "   while the panel runs, the registered quiet uninstall and a silent update: exit status 2," \
        "still installed and registered"
    local hold_pid hold_input
    hold 'C:\Program Files\Tarnel Control Panel\licenses\Qt-NOTICE.txt'
    status=0
    quiet_uninstall || status=$?
    [ "$status" = 2 ] || fail "the quiet uninstall while another program has a licence open ended with $status, not 2"
    installed_checks "$folder"
    [ "$(listing "$root")" = "$whole" ] || fail "the quiet uninstall refused for a file in use changed the installed files"
    release
    echo "   ... and while another program has one of its files open: exit status 2, the installation whole"

    run_setup /S || fail "the reinstall ended with $?"
    installed_checks "$folder"
    echo "   a silent reinstall over the installed copy updates it in place"
    cancelled_reinstall
    installed_checks "$folder"
    run_installed tarnel-panel "$PANEL_TITLE"
    echo "   a reinstall cancelled after its first page leaves it installed and runnable"

    # What is left is looked at as the command returns, before anything it
    # may have started has ended.
    quiet_uninstall || fail "the registered quiet uninstall ended with $?"
    snapshot after
    diff "$scratch/before.snapshot" "$scratch/after.snapshot" >"$scratch/left.diff" ||
        fail "left behind when the quiet uninstall returned: $(grep '^>' "$scratch/left.diff" | head -10)"
    wineserver -w
    snapshot settled
    diff "$scratch/before.snapshot" "$scratch/settled.snapshot" >"$scratch/left.diff" ||
        fail "left behind after the quiet uninstall: $(grep '^>' "$scratch/left.diff" | head -10)"
    echo "   the registered quiet uninstall: exit status 0 once nothing is left in %TEMP%, the" \
        "Start menu, Program Files, the registry or \$HOME"

    shared_folder_checks

    new_prefix win7
    root="$WINEPREFIX/drive_c/Program Files/Tarnel Control Panel"
    winecfg -v win7 >/dev/null 2>&1
    status=0
    run_setup /S || status=$?
    [ "$status" -ne 0 ] || fail "the installer did not refuse Windows 7"
    [ -e "$root" ] && fail "installed on Windows 7: $(ls "$root" | head -5)"
    echo "   refused on Windows 7 (exit status $status), nothing installed"

    no_shell_install
}

# signed FILE LABEL: FILE verifies against the throwaway certificate.
signed() {
    osslsigncode verify -CAfile "$scratch/signing/cert.pem" -in "$1" >"$scratch/signing/verify.log" 2>&1 ||
        fail "$2 is not signed: $(grep -i -m3 'fail\|error\|no signature' "$scratch/signing/verify.log")"
}
signing_checks() {
    local dir="$1" keys="$scratch/signing" file staged
    mkdir -p "$keys"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tarnel test signing" \
        -addext extendedKeyUsage=codeSigning -keyout "$keys/key.pem" -out "$keys/cert.pem" \
        2>"$keys/openssl.log" || fail "openssl: $(cat "$keys/openssl.log")"
    openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/cert.p12" \
        -passout pass:throwaway || fail "openssl pkcs12 failed"
    # So that the check is seen to fail.
    (signed "$(ls "$dir"/package/tarnel-panel-*-win64.exe)" unsigned 2>/dev/null) &&
        fail "the unsigned installer passes osslsigncode verify"
    (cd "$dir" && TARNEL_SIGN_PKCS12="$keys/cert.p12" TARNEL_SIGN_PASSWORD=throwaway \
        cpack -G NSIS -B "$keys/package" >"$keys/cpack.log" 2>&1) ||
        fail "the signed package: $(tail -5 "$keys/cpack.log")"
    staged="$(dirname "$(find "$keys/package/_CPack_Packages" -name tarnel-panel.exe | head -1)")"
    for file in "$keys"/package/tarnel-panel-*-win64.exe "$staged/tarnel-panel.exe" "$staged/tarnel-panel-demo.exe"; do
        signed "$file" "$(basename "$file")"
    done
    # The installer writes the uninstaller: installed, it is signed too.
    local -x HOME="$scratch/signed-home"
    mkdir -p "$HOME"
    new_prefix signed
    winecfg -v win10 >/dev/null 2>&1
    wine "$(winepath -w "$(ls "$keys"/package/tarnel-panel-*-win64.exe)")" /S
    wineserver -w
    signed "$WINEPREFIX/drive_c/Program Files/Tarnel Control Panel/Uninstall.exe" "the installed Uninstall.exe"
    echo "   signed with a throwaway certificate: the installer, both programs and the" \
        "uninstaller it installs verify"
}

reproducible_checks() {
    local dir="$1" clone="$scratch/clone" package
    [ -z "$(git status --porcelain --untracked-files=no)" ] ||
        fail "uncommitted changes: a clean clone cannot give the same packages; commit them first"
    git clone -q --no-local . "$clone"
    "$clone/scripts/build-windows" "$clone/build" >"$scratch/clone-build.log" 2>&1 ||
        fail "the build from a clean clone: $(tail -5 "$scratch/clone-build.log")"
    for package in "$dir"/package/tarnel-panel-*-win64.exe "$dir"/package/tarnel-panel-*-win64.zip \
        "$dir"/package/SHA256SUMS; do
        cmp "$package" "$clone/build/package/$(basename "$package")" >"$scratch/cmp.log" 2>&1 ||
            fail "$(basename "$package") differs between $dir and a clean clone: $(cat "$scratch/cmp.log")"
    done
    echo "   a clean clone built in another folder gives the same installer and .zip:"
    sed 's/^/     /' "$dir/package/SHA256SUMS"
}
