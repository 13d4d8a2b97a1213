#!/usr/bin/env bash
# scripts/check-docs holds the authors' guide against the plug-in: it passes
# docs/authors.md as it is, and fails, saying what is wrong, on a copy with a
# status text the plug-in does not write, a parameter its action does not
# take, a dialog field the dialog does not have, a picture of another dialog
# and a readable-size table that is not the recorded one.
set -euo pipefail
root=${1:?usage: check_authors_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check_authors_test.sh SOURCE_DIR BUILD_DIR}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Each copy has the guide's pictures and pages beside it, as docs/ has them.
mkdir "$dir/good" "$dir/planted"
for copy in good planted; do
  ln -s "$root/docs/windows" "$root/docs/host-scripts.md" "$root/docs/liveqr.md" "$dir/$copy/"
done
cp "$root/docs/authors.md" "$dir/good/authors.md"
"$root/scripts/check-docs" --build "$build" "$dir/good/authors.md"

# One copy carries every planted fault, each in a section of its own, so one
# run shows that each check reports its own.
python3 - "$root/docs/authors.md" "$dir/planted/authors.md" <<'PLANT'
import sys
source, target = sys.argv[1:]
text = open(source, encoding="utf-8").read()
# (after this heading, the text, its planted replacement)
faults = [
    ("## `LiveQRCopyToClipboard`", "| `Cannot open clipboard` |", "| `Cannot open the clipboard` |"),
    ("## How the actions report", '`"000 Ok"`', '`"000 OK"`'),
    ("## `LiveQRSaveJPG`", "| `FullPathName` |", "| `FileName` |"),
    ("## `LiveQRSaveEMF`", "| `Height` | Height |", "| `Height` | Heigth |"),
    ("## `LiveQRBGColor`", "windows/dialog-edit2.png", "windows/dialog-edit4.png"),
    ("## Sizes that read", "| 3 | 29 | 42 |", "| 3 | 29 | 43 |"),
]
for after, old, new in faults:
    start = text.index(after)
    if old not in text[start:]:
        sys.exit(f"the guide has no {old!r} after {after!r} to plant a fault in")
    text = text[:start] + text[start:].replace(old, new, 1)
open(target, "w", encoding="utf-8").write(text)
PLANT
if "$root/scripts/check-docs" --build "$build" "$dir/planted/authors.md" >"$dir/out" 2>&1; then
  echo "check-docs passed the guide with planted faults" >&2
  exit 1
fi
for said in \
  "the plug-in writes no status text 'Cannot open the clipboard'" \
  "the plug-in writes no status text '000 OK'" \
  "the parameters of LiveQRSaveJPG are ['Rectangle', 'FileName', 'Width', 'Height']" \
  "the dialog fields of LiveQRSaveEMF are not as the page says" \
  "LiveQRBGColor shows ['windows/dialog-edit4.png']; its property dialog is windows/dialog-edit2.png" \
  "the readable-size tables are not those docs/readable-sizes.tsv records"; do
  grep -qF "$said" "$dir/out" || { echo "check-docs did not say '$said':" >&2; cat "$dir/out" >&2; exit 1; }
done
# Each fault trips its own check and nothing else.
problems=$(grep 'authors.md: ' "$dir/out" | grep -vc 'runnable blocks' || true)
[[ $problems -eq 6 ]] || { echo "check-docs reported $problems problems, not 6:" >&2; cat "$dir/out" >&2; exit 1; }
