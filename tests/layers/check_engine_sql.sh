#!/usr/bin/env bash
# Fails with every text of the code above the store that spells SQL only one engine speaks: SQLite's
# PRAGMA, total(), group_concat(), rowid, NOCASE, INDEXED BY and sqlite_ tables, PostgreSQL's ILIKE. Such
# spellings belong to store/SqlDialect (or the store's own classes), so every screen and rule runs on both.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../../src"

pattern='\bPRAGMA\b|\btotal[[:space:]]*\(|\bgroup_concat\b|\browid\b|\bNOCASE\b|\bILIKE\b|\bINDEXED[[:space:]]+BY\b|\bsqlite_[a-z_]+'
bad=()
while IFS= read -r hit; do
    bad+=("$hit")
done < <(find . -path ./store -prune -o -path ./platform -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
    sort | while IFS= read -r file; do
        # The texts of each line outside comments: what the program would send to the engine.
        sed -E 's|^[[:space:]]*//.*$||' "$file" | grep -noE '"([^"\\]|\\.)*"' |
            grep -iE "$pattern" | sed -E "s|^|${file#./}:|"
    done)

if [ ${#bad[@]} -gt 0 ]; then
    echo "These texts spell SQL of one engine only; say it through store/SqlDialect:"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "No text above the store spells SQL of one engine only."
