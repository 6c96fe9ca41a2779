#!/usr/bin/env bash
# A test that cannot have its service skips outside CI, saying why, and
# fails under CI=true with the same reason; a part skipped outside CI lets
# the test go on.
set -euo pipefail
lib=$(cd "$(dirname "$0")" && pwd)/skip_lib.sh
fail() { echo "skip_lib_test: FAIL: $*" >&2; exit 1; }
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

# run CI_VALUE CALL...: the call in a fresh shell; sets out, err and code.
run() {
  local ci=$1
  shift
  code=0
  out=$(CI=$ci bash -c "source '$lib'; $*; echo after" 2>"$errors") || code=$?
  err=$(cat "$errors")
}

run "" 'skip_test demo_test "CUPS is not available here: no cupsd"'
[ "$code" = 0 ] && [ "$out" = "demo_test: SKIPPED, CUPS is not available here: no cupsd" ] && [ -z "$err" ] ||
  fail "outside CI: exit $code, out [$out], err [$err]"
run true 'skip_test demo_test "CUPS is not available here: no cupsd"'
[ "$code" = 1 ] && [ -z "$out" ] && [[ "$err" == *"demo_test: FAIL"*"CUPS is not available here: no cupsd"* ]] ||
  fail "under CI: exit $code, out [$out], err [$err]"
run "" 'skip_part demo_test "CUPS part" "no cupsd"'
[ "$code" = 0 ] && [ "$out" = $'demo_test: CUPS part SKIPPED: no cupsd\nafter' ] ||
  fail "a part outside CI: exit $code, out [$out]"
run true 'skip_part demo_test "CUPS part" "no cupsd"'
[ "$code" = 1 ] && [[ "$err" == *"demo_test: FAIL"*"CUPS part"*"no cupsd"* ]] && [ -z "$out" ] ||
  fail "a part under CI: exit $code, out [$out], err [$err]"
echo "skip_lib_test: passed"
