#!/usr/bin/env bash
# End to end: the real corvantis binary in tmux against a private CUPS
# daemon with a raw queue and one that takes PDF: Alt-L lists them, 1
# connects the PDF queue to LPT1, a tagged file is printed ("Job N sent to
# pdfq"), and Alt-J shows the job, named after the file, completed. The
# connection is kept for the next run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../term/tmux_lib.sh"
source "$here/../platform/cups_lib.sh"
source "$here/../support/skip_lib.sh"

e2e_begin "$@"
E2E_CLEANUP=cups_stop
if ! cups_start "$work/cups"; then
  skip_test printers_e2e_test "CUPS is not available here: $CUPS_LIB_WHY"
fi
cups_queue rawq "tofile:$work/raw.prn"
cups_pdf_queue pdfq "tofile:$work/job.pdf" -D "Office PDF" -L "Room 4"
lpadmin -d rawq

mkdir -p "$work/docs" "$work/data"
printf 'A letter to print.\n' >"$work/docs/letter.txt"

screen_matches() { tmux_capture | grep -qE -- "$1"; }
wait_match() {  # wait_match REGEX: until a line of the screen matches
  tmux_wait_until "$TMUX_LIB_TIMEOUT" screen_matches "$1" && return 0
  echo "timed out waiting for: $1" >&2
  tmux_capture >&2
  return 1
}

start() {
  tmux_start 80 25 "cd '$work/docs' && CUPS_SERVER='$CUPS_SERVER' HOME='$work' CORVDATA='$work/data' '$binary'"
  tmux_wait_for " Press a key " || tmux_fail "no title screen"
  tmux_keys x
  tmux_wait_for "LETTER.TXT" || tmux_fail "no file list"
}

quit() {
  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down"
  tmux_keys y
  tmux_wait_ended || tmux_fail "does not quit"
}

start
tmux_keys M-l
wait_match "PRINTERS  ::: \[Esc\] to leave" || tmux_fail "Alt-L shows no printers screen"
wait_match "pdfq  *idle  *yes  *PDF" || tmux_fail "the PDF queue is not listed as PDF"
wait_match "\*rawq  *idle  *yes  *raw  *Lpt1" || tmux_fail "the raw default queue is not listed"
tmux_wait_for "Office PDF" || tmux_fail "no description under the bar"
tmux_keys 1   # the bar starts on pdfq, the first by name
tmux_wait_for "Lpt1 prints to pdfq as PDF pages." || tmux_fail "1 does not connect LPT1"
wait_match "pdfq  *idle  *yes  *PDF  *Lpt1" || tmux_fail "the list does not show LPT1 on pdfq"
sleep 0.2
tmux_keys Escape
tmux_wait_gone "PRINTERS  ::: " || tmux_fail "Esc does not leave the printers screen"
echo "ok: Alt-L lists the printers and 1 connects the PDF queue"

tmux_keys Down Down Space p   # from "." past ".." to the file: tag it, open the print menu
tmux_wait_for "edirect to file" || tmux_fail "no print menu"
tmux_keys p
wait_match "Job [0-9]* sent to pdfq" || tmux_fail "no 'Job N sent to pdfq' on the status line"
job=$(tmux_capture | grep -o "Job [0-9]* sent to pdfq" | head -1 | awk '{print $2}')
for _ in $(seq 1 100); do [ -s "$work/job.pdf" ] && break; sleep 0.1; done
head -c 5 "$work/job.pdf" | grep -q "%PDF-" || tmux_fail "the queue got no PDF"
echo "ok: the tagged file printed as job $job"

tmux_keys M-j
wait_match "PRINT JOBS  ::: \[Esc\] to leave" || tmux_fail "Alt-J shows no jobs screen"
wait_match " $job  pdfq  *letter.txt  *[0-9]*k  *completed" || tmux_fail "the job is not shown completed"
echo "ok: Alt-J shows job $job completed"
sleep 0.2
tmux_keys Escape
tmux_wait_gone "PRINT JOBS" || tmux_fail "Esc does not leave the jobs screen"
quit
grep -q "^lpt1 pdfq pdf$" "$work/data/printers.cfg" || tmux_fail "the connection was not kept: $(cat "$work/data/printers.cfg")"

start
tmux_keys M-l
wait_match "pdfq  *idle  *yes  *PDF  *Lpt1" || tmux_fail "the next run does not connect LPT1 to pdfq"
sleep 0.2
tmux_keys Escape
quit
echo "ok: the connection is kept for the next run"
echo "printers_e2e: 4 passed, 0 failed"
