# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/test-windows (fail, new_prefix, $scratch): the
# installer, the programs in it and the uninstaller it installs, packaged
# again with a throwaway self-signed certificate, carry signatures that
# osslsigncode verifies against that certificate.
#   signing_checks BUILD_DIR

signing_checks() {
    local dir="$1" keys="$scratch/signing"
    mkdir -p "$keys"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tarnel test signing" \
        -addext extendedKeyUsage=codeSigning -keyout "$keys/key.pem" -out "$keys/cert.pem" \
        2>"$keys/openssl.log" || fail "openssl: $(cat "$keys/openssl.log")"
    openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/cert.p12" \
        -passout pass:throwaway || fail "openssl pkcs12 failed"
    local unsigned
    unsigned="$(ls "$dir"/package/tarnel-panel-*-win64.exe)"
    # The check can fail: an unsigned build's installer has no signature.
    osslsigncode verify -CAfile "$keys/cert.pem" -in "$unsigned" >/dev/null 2>&1 &&
        fail "the unsigned installer passes osslsigncode verify"

    (cd "$dir" && TARNEL_SIGN_PKCS12="$keys/cert.p12" TARNEL_SIGN_PASSWORD=throwaway \
        cpack -G NSIS -B "$keys/package" >"$keys/cpack.log" 2>&1) ||
        fail "the signed package: $(tail -5 "$keys/cpack.log")"
    local file staged
    staged="$(dirname "$(find "$keys/package/_CPack_Packages" -name tarnel-panel.exe | head -1)")"
    for file in "$keys"/package/tarnel-panel-*-win64.exe "$staged/tarnel-panel.exe" \
        "$staged/tarnel-panel-demo.exe"; do
        osslsigncode verify -CAfile "$keys/cert.pem" -in "$file" >"$keys/verify.log" 2>&1 ||
            fail "$(basename "$file") is not signed: $(grep -i -m3 'fail\|error\|no signature' "$keys/verify.log")"
    done
    # The uninstaller is written by the installer: installed, it is signed too.
    local home="$HOME"
    export HOME="$scratch/signed-home"
    mkdir -p "$HOME"
    new_prefix signed
    winecfg -v win10 >/dev/null 2>&1
    wine "$(winepath -w "$(ls "$keys"/package/tarnel-panel-*-win64.exe)")" /S
    wineserver -w
    file="$WINEPREFIX/drive_c/Program Files/Tarnel Control Panel/Uninstall.exe"
    osslsigncode verify -CAfile "$keys/cert.pem" -in "$file" >"$keys/verify.log" 2>&1 ||
        fail "the installed Uninstall.exe is not signed: $(grep -i -m3 'fail\|error\|no signature' "$keys/verify.log")"
    export HOME="$home"
    echo "   signed with a throwaway certificate: the installer, both programs and the" \
        "uninstaller it installs verify"
}
