#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and installs the panel as the README's plain CMake section does,
# with no script of ours in between, into a DESTDIR, and checks what landed
# there: every file at its place and the same as its source, nothing outside
# the prefix but the udev rule, and the installed program showing its window
# with the build tree gone.
#   check-cmake-install.sh SOURCE_DIR SCRATCH_PARENT
# Everything it makes is in one new folder under SCRATCH_PARENT, removed at
# exit.
set -euo pipefail
source="$(cd "$1" && pwd)"
. "$source/scripts/lib.sh"
mkdir -p "$2"
work=""
TMPDIR="$(cd "$2" && pwd)" scratch_dir work cmake-install
build="$work/build" root="$work/root" prefix=/usr/local

for tool in Xvfb xwininfo pkg-config; do
    command -v "$tool" >/dev/null || fail "needs $tool (Debian: xvfb, x11-utils, pkg-config)"
done

echo "-- cmake -S . -B build, --build, DESTDIR=... --install (Makefiles unless CMAKE_GENERATOR)"
logged "$work/configure.log" cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DTARNEL_BUILD_TESTS=OFF
logged "$work/build.log" cmake --build "$build" --parallel "$(nproc)"
logged "$work/install.log" env DESTDIR="$root" cmake --install "$build"

# The folder udev reads rules from, whatever the prefix.
udev="$(pkg-config --variable=udevdir udev 2>/dev/null || true)"
if [ -n "$udev" ] && [ -d "$udev" ]; then
    udev="$(realpath "$udev")"
else
    udev=/usr/lib/udev
fi
rules="$udev/rules.d/70-tarnel-panel.rules"

doc="$prefix/share/doc/tarnel-panel"
icons="$prefix/share/icons/hicolor"
expected=(
    "$prefix/bin/tarnel-panel"
    "$prefix/share/applications/tarnel-panel.desktop"
    "$prefix/share/metainfo/io.tarnel.ControlPanel.metainfo.xml"
    "$prefix/share/man/man1/tarnel-panel.1.gz"
    "$doc/changelog.gz" "$doc/copyright" "$doc/LICENSE.fonts"
    "$icons/scalable/apps/tarnel-panel.svg"
    "$rules"
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("$icons/${size}x${size}/apps/tarnel-panel.png")
done

# Exactly these files, no more: nothing else under the prefix, nothing
# outside it but the rule.
installed="$(cd "$root" && find . -type f -o -type l | sed 's/^\.//' | LC_ALL=C sort)"
wanted="$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)"
[ "$installed" = "$wanted" ] ||
    fail "installed files differ from the expected ones (< installed, > expected):
$(diff <(echo "$installed") <(echo "$wanted") | grep '^[<>]')"

# Each is its source, the compressed ones too.
same() {
    cmp -s "$root$1" "$source/$2" || fail "$1 is not $2"
}
same "$rules" packaging/70-tarnel-panel.rules
same "$prefix/share/applications/tarnel-panel.desktop" packaging/tarnel-panel.desktop
same "$prefix/share/metainfo/io.tarnel.ControlPanel.metainfo.xml" \
    packaging/io.tarnel.ControlPanel.metainfo.xml
same "$icons/scalable/apps/tarnel-panel.svg" packaging/icons/tarnel-panel.svg
for size in 16 22 24 32 48 64 128 256; do
    same "$icons/${size}x${size}/apps/tarnel-panel.png" "packaging/icons/tarnel-panel-$size.png"
done
same "$doc/copyright" debian/copyright
same "$doc/LICENSE.fonts" resources/fonts/LICENSE
gzip -dc "$root$doc/changelog.gz" | cmp -s - "$source/debian/changelog" ||
    fail "changelog.gz is not debian/changelog"
gzip -dc "$root$prefix/share/man/man1/tarnel-panel.1.gz" | cmp -s - "$source/packaging/tarnel-panel.1" ||
    fail "tarnel-panel.1.gz is not packaging/tarnel-panel.1"

panel="$root$prefix/bin/tarnel-panel"
[ -x "$panel" ] || fail "$prefix/bin/tarnel-panel is not executable"
# The installed program needs nothing of the build tree.
rm -rf "$build"
if readelf -d "$panel" | grep -E '\((RPATH|RUNPATH)\)' | grep -qF "$work"; then
    fail "the installed program still looks for libraries in the build tree"
fi

echo "-- the installed program shows its window"
start_display 800x600x24
program=""
on_exit '[ -z "$program" ] || { kill "$program"; wait "$program"; } 2>/dev/null'
# On the X server, whatever platform the caller chose (the suite's offscreen).
QT_QPA_PLATFORM=xcb "$panel" >"$work/panel.log" 2>&1 </dev/null &
program=$!
window_shown() {
    kill -0 "$program" 2>/dev/null || fail "the installed program ended: $(cat "$work/panel.log")"
    xwininfo -root -tree 2>/dev/null | grep -q '"Tarnel Control Panel"'
}
poll 300 0.1 window_shown || fail "no window titled \"Tarnel Control Panel\" within 30 s"
echo "check-cmake-install: OK (${#expected[@]} files in $prefix and $udev/rules.d)"
