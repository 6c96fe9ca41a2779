# What a script test does when a real service it drives (the CUPS
# scheduler, the drawing libraries, a PDF tool) cannot be had on this
# machine, to be sourced by the test. Outside CI the test skips, saying
# why. Under CI=true every service is installed, so a service that cannot
# start is a fault of the machine or of the test's set-up, and the test
# fails with the same reason instead of passing unseen.
#
#   skip_test NAME REASON        # ends the test: "NAME: SKIPPED, REASON"
#   skip_part NAME PART REASON   # for a test that goes on without PART

skip_test() {  # skip_test NAME REASON
  if [ "${CI:-}" = true ]; then
    echo "$1: FAIL under CI, which must run it: $2" >&2
    exit 1
  fi
  echo "$1: SKIPPED, $2"
  exit 0
}

skip_part() {  # skip_part NAME PART REASON
  if [ "${CI:-}" = true ]; then
    echo "$1: FAIL under CI, which must run the $2: $3" >&2
    exit 1
  fi
  echo "$1: $2 SKIPPED: $3"
}
