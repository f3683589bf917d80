#!/usr/bin/env bash
# The shop's package: builds the .deb, checks what it holds and what it depends on, validates its desktop
# entry and AppStream metadata, starts an unpacked copy on a virtual display to its login window and, when
# run as root, installs it with apt, starts the installed program and removes it again.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
installed=0
cleanup() {
    if [ "$installed" = 1 ]; then apt-get remove -y -qq nuvik >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null) || fail "cpack could not build the package"
deb="$(ls "$work"/out/nuvik_*.deb)"
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = nuvik ] || fail "package name"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "depends: $depends"
if tr ',' '\n' <<<"$depends" | grep -q -- '-dev\b'; then fail "depends on a development package"; fi
for runtime in libqt6widgets6 libsqlite3-0 libqt6sql6-sqlite qt6-qpa-plugins fonts-nanum qt6-translations-l10n; do
    grep -q "$runtime" <<<"$depends" || fail "does not depend on $runtime"
done

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for file in ./usr/bin/nuvik ./usr/bin/cardsim ./usr/lib/nuvik/libx_msggate_test.so \
    ./usr/share/applications/kr.nuvik.Nuvik.desktop \
    ./usr/share/metainfo/kr.nuvik.Nuvik.metainfo.xml ./usr/share/man/man1/nuvik.1.gz \
    ./usr/share/icons/hicolor/scalable/apps/nuvik.svg; do
    grep -qx -- "$file" <<<"$contents" || fail "missing $file"
done
for size in 16 24 32 48 64 128 256; do
    grep -qx -- "./usr/share/icons/hicolor/${size}x${size}/apps/nuvik.png" <<<"$contents" || fail "no ${size}px icon"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/kr.nuvik.Nuvik.desktop" || fail "desktop entry"
grep -q '^Name\[ko\]=' "$root/usr/share/applications/kr.nuvik.Nuvik.desktop" || fail "no Korean name"
appstreamcli validate --no-net "$root/usr/share/metainfo/kr.nuvik.Nuvik.metainfo.xml" >/dev/null ||
    fail "AppStream metadata"
zcat "$root/usr/share/man/man1/nuvik.1.gz" | grep -qF -- '\-\-home' || fail "man page without --home"

# Starts a copy on a virtual display with a fresh home and waits for the first window after the splash.
reaches_login() {
    local program="$1" name="$2" out
    out="$(env -u QT_QPA_PLATFORM HOME="$work/$name-user" XDG_DATA_HOME="$work/$name-user/data" \
        timeout 120 xvfb-run -a -s "-screen 0 1280x900x24" "$program" --screenshot "$work/$name.png" 2>&1)" ||
        fail "$name copy did not run: $out"
    grep -q 'first window FrmLogIn' <<<"$out" || fail "$name copy did not reach the login window: $out"
    [ -s "$work/$name.png" ] || fail "$name copy left no picture"
    [ -f "$work/$name-user/data/nuvik/Data/nuvik.db" ] || fail "$name copy made no shop in XDG_DATA_HOME"
    echo "$name copy reached its login window"
}
reaches_login "$root/usr/bin/nuvik" unpacked

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the apt installation is left out"
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
exec 9>/tmp/nuvik-package-check.lock
flock -w 600 9 || fail "another package check holds the lock"
if dpkg-query -W -f='${Status}' nuvik 2>/dev/null | grep -q "install ok installed"; then
    echo "nuvik is installed on this machine already: the apt installation is left out"
    exit 0
fi
pulled="$(apt-get install --simulate -o Debug::NoLocking=1 "$deb" 2>/dev/null | awk '/^Inst /{print $2}')"
echo "apt would install: $(tr '\n' ' ' <<<"$pulled")"
if grep -q -- '-dev$' <<<"$pulled"; then fail "apt pulls in a development package"; fi
installed=1
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" >/dev/null || fail "apt could not install the package"
[ -x /usr/bin/nuvik ] || fail "no /usr/bin/nuvik after installing"
reaches_login /usr/bin/nuvik installed
apt-get remove -y -qq -o DPkg::Lock::Timeout=300 nuvik >/dev/null || fail "apt could not remove the package"
installed=0
[ ! -e /usr/bin/nuvik ] || fail "/usr/bin/nuvik left after removing"
echo "installed, started and removed with apt"
