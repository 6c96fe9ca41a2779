#!/usr/bin/env bash
# End-to-end runs of the real corvantis binary in tmux: the title screen,
# the file list, quitting by keys and by mouse, the settings file left on
# disk, a second run counting the start, a terminal that is too small, and
# the exit status: 0 when the settings were saved, 1 when they could not be.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../term/tmux_lib.sh"

e2e_begin "$@"

mkdir -p "$work/home/Documents" "$work/data"
echo "Dear Ann" >"$work/home/letter.txt"
# Printer channel 1 goes to a file, so the start-up device cycle needs no
# CUPS daemon.
run="cd '$work/home' && HOME='$work/home' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn' '$binary'"


# The exit status of a run, kept in a file: tmux may miss it (it can lose
# the child's end while it updates the login records of the closed pane).
keep_status() { echo "$1; echo \$? >'$work/status'"; }

# 1. First run: title, list, Esc then Y.
tmux_start 80 25 "$(keep_status "$run")"
tmux_wait_for " Press a key " || tmux_fail "no title screen"
tmux_capture | grep -q "Version 6.91" || tmux_fail "no version on the title screen"
tmux_keys x
tmux_wait_for "LETTER.TXT" || tmux_fail "the file list does not show letter.txt"
tmux_capture | grep -q "DOCUME~1" || tmux_fail "Documents has no 8.3 alias"
tmux_capture | grep -q "C:\\\\" || tmux_fail "no drive on the status line"
tmux_capture -e | grep -q $'\e\[' || tmux_fail "no colours on the screen"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "Esc does not ask to quit"
tmux_keys n
tmux_wait_gone "Quit Corvantis?" || tmux_fail "N does not stay"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "Esc does not ask again"
tmux_keys y
tmux_wait_ended || tmux_fail "Y does not quit"
[ "$(cat "$work/status")" = 0 ] || tmux_fail "a run that saved its settings exits with $(cat "$work/status")"
[ "$(stat -c %s "$work/data/corv6.cfg")" = 368 ] || tmux_fail "the settings file is not 368 bytes"
run_count=$(od -An -tu2 -j364 -N2 "$work/data/corv6.cfg" | tr -d ' ')
[ "$run_count" = 0 ] || tmux_fail "first run stored runCount $run_count"

# 2. Second run, quitting with the mouse: Quit on the menu bar, then Yes.
tmux_start 80 25 "$run"
tmux_wait_for " Press a key " || tmux_fail "no title screen on the second run"
tmux_keys x
tmux_wait_for "LETTER.TXT" || tmux_fail "no list on the second run"
tmux_mouse left 3 70
tmux_mouse release 3 70
tmux_wait_for "Quit Corvantis?" || tmux_fail "a click on Quit does not open the Quit pull-down"
tmux_mouse left 7 60
tmux_mouse release 7 60
tmux_wait_ended || tmux_fail "a click on Yes does not quit"
run_count=$(od -An -tu2 -j364 -N2 "$work/data/corv6.cfg" | tr -d ' ')
[ "$run_count" = 1 ] || tmux_fail "second run stored runCount $run_count"

# 2b. NO_COLOR: no colour escape reaches the terminal (tmux writes the
#     defaults 39 and 49 itself), the screen keeps its bold and reverse,
#     and the colour screen's settings file is still the one used.
tmux_start 80 25 "cd '$work/home' && NO_COLOR=1 HOME='$work/home' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn' '$binary'"
tmux_wait_for " Press a key " || tmux_fail "no title screen with NO_COLOR"
tmux_keys x
tmux_wait_for "LETTER.TXT" || tmux_fail "no list with NO_COLOR"
screen=$(tmux_capture -e)
if grep -qE $'\e\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9;]*)?m' <<<"$screen"; then
  tmux_fail "NO_COLOR: a colour escape reached the terminal"
