#!/usr/bin/env bash
# Fails with every include of src/ that reaches a layer above its own: platform includes only platform,
# store also platform, forms also store, a subsystem's rules neither forms nor any screens; screens and
# main.cpp may include anything.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../src"

# The pattern an include of a file in this folder must match.
allowed() {
    case "$1" in
        . | */screens) echo '.' ;;
        platform) echo '^platform/' ;;
        store) echo '^(platform|store)/' ;;
        forms) echo '^(platform|store|forms)/' ;;
        *) echo '^[a-z]+/[A-Za-z0-9_]+\.h$' ;; # a rules folder: no forms/, no .../screens/
    esac
}

bad=()
while IFS=: read -r file target; do
    folder=$(dirname "$file")
    pattern=$(allowed "$folder")
    if ! grep -Eq "$pattern" <<<"$target" || { [ "$pattern" = '^[a-z]+/[A-Za-z0-9_]+\.h$' ] &&
        [[ "$target" == forms/* ]]; }; then
        bad+=("$file includes $target")
    fi
done < <(grep -rn --include='*.cpp' --include='*.h' -E '^\s*#\s*include "' . |
    sed -E 's|^\./||; s|^([^:]+):[0-9]+:.*#\s*include "([^"]+)".*|\1:\2|')

if [ ${#bad[@]} -gt 0 ]; then
    echo "These includes reach a layer above their own:"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "Every include of src/ stays in its layer or below."
