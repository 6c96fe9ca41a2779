# Shared by the benchmarks that time the viewer in tmux (compare-viewer.sh,
# compare-search.sh), to be sourced after bench_lib.sh and
# tests/term/tmux_lib.sh:
#
#   viewer_bench_build      # the Release program: $binary
#   viewer_bench_session NAME   # $work and a private tmux server, both gone at exit
#   viewer_open FILE        # the program on FILE, its viewer open
#   viewer_keep_peak        # the program's peak memory into $work/peak_kib
#   viewer_quit             # Esc out of the viewer, then quit
#   viewer_peak_mib         # the peak so far, in MiB
#   time_key_until KEY TEXT # KEY sent, the ns until TEXT shows above row 24
#   median_ms NAME          # the median of the times in ${ns[NAME]}
#   the_file_with_last_line FILE KIND LINE   # the corpus with a last line, made once

now_ns() { date +%s%N; }

time_key_until() {  # time_key_until KEY TEXT
  local t0 t1
  t0=$(now_ns)
  tmux_keys "$1"
  until tmux_capture | head -24 | grep -qF -- "$2"; do
    if (( ($(now_ns) - t0) / 1000000000 > 120 )); then
      echo "$(basename "$0"): \"$2\" never showed" >&2
      tmux_capture >&2
      exit 1
    fi
  done
  t1=$(now_ns)
  echo $(( t1 - t0 ))
}

viewer_bench_build() {
  bench_build "$build"
  cmake --build "$build" --target corvantis -j4 >/dev/null
  binary="$build/src/corvantis"
}

viewer_bench_session() {  # viewer_bench_session NAME
  work=$(mktemp -d)
  tmux_init "$1"
  trap 'tmux_stop; rm -rf "$work"' EXIT
  mkdir -p "$work/home" "$work/data"
  echo 0 >"$work/peak_kib"
}

the_file_with_last_line() {  # FILE KIND LINE: the KIND corpus of FILE's size, then LINE
  local file=$1 kind=$2 last=$3 corpus
  corpus="$(dirname "$file")/CORPUS.$kind"
  if [[ ! -f "$file" ]] || [[ "$(tail -c 200 "$file")" != *"$last"* ]]; then
    bench_corpus "$corpus" "$kind"
    { cat "$corpus"; printf '\n%s\n' "$last"; } >"$file.part"
    mv "$file.part" "$file"
    rm -f "$corpus"
  fi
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

viewer_open() {  # viewer_open FILE
  tmux_start 80 25 "cd '$(dirname "$1")' && HOME='$work/home' CORVDATA='$work/data' \
CORVLPT1=/dev/null exec '$binary' '$1'"
  tmux_wait_for " Press a key " >/dev/null
  tmux_keys x
  tmux_wait_for "$(basename "$1")" >/dev/null
  tmux_keys Enter
  tmux_wait_for "[V]iew file" >/dev/null
  tmux_keys v
  tmux_wait_for "[~Home~] [~End~]" >/dev/null
}

# The runs are timed in subshells: the peak memory is kept in a file.
viewer_keep_peak() {
  [[ -f "$work/peak_kib" ]] || echo 0 >"$work/peak_kib"
  local hwm
  hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$(program_pid)/status")
  if (( hwm > $(cat "$work/peak_kib") )); then echo "$hwm" >"$work/peak_kib"; fi
}
viewer_peak_mib() { awk -v k="$(cat "$work/peak_kib" 2>/dev/null || echo 0)" 'BEGIN {printf "%.1f", k / 1024}'; }

viewer_quit() {
  # Apart, or Esc and a letter would read as Alt with it.
  tmux_keys Escape
  tmux_wait_for "Pmode:" >/dev/null
  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" >/dev/null
  tmux_keys y
  tmux_wait_ended >/dev/null
}

declare -A ns
median_ms() {
  tr ' ' '\n' <<<"${ns[$1]}" | grep . | sort -n |
    awk '{v[NR]=$1} END {printf "%.0f", v[int((NR+1)/2)] / 1e6}'
}
