#!/usr/bin/env bash
# A large directory against the shell's listing: directories of 10,000,
# 100,000 and 1,000,000 empty files (a third of them with long names that
# take aliases), made once under bench/.cache/dirs/. For each, the time
# from the start of corvantis to its file list in tmux (the title screen's
# key pressed as soon as it shows) and its peak memory, against `ls`
# (sorted) and `ls -f` into /dev/null, the same rounds, every command
# pinned to the cores of CORV_BENCH_CORES (default 5,6); each figure is the
# median of the rounds (CORV_BENCH_ROUNDS, at least 5).
#
# A directory of more than 65,535 entries shows the list's notice "Only the
# first 65535 entries are listed." for its fixed 0.9 s before the list is
# drawn; that pause is no work, so it is taken off the time (and the
# summary says so).
#
#   bench/compare-dir.sh
#   CORV_BENCH_SIZES="10000 100000" bench/compare-dir.sh
#   CORV_BENCH_SIZES="1000000 10000000" bench/compare-dir.sh
#
# Ten million names (351 MB of directory, made once in about four
# minutes; each round about 30 s, most of it `ls` sorting) are measured
# only when asked for, as above.
#
# One line a directory, in the order of the sizes:
#   dir: N files, corvantis X ms, ls Y ms, ls-f Z ms, rss M MiB, ratio R
# (R = corvantis / ls).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cache="$root/bench/.cache/dirs"
build="$root/build-bench-dir"
cores=${CORV_BENCH_CORES:-5,6}
rounds=${CORV_BENCH_ROUNDS:-5}
(( rounds >= 5 )) || rounds=5
sizes=${CORV_BENCH_SIZES:-"10000 100000 1000000"}
pin=(taskset -c "$cores")
notice_pause_ms=900
for tool in tmux taskset ls python3; do
  command -v "$tool" >/dev/null || { echo "compare-dir: $tool is not installed" >&2; exit 1; }
done

echo "== building (Release) in $build" >&2
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORV_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target corvantis -j4 >/dev/null
corv="$build/src/corvantis"

# The directory of N files (and the marker): f0000000.txt ... (8.3 names, which show as
# themselves) and, every third, "Some long name N.text" (an alias each),
# one of them AAAAAAAA.TXT, first in the host's order and in the list's:
# the list is on the screen when it is.
marker=AAAAAAAA.TXT
make_dir() {
  local n=$1 dir="$cache/d$1"
  if [[ -f "$dir/.complete" ]]; then
    [[ -f "$dir/$marker" ]] || : >"$dir/$marker"
    return
  fi
  echo "== making $dir" >&2
  rm -rf "$dir"
  mkdir -p "$dir"
  # Past a million names the entries are links to a few files, 60,000
  # names each: the directory is what is measured, and a file system has
  # far fewer files to give than names.
  python3 - "$dir" "$n" <<'PY'
import os, sys
d, n = sys.argv[1], int(sys.argv[2])
links = n > 1_000_000
for i in range(n):
    name = f"Some long name {i}.text" if i % 3 == 0 else f"f{i:07d}.txt"
    path = os.path.join(d, name)
    if links and i % 60_000 != 0:
        os.link(first, path)
    else:
        os.close(os.open(path, os.O_CREAT | os.O_WRONLY, 0o644))
        first = path
PY
  : >"$dir/$marker"
  touch "$dir/.complete"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/corv-bench-dir-XXXXXX")
socket="corvbenchdir$$"
tmuxc() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tmuxc kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8

screen_has() { tmuxc capture-pane -p -t main 2>/dev/null | grep -qF -- "$1"; }
wait_screen() {  # wait_screen TEXT [SECONDS]: 10 ms steps
  local i limit=$(( ${2:-120} * 100 ))
  for (( i = 0; i < limit; i++ )); do
    screen_has "$1" && return 0
    sleep 0.01
  done
  echo "compare-dir: timed out waiting for '$1'" >&2
  tmuxc capture-pane -p -t main >&2 || true
  return 1
}

# One start of corvantis in the directory: the ms to its file list (the
# notice's pause taken off) and the peak memory in KiB, as "MS KIB".
corvantis_once() {
  local dir=$1 t0 t1 pid hwm noticed=0
  tmuxc kill-session -t main 2>/dev/null || true
  t0=$(date +%s%N)
  tmuxc new-session -d -s main -x 80 -y 25 \
    "cd '$dir' && exec env TERM=tmux-256color CORVDATA='$work/data' HOME='$work' ${pin[*]} '$corv'"
  wait_screen " Press a key"
  tmuxc send-keys -t main x
  local i
  for (( i = 0; i < 12000; i++ )); do
    if screen_has "$marker"; then
      break
    fi
    if (( noticed == 0 )) && screen_has "Only the first"; then
      noticed=1
    fi
    sleep 0.01
  done
  t1=$(date +%s%N)
  screen_has "$marker" || { echo "compare-dir: no file list" >&2; tmuxc capture-pane -p -t main >&2; exit 1; }
  pid=$(tmuxc display -p -t main '#{pane_pid}')
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  tmuxc send-keys -t main Escape
  wait_screen "Quit Corvantis" 10 >/dev/null || true
  tmuxc send-keys -t main y
  for (( i = 0; i < 500; i++ )); do
    [[ -d /proc/$pid ]] || break
    sleep 0.01
  done
  local ms=$(( (t1 - t0) / 1000000 ))
  (( noticed == 0 )) || ms=$(( ms - notice_pause_ms ))
  echo "$ms $hwm"
}

timed() {  # timed COMMAND...: its ms
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
}

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

tmuxc start-server
tmuxc set -g status off 2>/dev/null || true
tmuxc set -s escape-time 10 2>/dev/null || true
summary=()
for n in $sizes; do
  make_dir "$n"
  dir="$cache/d$n"
  ours="" lss="" lsf="" rss=""
  for (( r = 1; r <= rounds; r++ )); do
    read -r ms kib < <(corvantis_once "$dir")
    ours+="$ms " rss+="$kib "
    l=$(timed "${pin[@]}" ls "$dir"); lss+="$l "
    f=$(timed "${pin[@]}" ls -f "$dir"); lsf+="$f "
    echo "round $r, $n files: corvantis $ms ms ($(( kib / 1024 )) MiB), ls $l ms, ls -f $f ms" >&2
  done
  o=$(median "$ours"); l=$(median "$lss"); f=$(median "$lsf"); m=$(( $(median "$rss") / 1024 ))
  ratio=$(awk -v a="$o" -v b="$l" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}')
  summary+=("dir: $n files, corvantis $o ms, ls $l ms, ls-f $f ms, rss $m MiB, ratio $ratio")
done
echo "medians of $rounds rounds, pinned to cores $cores; a directory over 65,535 entries:" \
     "its notice's ${notice_pause_ms} ms pause taken off; must: ratio at most 1.0 and rss at most 64 MiB" \
     "for 1,000,000 files (aim: ratio at most 0.5)"
printf '%s\n' "${summary[@]}"
