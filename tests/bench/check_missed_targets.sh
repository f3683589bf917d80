#!/usr/bin/env bash
# A benchmark that misses a target fails: each given benchmark, with every target scaled to 0 (out of reach),
# must report the miss and exit 1, not crash; with every target 1000 times looser it must exit 0, so that
# the exit follows the targets and not something else.
# Usage: check_missed_targets.sh BENCHMARK...
set -uo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -gt 0 ] || fail "no benchmark given"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for bench in "$@"; do
    name="$(basename "$bench")"
    NUVIK_BENCH_TARGET_SCALE=0 "$bench" >"$out" 2>&1
    status=$?
    [ "$status" -eq 1 ] || { cat "$out"; fail "$name exited $status with every target out of reach, not 1"; }
    grep -q 'MISSED' "$out" || { cat "$out"; fail "$name failed without reporting a missed target"; }
    echo "$name: out-of-reach targets reported as missed, exit 1"
    NUVIK_BENCH_TARGET_SCALE=1000 "$bench" >"$out" 2>&1
    status=$?
    [ "$status" -eq 0 ] || { cat "$out"; fail "$name exited $status with every target 1000 times looser"; }
    echo "$name: loose targets met, exit 0"
done
