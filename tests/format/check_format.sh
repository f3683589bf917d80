#!/usr/bin/env bash
# Fails with the list of C++ files that drift from .clang-format; `clang-format -i FILE` mends one.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' \
        'bench/*.h' 'tools/*.cpp' 'tools/*.h')
else
    mapfile -t files < <(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) | sort)
fi
drift=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || drift+=("$f")
done
if [ ${#drift[@]} -gt 0 ]; then
    echo "These files drift from .clang-format (clang-format -i mends them):"
    printf '  %s\n' "${drift[@]}"
    exit 1
fi
echo "All ${#files[@]} C++ files follow .clang-format."
