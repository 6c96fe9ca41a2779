#!/usr/bin/env bash
# Renders the 16 MiB prose corpus to a PDF file with the print engine (the
# default settings: 66 lines a page, 80 columns, words wrapped, A4) and with
# a Debian text-to-PDF pipeline at the same layout, `enscript | ps2pdf`
# (enscript: no header, 66 lines a page, word wrap, Courier 12 points wide,
# which is 10 characters per inch, on 11.5-point lines so that 66 fit the
# sheet; ps2pdf is ghostscript's). enscript's page frame leaves it about 78
# columns, so its wrapped lines and page count differ a little from ours.
#
#   bench/compare-pdf.sh                 (16 MiB corpus, 3 rounds)
#   CORV_BENCH_ROUNDS=5 bench/compare-pdf.sh
#
# The corpus is generated once (fixed seed) and kept in bench/.cache/. The
# two take turns, round after round; each figure is the median. The last
# line is the summary: ratio = ours / peer (below 1: faster than the peer).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache"
build="$root/build-bench-print"
rounds=${CORV_BENCH_ROUNDS:-3}
(( rounds >= 3 )) || rounds=3

for tool in enscript ps2pdf pdfinfo; do
  command -v "$tool" >/dev/null || { echo "compare-pdf: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

source "$root/bench/bench_lib.sh"
bench_build "$build"
corpus="$cache/mib16/PROSE.TXT"
bench_corpus "$corpus"
mkdir -p "$cache/out"
ours_pdf="$cache/out/OURS.PDF"
peer_pdf="$cache/out/peer.pdf"

ours() {
  CORVPAPER=a4 "$run" "$corpus" "$ours_pdf" 2>/dev/null
}
peer() {
  enscript -q -B -M A4 -L 66 --margins=9:9:18:18 --word-wrap -f Courier@12/11.5 -p - "$corpus" |
    ps2pdf -sPAPERSIZE=a4 - "$peer_pdf"
}
commands=(ours peer)
bench_reset() { rm -f "$ours_pdf" "$peer_pdf"; }

bench_rounds "$rounds" "${commands[@]}"

median_s() {
  tr ' ' '\n' <<<"${times[$1]}" | grep . | sort -n |
    awk '{v[NR]=$1} END {printf "%.2f", v[int((NR+1)/2)] / 1e9}'
}
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
# The peer's output of the last round is there; ours (removed before the
# peer's run) is made once more to be counted.
ours
ours_pages=$(pages "$ours_pdf")
peer_pages=$(pages "$peer_pdf")
echo "pages: corvantis $ours_pages, peer $peer_pages; sizes: corvantis $(stat -c %s "$ours_pdf") bytes," \
     "peer $(stat -c %s "$peer_pdf") bytes; peak memory: $("$run" "$corpus" "$ours_pdf" 2>&1)"
rm -f "$ours_pdf" "$peer_pdf"
x=$(median_s ours); y=$(median_s peer)
ratio=$(awk -v a="$x" -v b="$y" 'BEGIN {printf "%.2f", a / b}')
echo "pdf: corvantis $x s, peer $y s, ratio $ratio, pages $ours_pages"
