#!/usr/bin/env bash
# Compares the program's copy of one 1 GiB file from one mapped drive to
# another (a scripted run of the whole program on the headless host, timed
# as a whole process) with cp doing the same.
#
#   bench/compare-copy.sh            (1 GiB, 3 rounds)
#   CORV_BENCH_MIB=256 CORV_BENCH_ROUNDS=5 bench/compare-copy.sh
#
# The file is generated once (fixed seed) and kept in bench/.cache/copy/.
# The two take turns, round after round, each from the same state: no old
# destination, nothing of the last run left to write back, and each one's
# output synced before its time is taken. Each figure is the median; the
# last line is the summary.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache/copy"
build="$root/build-bench-copy"
mib=${CORV_BENCH_MIB:-1024}
rounds=${CORV_BENCH_ROUNDS:-3}
(( rounds >= 3 )) || rounds=3

mkdir -p "$cache/src" "$cache/dst" "$cache/cfg"
free_mib=$(( $(df --output=avail -k "$cache" | tail -1) / 1024 ))
if (( free_mib < mib * 2 + 512 )); then
  echo "compare-copy: ${free_mib} MiB free in $cache, need $(( mib * 2 + 512 ))" >&2
  exit 1
fi

echo "== building (Release) in $build" >&2
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  # Warnings of -O3 in other parts of the program are no business of a
  # benchmark.
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORV_BENCH=ON >/dev/null
fi
cmake --build "$build" --target copy_run -j4 >/dev/null
run="$build/bench/copy_run"

src="$cache/src/BIG.DAT"
dst="$cache/dst/BIG.DAT"
want=$(( mib * 1048576 ))
if [[ ! -f "$src" || $(stat -c %s "$src") -ne $want ]]; then
  echo "== generating $src" >&2
  # A fixed key stream: the same bytes on every machine, not compressible.
  # (openssl stops on the closed pipe once head has enough.)
  set +o pipefail
  openssl enc -aes-128-ctr -nosalt -K 00112233445566778899aabbccddeeff \
    -iv 00000000000000000000000000000000 </dev/zero 2>/dev/null | head -c "$want" >"$src"
  set -o pipefail
  sync "$src"
fi

ours() { "$run" "$cache/src" "$cache/dst" "$cache/cfg" && sync "$dst"; }
theirs() { cp "$src" "$dst" && sync "$dst"; }
commands=(ours theirs)

declare -A times
for (( r = 1; r <= rounds; r++ )); do
  for c in "${commands[@]}"; do
    rm -f "$dst"
    sync
    t0=$(date +%s%N)
    "$c"
    t1=$(date +%s%N)
    cmp -s "$src" "$dst" || { echo "compare-copy: $c made a wrong copy" >&2; exit 1; }
    times[$c]+="$(( t1 - t0 )) "
    echo "round $r: $c $(( (t1 - t0) / 1000000 )) ms" >&2
  done
done
rm -f "$dst"

median_ns() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
seconds() { awk -v ns="$1" 'BEGIN {printf "%.2f", ns / 1e9}'; }

o=$(median_ns ours); t=$(median_ns theirs)
echo "file $mib MiB, medians of $rounds rounds"
echo "copy: corvantis $(seconds "$o") s, cp $(seconds "$t") s, ratio $(awk -v a="$o" -v b="$t" 'BEGIN {printf "%.2f", a / b}')"
