#!/usr/bin/env bash
# scripts/check-docs passes a page whose runnable commands run and whose named
# files exist, and fails, naming the block or the file, on one that is not so.
set -euo pipefail
root=${1:?usage: check_docs_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check_docs_test.sh SOURCE_DIR BUILD_DIR}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fence='```'

cat >"$dir/good.md" <<PAGE
The command is \`cli/liveqr.1\`'s subject, \`qr/symbol.h\` its encoder; see [here](good.md).

${fence}sh
build/bin/liveqr -o out.png "Hello"
test -s out.png
${fence}

${fence}text
false   # shown, not run
${fence}
PAGE
"$root/scripts/check-docs" --build "$build" "$dir/good.md"

expect_failure() {  # PAGE TEXT: check-docs fails on PAGE and says TEXT
  if "$root/scripts/check-docs" --build "$build" "$dir/$1" >"$dir/out" 2>&1; then
    echo "check-docs passed $1" >&2
    exit 1
  fi
  grep -qF "$2" "$dir/out" || { echo "check-docs did not say '$2':" >&2; cat "$dir/out" >&2; exit 1; }
}

printf 'One.\n\n%ssh\ntrue\n%s\n\n%ssh\nbuild/bin/liveqr --no-such-option\n%s\n' \
  "$fence" "$fence" "$fence" "$fence" >"$dir/command.md"
expect_failure command.md "command.md:7: a command exited with status 2"

# A table's "liveqr command" column runs, row by row, after the blocks above it.
printf '%ssh\nexport PATH="$PWD/build/bin:$PATH"\n%s\n\n| zint | liveqr command |\n|---|---|\n| `-b 58` | `liveqr -b 58 -o t.png x` |\n| `-x` | `liveqr --no-such-option` |\n' \
  "$fence" "$fence" >"$dir/table.md"
expect_failure table.md "table.md:8: a command exited with status 2"
printf '%ssh\nexport PATH="$PWD/build/bin:$PATH"\n%s\n\n| zint | liveqr command |\n|---|---|\n| `-b 58` | `liveqr -b 58 -o t.png x` then `liveqr -i x` |\n' \
  "$fence" "$fence" >"$dir/table-good.md"
"$root/scripts/check-docs" --build "$build" "$dir/table-good.md"

printf 'See `src/qr/no_such_step.cpp` and ![a picture](missing.png).\n' >"$dir/files.md"
expect_failure files.md "names src/qr/no_such_step.cpp, which does not exist"
expect_failure files.md "names missing.png, which does not exist"
