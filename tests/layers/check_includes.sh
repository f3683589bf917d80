#!/usr/bin/env bash
# Fails with every include of src/ that reaches a layer above its own: platform includes only platform,
# store also platform, forms also store, a subsystem's rules neither forms nor any screens; screens and
# main.cpp may include anything.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../src"

# Whether a file of this folder including this path reaches upwards.
reaches_up() {
    local folder=$1 target=$2
    case "$folder" in
        . | */screens) return 1 ;;
        platform) [[ $target != platform/* ]] ;;
        store) [[ ! $target =~ ^(platform|store)/ ]] ;;
        forms) [[ ! $target =~ ^(platform|store|forms)/ ]] ;;
        *) [[ $target == forms/* || $target == */screens/* ]] ;; # a subsystem's rules
    esac
}

bad=()
while IFS=: read -r file target; do
    reaches_up "$(dirname "$file")" "$target" && bad+=("$file includes $target")
done < <(grep -rn --include='*.cpp' --include='*.h' -E '^\s*#\s*include "' . |
    sed -E 's|^\./||; s|^([^:]+):[0-9]+:.*#\s*include "([^"]+)".*|\1:\2|')

if [ ${#bad[@]} -gt 0 ]; then
    echo "These includes reach a layer above their own:"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "Every include of src/ stays in its layer or below."
