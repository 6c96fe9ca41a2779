#!/bin/sh
# A CUPS backend for tests: copies each job to the file its device URI
# names (tofile:/path/out.prn), whole or not at all.
if [ $# -eq 0 ]; then
  echo 'file tofile "Unknown" "Copy jobs to a file"'
  exit 0
fi
out="${DEVICE_URI#tofile:}"
# A device that hangs: a queue whose file is named hang*.prn takes its
# jobs only after a long while.
case "$out" in
  */hang*.prn) sleep 20 ;;
esac
if [ $# -ge 6 ]; then
  cat -- "$6" >"$out.part" || exit 1
else
  cat >"$out.part" || exit 1
fi
mv -f -- "$out.part" "$out" || exit 1
exit 0
