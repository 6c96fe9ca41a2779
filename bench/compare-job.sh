#!/usr/bin/env bash
# Compares a whole print job with the formatter alone on a large prose
# corpus: the redirect job run by the program on the headless host (the
# keys R, the name, Enter; default settings, so no printer codes) against
# print_engine_run on the same corpus and output. Both must write the same
# bytes. Also checks how soon Esc is answered while the job runs, and times
# the page preview of the corpus (its four counts) against one formatter
# pass.
#
#   bench/compare-job.sh            (1 GiB corpus, 3 rounds)
#   CORV_BENCH_MIB=256 CORV_BENCH_ROUNDS=5 bench/compare-job.sh
#
# The corpus is generated once (fixed seed) and kept in bench/.cache/. The
# runs take turns, round after round, each from the same state; each
# figure is the median. The last two lines are the summaries: the preview
# (last but one) and the job (last).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache"
build="$root/build-bench-print"
source "$root/bench/bench_lib.sh"
bench_size compare-job
bench_build "$build" job_run preview_run
engine="$run"
job="$build/bench/job_run"
out="$cache/out/OUT.TXT"

# The corpus alone in its directory: it is the first entry of the list.
corpus="$cache/mib$mib/PROSE.TXT"
bench_corpus "$corpus"
bytes=$(stat -c %s "$corpus")
ref="$cache/out/REF.TXT"

# The same bytes, once. The formatter's run ends its last page as a Print
# job does, with a CR and a form feed; a plain redirect sends neither.
rm -f "$out" "$ref"
"$job" "$corpus" "$out" 2>/dev/null
"$engine" "$corpus" "$ref" 2>/dev/null
printf '\r\f' >>"$out"
if ! cmp -s "$out" "$ref"; then
  echo "compare-job: the job's output differs from the formatter's" >&2
  exit 1
fi
rm -f "$out" "$ref"

job_file() { "$job" "$corpus" "$out" 2>/dev/null; }
engine_file() { "$engine" "$corpus" "$out" 2>/dev/null; }
commands=(job_file engine_file)

bench_reset() { rm -f "$out"; }
bench_rounds "$rounds" "${commands[@]}"
rm -f "$out"


# The longest stretch between two keyboard checks of a whole job (the most
# a key can wait before it is seen), then Esc in the middle of a job (the
# host is asked for keys about once per 1,024 characters: a tenth into the
# corpus) and Esc at the abort prompt: how long the program took from the
# key reaching the keyboard to the prompt waiting for its answer.
field() { awk -v f="$1" '{for (i = 1; i < NF; i++) if ($i == f) print $(i + 1)}'; }
gap=$("$job" "$corpus" "$out" --gaps 2>&1 >/dev/null | field max-gap-ms)
rm -f "$out"
esc=$("$job" "$corpus" "$out" --esc $(( bytes / 1024 / 10 )) 2>&1 >/dev/null | field esc-answered-ms)
rm -f "$out"
echo "esc: the abort prompt was up ${esc} ms after Esc reached the keyboard; keys were looked" \
     "for at least every ${gap} ms during the ${mib} MiB job (must: under 100 ms)"

jt=$(median_ns job_file); et=$(median_ns engine_file)
echo "corpus $mib MiB ($bytes bytes), medians of $rounds rounds:"
echo "  redirect job (whole program) $(mbps "$jt") MB/s"
echo "  formatter alone              $(mbps "$et") MB/s"

# The page preview of the corpus (Alt-P: four page counts, nothing
# written) against one formatter pass to the NUL device. The shared pass
# must count what the print job counts run once per Pmode.
preview="$build/bench/preview_run"
counts_of() { "$preview" "$corpus" "$1" | awk '{print $4, $5, $6, $7}'; }
shared_counts=$(counts_of shared)
t0=$(date +%s%N)
four_counts=$(counts_of four)
t1=$(date +%s%N)
if [[ "$shared_counts" != "$four_counts" ]]; then
  echo "compare-job: the preview counts $shared_counts in one pass, $four_counts in four" >&2
  exit 1
fi
preview_shared() { "$preview" "$corpus" shared >/dev/null; }
engine_nul() { "$engine" "$corpus" /dev/null 2>/dev/null; }
bench_reset() { :; }
bench_rounds "$rounds" preview_shared engine_nul
pt=$(median_ns preview_shared); ft=$(median_ns engine_nul)
secs() { awk -v ns="$1" 'BEGIN {printf "%.2f", ns / 1e9}'; }
echo "  page preview, pages in Pmodes 0 to 3: $shared_counts; one pass per Pmode" \
     "(the print job four times, once) $(secs $(( t1 - t0 ))) s; $(nproc) processors," \
     "load $(cut -d' ' -f1 /proc/loadavg)"
pratio=$(awk -v a="$pt" -v b="$ft" 'BEGIN {printf "%.2f", a / b}')
echo "preview: $(secs "$pt") s for four counts, formatter pass $(secs "$ft") s, ratio $pratio"

ratio=$(awk -v a="$jt" -v b="$et" 'BEGIN {printf "%.2f", a / b}')
echo "job: redirect $(mbps "$jt") MB/s, formatter $(mbps "$et") MB/s, ratio $ratio"
