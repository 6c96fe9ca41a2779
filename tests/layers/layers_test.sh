#!/usr/bin/env bash
# The layering check: it passes on the program's sources, and it fails,
# naming the file and the include, on a copy of them with an include
# planted against the layers.
set -euo pipefail
build=$(cd "${1:?usage: layers_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
layers=$build/layers.txt
src=$root/src
check=$root/scripts/check_layers.sh
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$check" "$layers" "$src" >/dev/null || fail "the sources break the layers"
echo "ok: the sources keep to the layers"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Each plant: a file, an include it must not have, the library that lacks the link.
plants=(
  "record/run_state.h|screen/toolkit.h|corv_screen"
  "print/engine/line_formatter.h|shell/program.h|corv_shell"
  "browser/file_list.h|viewer/viewer.h|corv_viewer"
  "screen/toolkit.h|print/job/print_job.h|corv_print"
  # Across the platform's rooms: each folder of platform/ is held to its
  # library's links like any folder of src/.
  "platform/text/utf8_text.h|platform/pc/key.h|corv_pc"
  "platform/pc/text_screen.h|platform/dos/dos.h|corv_dos"
  "platform/printing/cups_channel.cpp|platform/pdf/pdf_pages.h|corv_pdf"
  "platform/dos/dos.cpp|platform/pdf/page_canvas.h|corv_pdf"
  "record/run_state.h|platform/dos/dos.h|corv_dos"
)
for plant in "${plants[@]}"; do
  IFS='|' read -r file include lib <<<"$plant"
  rm -rf "$tmp/src" && cp -r "$src" "$tmp/src"
  printf '#include "%s"\n' "$include" >>"$tmp/src/$file"
  if out=$(bash "$check" "$layers" "$tmp/src" 2>&1); then
    fail "an include of $include in $file passed"
  fi
  grep -qF "$file:" <<<"$out" && grep -qF "\"$include\"" <<<"$out" && grep -qF "does not link $lib" <<<"$out" ||
    fail "the check did not name $file, $include and $lib: $out"
done
echo "ok: a planted include against the layers fails, named"
