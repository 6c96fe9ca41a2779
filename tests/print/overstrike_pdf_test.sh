#!/usr/bin/env bash
# End to end: a manual page as man formats it for a character printer
# (backspace overstrikes for bold and underline) printed from the command
# line as PDF pages: each letter is on the page once, the bold ones in the
# font's bold face, and the underlined ones in the text once too.
set -euo pipefail
build=$(cd "${1:?usage: overstrike_pdf_test.sh BUILD_DIR}" && pwd)
binary=$build/src/corvantis
export LANG=C.UTF-8
source "$(dirname "$0")/../support/skip_lib.sh"
for tool in pdftotext pdffonts; do
  command -v "$tool" >/dev/null || skip_test overstrike_pdf_test "$tool is missing"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "overstrike_pdf_test: FAIL: $*" >&2; exit 1; }

# What man writes for ".SH NAME" and an italic word: bold by overstrike,
# underline by underscore and backspace.
printf 'N\bNA\bAM\bME\bE\n       ls - list\n_\bO_\bP_\bT_\bI_\bO_\bN and l\bls\bs\n' >"$work/page.txt"
CORVDATA=$work/data HOME=$work "$binary" --print --no-header --to "$work/page.pdf" "$work/page.txt" ||
  fail "the print failed"
text=$(pdftotext "$work/page.pdf" -)
grep -q '^NAME$' <<<"$text" || fail "NAME is not on the page once: $text"
grep -q '^OPTION and ls$' <<<"$text" || fail "the underlined and bold words are not there once: $text"
grep -q 'NNAAMMEE\|_O' <<<"$text" && fail "overstruck letters are drawn side by side: $text"
pdffonts "$work/page.pdf" | grep -q 'DejaVuSansMono-Bold' || fail "no bold face on the page"

# The same from a pipe as a real manual page gives it, where man is there.
if command -v man >/dev/null && [ -f "$build/docs/corvantis.1" ]; then
  MAN_KEEP_FORMATTING=1 MANWIDTH=80 man -l "$build/docs/corvantis.1" 2>/dev/null |
    CORVDATA=$work/data HOME=$work "$binary" --print --to "$work/man.pdf" - || fail "the manual page did not print"
  manText=$(pdftotext "$work/man.pdf" -)
  grep -q '^NAME$' <<<"$manText" || fail "the manual page's NAME is not there once"
  grep -q 'NNAAMMEE' <<<"$manText" && fail "the manual page's headings are drawn twice"
  # Overstruck words fill only their own cells: the synopsis is not wrapped.
  grep -q 'corvantis --preview \[OPTIONS\] FILE\.\.\.' <<<"$manText" ||
    fail "the manual page's lines wrap before their end"
fi
echo "overstrike_pdf_test: ok"
