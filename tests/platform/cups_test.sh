#!/usr/bin/env bash
# Printing through a real CUPS daemon: starts a private cupsd (its own
# ServerRoot, socket and spool in a temporary directory) with raw queues
# that copy jobs to files, runs the DOS layer's CUPS cases against it, then
# stops it and checks that a stopped scheduler is reported.
# Usage: cups_test.sh BUILD_DIR
set -euo pipefail

build=${1:?usage: cups_test.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
tests="$build/tests/corv_tests_platform"
[ -x "$tests" ] || { echo "cups_test: $tests not built" >&2; exit 1; }

unavailable() {
  echo "cups_test: SKIPPED, CUPS is not available here: $*"
  exit 0
}
for tool in cupsd lpadmin lpstat cupsdisable cupsreject; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || unavailable "$tool is not installed (scripts/deps.sh installs it)"
done
export PATH="$PATH:/usr/sbin"

dir=$(mktemp -d "${TMPDIR:-/tmp}/corv-cups-XXXXXX")
pid=""
stop_cupsd() {
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}
cleanup() {
  stop_cupsd
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$dir"/{bin/backend,state,cache,spool,tmp,log,home}
for sub in filter cgi-bin daemon driver monitor notifier; do
  [ -e "/usr/lib/cups/$sub" ] && ln -s "/usr/lib/cups/$sub" "$dir/bin/$sub"
done
install -m 0700 "$here/cups_tofile_backend.sh" "$dir/bin/backend/tofile"
cp /etc/cups/raw.types /etc/cups/raw.convs "$dir/" 2>/dev/null || true
chmod 0755 "$dir"

cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
ServerBin $dir/bin
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $dir/spool
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup root
FileDevice Yes
CONF
cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
WebInterface No
ErrorPolicy abort-job
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
pid=$!
export CUPS_SERVER="$dir/cups.sock"
# Jobs go to the private daemon only: no user or system default interferes.
export HOME="$dir/home"
unset PRINTER LPDEST
ready=""
for _ in $(seq 1 100); do
  if ! kill -0 "$pid" 2>/dev/null; then
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2 || true
    unavailable "cupsd did not start (see its messages above)"
  fi
  if [ -S "$dir/cups.sock" ] && lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
    ready=yes
    break
  fi
  sleep 0.05
done
[ -n "$ready" ] || unavailable "cupsd did not answer within 5 seconds"

queue() {  # NAME URI
  lpadmin -p "$1" -E -v "$2" -m raw -o printer-error-policy=abort-job 2>/dev/null
}
queue testraw "tofile:$dir/out.prn"
queue failing "tofile:$dir/no/such/dir/out.prn"
queue disabled "tofile:$dir/disabled.prn"
queue rejecting "tofile:$dir/rejecting.prn"
queue pausable "tofile:$dir/pausable.prn"
lpadmin -d testraw
cupsdisable disabled
cupsreject rejecting

export CORV_CUPS_TEST=1 CORV_CUPS_QUEUE=testraw CORV_CUPS_OUT="$dir/out.prn" \
  CORV_CUPS_FAILING=failing CORV_CUPS_DISABLED=disabled CORV_CUPS_REJECTING=rejecting \
  CORV_CUPS_PAUSABLE=pausable
status=0
"$tests" --gtest_filter='DosCupsTest.*' || status=$?
unset CORV_CUPS_TEST

stop_cupsd
CORV_CUPS_STOPPED=1 "$tests" --gtest_filter='DosCupsStopped.*' || status=$?
exit "$status"
