#!/usr/bin/env bash
# scripts/check-format passes a file laid out as the root .clang-format says,
# wherever it lies, and fails, naming it, on one that is not.
set -euo pipefail
root=${1:?usage: check_format_test.sh SOURCE_DIR}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Left-aligned pointers: ours, not clang-format's built-in default.
printf 'int* p = nullptr;\n' >"$dir/good.cpp"
printf 'int  x;\n' >"$dir/bad.cpp"

"$root/scripts/check-format" "$dir/good.cpp"
if "$root/scripts/check-format" "$dir/good.cpp" "$dir/bad.cpp" 2>"$dir/err"; then
  echo "check-format passed a misformatted file" >&2
  exit 1
fi
grep -q "bad.cpp" "$dir/err" || { echo "check-format did not name the file:" >&2; cat "$dir/err" >&2; exit 1; }
if grep -q "good.cpp" "$dir/err"; then
  echo "check-format named a formatted file:" >&2
  cat "$dir/err" >&2
  exit 1
fi
