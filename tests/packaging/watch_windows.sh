#!/usr/bin/env bash
# Runs on a display without a window manager: starts PROGRAM --screenshot SHOT and, while it runs, writes
# the class and the first icon size of every top-level window the X server has to WINDOWS, a line each.
# Usage: watch_windows.sh PROGRAM SHOT WINDOWS
set -u
program="$1" shot="$2" windows="$3"
"$program" --screenshot "$shot" &
pid=$!
while kill -0 "$pid" 2>/dev/null; do
    for id in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
        line="$(xprop -id "$id" WM_CLASS _NET_WM_ICON 2>/dev/null | grep -E '^WM_CLASS|Icon \(' | head -2 |
            tr '\n' ' ')"
        [ -n "$line" ] && echo "$id $line" >>"$windows"
    done
    sleep 0.2
done
wait "$pid"
