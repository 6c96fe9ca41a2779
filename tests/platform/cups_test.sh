#!/usr/bin/env bash
# Printing through a real CUPS daemon: starts a private cupsd (its own
# ServerRoot, socket and spool in a temporary directory) with raw queues
# that copy jobs to files and two that take PDF through a PPD (one of them
# one-sided, on A4 only), runs the
# DOS layer's CUPS cases, the printer service, the printers and jobs
# screens and the fault
# matrix's print to a CUPS queue against it, the same with the daemon
# stopped by SIGSTOP (a scheduler that takes connections and never
# answers), then stops it and checks that a stopped scheduler is reported.
# Usage: cups_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: cups_test.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
tests="$build/tests/corv_tests_platform"
[ -x "$tests" ] || { echo "cups_test: $tests not built" >&2; exit 1; }

source "$here/../support/skip_lib.sh"
unavailable() { skip_test cups_test "CUPS is not available here: $*"; }
source "$here/cups_lib.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/corv-cups-XXXXXX")
cleanup() {
  cups_stop
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cups_start "$dir" || unavailable "$CUPS_LIB_WHY"

queue() { cups_queue "$@"; }
queue testraw "tofile:$dir/out.prn"
queue failing "tofile:$dir/no/such/dir/out.prn"
queue disabled "tofile:$dir/disabled.prn"
queue rejecting "tofile:$dir/rejecting.prn"
queue pausable "tofile:$dir/pausable.prn"
queue hanging "tofile:$dir/hang.prn"
cups_pdf_queue pdfq "tofile:$dir/out.pdf" -D "Office PDF" -L "Room 4"
cups_onesided_queue onesided "tofile:$dir/onesided.pdf"
lpadmin -d testraw
cupsdisable -r "paper jam" disabled
cupsreject -r "out of paper" rejecting

export CORV_CUPS_TEST=1 CORV_CUPS_QUEUE=testraw CORV_CUPS_OUT="$dir/out.prn" \
  CORV_CUPS_FAILING=failing CORV_CUPS_DISABLED=disabled CORV_CUPS_REJECTING=rejecting \
  CORV_CUPS_PAUSABLE=pausable CORV_CUPS_HANGING=hanging CORV_CUPS_PDFQ=pdfq CORV_CUPS_PDF_OUT="$dir/out.pdf" \
  CORV_CUPS_ONESIDED=onesided
status=0
"$tests" --gtest_filter='DosCupsTest.*:PrinterServiceCups.*' || status=$?
# The printers and jobs screens in the whole program.
"$build/tests/corv_tests_shell" --gtest_filter='PrintersCups.*' || status=$?
# The fault matrix's print to a CUPS queue.
"$build/tests/corv_tests_shell" --gtest_filter='FaultMatrix.PrintToACupsQueue*' || status=$?
# Stopping a job to a queue: Esc, then Esc cancels it; T ends one file.
"$build/tests/corv_tests_shell" --gtest_filter='CupsStop.*' || status=$?
unset CORV_CUPS_TEST
# A scheduler that stops answering: each case stops the daemon (SIGSTOP)
# as it needs and starts it again.
export CORV_CUPS_PID=$CUPS_LIB_PID
"$tests" --gtest_filter='DosCupsSilent.*' || status=$?
"$build/tests/corv_tests_shell" --gtest_filter='PrintSilentScheduler.*' || status=$?
kill -CONT "$CUPS_LIB_PID" 2>/dev/null || true
unset CORV_CUPS_PID

cups_stop
CORV_CUPS_STOPPED=1 "$tests" --gtest_filter='DosCupsStopped.*:PrinterServiceStopped.*' || status=$?
exit "$status"
