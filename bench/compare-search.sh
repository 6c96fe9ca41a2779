#!/usr/bin/env bash
# Times a search in the viewer on the 1 GiB prose corpus, for a pattern
# that only its last line holds: from pressing Enter on "/PATTERN" to that
# line on the screen, in tmux at 80 x 25 (the file viewed from its list), against
# `LC_ALL=C grep -F -b -m1 PATTERN FILE`, `rg -F -b -m1 PATTERN FILE` and
# `less -n` searching the same pattern from the top (/PATTERN, Enter, the
# line on screen). Then two regular expressions that only the same last
# line matches, one with a literal part (err(or|no)) and one without
# ([0-9]+ ms), against `LC_ALL=C grep -E -b -m1` and `rg -b -m1`; and the
# UTF-8 corpus with a pattern that holds é (against grep). Every file is
# read from the page cache; every figure is the median of the rounds (at
# least 5), all of them taking turns; the program's peak resident memory
# is kept. Everything runs pinned to CORV_BENCH_CORES (11,12).
#
#   bench/compare-search.sh               (1 GiB, 5 rounds)
#   CORV_BENCH_MIB=64 CORV_BENCH_ROUNDS=7 bench/compare-search.sh
#
# The files are made once and kept in bench/.cache/search/. The last four
# lines are the summary: search-regex and search-class (ratio against
# grep), search-utf8 (against grep) and search (against rg).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cores=${CORV_BENCH_CORES:-11,12}
if [[ -z "${CORV_SEARCH_PINNED:-}" ]]; then
  CORV_SEARCH_PINNED=1 exec taskset -c "$cores" "$0" "$@"
fi
cache="$root/bench/.cache/search"
build="$root/build-bench"
mib=${CORV_BENCH_MIB:-1024}
rounds=${CORV_BENCH_ROUNDS:-5}
(( rounds >= 5 )) || rounds=5
export LANG=C.UTF-8
source "$root/bench/bench_lib.sh"
source "$root/tests/term/tmux_lib.sh"
source "$root/bench/viewer_bench_lib.sh"

viewer_bench_build
command -v rg >/dev/null || { echo "compare-search: rg is missing (bash scripts/deps.sh)" >&2; exit 1; }

# A corpus and a last line that holds the pattern, which nothing else does.
ascii_pattern="zqxj search marker"
utf8_pattern="zqxj café marker"
regex_pattern="err(or|no)"
class_pattern="[0-9]+ ms"
holds_once() {  # holds_once FILE GREP-FLAG PATTERN
  local found
  found=$(LC_ALL=C grep -c "$2" -- "$3" "$1" || true)
  [[ "$found" == 1 ]] || { echo "compare-search: $1 holds $3 on $found lines" >&2; exit 1; }
}
make_file() {  # make_file FILE KIND LASTLINE PATTERN
  the_file_with_last_line "$1" "$2" "$3"
  holds_once "$1" -F "$4"
}
ascii="$cache/mib$mib/PROSE.TXT"
utf8="$cache/mib$mib/UTF8.TXT"
ascii_last="the last line holds the $ascii_pattern of the benchmark, errno 17 ms"
utf8_last="the last line holds the $utf8_pattern of the benchmark"
make_file "$ascii" prose "$ascii_last" "$ascii_pattern"
make_file "$utf8" utf8 "$utf8_last" "$utf8_pattern"
holds_once "$ascii" -E "$regex_pattern"
holds_once "$ascii" -E "$class_pattern"
echo "== $ascii, $utf8: $(( $(stat -c %s "$ascii") / 1048576 )) MiB each" >&2
cat "$ascii" "$utf8" >/dev/null  # into the page cache

viewer_bench_session "corvbenchsearch$$"
export TMUX_LIB_TIMEOUT=120

# Sends Enter and polls the screen until LINE shows above the bottom row
# (the file's last line shows with the end of the file, low on the
# screen): the time in ns.
time_enter() { time_key_until Enter "$1"; }

