#!/usr/bin/env bash
# The real corvantis binary's command line and its place in a large
# terminal: --help, --version and usage errors answer on the right stream
# with the right exit code before the terminal is touched; started on a file
# in a 120 x 40 terminal the screen stands in the middle with the bar on that
# file, and clicks land on the entries under them, also after a resize.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../term/tmux_lib.sh"

e2e_begin "$@"

passed=0
ok() { echo "ok: $1"; passed=$((passed + 1)); }

# 1. Answers without a terminal: standard input, output and error are files.
answer() {  # answer ARGS...: runs the binary; sets out, err and code
  code=0
  "$binary" "$@" <"$work/no-input" >"$work/out" 2>"$work/err" || code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
: >"$work/no-input"
answer --help
[ "$code" = 0 ] && [[ "$out" == "Usage: corvantis [DIR | FILE]"* ]] && [ -z "$err" ] ||
  tmux_fail "--help: exit $code, out [$out], err [$err]"
[[ "$out" == *CORVDRIVES* && "$out" == *CORVLPT1* ]] || tmux_fail "--help names no variables"
ok "--help on standard output, exit 0"
answer --version
[ "$code" = 0 ] && [ "$out" = "corvantis 6.91" ] && [ -z "$err" ] || tmux_fail "--version: [$out] [$err] $code"
ok "--version"
for bad in "--bogus" "$work/missing"; do
  answer "$bad"
  [ "$code" = 2 ] && [ -z "$out" ] || tmux_fail "$bad: exit $code, out [$out]"
  [ "$(sed -n 2p "$work/err")" = "Usage: corvantis [DIR | FILE]" ] || tmux_fail "$bad: no usage: [$err]"
  # Nothing of a terminal's control sequences: it was never set up.
  ! grep -q $'\e' "$work/err" || tmux_fail "$bad: control sequences on standard error"
  ok "$bad: one line and the usage on standard error, exit 2"
done

mkdir -p "$work/elsewhere" "$work/onlyhome"
code=0
CORVDRIVES="C:=$work/onlyhome" CORVDATA="$work/onlyhome" "$binary" "$work/elsewhere" \
  <"$work/no-input" >"$work/out" 2>"$work/err" || code=$?
[ "$code" = 2 ] && [ ! -s "$work/out" ] || tmux_fail "a directory on no drive: exit $code"
[ "$(head -1 "$work/err")" = "corvantis: $work/elsewhere: on no drive (see CORVDRIVES)" ] ||
  tmux_fail "a directory on no drive: [$(cat "$work/err")]"
ok "a directory that no drive holds: one line and the usage, exit 2"

# 2. Started on a file in a 120 x 40 terminal: (40 - 25) / 2 = 7 rows and
#    (120 - 80) / 2 = 20 columns around the screen.
mkdir -p "$work/home/letters" "$work/data"
printf 'abc' >"$work/home/letters/a.txt"
head -c 12345 /dev/zero | tr '\0' x >"$work/home/letters/b.txt"
run="cd '$work/home' && HOME='$work/home' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn' \
'$binary' letters/b.txt"
line() { tmux_capture | sed -n "$1p"; }  # line N: terminal row N - 1
# info_names ROW NAME SIZE: the information line on terminal row ROW - 1
# names the entry NAME of SIZE bytes.
info_names() { line "$1" | grep -qE "║$2 +FILE SIZE +0*$3 "; }
margin=$(printf '%20s' '')
tmux_start 120 40 "$run"
tmux_wait_for " Press a key " || tmux_fail "no title screen"
tmux_keys x
tmux_wait_for "B.TXT" || tmux_fail "no file list"
[ -z "$(tmux_capture | sed -n 1,7p | tr -d ' \n')" ] || tmux_fail "the rows above the screen are not empty"
[[ "$(line 8)" == "$margin╔"* ]] || tmux_fail "row 0 of the screen is not at row 7, column 20: [$(line 8)]"
[[ "$(line 32)" == "${margin}INS"* ]] || tmux_fail "row 24 of the screen is not at row 31: [$(line 32)]"
[ -z "$(tmux_capture | sed -n 33,40p | tr -d ' \n')" ] || tmux_fail "the rows below the screen are not empty"
ok "the screen stands in the middle of a 120 x 40 terminal"
# The information line (row 1) names the entry under the bar.
tmux_keys M-i
tmux_wait_for "FILE SIZE" || tmux_fail "no information line"
info_names 9 B.TXT 12345 || tmux_fail "the bar is not on b.txt: [$(line 9)]"
ok "the bar starts on the file named"

# Entries of letters/: ".", "..", A.TXT, B.TXT down the first slot column,
# so A.TXT is on screen row 7, column 1: terminal row 14, column 21.
tmux_mouse left 14 25
tmux_mouse release 14 25
tmux_wait_until "$TMUX_LIB_TIMEOUT" info_names 9 A.TXT 3 || tmux_fail "a click does not reach a.txt"
ok "a click in the centred screen lands on the entry under it"

# 3. After a resize to 100 x 30 the screen moves to row 2, column 10.
tmux_resize 100 30
margin=$(printf '%10s' '')
tmux_wait_until "$TMUX_LIB_TIMEOUT" eval '[[ "$(line 3)" == "$margin╔"* ]]' || tmux_fail "not re-centred after a resize"
tmux_mouse left 10 15  # screen row 8: B.TXT
tmux_mouse release 10 15
tmux_wait_until "$TMUX_LIB_TIMEOUT" info_names 4 B.TXT 12345 || tmux_fail "a click after the resize misses"
ok "re-centred after a resize, clicks follow"

# Quit with the mouse: Quit on the menu bar (screen row 3, column 70), then
# Yes (row 7, column 60).
tmux_mouse left 5 80
tmux_mouse release 5 80
tmux_wait_for "Quit Corvantis?" || tmux_fail "a click on Quit does not open the Quit pull-down"
tmux_mouse left 9 70
tmux_mouse release 9 70
tmux_wait_ended || tmux_fail "a click on Yes does not quit"
ok "quit by clicks in the centred screen"

# 4. Started on a directory, from somewhere else: the list of that directory
#    on the drive that holds it, the bar on its first entry.
tmux_start 80 25 "cd / && HOME='$work/home' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn' \
'$binary' '$work/home/letters'"
tmux_wait_for " Press a key " || tmux_fail "no title screen when started on a directory"
tmux_keys x
tmux_wait_for "B.TXT" || tmux_fail "no list of the directory"
tmux_capture | sed -n 1p | grep -qF 'C:\LETTERS' || tmux_fail "not in C:\LETTERS: [$(line 1)]"
tmux_keys M-i
tmux_wait_for "DIRECTORY" || tmux_fail "the bar is not on the first entry"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down"
tmux_keys y
tmux_wait_ended || tmux_fail "does not quit"
ok "started on a directory: its list on the drive that holds it"

echo "corvantis command line and centring: $passed passed, 0 failed"
