#!/bin/bash
# check_repeatable.sh ASSETGEN: two runs of the generator write identical bytes.
set -eu
first=$(mktemp -d)
second=$(mktemp -d)
trap 'rm -rf "$first" "$second"' EXIT
"$1" "$first"
"$1" "$second"
diff -r "$first" "$second"
count=$(find "$first" -type f | wc -l)
[[ $count == 6 ]] || { echo "FAIL: $count files written, want 6"; exit 1; }
echo "two runs are identical"
