#!/usr/bin/env bash
# The shop's package: builds the .deb, reads it with lintian, checks what it holds and what it depends on,
# its copyright file, changelog, manual pages and one version everywhere, validates its desktop entry and
# AppStream metadata, starts an unpacked copy on a virtual display to its login window with the icon on
# its windows and, when run as root, installs it with apt, starts the installed program and removes it.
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
for file in ./usr/bin/nuvik ./usr/bin/cardsim ./usr/bin/receiptsim ./usr/share/man/man1/receiptsim.1.gz ./usr/lib/nuvik/msggate/libx_msggate_test.so \
    ./usr/share/applications/kr.nuvik.Nuvik.desktop \
    ./usr/share/metainfo/kr.nuvik.Nuvik.metainfo.xml ./usr/share/man/man1/nuvik.1.gz \
    ./usr/share/man/man1/cardsim.1.gz ./usr/share/doc/nuvik/copyright ./usr/share/doc/nuvik/changelog.gz \
    ./usr/share/doc/nuvik/NEWS.gz ./usr/share/icons/hicolor/scalable/apps/nuvik.svg; do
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
grep -qx 'StartupWMClass=Nuvik' "$root/usr/share/applications/kr.nuvik.Nuvik.desktop" ||
    fail "the desktop entry does not name the window class Nuvik"

# lintian finds nothing worse than information; a tag that has to stay is overridden with its reason in
# the package, and an override that no longer matches is a finding too.
command -v lintian >/dev/null || fail "lintian is not installed"
findings="$(lintian --tag-display-limit 0 --fail-on error,warning "$deb" 2>&1)" || fail "lintian: $findings"
if grep -q '^[EW]: \|unused-override' <<<"$findings"; then fail "lintian: $findings"; fi
echo "lintian: no error or warning"

# The copyright file in the machine-readable format, naming the program's licence.
copyright="$root/usr/share/doc/nuvik/copyright"
head -1 "$copyright" | grep -qF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file does not name GPL-3+"
grep -qF '<project_license>GPL-3.0-or-later</project_license>' \
    "$root/usr/share/metainfo/kr.nuvik.Nuvik.metainfo.xml" || fail "AppStream licence"

# One version: the package's, the program's, the newest changelog entry's, the newest AppStream release's
# and the newest NEWS entry's.
version="$(dpkg-deb -f "$deb" Version)"
[ "$("$root/usr/bin/nuvik" --version | head -1)" = "nuvik $version" ] || fail "nuvik --version is not $version"
[ "$(zcat "$root/usr/share/doc/nuvik/changelog.gz" | head -1 | sed -E 's/^nuvik \(([^)]*)\).*/\1/')" = "$version" ] ||
    fail "the changelog's newest entry is not $version"
grep -m1 '<release ' "$root/usr/share/metainfo/kr.nuvik.Nuvik.metainfo.xml" | grep -qF "version=\"$version\"" ||
    fail "the newest AppStream release is not $version"
zcat "$root/usr/share/doc/nuvik/NEWS.gz" | grep -m1 '^Nuvik [0-9]' | grep -q "^Nuvik $version " ||
    fail "NEWS does not begin with $version"
echo "version $version in the program, changelog, AppStream and NEWS"

# The manual pages: every option of nuvik, each with an example; cardsim's commands.
manual="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/usr/share/man/man1/nuvik.1.gz" 2>/dev/null)"
for option in --home --screenshot --import-paradox --yes --copy-database --to --version; do
    grep -qE -- "^ +$option( |\$)|^ +--copy-database $option " <<<"$manual" || fail "man nuvik does not list $option"
    grep -qE -- "Example: .*nuvik .*$option( |\$)" <<<"$manual" || fail "man nuvik has no example of $option"
done
MANWIDTH=200 man -l "$root/usr/share/man/man1/cardsim.1.gz" 2>/dev/null | grep -q 'tp3700' ||
    fail "man cardsim does not describe the devices"
echo "manual pages list every option"

# Starts a copy on a virtual display with a fresh home and waits for the first window after the splash;
# every window of the program carries the icon.
reaches_login() {
    local program="$1" name="$2" out
    local windows="$work/$name-windows.txt"
    out="$(env -u QT_QPA_PLATFORM HOME="$work/$name-user" XDG_CONFIG_HOME="$work/$name-user/config" XDG_DATA_HOME="$work/$name-user/data" \
        timeout 120 xvfb-run -a -s "-screen 0 1280x900x24" \
        bash "$(dirname "$0")/watch_windows.sh" "$program" "$work/$name.png" "$windows" 2>&1)" ||
        fail "$name copy did not run: $out"
    grep -q 'WM_CLASS(STRING) = "nuvik", "Nuvik"' "$windows" || fail "$name copy showed no window of class Nuvik"
    if grep '"Nuvik"' "$windows" | grep -qv 'Icon ('; then
        fail "$name copy showed a window without the icon: $(grep -v 'Icon (' "$windows" | sort -u)"
    fi
    echo "$name copy: every window of class Nuvik carries the icon ($(grep -o 'Icon ([0-9 x]*)' "$windows" |
        sort -u | head -1))"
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
