#!/usr/bin/env bash
# End-to-end printing with the real corvantis binary in tmux and a private
# CUPS daemon whose default destination is a raw queue that copies each job
# to a file: two tagged files printed with P and P arrive as exactly the
# bytes of the job; a job the queue fails at its end, and any job with the
# daemon stopped, end with the printer not ready, and the files and the
# list are as they were.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../term/tmux_lib.sh"
source "$here/../platform/cups_lib.sh"
source "$here/../support/skip_lib.sh"

e2e_begin "$@"
E2E_CLEANUP=cups_stop
trap 'exit 130' INT TERM

if ! cups_start "$work/cups"; then
  skip_test print_e2e_test "CUPS is not available here: $CUPS_LIB_WHY"
fi
cups_queue rawfile "tofile:$work/out.prn"
lpadmin -d rawfile

mkdir -p "$work/home" "$work/data"
printf 'first\n' >"$work/home/a.txt"
printf 'second\nline\n' >"$work/home/b.txt"
# Printer channel 1 is the CUPS default destination.
run="cd '$work/home' && HOME='$work/home' CORVDATA='$work/data' CORVLPT1=cups \
CUPS_SERVER='$CUPS_SERVER' '$binary'"


wait_file() {  # wait_file PATH: up to 15 s for it to exist
  for _ in $(seq 1 150); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

tmux_start 80 25 "$run"
tmux_wait_for " Press a key " || tmux_fail "no title screen"
tmux_keys x
tmux_wait_for "B.TXT" || tmux_fail "no file list"

# 1. Tab tags both files; P opens the print menu and P prints.
tmux_keys Tab p
tmux_wait_for "edirect to file" || tmux_fail "P does not open the print menu"
tmux_keys p
wait_file "$work/out.prn" || tmux_fail "no job reached the queue"
expected=$(printf 'first\r\n\r\fsecond\r\nline\r\n\r\f' | od -An -tx1)
actual=$(od -An -tx1 <"$work/out.prn")
[ "$actual" = "$expected" ] || tmux_fail "the queue got other bytes: $actual"
tmux_wait_for "A.TXT" || tmux_fail "no list after the job"

# 2. A queue whose job fails at its end (its backend cannot write): the
#    job is not taken as printed.
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "Esc does not ask to quit"
tmux_keys y
tmux_wait_ended || tmux_fail "Y does not quit"
cups_queue failing "tofile:$work/no/such/dir/out.prn"
tmux_start 80 25 "${run/CORVLPT1=cups/CORVLPT1=cups:failing}"
tmux_wait_for " Press a key " || tmux_fail "no title screen on the second run"
tmux_keys x
tmux_wait_for "B.TXT" || tmux_fail "no file list on the second run"
tmux_keys p
tmux_wait_for "edirect to file" || tmux_fail "P does not open the print menu on the second run"
tmux_keys p
tmux_wait_for "A.TXT" || tmux_fail "no confirm box"
tmux_keys Enter
tmux_wait_for "Printer not ready. Press a key" 30 || tmux_fail "a failed job is taken as printed"
tmux_keys x
tmux_wait_gone "Printer not ready" || tmux_fail "a key does not close the message"

# 3. The daemon stopped: the job ends with the printer not ready.
cups_stop
rm -f "$work/out.prn"
tmux_keys Tab p
tmux_wait_for "edirect to file" || tmux_fail "P does not open the print menu again"
tmux_keys p
tmux_wait_for "Printer not ready. Press a key" 30 || tmux_fail "no printer-not-ready message"
tmux_keys x
tmux_wait_gone "Printer not ready" || tmux_fail "a key does not close the message"
tmux_capture | grep -q "A.TXT" || tmux_fail "A.TXT is not on the list any more"
tmux_capture | grep -q "B.TXT" || tmux_fail "B.TXT is not on the list any more"
[ "$(cat "$work/home/a.txt")" = first ] || tmux_fail "a.txt changed"
[ ! -e "$work/out.prn" ] || tmux_fail "something was printed with the daemon stopped"

tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || tmux_fail "Esc does not ask to quit"
tmux_keys y
tmux_wait_ended || tmux_fail "Y does not quit"
echo "print end-to-end: 3 passed, 0 failed"
