#!/usr/bin/env bash
# Walks the program as a screen reader does: a fresh shop, the program on a virtual display with a private
# session bus and accessibility bus, and audit_screens.py driving it through AT-SPI.
# Usage: run_audit.sh BUILD_DIR [--no-audit]
#   from the source directory after a build: bash tests/accessibility/run_audit.sh build
#   --no-audit reports the names, values and hanging calls it finds without failing on them; the tour,
#   the text stored through AT-SPI and the closing of every window still fail it.
set -euo pipefail
build="$1"
shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$build/src/nuvik"
script="${AUDIT_SCRIPT:-$here/audit_screens.py}"
work="$(mktemp -d)"
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
[ -x "$program" ] || { echo "FAIL: no program at $program" >&2; exit 1; }

# The program must meet the desktop: no offscreen platform, a home and runtime directory of its own.
unset QT_QPA_PLATFORM
export HOME="$work/user" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/user/data" XDG_CONFIG_HOME="$work/user/config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A virtual display of our own; the server picks a free number itself, so runs side by side never meet,
# and it does not reset when the first start leaves (a client connecting during a reset is refused).
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "FAIL: no virtual display" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# The first start makes the shop's database and stops at its login window.
timeout 60 "$program" --home "$work/home" --screenshot "$work/first.png" >"$work/first.log" 2>&1 ||
    { cat "$work/first.log" >&2; echo "FAIL: the first start did not reach its login window" >&2; exit 1; }

timeout 170 dbus-run-session -- /usr/bin/python3 "$script" --program "$program" --home "$work/home" "$@" \
    2> >(grep -v -e 'dbus-daemon' -e 'SpiRegistry daemon' >&2)
