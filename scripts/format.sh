#!/usr/bin/env bash
# format.sh: applies .clang-format to every C and C++ file of the tree; with --check, changes nothing and
# fails naming each file that differs from it. Uses clang-format 14, the version the tree is formatted with
# (other versions break some lines differently). One clang-format run takes all the files at once.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$tool" ]; then
    echo "format.sh: clang-format is missing (install clang-format-14)" >&2
    exit 1
fi
# The tree's files, new ones not yet added included.
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c' |
    sort -u | while read -r file; do [ -f "$file" ] && echo "$file"; done)
if [ "${1:-}" = --check ]; then
    # A dry run reports each line it would change as "FILE:LINE:COLUMN: error: ...".
    status=0
    report=$("$tool" --style=file --dry-run --Werror "${files[@]}" 2>&1) || status=$?
    [ "$status" -eq 0 ] && exit 0
    differing=$(grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' <<<"$report" |
        cut -d: -f1 | sort -u)
    if [ -z "$differing" ]; then
        echo "format.sh: clang-format failed: $report" >&2
        exit 1
    fi
    while read -r file; do
        echo "format.sh: $file differs from .clang-format (run scripts/format.sh)" >&2
    done <<<"$differing"
    exit 1
fi
"$tool" --style=file -i "${files[@]}"
