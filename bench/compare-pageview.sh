#!/usr/bin/env bash
# Times End in the page view (Alt-V) on the 1 GiB prose corpus: from
# pressing End to the last page on the screen, in tmux at 80 x 25, against
# bench/print_engine_run formatting the same file with the same (default)
# settings to /dev/null; then one Page Up from the end, and the program's
# peak resident memory. Then once on a file ten times as large (the same
# text ten times over, 10 GiB): End, and Home back to the first page, with
# the peak resident memory of that run (rss-huge). Everything runs pinned
# to the cores CORV_BENCH_CORES names (13 and 14).
#
#   bench/compare-pageview.sh               (1 GiB, 5 rounds)
#   CORV_BENCH_MIB=64 CORV_BENCH_ROUNDS=5 bench/compare-pageview.sh
#
# The file (generated prose, fixed seed, and a last line to look for) is
# made once and kept in bench/.cache/pageview/. The view and the formatter
# pass take turns, round after round; each figure is the median. The
# screen is read back as fast as tmux gives it (every few ms). The last
# line is the summary.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache/pageview"
build="$root/build-bench"
cores=${CORV_BENCH_CORES:-13-14}
mib=${CORV_BENCH_MIB:-1024}
rounds=${CORV_BENCH_ROUNDS:-5}
(( rounds >= 5 )) || rounds=5
source "$root/bench/bench_lib.sh"
source "$root/tests/term/tmux_lib.sh"

bench_build "$build"
cmake --build "$build" --target corvantis -j4 >/dev/null
binary="$build/src/corvantis"

marker="LAST LINE OF THE PAGE VIEW BENCHMARK"
file="$cache/mib$mib/BIG.TXT"
corpus="$cache/mib$mib/PROSE.TXT"
if [[ ! -f "$file" ]] || [[ "$(tail -c 64 "$file")" != *"$marker"* ]]; then
  bench_corpus "$corpus"
  { cat "$corpus"; printf '\n%s\n' "$marker"; } >"$file.part"
  mv "$file.part" "$file"
  rm -f "$corpus"
fi
huge="$cache/mib$mib/HUGE.TXT"
if [[ ! -f "$huge" ]] || (( $(stat -c %s "$huge") != 10 * $(stat -c %s "$file") )); then
  echo "== making $huge" >&2
  for (( i = 0; i < 10; i++ )); do cat "$file"; done >"$huge.part"
  mv "$huge.part" "$huge"
fi
echo "== $file: $(( $(stat -c %s "$file") / 1048576 )) MiB, cores $cores" >&2
cat "$file" >/dev/null  # from the page cache, both ways

work=$(mktemp -d)
tmux_init "corvbenchpages$$"
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/home" "$work/data"
export TMUX_LIB_TIMEOUT=120

now_ns() { date +%s%N; }
# Sends a key and polls the screen until `grep -q ARGS` holds: the time in ns.
time_until() {  # time_until KEY GREP-ARGS...
  local key=$1 t0 t1
  shift
  t0=$(now_ns)
  tmux_keys "$key"
  until tmux_capture | grep -q "$@"; do
    if (( ($(now_ns) - t0) / 1000000000 > 300 )); then
      echo "compare-pageview: the screen never came" >&2
      tmux_capture >&2
      exit 1
    fi
  done
  t1=$(now_ns)
  echo $(( t1 - t0 ))
}

program_pid() {
  local pane
  pane=$(tmux_flag '#{pane_pid}')
  if [[ "$(cat "/proc/$pane/comm")" == corvantis ]]; then
    echo "$pane"
  else
    pgrep -P "$pane" -x corvantis
  fi
}

echo 0 >"$work/peak_kib"
declare -A ns
# view_start FILE: the program on FILE in tmux, in its page view.
view_start() {
  local name
  name=$(basename "$1")
  tmux_start 80 25 "cd '$(dirname "$1")' && HOME='$work/home' CORVDATA='$work/data' \
CORVLPT1=/dev/null exec taskset -c $cores '$binary' '$1'"
  tmux_wait_for " Press a key " >/dev/null
  tmux_keys x
  tmux_wait_for "$name" >/dev/null
  tmux_keys M-v
  tmux_wait_for "PAGES $name" >/dev/null
}
# view_quit: out of the page view, and the program left.
view_quit() {
  tmux_keys Escape
  tmux_wait_for "Pmode:" >/dev/null
  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" >/dev/null
  tmux_keys y
  tmux_wait_ended >/dev/null
}
peak_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$(program_pid)/status"; }
view_run() {
  view_start "$file"
  local end up hwm
  end=$(time_until End -F -- "$marker")
  # One page up from the end: the last line leaves the screen.
  up=$(time_until PageUp -vF -- "$marker")
  echo "$end $up" >"$work/times"
  hwm=$(peak_kib)
  if (( hwm > $(cat "$work/peak_kib") )); then echo "$hwm" >"$work/peak_kib"; fi
  view_quit
}
# The large file once: to its end and back to the first page.
huge_run() {
  view_start "$huge"
  time_until End -F -- "$marker" >"$work/huge_end"
  time_until Home -vF -- "$marker" >/dev/null
  peak_kib >"$work/huge_kib"
  view_quit
}

formatter_run() {
  local t0 t1
  t0=$(now_ns)
  taskset -c "$cores" "$run" "$file" /dev/null 2>/dev/null
  t1=$(now_ns)
  echo $(( t1 - t0 ))
}

for (( r = 1; r <= rounds; r++ )); do
  view_run
  read -r end up <"$work/times"
  ns[end]+="$end "
  ns[up]+="$up "
  t=$(formatter_run)
  ns[pass]+="$t "
  echo "round $r: end $(( end / 1000000 )) ms, page-up $(( up / 1000000 )) ms, formatter pass $(( t / 1000000 )) ms" >&2
done

cat "$huge" >/dev/null
huge_run
echo "huge $(( $(stat -c %s "$huge") / 1048576 )) MiB: end $(( $(cat "$work/huge_end") / 1000000 )) ms," \
     "peak $(( $(cat "$work/huge_kib") / 1024 )) MiB" >&2

median() { tr ' ' '\n' <<<"${ns[$1]}" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
end=$(median end)
pass=$(median pass)
up=$(median up)
echo "file $(( $(stat -c %s "$file") / 1048576 )) MiB, medians of $rounds rounds, cores $cores"
awk -v e="$end" -v p="$pass" -v u="$up" -v k="$(cat "$work/peak_kib")" -v h="$(cat "$work/huge_kib")" 'BEGIN {
  printf "pageview: end %.2f s, formatter pass %.2f s, ratio %.2f, page-up %.0f ms, rss %.1f MiB, rss-huge %.1f MiB\n",
    e / 1e9, p / 1e9, e / p, u / 1e6, k / 1024, h / 1024 }'
