#!/usr/bin/env bash
# format.sh: applies .clang-format to every C and C++ file of the tree; with --check, changes nothing and
# fails naming each file that differs from it. Uses clang-format 14, the version the tree is formatted with
# (other versions break some lines differently).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$tool" ]; then
    echo "format.sh: clang-format is missing (install clang-format-14)" >&2
    exit 1
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c')
if [ "${1:-}" = --check ]; then
    status=0
    for file in "${files[@]}"; do
        if ! "$tool" --style=file "$file" | cmp -s - "$file"; then
            echo "format.sh: $file differs from .clang-format (run scripts/format.sh)" >&2
            status=1
        fi
    done
    exit "$status"
fi
"$tool" --style=file -i "${files[@]}"
