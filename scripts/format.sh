#!/usr/bin/env bash
# format.sh: applies .clang-format to every C and C++ file of the tree; with --check, changes nothing and
# fails naming each file that differs from it. Uses clang-format 14, the version the tree is formatted with
# (other versions break some lines differently). One clang-format run takes all the files at once.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/format.sh [--check]
  formats every C and C++ file of the tree with clang-format 14 and the tree's .clang-format;
  --check  changes nothing, and fails naming each file that differs from it
USAGE
}
source "$(dirname "$0")/usage.sh"
case "$*" in
"" | --check) ;;
-h | --help) usage && exit 0 ;;
-*) refuse "unknown option $*" ;;
*) refuse "the only option is --check, not: $*" ;;
esac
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
