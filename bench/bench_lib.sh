# Shared by the comparison scripts of bench/, to be sourced after setting
# `name` (the script's name for messages) and `targets` (what to build):
#
#   bench_prepare            the corpus size and rounds from the environment
#                            (CORV_BENCH_MIB, default 1024; CORV_BENCH_ROUNDS,
#                            at least 3), room on the disk, the Release build
#   bench_corpus PATH        the prose corpus of the size its folder names
#                            (mib16/PROSE.TXT), generated once (fixed seed)
#   bench_rounds CMD...      runs the commands in turn, round after round,
#                            each from the same state (no old output file,
#                            nothing left to write back), into `times`
#   median_ns CMD, mbps NS   a command's median time; bytes per second
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache="$root/bench/.cache"
build="$root/build-bench-print"
out="$cache/out/OUT.TXT"
declare -A times

bench_prepare() {
  mib=${CORV_BENCH_MIB:-1024}
  rounds=${CORV_BENCH_ROUNDS:-3}
  (( rounds >= 3 )) || rounds=3
  mkdir -p "$cache/out"
  # The corpus, one output file of about the same size, and room to spare.
  local free_mib=$(( $(df --output=avail -k "$cache" | tail -1) / 1024 ))
  if (( free_mib < mib * 3 + 512 )); then
    mib=$(( (free_mib - 512) / 3 ))
    (( mib >= 16 )) || { echo "$name: not enough disk space in $cache" >&2; exit 1; }
    echo "$name: only ${free_mib} MiB free: using a ${mib} MiB corpus" >&2
  fi
  echo "== building (Release) in $build" >&2
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  # shellcheck disable=SC2154  # set by the sourcing script
  cmake --build "$build" --target corpus_gen "${targets[@]}" -j4 >/dev/null
}

bench_corpus() {
  local f=$1 want
  want=$(( $(basename "$(dirname "$f")" | tr -dc 0-9) * 1048576 ))
  if [[ ! -f "$f" || $(stat -c %s "$f") -ne $want ]]; then
    echo "== generating $f" >&2
    mkdir -p "$(dirname "$f")"
    "$build/bench/corpus_gen" prose $(( want / 1048576 )) "$f"
  fi
}

bench_rounds() {
  local r c t0 t1
  for (( r = 1; r <= rounds; r++ )); do
    for c in "$@"; do
      rm -f "$out"
      sync
      t0=$(date +%s%N)
      "$c"
      t1=$(date +%s%N)
      times[$c]+="$(( t1 - t0 )) "
      echo "round $r: $c $(( (t1 - t0) / 1000000 )) ms" >&2
    done
  done
  rm -f "$out"
}

median_ns() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
mbps() { awk -v b="$bytes" -v ns="$1" 'BEGIN {printf "%.0f", b / 1e6 / (ns / 1e9)}'; }
