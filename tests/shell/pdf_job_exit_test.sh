#!/usr/bin/env bash
# The real binary prints a PDF job, from the command line and on the
# screen, and ends with status 0. In the sanitizer build this is the check
# that the drawing libraries' caches are let go at the end: a leak there
# would end the program with the leak checker's status.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
source "$here/../support/skip_lib.sh"
libraries=$(/sbin/ldconfig -p 2>/dev/null || true)
if [[ $libraries != *libcairo.so.2* || $libraries != *libfontconfig.so.1* ]]; then
  skip_test pdf_job_exit_test "the drawing libraries are not installed"
fi
source "$here/../term/tmux_lib.sh"
e2e_begin "$@"
mkdir -p "$work/docs" "$work/data"
printf 'hello\nworld\n' >"$work/docs/report.txt"

status=0
(cd "$work/docs" && HOME=$work CORVDATA=$work/data "$binary" --print --to "pdffile:$work/batch.pdf" \
  report.txt) 2>"$work/batch.err" || status=$?
[ "$status" = 0 ] || { echo "FAIL: the command-line PDF job ended with $status"; cat "$work/batch.err"; exit 1; }
[ -s "$work/batch.pdf" ] || { echo "FAIL: no PDF from the command line"; exit 1; }
echo "ok: a command-line PDF job ends with status 0"

tmux_start 80 25 "cd '$work/docs' && ASAN_OPTIONS='$ASAN_OPTIONS' XDG_STATE_HOME='$work/state' HOME='$work' \
CORVDATA='$work/data' CORVLPT1='$work/lpt1.prn' '$binary' 2>'$work/screen.err'; echo \$? >'$work/status'"
tmux_wait_for " Press a key " 30 || tmux_fail "no title screen"
tmux_keys x
tmux_wait_for "REPORT.TXT" || tmux_fail "no file list"
tmux_keys Down Down r   # from "." down to the file
tmux_wait_for "Enter Filename to Redirect" || tmux_fail "no redirect box"
tmux_text "pages.pdf"
tmux_keys Enter
tmux_wait_for "PAGES.PDF" 30 || tmux_fail "the PDF redirect does not end"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down"
tmux_keys y
tmux_wait_ended 60 || tmux_fail "does not quit"
[ "$(cat "$work/status")" = 0 ] || tmux_fail "the run ended with $(cat "$work/status"): $(head -c 400 "$work/screen.err")"
echo "ok: a run that drew PDF pages ends with status 0"
echo "pdf_job_exit: 2 passed, 0 failed"
