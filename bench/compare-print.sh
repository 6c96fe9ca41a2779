#!/usr/bin/env bash
# Compares the print engine with a shell pipeline that does a similar job
# (tabs expanded, lines folded at 80 on blanks, pages of 66 lines) on a
# large prose corpus, with cat as the I/O floor; and the engine on a UTF-8
# prose corpus of the same size (accented letters, decoded to CP437 on the
# way), whose time must stay within 1.5 times the ASCII prose time; and both
# on source code indented with tabs and on a file that is one long line
# (wrapped at 80 on blanks), each of the same size. Every command runs
# pinned to the cores CORV_BENCH_CORES names (9,10).
#
#   bench/compare-print.sh            (1 GiB corpus, 5 rounds)
#   CORV_BENCH_MIB=256 CORV_BENCH_ROUNDS=5 bench/compare-print.sh
#
# The corpus is generated once (fixed seed) and kept in bench/.cache/. The
# commands take turns, round after round, each from the same state (no old
# output file, nothing left to write back); each figure is the median. The
# last line is the summary.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache"
build="$root/build-bench-print"
source "$root/bench/bench_lib.sh"
bench_size compare-print 6 5  # the four corpora, the output and room; 5 rounds at least
bench_build "$build"
cores=${CORV_BENCH_CORES:-9,10}

corpus="$cache/mib$mib/PROSE.TXT"
small="$cache/mib16/PROSE.TXT"
utf8="$cache/mib$mib/UTF8.TXT"
code="$cache/mib$mib/CODE.TXT"
long="$cache/mib$mib/LONGLINE.TXT"
for f in "$corpus" "$small"; do
  bench_corpus "$f"
done
bench_corpus "$utf8" utf8
bench_corpus "$code" code
bench_corpus "$long" longlines
bytes=$(stat -c %s "$corpus")
out="$cache/out/OUT.TXT"

pin() { taskset -c "$cores" "$@"; }
ours_file() { pin "$run" "$corpus" "$out" 2>/dev/null; }
ours_null() { pin "$run" "$corpus" /dev/null 2>/dev/null; }
ours_utf8_null() { pin "$run" "$utf8" /dev/null 2>/dev/null; }
ours_code_null() { pin "$run" "$code" /dev/null 2>/dev/null; }
ours_long_null() { pin "$run" "$long" /dev/null 2>/dev/null; }
pipeline() { pin sh -c 'expand "$1" | fold -s -w 80 | pr -l 66' sh "$1"; }
pipe_file() { pipeline "$corpus" > "$out"; }
pipe_null() { pipeline "$corpus" > /dev/null; }
pipe_code_null() { pipeline "$code" > /dev/null; }
pipe_long_null() { pipeline "$long" > /dev/null; }
# cat copies file to file inside the kernel (copy_file_range) without the
# bytes ever reaching a program; dd moves them through one, in blocks of
# the size the engine reads, which is the floor for a program that must
# look at every byte.
cat_file() { pin cat "$corpus" > "$out"; }
dd_file() { pin dd if="$corpus" of="$out" bs=256K status=none; }
commands=(ours_file ours_null ours_utf8_null ours_code_null ours_long_null pipe_file pipe_null
          pipe_code_null pipe_long_null cat_file dd_file)

bench_reset() { rm -f "$out"; }
bench_rounds "$rounds" "${commands[@]}"
rm -f "$out"


# Peak resident memory of our run, on the small corpus and the large one.
peak_kib() {
  if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -v "$run" "$1" /dev/null 2>&1 | awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}'
  else
    "$run" "$1" /dev/null 2>&1 | awk '{for (i = 1; i < NF; i++) if ($i == "peak-rss-kib") print $(i + 1)}'
  fi
}
echo "peak resident memory: $(peak_kib "$small") KiB on 16 MiB, $(peak_kib "$corpus") KiB on $mib MiB" \
     "($("$run" "$small" /dev/null 2>&1))"

of=$(median_ns ours_file); on=$(median_ns ours_null); un=$(median_ns ours_utf8_null)
pf=$(median_ns pipe_file); pn=$(median_ns pipe_null); cf=$(median_ns cat_file)
df_=$(median_ns dd_file)
echo "corpus $mib MiB ($bytes bytes), medians of $rounds rounds:"
echo "  formatter to file      $(mbps "$of") MB/s"
echo "  formatter to /dev/null $(mbps "$on") MB/s"
echo "  pipeline to file       $(mbps "$pf") MB/s"
echo "  pipeline to /dev/null  $(mbps "$pn") MB/s"
echo "  cat to file            $(mbps "$cf") MB/s"
echo "  dd to file (256 KiB)   $(mbps "$df_") MB/s, floor-ratio against it" \
     "$(awk -v a="$df_" -v b="$of" 'BEGIN {printf "%.2f", a / b}')"
# The UTF-8 corpus has as many bytes as the prose, so its slowdown is the
# ratio of the two times.
slowdown=$(awk -v a="$un" -v b="$on" 'BEGIN {printf "%.2f", a / b}')
echo "  formatter on UTF-8 prose to /dev/null $(mbps "$un") MB/s, slowdown $slowdown"
echo "utf-8: formatter $(mbps "$un") MB/s on UTF-8 prose, $(mbps "$on") MB/s on ASCII prose," \
     "slowdown $slowdown (at most 1.5: $(awk -v s="$slowdown" 'BEGIN {print (s <= 1.5) ? "met" : "NOT MET"}'))"
# Code and the long line are as large as the prose: their figures stand
# beside its own.
for kind in code long; do
  o=$(median_ns "ours_${kind}_null"); p=$(median_ns "pipe_${kind}_null")
  label=$([[ $kind == code ]] && echo print-code || echo print-longline)
  echo "$label: formatter $(mbps "$o") MB/s, pipeline $(mbps "$p") MB/s," \
       "ratio $(awk -v a="$p" -v b="$o" 'BEGIN {printf "%.1f", a / b}')"
done
ratio=$(awk -v a="$pn" -v b="$on" 'BEGIN {printf "%.1f", a / b}')
floor=$(awk -v a="$cf" -v b="$of" 'BEGIN {printf "%.2f", a / b}')
echo "print: formatter $(mbps "$on") MB/s, pipeline $(mbps "$pn") MB/s, cat-to-file $(mbps "$cf") MB/s, ratio $ratio, floor-ratio $floor"
