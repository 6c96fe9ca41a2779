#!/usr/bin/env bash
# A print from the command line with the real program against a private
# CUPS daemon, its jobs read back from the scheduler: the options kept for
# a printer in the printers file reach it on every route (--to pdf:Q,
# --to cups:Q, --to lpt1, CORVLPT1, the default destination), -o wins over
# them for one run, a choice the printer does not offer is refused on the
# command line (exit 2) and left out with a note when kept; an instance
# with its options, and the default that lpoptions -d names; the reasons a
# printer is not ready, in the screen's words; the job's line and title;
# the pages kept inside the borders the printer reports for its paper.
#
# The two-sided and the one-sided printer are queues with a PPD with and
# without a Duplex option. (A driverless printer simulated by
# ippeveprinter would need a DNS-SD responder on a system bus, which a
# test cannot start here.)
# Usage: job_options_e2e_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: job_options_e2e_test.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
corv="$build/src/corvantis"
[ -x "$corv" ] || { echo "job_options_e2e_test: $corv not built" >&2; exit 1; }
source "$here/../platform/cups_lib.sh"
source "$here/../support/skip_lib.sh"

dir=$(mktemp -d "${TMPDIR:-/tmp}/corv-jobopts-XXXXXX")
cleanup() {
  cups_stop
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if ! cups_start "$dir/cups"; then
  skip_test job_options_e2e_test "CUPS is not available here: $CUPS_LIB_WHY"
fi
if ! command -v ipptool >/dev/null; then
  skip_test job_options_e2e_test "ipptool is not installed (scripts/deps.sh installs it)"
fi
cups_pdf_queue duplex "tofile:$dir/duplex.pdf"
cups_onesided_queue simplex "tofile:$dir/simplex.pdf"
cups_queue raw1 "tofile:$dir/raw1.prn"
cups_queue stopq "tofile:$dir/stopq.prn"
cups_queue rejectq "tofile:$dir/rejectq.prn"
cupsdisable -r "paper jam" stopq
cupsreject -r "out of paper" rejectq
lpadmin -d raw1

export LANG=C.UTF-8 CORVDATA="$dir/data" TMPDIR="$dir/tmp"
unset CORVLPT1 CORVLPT2
mkdir -p "$dir/data" "$dir/tmp"
cat >"$dir/data/printers.cfg" <<'CFG'
lpt1 duplex pdf
lpt2 simplex pdf
printer duplex pdf sides=two-sided-long-edge number-up=2 media=a4
printer simplex pdf sides=two-sided-long-edge number-up=1 media=default
CFG
cd "$dir"
printf 'first line\nsecond line\n' >a.txt
printf 'b text\n' >b.txt

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# job_attr ID NAME: the job's attribute as the scheduler keeps it, asked
# as the job's owner (who alone is told its name); the scheduler's socket
# is the URI's host, each / written %2F.
cat >"$dir/job.test" <<'TEST'
{
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri job-uri $uri
  ATTR name requesting-user-name $user
}
TEST
job_attr() {
  { ipptool -tv "ipp://${CUPS_SERVER//\//%2F}/jobs/$1" "$dir/job.test" 2>/dev/null || true; } |
    sed -n "s/^ *$2 ([^)]*) = //p" | head -n 1
}

# print_job ARGS...: runs a print, and sets $job to the job its line names
# ("corvantis: job duplex-7 sent (1 file)") and $err to its standard error.
job="" err=""
print_job() {
  local status=0
  "$corv" --print --no-header "$@" 2>"$dir/err" || status=$?
  err=$(cat "$dir/err")
  job=$(sed -n 's/^corvantis: job .*-\([0-9]*\) sent (.*)$/\1/p' "$dir/err")
  [ "$status" = 0 ] && [ -n "$job" ] || fail "corvantis --print $*: status $status, said '$err'"
}

# expect_options WHAT SIDES NUMBER-UP MEDIA: the last job's options.
expect_options() {
  local what=$1 got
  got="$(job_attr "$job" sides) $(job_attr "$job" number-up) $(job_attr "$job" media)"
  [ "$got" = "$2 $3 $4" ] || fail "$what: the job carried '$got', not '$2 $3 $4'"
}

# --- the kept options on every route ---
kept="two-sided-long-edge 2 iso_a4_210x297mm"
print_job --to pdf:duplex a.txt b.txt
[ "$err" = "corvantis: job duplex-$job sent (2 files)" ] || fail "the job's line: '$err'"
[ "$(job_attr "$job" job-name)" = "a.txt" ] || fail "the job is titled '$(job_attr "$job" job-name)', not after its first file"
expect_options "--to pdf:duplex" $kept
print_job --to cups:duplex a.txt
[ "$err" = "corvantis: job duplex-$job sent (1 file)" ] || fail "the job's line for one file: '$err'"
expect_options "--to cups:duplex (kept as PDF)" $kept
[ "$(job_attr "$job" document-format)" = "application/pdf" ] || fail "--to cups:duplex did not send PDF pages"
print_job --to lpt1 a.txt
expect_options "--to lpt1 (connected in the printers file)" $kept
CORVLPT1=pdf:duplex print_job a.txt
expect_options "CORVLPT1=pdf:duplex" $kept
CORVLPT1=cups:duplex print_job a.txt
expect_options "CORVLPT1=cups:duplex" $kept

# --- -o for one run ---
print_job --to pdf:duplex -o number-up=4 -o media=Letter a.txt
expect_options "-o over the kept options" two-sided-long-edge 4 na_letter_8.5x11in
print_job --to pdf:duplex -o sides=one-sided a.txt
expect_options "-o sides=one-sided" one-sided 2 iso_a4_210x297mm

# --- only what the printer can do ---
check_usage() {  # check_usage LINE ARGS...: exit 2 and the line first
  local line=$1 status=0
  shift
  "$corv" --print "$@" 2>"$dir/err" || status=$?
  [ "$status" = 2 ] || fail "corvantis --print $*: status $status, not 2"
  [ "$(head -n 1 "$dir/err")" = "$line" ] || fail "corvantis --print $*: said '$(head -n 1 "$dir/err")', not '$line'"
}
before=$(lpstat -W all -o 2>/dev/null | wc -l)
check_usage "corvantis: -o sides=two-sided-long-edge: simplex takes one-sided" \
  --to pdf:simplex -o sides=two-sided-long-edge a.txt
check_usage "corvantis: -o media=na_letter_8.5x11in: simplex takes iso_a4_210x297mm" \
  --to pdf:simplex -o media=letter a.txt
check_usage "corvantis: -o media=legal: media takes A4 or Letter (the pages are laid out on one of them)" \
  --to pdf:simplex -o media=legal a.txt
check_usage "corvantis: -o sides: give it as NAME=VALUE" --to pdf:simplex -o sides a.txt
[ "$(lpstat -W all -o 2>/dev/null | wc -l)" = "$before" ] || fail "a refused option made a job"
# A kept choice the printer no longer offers is left out, with a note.
print_job --to lpt2 a.txt
case "$err" in
  "corvantis: simplex does not offer two-sided, long edge: left out"*) ;;
  *) fail "no note of the choice left out: '$err'" ;;
