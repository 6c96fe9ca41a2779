#!/usr/bin/env bash
# Printing from the command line against the shell's tools: the 1 GiB prose
# corpus through `corvantis --print --to - --no-header` against the
# pipeline compare-print.sh uses (expand | fold -s -w 80 | pr -l 66) and
# against enscript (PostScript), each into a file; then the start of a print
# of a 1 KiB file, 50 starts each, against pr and enscript. Every command is
# pinned to the cores of CORV_BENCH_CORES (default 9,10); each figure is the
# median of the rounds.
#
#   bench/compare-batch.sh            (1 GiB corpus, 5 rounds)
#   CORV_BENCH_MIB=256 CORV_BENCH_ROUNDS=5 bench/compare-batch.sh
#
# The last two lines are the summary:
#   batch-start: corvantis X ms, pr Y ms, enscript Z ms, ratio R   (R = corvantis / pr)
#   batch: corvantis X MB/s, pipeline Y MB/s, enscript Z MB/s, ratio R
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache"
build="$root/build-bench-batch"
source "$root/bench/bench_lib.sh"
bench_size compare-batch 4 5  # the corpus, two outputs and room; 5 rounds at least
bench_build "$build" corvantis
corv="$build/src/corvantis"
cores=${CORV_BENCH_CORES:-9,10}
pin=(taskset -c "$cores")
for tool in expand fold pr enscript taskset; do
  command -v "$tool" >/dev/null || { echo "compare-batch: $tool is not installed" >&2; exit 1; }
done

corpus="$cache/mib$mib/PROSE.TXT"
bench_corpus "$corpus"
bytes=$(stat -c %s "$corpus")
out="$cache/out/BATCH.OUT"
small="$cache/out/SMALL.TXT"
head -c 1024 "$corpus" >"$small"
# The settings are the defaults (no settings file), and none is written.
data=$(mktemp -d "${TMPDIR:-/tmp}/corv-bench-batch-XXXXXX")
trap 'rm -rf "$data"; rm -f "$out"' EXIT
export CORVDATA="$data" LANG=C.UTF-8

ours() { "${pin[@]}" "$corv" --print --to - --no-header "$corpus" >"$out"; }
pipeline() { "${pin[@]}" sh -c 'expand "$1" | fold -s -w 80 | pr -l 66' sh "$corpus" >"$out"; }
enscript_ps() { "${pin[@]}" enscript -q -B -p "$out" "$corpus"; }
starts=50
start_ours() {
  "${pin[@]}" sh -c 'i=0; while [ $i -lt $2 ]; do "$1" --print --to /dev/null "$3"; i=$((i + 1)); done' \
    sh "$corv" "$starts" "$small"
}
start_pr() {
  "${pin[@]}" sh -c 'i=0; while [ $i -lt $1 ]; do pr "$2" >/dev/null; i=$((i + 1)); done' sh "$starts" "$small"
}
start_enscript() {
  "${pin[@]}" sh -c 'i=0; while [ $i -lt $1 ]; do enscript -q -p /dev/null "$2"; i=$((i + 1)); done' \
    sh "$starts" "$small"
}

bench_reset() { rm -f "$out"; }
bench_rounds "$rounds" ours pipeline enscript_ps
# The starts are short and a busy machine scatters them: three times the rounds.
bench_rounds $(( rounds * 3 )) start_ours start_pr start_enscript

# ms of one start: the median round's time over its starts.
per_start() { awk -v ns="$(median_ns "$1")" -v n="$starts" 'BEGIN {printf "%.2f", ns / n / 1e6}'; }
o=$(median_ns ours); p=$(median_ns pipeline); e=$(median_ns enscript_ps)
so=$(per_start start_ours); sp=$(per_start start_pr); se=$(per_start start_enscript)
ratio=$(awk -v a="$p" -v b="$o" 'BEGIN {printf "%.1f", a / b}')
echo "corpus $mib MiB ($bytes bytes), medians of $rounds rounds (the starts: $(( rounds * 3 ))), pinned to cores $cores:"
echo "  corvantis --print --to - --no-header  $(mbps "$o") MB/s"
echo "  expand | fold -s -w 80 | pr -l 66     $(mbps "$p") MB/s"
echo "  enscript -B -p OUT                    $(mbps "$e") MB/s"
start_ratio=$(awk -v a="$so" -v b="$sp" 'BEGIN {printf "%.2f", a / b}')
echo "  start of a 1 KiB print (${starts} each): corvantis $so ms, pr $sp ms, enscript $se ms" \
     "(must: at most 1.3 times pr's: $(awk -v r="$start_ratio" 'BEGIN {print (r <= 1.3) ? "met" : "NOT MET"}'))"
echo "  ratio to the pipeline $ratio (must: at least 10: $(awk -v r="$ratio" 'BEGIN {print (r >= 10) ? "met" : "NOT MET"}');" \
     "aim: at least 15: $(awk -v r="$ratio" 'BEGIN {print (r >= 15) ? "met" : "not met"}'))"
echo "batch-start: corvantis $so ms, pr $sp ms, enscript $se ms, ratio $start_ratio"
echo "batch: corvantis $(mbps "$o") MB/s, pipeline $(mbps "$p") MB/s, enscript $(mbps "$e") MB/s, ratio $ratio"
