#!/usr/bin/env bash
# The program's resource bounds, each a scripted run of the whole program
# on the headless host in a process of its own (bench/bounds_run.cpp):
#   - a sparse file of 10 GiB viewed to its end, and printed to the NUL
#     device, with the peak memory of each run beside that of a 1 GiB one
#     (flat: the same);
#   - a directory of 200,000 entries read and paged to its last page (the
#     list holds the first 65,535 and says so);
#   - names of 255 bytes listed with their 8.3 names, and one printed;
#   - a directory path of 113 characters (past the 65 a typed path may
#     have) shown cut on the status line and entered.
#
#   bench/resource-bounds.sh
#   CORV_BENCH_GIB=2 CORV_BENCH_ENTRIES=50000 bench/resource-bounds.sh
#
# The last line is the summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
gib=${CORV_BENCH_GIB:-10}
entries=${CORV_BENCH_ENTRIES:-200000}
build=$root/build-release
export LANG=C.UTF-8
echo "== building (Release) in $build" >&2
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target bounds_run -j4 >/dev/null
run=$build/bench/bounds_run
work=$(mktemp -d "${TMPDIR:-/tmp}/corv-bounds.XXXXXX")
trap 'rm -rf "$work"' EXIT

field() { sed -E "s/.*$1.*/\\1/" <<<"$2"; }  # field REGEX LINE: the regex's group
status=0
vsmall=$("$run" view "$work/vsmall" 1 | tail -1) || status=1
echo "$vsmall"
vbig=$("$run" view "$work/vbig" "$gib" | tail -1) || status=1
echo "$vbig"
rm -rf "$work/vsmall" "$work/vbig"
small=$("$run" print "$work/small" 1 | tail -1) || status=1
echo "$small"
big=$("$run" print "$work/big" "$gib" | tail -1) || status=1
echo "$big"
rm -rf "$work/small" "$work/big"
list=$("$run" list "$work/list" "$entries" | tail -1) || status=1
echo "$list"
rm -rf "$work/list"
names=$("$run" names "$work/names" | tail -1) || status=1
echo "$names"
deep=$(BOUNDS_DEPTH=12 "$run" deep "$work/deep" | tail -1) || status=1
echo "$deep"

ok() { [[ $1 == ok* ]] && echo ok || echo FAIL; }
echo "resource bounds: ${gib} GiB viewed to its end in $(field ': ([0-9.]+) s' "$vbig") s," \
  "peak $(field 'peak ([0-9.]+) MiB' "$vbig") MiB (1 GiB: $(field 'peak ([0-9.]+) MiB' "$vsmall") MiB);" \
  "printed to NUL in $(field ': ([0-9.]+) s' "$big") s," \
  "peak $(field 'peak ([0-9.]+) MiB' "$big") MiB (1 GiB: $(field 'peak ([0-9.]+) MiB' "$small") MiB);" \
  "$entries entries paged in $(field ': ([0-9.]+) s' "$list") s, peak $(field 'peak ([0-9.]+) MiB' "$list") MiB;" \
  "255-byte names $(ok "$names"); 113-character path $(ok "$deep")"
exit $status
