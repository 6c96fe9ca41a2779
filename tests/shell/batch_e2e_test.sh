#!/usr/bin/env bash
# A print from the command line with the real program, as a script runs it:
# the exit statuses and each failure's one line, standard input (empty,
# larger than the memory the program may use, and endless on a small
# TMPDIR), the progress line only on a terminal, SIGTERM in the middle of a
# large job to each kind of destination and to a FIFO whose reader sleeps
# and to a CUPS scheduler that stops answering (its output closed: what was
# appended cut off, a replaced file as it was, a CUPS job cancelled), and a
# private CUPS queue receiving a job.
# Usage: batch_e2e_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: batch_e2e_test.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
corv="$build/src/corvantis"
[ -x "$corv" ] || { echo "batch_e2e_test: $corv not built" >&2; exit 1; }

dir=$(mktemp -d "${TMPDIR:-/tmp}/corv-batch-XXXXXX")
cleanup() {
  umount "$dir/small" 2>/dev/null || true
  if declare -F cups_stop >/dev/null; then cups_stop; fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

export LANG=C.UTF-8 CORVDATA="$dir/data" TMPDIR="$dir/tmp" CORVLPT1="$dir/lpt1.out"
mkdir -p "$dir/data" "$dir/tmp"
cd "$dir"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect STATUS STDERR-LINE -- ARGS...: the status and the whole of standard error.
expect() {
  local status=$1 err=$2 got=0
  shift 3
  "$corv" "$@" >"$dir/out" 2>"$dir/err" </dev/null || got=$?
  [ "$got" = "$status" ] || fail "corvantis $*: status $got, not $status ($(cat "$dir/err"))"
  [ "$(head -n 1 "$dir/err")" = "$err" ] || fail "corvantis $*: said '$(head -n 1 "$dir/err")', not '$err'"
}

printf 'first line\nsecond line\n' >a.txt
printf 'b text\n' >b.txt
printf 'bin\0ary\n' >bin.dat
mkdir -p adir

# --- exit statuses and messages ---
expect 0 "" -- --print --to - a.txt b.txt
expect 1 "corvantis: nowhere.txt: No such file or directory" -- --print --to out1.prn a.txt nowhere.txt b.txt
[ "$(grep -c 'first line\|b text' out1.prn)" = 2 ] || fail "the files beside a missing one were not printed"
expect 1 "corvantis: adir: Is a directory" -- --print --to - adir
expect 1 "corvantis: bin.dat: not a text file" -- --print --to - bin.dat
expect 2 "corvantis: unknown option '--bogus'" -- --print --bogus a.txt
[ "$(sed -n 2p "$dir/err")" = "Usage: corvantis [DIR | FILE]" ] || fail "a usage error is not followed by the usage"
expect 2 "corvantis: --copies takes a number from 1 to 99, not '100'" -- --print --copies 100 --to never.prn a.txt
[ ! -e never.prn ] || fail "a usage error printed something"
expect 2 "corvantis: nosuch.cfg: cannot be read" -- --print --settings nosuch.cfg a.txt
expect 2 "corvantis: --landscape: the installed printer has no landscape mode" -- --print --landscape a.txt
expect 2 "corvantis: --page-length 5 is less than the 8 lines skipped at each perforation" -- \
  --print --page-length 5 a.txt
# Whether a scheduler runs here or not, the reason is the one the screen gives.
"$corv" --print --to cups:nosuchqueue a.txt 2>"$dir/err" && fail "a job to no such queue succeeded"
grep -qx "corvantis: cups:nosuchqueue: printer not ready: \(no such printer: nosuchqueue\|the CUPS scheduler does not answer\|the CUPS library (libcups2) is not installed\)" "$dir/err" ||
  fail "no such queue: said '$(cat "$dir/err")'"
CORVLPT1=none expect 1 "corvantis: lpt1: printer not ready: no printer is connected to this port" -- --print a.txt
expect 0 "" -- --preview a.txt
[ "$(cat out)" = "a.txt: pmode0 1, pmode1 1, pmode2 1, pmode3 1 pages" ] || fail "preview line: $(cat out)"
expect 1 "corvantis: nowhere.txt: No such file or directory" -- --inspect a.txt nowhere.txt
[ "$(cat out)" = "a.txt: form feeds no, left margin 1000, tabs no, longest line 1" ] || fail "inspect line: $(cat out)"
"$corv" --print --to - --no-header a.txt >default.prn
[ "$(cat "$dir/lpt1.out" 2>/dev/null)" = "" ] || fail "--to - wrote to LPT1 too"
"$corv" --print --no-header a.txt
cmp -s "$dir/lpt1.out" default.prn || fail "without --to the job did not go to LPT1"
[ ! -e "$CORVDATA/corv6.cfg" ] || fail "a print from the command line wrote the settings file"

# --- outputs that cannot be written: each says why and fails ---
for mode in --help --version "--preview a.txt" "--inspect a.txt"; do
  for way in full closed; do
    got=0
    if [ "$way" = full ]; then
      # shellcheck disable=SC2086
      "$corv" $mode >/dev/full 2>"$dir/err" || got=$?
      want="corvantis: standard output: No space left on device"
    else
      # shellcheck disable=SC2086
      "$corv" $mode >&- 2>"$dir/err" || got=$?
      want="corvantis: standard output: Bad file descriptor"
    fi
    [ "$got" = 1 ] || fail "$mode with standard output $way: status $got, not 1"
    [ "$(tail -n 1 "$dir/err")" = "$want" ] || fail "$mode with standard output $way said '$(cat "$dir/err")'"
  done
done
"$corv" --print --to - a.txt >/dev/full 2>"$dir/err" && fail "--to - into a full device succeeded"
[ "$(cat "$dir/err")" = "corvantis: -: printer not ready: writing failed: No space left on device" ] ||
  fail "--to - into a full device said '$(cat "$dir/err")'"
expect 1 "corvantis: /dev/full: printer not ready: writing failed: No space left on device" -- --print --to /dev/full a.txt
head -c 2M < <(yes "a line for a reader that leaves early") >long.txt
set +o pipefail
"$corv" --print --to - long.txt 2>"$dir/err" | head -c 1 >/dev/null
set -o pipefail
[ "$(cat "$dir/err")" = "corvantis: -: printer not ready: writing failed: Broken pipe" ] ||
  fail "a reader that left early: '$(cat "$dir/err")'"
# --to none is the unconnected printer; lpt3 is no destination; a range
# past the last page prints nothing.
expect 1 "corvantis: none: printer not ready: no printer is connected to this port" -- --print --to none a.txt
expect 2 "corvantis: --to takes lpt1 or lpt2, not lpt3 (./lpt3 for a file of that name)" -- --print --to lpt3 a.txt
[ ! -e none ] && [ ! -e lpt3 ] || fail "--to none or lpt3 made a file"
expect 1 "corvantis: a.txt: has 1 page: nothing to print from page 2" -- --print --pages 2 --to range.prn a.txt
[ ! -e range.prn ] || fail "a range past the last page printed something"
# A name's control characters reach the terminal escaped, as ls -b shows them.
expect 1 'corvantis: no\033[2Jsuch.txt: No such file or directory' -- --preview $'no\e[2Jsuch.txt'
cp a.txt $'tab\there.txt'
expect 0 "" -- --inspect $'tab\there.txt'
[ "$(cut -d: -f1 out)" = 'tab\there.txt' ] || fail "inspect line of a name with a tab: $(cat out)"

# --- standard input ---
: >empty.txt
"$corv" --print --to - --no-header - </dev/null >stdin-empty.prn || fail "empty standard input"
"$corv" --print --to - --no-header empty.txt >file-empty.prn
cmp -s stdin-empty.prn file-empty.prn || fail "empty standard input prints otherwise than an empty file"
printf 'piped text\n\tindented\n' | "$corv" --print --to - --no-header - >stdin.prn
printf 'piped text\n\tindented\n' >piped.txt
"$corv" --print --to - --no-header piped.txt >file.prn
cmp -s stdin.prn file.prn || fail "standard input prints otherwise than the same text in a file"
printf 'named\n' | "$corv" --print --to - --header - | grep -q "STDIN" || fail "the header does not name standard input STDIN"
printf 'twice\n' | "$corv" --print --to - --no-header - - | grep -c twice | grep -qx 2 ||
  fail "standard input named twice is not printed twice"
# Larger than the memory the program may have: it is held on disk, not in
# memory. (A build with AddressSanitizer reserves more address space than
# any such limit: it runs without one.)
limit=262144
if readelf -d "$corv" 2>/dev/null | grep -q 'libasan' || ldd "$corv" 2>/dev/null | grep -q libasan; then
  limit=unlimited
fi
(
  set +o pipefail  # yes ends by SIGPIPE
  ulimit -v "$limit"
  yes "a line of prose that is printed from a pipe, over and over again." | head -c 400M |
    "$corv" --print --to /dev/null --no-header -
) || fail "standard input larger than the program's memory limit"
[ -z "$(ls -A "$dir/tmp")" ] || fail "the spool of standard input was left behind: $(ls -A "$dir/tmp")"
# Endless input on a small TMPDIR: the job stops with the reason before the
# file system fills, and nothing of it is left there.
mkdir -p "$dir/small"
if mount -t tmpfs -o size=8m tmpfs "$dir/small" 2>/dev/null; then
  status=0
  TMPDIR="$dir/small" "$corv" --print --to /dev/null /dev/zero 2>"$dir/zero.err" || status=$?
  [ "$status" = 1 ] || fail "/dev/zero on a small TMPDIR: status $status, not 1"
  grep -q "^corvantis: /dev/zero: too large to hold in $dir/small/corvantis-.* (the spool keeps 1 MiB of its file system free)$" \
    "$dir/zero.err" || fail "/dev/zero on a small TMPDIR said: $(cat "$dir/zero.err")"
  [ -z "$(ls -A "$dir/small")" ] || fail "the spool of /dev/zero was left behind: $(ls -A "$dir/small")"
  umount "$dir/small"
else
  echo "batch_e2e_test: endless input SKIPPED: cannot mount a small tmpfs here (not root)"
fi

# --- the progress line ---
"$corv" --print --to /dev/null a.txt 2>progress.err
[ ! -s progress.err ] || fail "progress shown on standard error that is no terminal"
if command -v script >/dev/null; then
  script -qec "$corv --print --to /dev/null a.txt" /dev/null >progress.tty || true
  grep -q "a.txt  page 1" progress.tty || fail "no progress line on a terminal"
fi

# --- SIGTERM in the middle of a large job ---
head -c 16M < <(yes "text of a large job, line after line, to be stopped half-way through.") >big.txt
# until_true CHECK: waits until CHECK succeeds, 5 s at most.
# start_job ERR CHECK -- ARGS: starts the job in the background, its
# standard error to ERR, and waits until CHECK succeeds; the job's pid in
# $pid.
# queued QUEUE: whether the CUPS queue QUEUE holds a job.
# stop_after CHECK -- ARGS: starts the job, waits until CHECK succeeds (its
# output has begun), sends SIGTERM, and says whether it ended by the signal.
# end_of PID: waits for the job to end, 20 s at most (then it is killed, and
# its status, in $ended, says so), so a job that ignores its signal fails
# the test instead of hanging it.
ended=0
end_of() {
  local pid=$1
  for _ in $(seq 1 2000); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  kill -KILL "$pid" 2>/dev/null || true
  ended=0
  wait "$pid" || ended=$?
}
until_true() {
  for _ in $(seq 1 500); do
    eval "$1" && return 0
    sleep 0.01
  done
  return 0
}
pid=
start_job() {
  local err=$1 check=$2
  shift 3
  "$corv" "$@" 2>"$err" &
  pid=$!
  until_true "$check"
}
queued() { lpstat -o "$1" 2>/dev/null | grep -q "$1"; }
stop_after() {
  local check=$1 pid status=0
  shift 2
  start_job "$dir/stop.err" "$check" -- "$@"
  kill -TERM "$pid" 2>/dev/null || true
  end_of "$pid"
  status=$ended
  [ "$status" = 143 ] || fail "corvantis $* ended with $status after SIGTERM, not by the signal"
}
# stop_stalled WHAT PID: one SIGTERM to a job stalled on its output ends
# it, by the signal, within a second (a build with AddressSanitizer on a
# loaded machine is given three).
stop_within=1000
if readelf -d "$corv" 2>/dev/null | grep -q 'libasan' || ldd "$corv" 2>/dev/null | grep -q libasan; then
  stop_within=3000
fi
stop_stalled() {
  local what=$1 pid=$2 started status=0 took
  started=$(date +%s%N)
  kill -TERM "$pid"
  end_of "$pid"
  status=$ended
  took=$((($(date +%s%N) - started) / 1000000))
  [ "$status" = 143 ] || fail "a job $what ended with $status after SIGTERM, not by the signal"
  [ "$took" -lt "$stop_within" ] || fail "a job $what took $took ms to end after SIGTERM"
}
printf 'kept\n' >append.prn
stop_after '[ "$(stat -c %s append.prn)" -gt 100000 ]' -- --print --copies 99 --to append.prn big.txt
[ "$(cat append.prn)" = kept ] || fail "what an interrupted job appended was left ($(stat -c %s append.prn) bytes)"
printf 'old redirect\n' >redirect.prn
stop_after 'ls .redirect.prn.*.new >/dev/null 2>&1 || ls redirect.prn.*.new >/dev/null 2>&1' -- \
  --print --redirect --copies 99 --to redirect.prn big.txt
[ "$(cat redirect.prn)" = "old redirect" ] || fail "an interrupted redirect replaced its file"
printf '%%PDF-old\n' >old.pdf
stop_after 'ls .old.pdf.* >/dev/null 2>&1' -- --print --to old.pdf big.txt
[ "$(cat old.pdf)" = "%PDF-old" ] || fail "an interrupted job replaced the PDF file"
[ -z "$(ls -A | grep '^\.old\.pdf')" ] || fail "an interrupted PDF job left its temporary file"
stop_after '[ -s stdout.prn ]' -- --print --copies 99 --to - big.txt >stdout.prn
# A FIFO whose reader has taken a byte and sleeps: the job waits on the
# device, and one SIGTERM there ends it at once, not when the wait times out.
mkfifo stalled.fifo
# The reader opens it for reading and writing, so it is a reader at once
# (a job that opened the FIFO first would find none and fail), and the job
# starts once it has; it gives up after 60 s whatever happens.
timeout 60 sh -c 'exec <>stalled.fifo; : >stalled.open; head -c 1 >stalled.got; exec sleep 60' \
  >/dev/null 2>&1 &
reader=$!
until_true '[ -e stalled.open ]'
start_job "$dir/stop.err" '[ -s stalled.got ] && [ "$(cat /proc/$pid/wchan 2>/dev/null)" = do_sys_poll ]' -- \
  --print --copies 99 --to stalled.fifo big.txt
stop_stalled "stalled on a FIFO" "$pid"
kill "$reader" 2>/dev/null || true
wait "$reader" 2>/dev/null || true
[ -z "$(ls -A "$dir/tmp")" ] || fail "an interrupted job left its spool"

# --- a private CUPS queue ---
source "$here/../platform/cups_lib.sh"
source "$here/../support/skip_lib.sh"
if cups_start "$dir/cups"; then
  cups_queue batchraw "tofile:$dir/queue.prn"
  "$corv" --print --to cups:batchraw --no-header a.txt b.txt || fail "the job to the CUPS queue failed"
  "$corv" --print --to - --no-header a.txt b.txt >direct.prn
  for _ in $(seq 1 100); do [ -e queue.prn ] && break; sleep 0.05; done
  cmp -s queue.prn direct.prn || fail "the CUPS queue received other bytes than --to - writes"
  # The queue prints a job only once it has all of it: an interrupted one
  # is cancelled before that, so it neither prints nor stays queued.
  cups_queue batchstop "tofile:$dir/stopped.prn"
  stop_after 'queued batchstop' -- --print --copies 99 --to cups:batchstop big.txt
  sleep 0.5
  [ ! -e stopped.prn ] || fail "the interrupted CUPS job printed"
  ! queued batchstop || fail "the interrupted CUPS job is still queued"
  # A job cancelled from outside while it is sent: the rest is not sent to
  # a job that is no more, and the reason is said.
  cups_queue batchcancel "tofile:$dir/cancelled.prn"
  start_job "$dir/cancel.err" 'queued batchcancel' -- --print --copies 99 --to cups:batchcancel big.txt
  cancel -a batchcancel
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "a job cancelled from outside was still being sent 5 seconds later"
  fi
  status=0
  wait "$pid" || status=$?
  [ "$status" = 1 ] || fail "a job cancelled from outside ended with $status"
  grep -q "^corvantis: cups:batchcancel: the job was cancelled from outside$" "$dir/cancel.err" ||
    fail "a job cancelled from outside said: $(cat "$dir/cancel.err")"
  [ ! -e cancelled.prn ] || fail "the job cancelled from outside printed"
  # A scheduler that stops answering in the middle of the job (SIGSTOP: it
  # still takes connections): one SIGTERM ends the job within a second.
  cups_queue batchsilent "tofile:$dir/silent.prn"
  start_job "$dir/silent.err" 'queued batchsilent' -- --print --copies 99 --to cups:batchsilent big.txt
  kill -STOP "$CUPS_LIB_PID"
  for _ in $(seq 1 100); do  # until the job waits on the scheduler's answer
    grep -q futex "/proc/$pid/wchan" 2>/dev/null && break
    sleep 0.01
  done
  stop_stalled "to a silent scheduler" "$pid"
  kill -CONT "$CUPS_LIB_PID"
  cups_stop
else
  skip_part batch_e2e_test "CUPS part" "$CUPS_LIB_WHY"
fi

if [ "$failures" -ne 0 ]; then
  echo "batch_e2e_test: $failures failure(s)" >&2
  exit 1
fi
echo "batch_e2e_test: passed"
