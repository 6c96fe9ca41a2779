# Shared by the bench/compare-*.sh scripts, to be sourced: the Release build
# of the print engine's drivers, and the generated corpora.
#
#   source "$root/bench/bench_lib.sh"
#   bench_size "$name"                    # sets $mib and $rounds
#   bench_build "$build" [TARGET...]      # sets $gen and $run
#   bench_corpus "$cache/mib16/PROSE.TXT" # generated once (fixed seed)

# bench_size NAME [COPIES] [ROUNDS]: the corpus size and the rounds from the
# environment (CORV_BENCH_MIB, default 1024; CORV_BENCH_ROUNDS, at least
# ROUNDS, which is 3 unless given), the size cut to what the disk holds: COPIES files of that size (3:
# the corpus, one output file of about the same size, and room to spare).
bench_size() {
  local copies=${2:-3} least=${3:-3}
  mib=${CORV_BENCH_MIB:-1024}
  rounds=${CORV_BENCH_ROUNDS:-$least}
  (( rounds >= least )) || rounds=$least
  mkdir -p "$cache/out"
  local free_mib=$(( $(df --output=avail -k "$cache" | tail -1) / 1024 ))
  if (( free_mib < mib * copies + 512 )); then
    mib=$(( (free_mib - 512) / copies ))
    (( mib >= 16 )) || { echo "$1: not enough disk space in $cache" >&2; exit 1; }
    echo "$1: only ${free_mib} MiB free: using a ${mib} MiB corpus" >&2
  fi
}

bench_build() {  # bench_build BUILD_DIR [TARGET...]: also builds the targets named
  local build=$1
  shift
  echo "== building (Release) in $build" >&2
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$build" --target corpus_gen print_engine_run "$@" -j4 >/dev/null
  gen="$build/bench/corpus_gen"
  run="$build/bench/print_engine_run"
}

bench_corpus() {  # bench_corpus .../mibN/PROSE.TXT [KIND]: the N MiB corpus (prose)
  local f=$1 kind=${2:-prose} want
  want=$(( $(basename "$(dirname "$f")" | tr -dc 0-9) * 1048576 ))
  if [[ ! -f "$f" || $(stat -c %s "$f") -ne $want ]]; then
    echo "== generating $f" >&2
    mkdir -p "$(dirname "$f")"
    "$gen" "$kind" $(( want / 1048576 )) "$f"
  fi
}

# bench_rounds ROUNDS COMMAND...: the commands take turns, round after
# round, each after `bench_reset` (the caller's: no output file left
# behind) and a sync (no dirty pages of the last one still being written
# back); their times in nanoseconds collect in the array `times`.
declare -A times
bench_reset() { :; }
bench_rounds() {
  local rounds=$1 r c t0 t1
  shift
  for (( r = 1; r <= rounds; r++ )); do
    for c in "$@"; do
      bench_reset
      sync
      t0=$(date +%s%N)
      "$c"
      t1=$(date +%s%N)
      times[$c]+="$(( t1 - t0 )) "
      echo "round $r: $c $(( (t1 - t0) / 1000000 )) ms" >&2
    done
  done
}

# median_ns COMMAND: its median time in nanoseconds; mbps NS: $bytes in NS
# nanoseconds as MB/s.
median_ns() { tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
mbps() { awk -v b="$bytes" -v ns="$1" 'BEGIN {printf "%.0f", b / 1e6 / (ns / 1e9)}'; }
