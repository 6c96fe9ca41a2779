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

bench_build "$build"
cmake --build "$build" --target corvantis -j4 >/dev/null
binary="$build/src/corvantis"

# The file: the prose corpus and a last line that nothing else in it says.
marker="LAST LINE OF THE VIEWER BENCHMARK"
file="$cache/mib$mib/BIG.TXT"
corpus="$cache/mib$mib/PROSE.TXT"
if [[ ! -f "$file" ]] || [[ "$(tail -c 64 "$file")" != *"$marker"* ]]; then
  bench_corpus "$corpus"
  { cat "$corpus"; printf '\n%s\n' "$marker"; } >"$file.part"
  mv "$file.part" "$file"
  rm -f "$corpus"
fi
echo "== $file: $(( $(stat -c %s "$file") / 1048576 )) MiB" >&2

work=$(mktemp -d)
tmux_init "corvbenchview$$"
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/home" "$work/data"
export TMUX_LIB_TIMEOUT=60

now_ns() { date +%s%N; }
# Sends End and polls the screen until the last line shows: the time in ns.
time_end() {
  local t0 t1
  t0=$(now_ns)
  tmux_keys End
  until tmux_capture | grep -qF -- "$marker"; do
    if (( ($(now_ns) - t0) / 1000000000 > 120 )); then
      echo "compare-viewer: the last line never showed" >&2
      tmux_capture >&2
      exit 1
    fi
  done
  t1=$(now_ns)
  echo $(( t1 - t0 ))
}

# The program's process: the pane's shell or its child.
program_pid() {
  local pane
  pane=$(tmux_flag '#{pane_pid}')
  if [[ "$(cat "/proc/$pane/comm")" == corvantis ]]; then
    echo "$pane"
  else
    pgrep -P "$pane" -x corvantis
  fi
}

# The runs are timed in subshells: the peak memory is kept in a file.
echo 0 >"$work/peak_kib"
corvantis_run() {
  tmux_start 80 25 "cd '$(dirname "$file")' && HOME='$work/home' CORVDATA='$work/data' \
CORVLPT1=/dev/null exec '$binary' '$file'"
  tmux_wait_for " Press a key " >/dev/null
  tmux_keys x
  tmux_wait_for "BIG.TXT" >/dev/null
  tmux_keys Enter
  tmux_wait_for "[V]iew file" >/dev/null
  tmux_keys v
  tmux_wait_for "[~Home~] [~End~]" >/dev/null
  time_end
  local hwm
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$(program_pid)/status")
  if (( hwm > $(cat "$work/peak_kib") )); then echo "$hwm" >"$work/peak_kib"; fi
  # Apart, or Esc and a letter would read as Alt with it.
  tmux_keys Escape
  tmux_wait_for "Pmode:" >/dev/null
  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" >/dev/null
  tmux_keys y
  tmux_wait_ended >/dev/null
}

less_run() {  # less_run [OPTION]
  tmux_start 80 25 "LESS= LESSOPEN= LESSCLOSE= exec less $* '$file'"
  tmux_wait_for "$(head -c 40 "$file" | head -1 | cut -c1-30)" >/dev/null
  time_end
  tmux_keys q
  tmux_wait_ended >/dev/null
}
less_n_run() { less_run -n; }

declare -A ns
for (( r = 1; r <= rounds; r++ )); do
  for c in corvantis_run less_run less_n_run; do
    t=$("$c")
    ns[$c]+="$t "
    echo "round $r: ${c%_run} $(( t / 1000000 )) ms" >&2
  done
done

median_ms() {
  tr ' ' '\n' <<<"${ns[$1]}" | grep . | sort -n |
    awk '{v[NR]=$1} END {printf "%.0f", v[int((NR+1)/2)] / 1e6}'
}
echo "file $(( $(stat -c %s "$file") / 1048576 )) MiB, medians of $rounds rounds"
echo "viewer-end: corvantis $(median_ms corvantis_run) ms, less $(median_ms less_run) ms, less-n $(median_ms less_n_run) ms, rss $(awk -v k="$(cat "$work/peak_kib")" 'BEGIN {printf "%.1f", k / 1024}') MiB"
