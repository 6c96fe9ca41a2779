#!/usr/bin/env bash
# End to end: the real corvantis binary in tmux with a broken font set-up
# draws a PDF redirect; what the font library writes to standard error goes
# to the message log under XDG_STATE_HOME, not onto the screen, and after
# the exit the program's standard error is its own again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/tmux_lib.sh"
source "$here/../support/skip_lib.sh"
libraries=$(/sbin/ldconfig -p 2>/dev/null || true)
if [[ $libraries != *libcairo.so.2* || $libraries != *libfontconfig.so.1* ]]; then
  skip_test message_log_e2e_test "the drawing libraries are not installed"
fi

e2e_begin "$@"
mkdir -p "$work/docs" "$work/data"
printf 'hello\nworld\n' >"$work/docs/report.txt"
log=$work/state/corvantis/messages.log

tmux_start 80 25 "cd '$work/docs' && FONTCONFIG_FILE='$work/missing.conf' XDG_STATE_HOME='$work/state' \
HOME='$work' CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn' '$binary' 2>'$work/stderr.txt'; echo \$? >'$work/status'"
tmux_wait_for " Press a key " || tmux_fail "no title screen"
tmux_keys x
tmux_wait_for "REPORT.TXT" || tmux_fail "no file list"
tmux_keys Down Down r   # from "." down to the file
tmux_wait_for "Enter Filename to Redirect" || tmux_fail "no redirect box"
tmux_text "pages.pdf"
tmux_keys Enter
tmux_wait_for "PAGES.PDF" || tmux_wait_for "Printer not ready" || tmux_fail "the job does not end"
grep -q "Fontconfig" "$log" 2>/dev/null || tmux_fail "the font library's message is not in the log"
if tmux_capture | grep -q "Fontconfig"; then
  tmux_fail "the font library's message is on the screen"
fi
echo "ok: the font library's message is in the log, not on the screen"
[ "$(stat -c %a "$log")" = 600 ] || tmux_fail "the log is readable by others"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down"
tmux_keys y
tmux_wait_ended || tmux_fail "does not quit"
[ "$(cat "$work/status")" = 0 ] || tmux_fail "exit status $(cat "$work/status")"
[ ! -s "$work/stderr.txt" ] || tmux_fail "standard error got: $(cat "$work/stderr.txt")"
echo "ok: nothing reached the program's own standard error"
echo "message_log_e2e: 2 passed, 0 failed"
