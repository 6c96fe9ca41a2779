# A private CUPS daemon for tests, to be sourced by a test script: its own
# ServerRoot, socket and spool in a directory of the test's, raw queues that
# copy each job to a file (cups_tofile_backend.sh), and nothing of the
# user's or the system's printers.
#
#   source tests/platform/cups_lib.sh
#   cups_start "$dir" || skip ...    # starts cupsd; sets CUPS_SERVER and HOME
#   cups_queue NAME "tofile:$dir/out.prn"
#   cups_pdf_queue NAME "tofile:$dir/out.pdf"   # takes application/pdf (a PPD)
#   cups_onesided_queue NAME "tofile:$dir/out.pdf"  # the same, one-sided and A4 only
#   lpadmin -d NAME                  # the default destination
#   cups_stop                        # ends the daemon (and only it)
#
# cups_start returns 1, with the reason in CUPS_LIB_WHY, when CUPS cannot
# run here.

CUPS_LIB_PID=""
CUPS_LIB_WHY=""
CUPS_LIB_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

cups_start() {  # cups_start DIR
  local dir=$1 tool sub
  for tool in cupsd lpadmin lpstat cupsdisable cupsreject; do
    if ! command -v "$tool" >/dev/null && [ ! -x "/usr/sbin/$tool" ]; then
      CUPS_LIB_WHY="$tool is not installed (scripts/deps.sh installs it)"
      return 1
    fi
  done
  export PATH="$PATH:/usr/sbin"
  mkdir -p "$dir"/{bin/backend,state,cache,spool,tmp,log,home}
  for sub in filter cgi-bin daemon driver monitor notifier; do
    [ -e "/usr/lib/cups/$sub" ] && ln -s "/usr/lib/cups/$sub" "$dir/bin/$sub"
  done
  install -m 0700 "$CUPS_LIB_HERE/cups_tofile_backend.sh" "$dir/bin/backend/tofile"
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
  CUPS_LIB_PID=$!
  export CUPS_SERVER="$dir/cups.sock"
  # Jobs go to the private daemon only: no user or system default interferes.
  export HOME="$dir/home"
  unset PRINTER LPDEST
  for _ in $(seq 1 100); do
    if ! kill -0 "$CUPS_LIB_PID" 2>/dev/null; then
      cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2 || true
      CUPS_LIB_PID=""
      CUPS_LIB_WHY="cupsd did not start (see its messages above)"
      return 1
    fi
    if [ -S "$dir/cups.sock" ] && lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
      return 0
    fi
    sleep 0.05
  done
  CUPS_LIB_WHY="cupsd did not answer within 5 seconds"
  return 1
}

cups_queue() {  # cups_queue NAME URI: a raw queue that aborts a failing job
  lpadmin -p "$1" -E -v "$2" -m raw -o printer-error-policy=abort-job 2>/dev/null
}

cups_pdf_queue() {  # cups_pdf_queue NAME URI [lpadmin options]: a driver queue that takes PDF
  local name=$1 uri=$2
  shift 2
  lpadmin -p "$name" -E -v "$uri" -P "$CUPS_LIB_HERE/cups_pdf_queue.ppd" \
    -o printer-error-policy=abort-job "$@" 2>/dev/null
}

cups_onesided_queue() {  # cups_onesided_queue NAME URI [lpadmin options]: PDF, one side of A4 only
  local name=$1 uri=$2
  shift 2
  lpadmin -p "$name" -E -v "$uri" -P "$CUPS_LIB_HERE/cups_pdf_onesided.ppd" \
    -o printer-error-policy=abort-job "$@" 2>/dev/null
}

cups_stop() {  # ends the daemon started by cups_start
  [ -n "$CUPS_LIB_PID" ] || return 0
  kill -TERM "$CUPS_LIB_PID" 2>/dev/null || true
  for _ in $(seq 1 40); do
    kill -0 "$CUPS_LIB_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$CUPS_LIB_PID" 2>/dev/null || true
  wait "$CUPS_LIB_PID" 2>/dev/null || true
  CUPS_LIB_PID=""
}