esac
expect_options "a kept choice simplex does not offer" one-sided 1 ""

# --- instances and the user's default ---
lpoptions -p raw1/wide -o cpi=17 >/dev/null
print_job --to cups:raw1/wide a.txt
[ "$err" = "corvantis: job raw1-$job sent (1 file)" ] || fail "the instance's job line: '$err'"
[ "$(job_attr "$job" cpi)" = "17" ] || fail "the instance's option did not reach the job"
print_job --to cups:raw1 a.txt
[ -z "$(job_attr "$job" cpi)" ] || fail "the queue itself took its instance's option"
lpoptions -d raw1/wide >/dev/null
print_job --to cups a.txt
[ "$(job_attr "$job" cpi)" = "17" ] || fail "the default destination lpoptions -d names lost its instance's options"
lpoptions -d duplex >/dev/null
print_job --to cups a.txt
expect_options "the default destination duplex" $kept

# --- the reasons a printer is not ready, in the screen's words ---
expect_not_ready() {  # expect_not_ready DEST REASON
  local status=0
  "$corv" --print --to "$1" a.txt 2>"$dir/err" || status=$?
  [ "$status" = 1 ] || fail "--to $1: status $status, not 1"
  [ "$(cat "$dir/err")" = "corvantis: $1: printer not ready: $2" ] ||
    fail "--to $1: said '$(cat "$dir/err")', not '$2'"
}
# --- the pages inside the borders the printer reports ---
# The one-sided printer's PPD leaves 36 points at each side of A4 and 48
# at the top and the bottom; the two-sided one none, where the pages keep
# their own 6 mm (17 points) at each side.
first_word() {  # first_word PDF: "xMin yMin" of the first page's first word
  pdftotext -bbox -f 1 -l 1 "$1" - 2>/dev/null |
    sed -n 's/.*<word xMin="\([0-9.]*\)" yMin="\([0-9.]*\)".*/\1 \2/p' | head -n 1
}
job_file() {  # job_file FILE: waits for the job's file to be copied out
  for _ in $(seq 1 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
if command -v pdftotext >/dev/null; then
  rm -f "$dir/simplex.pdf" "$dir/duplex.pdf"
  print_job --to pdf:simplex -o sides=one-sided a.txt
  job_file "$dir/simplex.pdf" || fail "the one-sided printer's job did not arrive"
  read -r x y <<<"$(first_word "$dir/simplex.pdf")"
  # (A word's box reaches the font's ascent, a little above its line.)
  awk -v x="$x" -v y="$y" 'BEGIN {exit !(x >= 36 && y >= 46)}' ||
    fail "the text starts at x $x, y $y: not inside the printer's borders of 36 and 48 points"
  print_job --to pdf:duplex -o number-up=1 a.txt
  job_file "$dir/duplex.pdf" || fail "the two-sided printer's job did not arrive"
  read -r x y <<<"$(first_word "$dir/duplex.pdf")"
  awk -v x="$x" 'BEGIN {exit !(x >= 17 && x < 36)}' ||
    fail "on a borderless printer the text starts at x $x, not 6 mm from the edge"
fi

expect_not_ready cups:stopq "the printer is stopped: paper jam"
expect_not_ready cups:rejectq "not accepting jobs: out of paper"
expect_not_ready pdf:nosuch "no such printer: nosuch"
cups_stop
expect_not_ready cups:raw1 "the CUPS scheduler does not answer"

if [ "$failures" -ne 0 ]; then
  echo "job_options_e2e_test: $failures failure(s)" >&2
  exit 1
fi
echo "job_options_e2e_test: passed"
