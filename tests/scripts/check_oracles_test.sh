#!/usr/bin/env bash
# scripts/check-oracles, in a small repository of its own: passes when every
# program a test or script calls is listed with a package scripts/deps
# installs, and fails, naming what to add, when a test calls an unlisted
# program, a row's package is not in scripts/deps, or a row names the wrong
# package.
set -euo pipefail
root=${1:?usage: check_oracles_test.sh SOURCE_DIR}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/scripts" "$dir/cmake" "$dir/tests/cli"
cp "$root/scripts/check-oracles" "$dir/scripts/"
cat >"$dir/scripts/deps" <<'DEPS'
packages=(
  cmake poppler-utils
)
DEPS
cat >"$dir/cmake/oracles.txt" <<'LIST'
tests     program        PDFTOPPM      pdftoppm            poppler-utils
scripts   program        CMAKE         cmake               cmake
LIST
cat >"$dir/scripts/build" <<'SCRIPT'
#!/usr/bin/env bash
cmake -S . -B build   # a comment with zint -x in it
cat <<'TEXT'
zint -b 58 is text here
TEXT
SCRIPT
cat >"$dir/tests/cli/render_test.cpp" <<'CPP'
const char* kRender = "pdftoppm -r 72 -png ";
const char* kLabel = "size ";
CPP
git -C "$dir" init -q && git -C "$dir" add -A

expect() {  # expect pass|fail [TEXT]: the check's outcome, and what it says
  local outcome=0
  "$dir/scripts/check-oracles" >"$dir/out" 2>&1 || outcome=$?
  if [[ $1 == pass && $outcome -ne 0 ]] || [[ $1 == fail && $outcome -eq 0 ]]; then
    echo "check-oracles did not $1 (${2:-the listed tree}):" >&2
    cat "$dir/out" >&2
    exit 1
  fi
  if [[ -n ${2:-} ]] && ! grep -qF -- "$2" "$dir/out"; then
    echo "check-oracles did not say \"$2\":" >&2
    cat "$dir/out" >&2
    exit 1
  fi
}
expect pass

# A test that runs a program no row names.
printf 'const char* kMore = "zbarimg -q --raw ";\n' >>"$dir/tests/cli/render_test.cpp"
expect fail "tests/cli/render_test.cpp calls zbarimg (zbar-tools)"
git -C "$dir" checkout -q -- tests

# A row whose package scripts/deps does not install.
sed -i 's/ poppler-utils$//' "$dir/scripts/deps"
expect fail "pdftoppm comes with poppler-utils, which scripts/deps does not install"
git -C "$dir" checkout -q -- scripts/deps

# A row that names the wrong package.
sed -i 's/^scripts   program        CMAKE         cmake               cmake$/scripts   program        CMAKE         cmake               poppler-utils/' \
  "$dir/cmake/oracles.txt"
expect fail "/usr/bin/cmake comes with cmake, not with poppler-utils"
