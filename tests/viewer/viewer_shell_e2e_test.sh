#!/usr/bin/env bash
# The real corvantis binary in tmux as a viewer from the shell: --view on a
# file in a 120 x 40 terminal fills every row and column with the key line
# on the last row, Space pages, a resize repaints at the new size (and
# below 80 x 25 the terminal is said to be too small), q ends the program;
# standard input from a pipe is viewed with the keys read from the
# terminal, +N starts at a line and -S cuts long lines; F follows a file a
# writer adds to, and reads a rotated one again from its start; man with
# PAGER="corvantis --view" shows its page, and leaving ends man.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../term/tmux_lib.sh"

e2e_begin "$@"
mkdir -p "$work/home" "$work/data"
for i in $(seq 1 500); do echo "line $i"; done >"$work/home/notes.txt"
env_of="cd '$work/home' && HOME='$work/home' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn'"

row() { tmux_capture | sed -n "$1p"; }  # row N (from 1)
row_is() { [[ "$(row "$1")" == "$2" ]]; }
row_starts() { [[ "$(row "$1")" == "$2"* ]]; }
wait_row() { tmux_wait_until "$TMUX_LIB_TIMEOUT" row_starts "$1" "$2"; }  # wait_row N TEXT
rows() { tmux_capture | wc -l; }
key_line=" NOTES.TXT         [~Esc~~]  [~Page∙Up~] [↑] [↓] [~Page∙Dn~]    [~Home~] [~End~]"

# --- a file at 120 x 40, paging, resizes, q
tmux_start 120 40 "$env_of && exec '$binary' --view notes.txt"
tmux_wait_for "[~Home~] [~End~]" >/dev/null || tmux_fail "--view shows no viewer"
row_is 1 "line 1" || tmux_fail "row 0 is not the file's first line: $(row 1)"
row_is 39 "line 39" || tmux_fail "the text does not reach row 38: $(row 39)"
[[ "$(row 40)" == "$key_line" ]] || tmux_fail "no key line on the last row: $(row 40)"
# The key line's colour runs to the last column: its last cell has the
# background of its first.
[[ "$(tmux_capture -e | sed -n 40p)" != *$'\e[49m'* ]] || tmux_fail "the key line stops short"
tmux_keys Space
wait_row 1 "line 40" || tmux_fail "Space does not page 39 rows: $(row 1)"
tmux_resize 100 30
wait_row 30 " NOTES.TXT" || tmux_fail "no key line on row 29 after the resize: $(row 30)"
row_is 1 "line 40" || tmux_fail "the resize moved the top line: $(row 1)"
row_is 29 "line 68" || tmux_fail "the resize did not fill 29 rows: $(row 29)"
tmux_resize 60 20
tmux_wait_for "needs a terminal of at least 80 x 25" >/dev/null || tmux_fail "no too-small message"
tmux_resize 80 25
wait_row 25 " NOTES.TXT" || tmux_fail "no key line on row 24 at 80 x 25: $(row 25)"
row_is 1 "line 40" || tmux_fail "at 80 x 25 the top line moved: $(row 1)"
tmux_keys q
tmux_wait_ended >/dev/null || tmux_fail "q does not end the program"
[ ! -e "$work/data/corv6.cfg" ] || tmux_fail "the viewer wrote the settings file"
echo "ok: --view FILE in the whole terminal, a resize, q"

# --- standard input from a pipe, the keys from the terminal, +N and -S
long=$(printf 'w%.0s' $(seq 1 150))
tmux_start 80 25 "$env_of && { seq 1 300; echo '$long'; } | '$binary' --view +120 -S; \
echo \"status \$?\"; sleep 30"
wait_row 1 "120" || tmux_fail "+120 does not start at line 120: $(row 1)"
row_starts 25 " STDIN " || tmux_fail "the key line does not name STDIN: $(row 25)"
tmux_keys G
wait_row 23 "$(printf 'w%.0s' $(seq 1 79))»" || tmux_fail "-S does not cut the long line: $(row 23)"
tmux_keys k
wait_row 1 "278" || tmux_fail "k from the terminal does not move up: $(row 1)"
tmux_keys q
tmux_wait_for "status 0" >/dev/null || tmux_fail "the viewer of a pipe does not end with status 0"
echo "ok: a pipe with the keys from the terminal, +N, -S, G, k"

# --- F follows a file a writer adds to, and a rotated one
for i in $(seq 1 50); do echo "log $i"; done >"$work/home/app.log"
tmux_start 80 25 "$env_of && exec '$binary' --view app.log"
tmux_wait_for "[~Home~] [~End~]" >/dev/null || tmux_fail "no viewer of app.log"
tmux_keys F
tmux_wait_for "Following the end of the file" >/dev/null || tmux_fail "F does not follow"
row_is 23 "log 50" || tmux_fail "F does not show the end: $(row 23)"
for i in 51 52 53; do echo "log $i" >>"$work/home/app.log"; done
wait_row 23 "log 53" || tmux_fail "the lines written are not shown: $(row 23)"
mv "$work/home/app.log" "$work/home/app.log.1"
printf 'new 1\nnew 2\n' >"$work/home/app.log"
tmux_wait_for "read again from its start" >/dev/null || tmux_fail "no note of the rotation"
wait_row 1 "new 1" || tmux_fail "the rotated file is not read from its start: $(row 1)"
echo "new 3" >>"$work/home/app.log"
wait_row 3 "new 3" || tmux_fail "the new file is not followed: $(row 3)"
tmux_keys q
tmux_wait_for "[~Home~] [~End~]" >/dev/null || tmux_fail "q does not end following"
tmux_keys q
tmux_wait_ended >/dev/null || tmux_fail "q does not leave after following"
echo "ok: F follows a growing file and a rotated one"

# --- man with the viewer as its pager
if command -v man >/dev/null && man -w ls >/dev/null 2>&1; then
  tmux_start 100 30 "$env_of && unset MANPAGER && PAGER='$binary --view' man ls; echo \"man status \$?\"; sleep 30"
  tmux_wait_for "[~Home~] [~End~]" >/dev/null || tmux_fail "man does not open the viewer"
  tmux_wait_for "list directory contents" >/dev/null || tmux_fail "the man page is not shown"
  # Overstruck bold reads as its letters.
  tmux_capture | grep -q "^NAME" || tmux_fail "the overstruck heading does not read NAME"
  tmux_keys q
  tmux_wait_for "man status 0" >/dev/null || tmux_fail "leaving does not end man"
  echo "ok: PAGER=\"corvantis --view\" man ls"
else
  echo "ok: man is not installed here; its check is left out"
fi
echo "viewer from the shell end to end: ok"
