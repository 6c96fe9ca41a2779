#!/usr/bin/env bash
# End-to-end runs of the real corvantis binary in tmux through the Set and
# Help pull-downs and the colour editor: the screens show, keys and clicks
# act, and what changed is in the settings file after the exit, on a colour
# and on a monochrome terminal.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../term/tmux_lib.sh"

e2e_begin "$@"

mkdir -p "$work/home" "$work/data"
echo "Dear Ann" >"$work/home/letter.txt"
run="cd '$work/home' && HOME='$work/home' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn'"

byte_at() { od -An -tu1 -j"$2" -N1 "$1" | tr -d ' '; }

passed=0
for mono in 0 1; do
  file=$work/data/corv6.cfg
  [ $mono = 1 ] && file=$work/data/corv6m.cfg
  tmux_start 80 25 "$run CORVMONO=$mono '$binary'"
  tmux_wait_for "Press a key" || tmux_fail "mono=$mono: no title screen"
  tmux_keys x
  tmux_wait_for "LETTER.TXT" || tmux_fail "mono=$mono: no file list"

  # The settings screen: P by key, then a click on the P of "Pmode".
  tmux_keys S
  tmux_wait_for "[S]ettings" || tmux_fail "mono=$mono: S does not open the Set pull-down"
  tmux_keys s
  tmux_wait_for "DEFAULT SETTINGS  ::: [Esc] to leave" || tmux_fail "mono=$mono: no settings screen"
  tmux_keys p
  tmux_wait_for "PM1" || tmux_fail "mono=$mono: P does not step the Pmode"
  tmux_mouse left 9 54
  tmux_mouse release 9 54
  tmux_wait_for "PM2" || tmux_fail "mono=$mono: a click on the P of Pmode does not step it"
  tmux_keys Escape
  tmux_wait_gone "DEFAULT SETTINGS" || tmux_fail "mono=$mono: Esc does not leave the settings screen"
  tmux_keys Escape
  tmux_wait_gone "[S]ettings" || tmux_fail "mono=$mono: Esc does not close the Set pull-down"

  # Help: the help screen, F10's mouse list, which closes the help screen.
  tmux_keys H
  tmux_wait_for "[H]elp screen" || tmux_fail "mono=$mono: H does not open the Help pull-down"
  tmux_keys h
  tmux_wait_for "Use the cursor keys to move" || tmux_fail "mono=$mono: no help screen"
  tmux_keys F10
  tmux_wait_for "MOUSE-KEYS" || tmux_fail "mono=$mono: F10 does not show the mouse keys"
  tmux_keys x
  tmux_wait_gone "Use the cursor keys to move" || tmux_fail "mono=$mono: the help screen stays after F10"
  tmux_keys Escape
  tmux_wait_gone "[H]elp screen" || tmux_fail "mono=$mono: Esc does not close the Help pull-down"

  # The colour editor: NORMAL from the grid cell at row 2, column 67.
  tmux_keys M-c
  tmux_wait_for "Pick one of these to change colors" || tmux_fail "mono=$mono: Alt-C does not open the colour editor"
  tmux_keys Down Right Right Right Right Right Right Right Enter
  tmux_wait_for "in NORMAL   text." || tmux_fail "mono=$mono: the colour editor is gone"
  tmux_keys Escape
  tmux_wait_for "LETTER.TXT" || tmux_fail "mono=$mono: no file list after the colour editor"
  sleep 0.1

  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" || tmux_fail "mono=$mono: no Quit pull-down"
  tmux_keys y
  tmux_wait_ended || tmux_fail "mono=$mono: Y does not quit"
  [ "$(byte_at "$file" 0)" = 23 ] || tmux_fail "mono=$mono: NORMAL stored as $(byte_at "$file" 0), not 0x17"
  [ "$(byte_at "$file" 6)" = 2 ] || tmux_fail "mono=$mono: pmode stored as $(byte_at "$file" 6)"
  passed=$((passed + 1))
done
[ "$(byte_at "$work/data/corv6.cfg" 6)" = 2 ] || tmux_fail "the monochrome run changed the colour file"

echo "settings end-to-end: $passed passed, 0 failed"