corvantis_search() {  # corvantis_search FILE PATTERN LASTLINE
  viewer_open "$1"
  tmux_keys /
  tmux_text "$2"
  tmux_wait_for "/$2" >/dev/null
  time_enter "$3"
  viewer_keep_peak
  viewer_quit
}

less_search() {  # less_search FILE PATTERN LASTLINE
  tmux_start 80 25 "LESS= LESSOPEN= LESSCLOSE= exec less -n '$1'"
  tmux_wait_for "$(head -c 40 "$1" | head -1 | cut -c1-20)" >/dev/null
  tmux_keys /
  tmux_text "$2"
  tmux_wait_for "/$2" >/dev/null
  time_enter "$3"
  tmux_keys q
  tmux_wait_ended >/dev/null
}

time_command() {  # time_command COMMAND...: its time in ns (its output dropped)
  local t0 t1
  t0=$(now_ns)
  "$@" >/dev/null
  t1=$(now_ns)
  echo $(( t1 - t0 ))
}
grep_search() { time_command env LC_ALL=C grep -F -b -m1 -- "$2" "$1"; }  # FILE PATTERN
grep_regex() { time_command env LC_ALL=C grep -E -b -m1 -- "$2" "$1"; }
rg_search() { time_command rg -F -b -m1 -- "$2" "$1"; }
rg_regex() { time_command rg -b -m1 -- "$2" "$1"; }

corvantis_ascii() { corvantis_search "$ascii" "$ascii_pattern" "$ascii_last"; }
grep_ascii() { grep_search "$ascii" "$ascii_pattern"; }
less_ascii() { less_search "$ascii" "$ascii_pattern" "$ascii_last"; }
rg_ascii() { rg_search "$ascii" "$ascii_pattern"; }
corvantis_utf8() { corvantis_search "$utf8" "$utf8_pattern" "$utf8_last"; }
grep_utf8() { grep_search "$utf8" "$utf8_pattern"; }
corvantis_re() { corvantis_search "$ascii" "$regex_pattern" "$ascii_last"; }
grep_re() { grep_regex "$ascii" "$regex_pattern"; }
rg_re() { rg_regex "$ascii" "$regex_pattern"; }
corvantis_class() { corvantis_search "$ascii" "$class_pattern" "$ascii_last"; }
grep_class() { grep_regex "$ascii" "$class_pattern"; }
rg_class() { rg_regex "$ascii" "$class_pattern"; }

for (( r = 1; r <= rounds; r++ )); do
  for c in corvantis_ascii grep_ascii rg_ascii less_ascii corvantis_utf8 grep_utf8 \
           corvantis_re grep_re rg_re corvantis_class grep_class rg_class; do
    t=$("$c")
    ns[$c]+="$t "
    echo "round $r: $c $(( t / 1000000 )) ms" >&2
  done
done

ratio() { awk -v a="$(median_ms "$1")" -v b="$(median_ms "$2")" 'BEGIN {printf "%.2f", a / b}'; }
echo "files $(( $(stat -c %s "$ascii") / 1048576 )) MiB, medians of $rounds rounds, pinned to cores $cores," \
  "corvantis peak rss $(viewer_peak_mib) MiB"
for kind in re class; do
  label=$([[ $kind == re ]] && echo regex || echo class)
  echo "search-$label: corvantis $(median_ms corvantis_$kind) ms, grep $(median_ms grep_$kind) ms," \
    "rg $(median_ms rg_$kind) ms, ratio $(ratio corvantis_$kind grep_$kind)"
done
echo "search-utf8: corvantis $(median_ms corvantis_utf8) ms, grep $(median_ms grep_utf8) ms, ratio $(ratio corvantis_utf8 grep_utf8)"
echo "search: corvantis $(median_ms corvantis_ascii) ms, grep $(median_ms grep_ascii) ms," \
  "rg $(median_ms rg_ascii) ms, less $(median_ms less_ascii) ms, ratio $(ratio corvantis_ascii rg_ascii)"