fi
grep -qE $'\e\\[([0-9;]*;)?7(;[0-9;]*)?m' <<<"$screen" || tmux_fail "NO_COLOR: no reverse video (the bar)"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "Esc does not ask to quit with NO_COLOR"
tmux_keys y
tmux_wait_ended || tmux_fail "Y does not quit with NO_COLOR"
run_count=$(od -An -tu2 -j364 -N2 "$work/data/corv6.cfg" | tr -d ' ')
[ "$run_count" = 2 ] || tmux_fail "NO_COLOR: corv6.cfg not used (runCount $run_count)"
[ ! -e "$work/data/corv6m.cfg" ] || tmux_fail "NO_COLOR wrote the monochrome settings"

# 2c. Quick clicks, each press and release in one write, as the terminal
#     hands them over when the program is slow to read: Quit on the menu
#     bar opens its pull-down, Yes quits.
tmux_start 80 25 "$run"
tmux_wait_for " Press a key " || tmux_fail "no title screen for the quick clicks"
tmux_keys x
tmux_wait_for "LETTER.TXT" || tmux_fail "no list for the quick clicks"
tmux_click 3 70
tmux_wait_for "Quit Corvantis?" || tmux_fail "a quick click on Quit does not open the Quit pull-down"
tmux_click 7 60
tmux_wait_ended || tmux_fail "a quick click on Yes does not quit"

# 3. A terminal that is too small gets its message, and the program goes on
#    once it is big enough.
tmux_start 60 20 "$run"
tmux_wait_for "needs a terminal of at least 80" || tmux_fail "no message on a 60 x 20 terminal"
tmux_resize 80 25
tmux_wait_for " Press a key " || tmux_fail "no title screen after growing to 80 x 25"
tmux_keys x
tmux_wait_for "LETTER.TXT" || tmux_fail "no list after growing"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down after growing"
tmux_keys y
tmux_wait_ended || tmux_fail "does not quit after growing"

# 4. A signal sent to end the program (any whose default action would end
#    the process) ends the run the normal way: the settings saved and the
#    terminal given back as it was.
cat >"$work/launch" <<LAUNCH
echo \$\$ >'$work/pid'
cd '$work/home' && HOME='$work/home' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn' exec '$binary'
LAUNCH
for sig in USR1 PIPE ALRM XCPU RTMIN; do
  rm -f "$work/data/corv6.cfg" "$work/pid" "$work/before" "$work/after"
  tmux_start 80 25 "stty -g >'$work/before'; bash '$work/launch'; stty -g >'$work/after'; echo AFTER; exec cat"
  tmux_wait_for " Press a key " || tmux_fail "SIG$sig: no title screen"
  tmux_keys x
  tmux_wait_for "LETTER.TXT" || tmux_fail "SIG$sig: no list"
  kill -"$sig" "$(cat "$work/pid")"
  tmux_wait_for AFTER || tmux_fail "SIG$sig: the program does not end"
  [ "$(stat -c %s "$work/data/corv6.cfg" 2>/dev/null)" = 368 ] || tmux_fail "SIG$sig: no settings saved"
  cmp -s "$work/before" "$work/after" || tmux_fail "SIG$sig: terminal settings changed"
  [ "$(tmux_flag '#{alternate_on} #{mouse_any_flag} #{mouse_all_flag} #{cursor_flag} #{keypad_cursor_flag}')" \
    = "0 0 0 1 0" ] || tmux_fail "SIG$sig: the terminal is not given back"
done

# 5. Settings that cannot be saved (a directory stands where the settings
#    file goes): the message at the exit, then exit status 1.
mkdir -p "$work/baddata/corv6.cfg"
tmux_start 80 25 "$(keep_status "cd '$work/home' && HOME='$work/home' CORVDATA='$work/baddata' \
CORVLPT1='$work/lpt1.prn' '$binary'")"
tmux_wait_for " Press a key " || tmux_fail "no title screen with an unsavable settings file"
tmux_keys x
tmux_wait_for "LETTER.TXT" || tmux_fail "no list with an unsavable settings file"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down with an unsavable settings file"
tmux_keys y
tmux_wait_for "could not find the following path" || tmux_fail "no message of the failed save"
tmux_keys x
tmux_wait_ended || tmux_fail "the message of the failed save does not end the run"
[ "$(cat "$work/status")" = 1 ] ||
  tmux_fail "a run whose settings were not saved exits with $(cat "$work/status")"

echo "corvantis end-to-end: 5 passed, 0 failed"
