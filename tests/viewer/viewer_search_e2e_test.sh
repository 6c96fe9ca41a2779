#!/usr/bin/env bash
# The real corvantis binary in tmux: a file viewed from its list, / with a
# word and Enter puts the word's line on row 0 with the word in the MARK
# colour; / with € (typed as UTF-8) finds it in a UTF-8 file and draws it
# as itself; a word that is nowhere says "Pattern not found".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../term/tmux_lib.sh"

e2e_begin "$@"
mkdir -p "$work/home" "$work/data"
for i in $(seq 1 400); do
  if (( i == 300 )); then echo "line $i holds the needle"; else echo "line $i of the haystack"; fi
done >"$work/home/notes.txt"
{ echo "Café prices"; for i in $(seq 2 60); do echo "plain $i"; done; echo "coffee costs 3 €"
  for i in $(seq 62 100); do echo "plain $i"; done; } >"$work/home/menu.txt"

view() {  # view FILE: the program started on FILE, then its viewer
  tmux_start 80 25 "cd '$work/home' && HOME='$work/home' CORVDATA='$work/data' \
CORVLPT1='$work/lpt1.prn' exec '$binary' '$work/home/$1'"
  tmux_wait_for " Press a key " >/dev/null || tmux_fail "no title screen"
  tmux_keys x
  tmux_wait_for "${1^^}" >/dev/null || tmux_fail "no file list with $1"
  tmux_keys Enter
  tmux_wait_for "[V]iew file" >/dev/null || tmux_fail "no View pull-down"
  tmux_keys v
  tmux_wait_for "[~Home~] [~End~]" >/dev/null || tmux_fail "no viewer"
}
leave() {  # Esc out of the viewer, then quit
  tmux_keys Escape
  tmux_wait_for "Pmode:" >/dev/null || tmux_fail "Esc does not leave the viewer"
  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" >/dev/null || tmux_fail "no Quit pull-down"
  tmux_keys y
  tmux_wait_ended >/dev/null || tmux_fail "the program did not end"
}
row0() { tmux_capture | head -1; }
row0_starts() { [[ "$(row0)" == "$1"* ]]; }
wait_row0() { tmux_wait_until "$TMUX_LIB_TIMEOUT" row0_starts "$1"; }
prompt_shown() { [[ "$(tmux_capture | tail -1)" == /* ]]; }

view notes.txt
tmux_keys /
tmux_wait_until "$TMUX_LIB_TIMEOUT" prompt_shown || tmux_fail "/ shows no prompt on row 24"
tmux_keys n e e d l e Enter
wait_row0 "line 300 holds the needle" || tmux_fail "the needle's line is not on row 0: $(row0)"
# The word in the MARK colour: its own colour run on row 0.
tmux_capture -e | head -1 | grep -q $'needle\e' || tmux_fail "the match is not marked"
tmux_keys / h a y s t a c k s Enter
tmux_wait_for "Pattern not found" >/dev/null || tmux_fail "no \"Pattern not found\""
[[ "$(row0)" == "line 300 holds the needle" ]] || tmux_fail "not found moved the view"
leave

view menu.txt
tmux_keys / €
tmux_keys Enter
wait_row0 "coffee costs 3 €" || tmux_fail "€ not found or not drawn: $(row0)"
leave
echo "viewer search end to end: ok"
