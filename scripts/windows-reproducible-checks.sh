# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test-windows (fail, $scratch): the commit built again
# from a clean clone in another folder, later, gives the same installer and
# the same .zip, byte for byte.
#   reproducible_checks BUILD_DIR

reproducible_checks() {
    local dir="$1" clone="$scratch/clone"
    if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
        fail "uncommitted changes: a clean clone cannot give the same packages; commit them first"
    fi
    git clone -q --no-local . "$clone"
    "$clone/scripts/build-windows" "$clone/build" >"$scratch/clone-build.log" 2>&1 ||
        fail "the build from a clean clone: $(tail -5 "$scratch/clone-build.log")"
    local package
    for package in "$dir"/package/tarnel-panel-*-win64.exe "$dir"/package/tarnel-panel-*-win64.zip \
        "$dir"/package/SHA256SUMS; do
        cmp "$package" "$clone/build/package/$(basename "$package")" >"$scratch/cmp.log" 2>&1 ||
            fail "$(basename "$package") differs between $dir and a clean clone: $(cat "$scratch/cmp.log")"
    done
    echo "   a clean clone built in another folder gives the same installer and .zip:"
    sed 's/^/     /' "$dir/package/SHA256SUMS"
}
