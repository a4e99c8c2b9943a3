# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/build-windows: builds Debian's Qt and hidapi, and
# GoogleTest, for Windows into a cache outside the checkout. Each build's
# folder is named by its version and a hash of what shapes it (options,
# toolchain file, compiler), so a change builds anew; it is made in a scratch
# folder renamed into place once complete, so an interrupted one never
# passes for a finished one.
WIN_CACHE="${TARNEL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tarnel-panel/windows}"
WIN_TOOLCHAIN="$PWD/cmake/mingw-w64-x86_64.cmake"
WIN_JOBS="$(nproc)"
WIN_PARTIAL=""
mkdir -p "$WIN_CACHE/src"
# The build being made, unfinished; and the progress line's loop, which
# ignores Ctrl-C in the background.
win_at_exit() {
    [ -z "$WIN_PARTIAL" ] || rm -rf "$WIN_PARTIAL"
    jobs -p | xargs -r kill 2>/dev/null
}
on_exit win_at_exit

win_key() {
    { printf '%s\n' "$@"; cat "$WIN_TOOLCHAIN"; x86_64-w64-mingw32-g++-posix --version | head -1; } |
        sha256sum | cut -c1-12
}

# apt-get source through a list of our own in the cache, the deb-src twins
# of the machine's entries, so that its apt sources and lists stay as they are.
win_apt_source() {
    local apt="$WIN_CACHE/apt" f
    mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
    : >"$apt/sources.list"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && sed -n 's/^deb\s/deb-src /p' "$f" >>"$apt/sources.list"
    done
    rm -f "$apt/parts/"*.sources
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/parts/$(basename "$f")"
    done
    local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts"
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
        -o APT::Sandbox::User="$(id -un)" -o Debug::NoLocking=1)
    [ -n "$(find "$apt/lists" -name '*Sources*' -mtime -7 2>/dev/null | head -1)" ] ||
        apt-get "${opts[@]}" update -q >/dev/null
    apt-get "${opts[@]}" source -q "$@"
}

# win_fetch NAME VERSION: Debian's source unpacked in $WIN_CACHE/src once; its folder.
win_fetch() {
    local name="$1" version="$2" upstream="${2%-*}" dir="$WIN_CACHE/src/$1-$2" tmp
    upstream="${upstream#*:}"
    if [ ! -d "$dir" ]; then
        tmp="$(mktemp -d "$WIN_CACHE/src/.fetch.XXXXXX")"
        (cd "$tmp" && win_apt_source "$name=$version" >&2)
        mv "$tmp/$name-${upstream%+*}" "$dir" 2>/dev/null || mv "$tmp/$name-$upstream" "$dir"
        rm -rf "$tmp"
    fi
    echo "$dir"
}

# win_cmake_build PREFIX SOURCE_DIR LOG CMAKE_OPTIONS...
win_cmake_build() {
    local prefix="$1" src="$2" log="$3" tmp old TIMEFORMAT="built in %0R s (CPU: %0U s user, %0S s system)"
    shift 3
    [ -d "$prefix" ] && return 0
    tmp="$(mktemp -d "$prefix.part.XXXXXX")"
    WIN_PARTIAL="$tmp"
    # A subshell, not a group: the script's Ctrl-C line, said once the build
    # has ended, must reach the terminal, not the log.
    (
        cmake -S "$src" -B "$tmp/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
            time nice -n 10 cmake --build "$tmp/build" --parallel "$WIN_JOBS" &&
            DESTDIR="$tmp/stage" cmake --install "$tmp/build"
    ) >"$log" 2>&1 || {
        echo "build-windows: building $(basename "$prefix") failed; the log: $log" >&2
        tail -30 "$log" >&2
        return 1
    }
    # Another run may have finished the same build meanwhile: its is kept.
    mv -T "$tmp/stage$prefix" "$prefix" 2>/dev/null || [ -d "$prefix" ] || return 1
    rm -rf "$tmp"
    WIN_PARTIAL=""
    # Builds of the same library with other options are stale now.
    for old in "${prefix%-*}"-*; do
        case "$old" in "$prefix" | *.part.*) ;; *) rm -rf "$old" ;; esac
    done
}

# Qt for Windows: Core, Gui, Widgets, Test and the windows platform plugin,
# with its own zlib, libpng, FreeType, HarfBuzz and PCRE2; the host's Qt
# gives the tools. PNG is the only image format read; no tablets (Debian's
# source has no wintab); the program draws with FreeType, and DirectWrite
# comes only with Direct2D, which nothing needs.
WIN_QT_OPTIONS=(
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_GENERATE_SBOM=OFF -DFEATURE_pkg_config=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_glib=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_testlib=ON
    -DFEATURE_widgets=ON -DFEATURE_gui=ON
)

win_build_qt() {
    local version src log="$WIN_CACHE/qt-build.log" progress rc=0
    version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
    src="$(win_fetch qt6-base "$version")"
    # shellcheck disable=SC2034 # read by scripts/build-windows, which sources this file
    WIN_QT_DEBIAN_VERSION="$version" WIN_QT_SOURCE="$src"
    WIN_QT="$WIN_CACHE/qt-${version%%+*}-$(win_key "$version" "${WIN_QT_OPTIONS[@]}")"
    [ -d "$WIN_QT" ] && return 0
    echo "== Qt $version for Windows: building into $WIN_QT (log: $log)"
    win_progress "$log" &
    progress=$!
    win_cmake_build "$WIN_QT" "$src" "$log" "${WIN_QT_OPTIONS[@]}" || rc=$?
    kill "$progress" 2>/dev/null || true
    wait "$progress" 2>/dev/null || true
    [ "$rc" -eq 0 ] && echo "   Qt $(grep -a '^built in ' "$log" | tail -1)"
    return "$rc"
}

# Ninja's [done/total] from the log every 20 s. Ended, it ends its sleep,
# which ignores Ctrl-C in the background and would hold the terminal.
win_progress() {
    local start=$SECONDS nap=""
    trap '[ -z "$nap" ] || kill "$nap" 2>/dev/null; exit 0' INT TERM
    while :; do
        sleep 20 &
        nap=$!
        wait "$nap"
        local step
        step="$(grep -ao '^\[[0-9]*/[0-9]*\]' "$1" 2>/dev/null | tail -1)" || true
        echo "   Qt: ${step:-configuring} after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
    done
}

win_build_hidapi() {
    local version src options
    version="$(apt-cache policy libhidapi-dev | sed -n 's/^ *Candidate: //p')"
    src="$(win_fetch hidapi "$version")"
    # shellcheck disable=SC2034 # read by scripts/build-windows, which sources this file
    WIN_HIDAPI_SOURCE="$src"
    options=(-DBUILD_SHARED_LIBS=ON -DHIDAPI_WITH_TESTS=OFF -DHIDAPI_BUILD_HIDTEST=OFF)
    WIN_HIDAPI="$WIN_CACHE/hidapi-${version%-*}-$(win_key "$version" "${options[@]}")"
    win_cmake_build "$WIN_HIDAPI" "$src" "$WIN_CACHE/hidapi-build.log" "${options[@]}"
}

win_build_gtest() {
    local version
    version="$(dpkg-query -W -f='${Version}' googletest)"
    local options=(-DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF)
    WIN_GTEST="$WIN_CACHE/gtest-${version%-*}-$(win_key "$version" "${options[@]}")"
    win_cmake_build "$WIN_GTEST" /usr/src/googletest "$WIN_CACHE/gtest-build.log" "${options[@]}"
}
