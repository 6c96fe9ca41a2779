#!/usr/bin/env bash
# Compares the print engine with a shell pipeline that does a similar job
# (tabs expanded, lines folded at 80 on blanks, pages of 66 lines) on a
# large prose corpus, with cat as the I/O floor; and the engine on a UTF-8
# prose corpus of the same size (accented letters, decoded to CP437 on the
# way), whose time must stay within 1.5 times the ASCII prose time.
#
#   bench/compare-print.sh            (1 GiB corpus, 3 rounds)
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
bench_size compare-print 4  # the two corpora, the output and room
bench_build "$build"

corpus="$cache/mib$mib/PROSE.TXT"
small="$cache/mib16/PROSE.TXT"
utf8="$cache/mib$mib/UTF8.TXT"
for f in "$corpus" "$small"; do
  bench_corpus "$f"
done
bench_corpus "$utf8" utf8
bytes=$(stat -c %s "$corpus")
out="$cache/out/OUT.TXT"

ours_file() { "$run" "$corpus" "$out" 2>/dev/null; }
ours_null() { "$run" "$corpus" /dev/null 2>/dev/null; }
ours_utf8_null() { "$run" "$utf8" /dev/null 2>/dev/null; }
pipe_file() { sh -c 'expand "$1" | fold -s -w 80 | pr -l 66' sh "$corpus" > "$out"; }
pipe_null() { sh -c 'expand "$1" | fold -s -w 80 | pr -l 66' sh "$corpus" > /dev/null; }
# cat copies file to file inside the kernel (copy_file_range) without the
# bytes ever reaching a program; dd moves them through one, in blocks of
# the size the engine reads, which is the floor for a program that must
# look at every byte.
cat_file() { cat "$corpus" > "$out"; }
dd_file() { dd if="$corpus" of="$out" bs=256K status=none; }
commands=(ours_file ours_null ours_utf8_null pipe_file pipe_null cat_file dd_file)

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
ratio=$(awk -v a="$pn" -v b="$on" 'BEGIN {printf "%.1f", a / b}')
floor=$(awk -v a="$cf" -v b="$of" 'BEGIN {printf "%.2f", a / b}')
echo "print: formatter $(mbps "$on") MB/s, pipeline $(mbps "$pn") MB/s, cat-to-file $(mbps "$cf") MB/s, ratio $ratio, floor-ratio $floor"
