#!/usr/bin/env bash
# The settings record's field list is checked as it compiles: the record's
# header compiles as it is and with a field added on a free byte, and fails,
# naming the check, on a copy with a field planted over another one's bytes
# or beyond the record's end.
set -euo pipefail
build=$(cd "${1:?usage: settings_fields_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
header=$root/src/record/settings_record.h
fail() { echo "settings_fields_test: FAIL: $*" >&2; exit 1; }
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$compiler" ] || fail "no compiler in $build/CMakeCache.txt"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/include/record"
copy=$tmp/include/record/settings_record.h
printf '#include "record/settings_record.h"\n' >"$tmp/use.cpp"
compile() { "$compiler" -std=c++23 -fsyntax-only -I "$tmp/include" -I "$root/src" "$tmp/use.cpp" 2>&1; }

# plant FIELDS: the copy with FIELDS put on pmode's line of the list.
plant() {
  local anchor='  BYTE(pmode, 6, 0)'
  awk -v anchor="$anchor" -v fields="$1" \
    'index($0, anchor) == 1 && !done { print anchor " " fields " \\"; done = 1; next } { print }' \
    "$header" >"$copy"
  grep -qF "$1" "$copy" || fail "could not plant $1"
}

cp "$header" "$copy"
compile >/dev/null || fail "the record's header does not compile"
plant "BYTE(planted, 7, 0)"
compile >/dev/null || fail "a field added on a free byte does not compile"
echo "ok: the field list compiles, and with a field added on a free byte"

# Each plant and what it breaks.
plants=(
  "BYTE(planted, 9, 0)|inside fileMask"
  "WORD(planted, 6, 0)|over pmode"
  "AREA(planted, 366, 4, 0, \"\")|beyond the end"
  "BYTE(planted, 7, 0) BYTE(planted2, 7, 0)|twice on one free byte"
)
for entry in "${plants[@]}"; do
  IFS='|' read -r fields what <<<"$entry"
  plant "$fields"
  if out=$(compile); then
    fail "a field $what ($fields) compiled"
  fi
  grep -qF "two fields share a byte, or a field lies beyond the record" <<<"$out" ||
    fail "a field $what failed, but not by the check: $out"
done
echo "ok: a planted field over another or beyond the record fails to compile"
