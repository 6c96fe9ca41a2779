#!/usr/bin/env bash
# Times End in the viewer on a 1 GiB text file: from pressing End to the
# file's last line on the screen, in tmux at 80 x 25, for corvantis (the
# file viewed from its list) and for less and less -n on the same file;
# and the program's peak resident memory while doing it.
#
#   bench/compare-viewer.sh               (1 GiB, 3 rounds)
#   CORV_BENCH_MIB=64 CORV_BENCH_ROUNDS=5 bench/compare-viewer.sh
#
# The file (generated prose, fixed seed, and a last line to look for) is
# made once and kept in bench/.cache/viewer/. The three take turns, round
# after round, each in a fresh tmux session; each figure is the median.
# The screen is read back as fast as tmux gives it (every few ms), so
# times are good to a few milliseconds. less runs without the user's LESS
# settings: with its default prompt it does not count lines on its way to
# the end (with -M or -N, which show line numbers, it does: seconds on
# 1 GiB). The last line is the summary.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache/viewer"
build="$root/build-bench"
mib=${CORV_BENCH_MIB:-1024}
rounds=${CORV_BENCH_ROUNDS:-3}
(( rounds >= 3 )) || rounds=3
source "$root/bench/bench_lib.sh"
source "$root/tests/term/tmux_lib.sh"
source "$root/bench/viewer_bench_lib.sh"

viewer_bench_build

# The file: the prose corpus and a last line that nothing else in it says.
marker="LAST LINE OF THE VIEWER BENCHMARK"
file="$cache/mib$mib/BIG.TXT"
the_file_with_last_line "$file" prose "$marker"
echo "== $file: $(( $(stat -c %s "$file") / 1048576 )) MiB" >&2

viewer_bench_session "corvbenchview$$"
export TMUX_LIB_TIMEOUT=60

# Sends End and polls the screen until the last line shows: the time in ns.
time_end() { time_key_until End "$marker"; }

corvantis_run() {
  viewer_open "$file"
  time_end
  viewer_keep_peak
  viewer_quit
}

less_run() {  # less_run [OPTION]
  tmux_start 80 25 "LESS= LESSOPEN= LESSCLOSE= exec less $* '$file'"
  tmux_wait_for "$(head -c 40 "$file" | head -1 | cut -c1-30)" >/dev/null
  time_end
  tmux_keys q
  tmux_wait_ended >/dev/null
}
less_n_run() { less_run -n; }

for (( r = 1; r <= rounds; r++ )); do
  for c in corvantis_run less_run less_n_run; do
    t=$("$c")
    ns[$c]+="$t "
    echo "round $r: ${c%_run} $(( t / 1000000 )) ms" >&2
  done
done

echo "file $(( $(stat -c %s "$file") / 1048576 )) MiB, medians of $rounds rounds"
echo "viewer-end: corvantis $(median_ms corvantis_run) ms, less $(median_ms less_run) ms, less-n $(median_ms less_n_run) ms, rss $(viewer_peak_mib) MiB"
