#!/usr/bin/env bash
# Times the printers and jobs screens against a private CUPS daemon with 50
# queues and 200 finished jobs, in tmux at 80 x 25: from Alt-L to the
# printers listed on screen (the tenth row, q09, drawn), and from Alt-J to
# the jobs on screen (the sixteenth row, the 185th job, drawn); medians of
# five of each. Runs pinned to cores 7 and 8 (CORV_BENCH_CORES to change).
#
#   bench/printers.sh
#
# The screen is read back as fast as tmux gives it (every few ms), so the
# times are good to a few milliseconds. The last line is the summary.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cores=${CORV_BENCH_CORES:-7,8}
if [[ -z "${CORV_BENCH_PINNED:-}" ]]; then
  CORV_BENCH_PINNED=1 exec taskset -c "$cores" "$0" "$@"
fi
build="$root/build-bench"
rounds=5
source "$root/tests/term/tmux_lib.sh"
source "$root/tests/platform/cups_lib.sh"

echo "== building (Release) in $build" >&2
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target corvantis -j4 >/dev/null
binary="$build/src/corvantis"

work=$(mktemp -d)
tmux_init "corvbenchprinters$$"
cleanup() { tmux_stop; cups_stop; rm -rf "$work"; }
trap cleanup EXIT
cups_start "$work/cups" || { echo "printers: CUPS is not available here: $CUPS_LIB_WHY" >&2; exit 1; }

echo "== 50 queues, 200 finished jobs" >&2
for i in $(seq -w 0 49); do
  cups_queue "q$i" "tofile:$work/q$i.prn"
done
lpadmin -d q00
printf 'a page\n' >"$work/page.txt"
for i in $(seq 1 200); do
  lp -d "q$(printf '%02d' $(( i % 50 )))" -t "job$i.txt" "$work/page.txt" >/dev/null
done
for _ in $(seq 1 600); do
  [[ -z "$(lpstat -W not-completed -o 2>/dev/null)" ]] && break
  sleep 0.1
done
[[ -z "$(lpstat -W not-completed -o 2>/dev/null)" ]] || { echo "printers: the jobs did not finish" >&2; exit 1; }

mkdir -p "$work/docs" "$work/data"
export TMUX_LIB_TIMEOUT=30
tmux_start 80 25 "cd '$work/docs' && CUPS_SERVER='$CUPS_SERVER' HOME='$work' CORVDATA='$work/data' exec '$binary'"
tmux_wait_for " Press a key " >/dev/null
tmux_keys x
tmux_wait_for "Pmode:" >/dev/null

now_ns() { date +%s%N; }
# time_screen KEY REGEX: sends KEY and polls the screen until a line
# matches; the time in ns. Esc then leaves the screen.
time_screen() {
  local key=$1 pattern=$2 t0 t1
  t0=$(now_ns)
  tmux_keys "$key"
  until tmux_capture | grep -qE -- "$pattern"; do
    if (( ($(now_ns) - t0) / 1000000000 > 30 )); then
      echo "printers: the screen never showed $pattern" >&2
      tmux_capture >&2
      exit 1
    fi
  done
  t1=$(now_ns)
  echo $(( t1 - t0 ))
  sleep 0.2  # apart, or Esc and the next key would read as Alt with it
  tmux_keys Escape
  tmux_wait_gone ":::" >/dev/null
  sleep 0.2
}

declare -A ns
for (( r = 1; r <= rounds; r++ )); do
  t=$(time_screen M-l "q09  +idle +yes +raw")
  ns[printers]+="$t "
  u=$(time_screen M-j " 185  q35 +job185.txt +completed")
  ns[jobs]+="$u "
  echo "round $r: printers $(( t / 1000000 )) ms, jobs $(( u / 1000000 )) ms" >&2
done
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" >/dev/null
tmux_keys y
tmux_wait_ended >/dev/null

median_ms() {
  tr ' ' '\n' <<<"${ns[$1]}" | grep . | sort -n |
    awk '{v[NR]=$1} END {printf "%.0f", v[int((NR+1)/2)] / 1e6}'
}
echo "medians of $rounds rounds, cores $cores"
echo "printers: 50 queues in $(median_ms printers) ms, jobs in $(median_ms jobs) ms"
