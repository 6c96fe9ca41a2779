#!/usr/bin/env bash
# End to end: the real corvantis binary in tmux prints a tagged file to a
# printer that takes PDF, through a private CUPS daemon whose queue copies
# each job to a file, to a PDF file channel and into a redirect file named
# *.PDF; the page view of a UTF-8 file on the PDF file channel and on a
# printer; a missing font is a printer that is not ready and leaves the
# earlier file as it was, on the channel and under the redirect.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/skip_lib.sh"
for tool in pdfinfo pdftotext; do
  command -v "$tool" >/dev/null || skip_test pdf_print_e2e_test "$tool is missing"
done
source "$here/../term/tmux_lib.sh"
source "$here/../platform/cups_lib.sh"

e2e_begin "$@"
E2E_CLEANUP=cups_stop
if ! cups_start "$work/cups"; then
  skip_test pdf_print_e2e_test "CUPS is not available here: $CUPS_LIB_WHY"
fi
cups_queue pdfq "tofile:$work/job.pdf"

mkdir -p "$work/docs" "$work/data"
# CP437: a box line, an accented letter, a form feed, a second page.
printf '\xc9\xcd\xcd\xcd\xcd\xbb\n\xba Caf\x82 \xba\n\xc8\xcd\xcd\xcd\xcd\xbc\n\x0cSecond page\n' >"$work/docs/report.txt"


# Prints the file (Tab tags every file) on LPT1 going to
# $1; any further words are put before the command (an environment).
print_once() {
  local channel=$1
  shift
  tmux_start 80 25 "cd '$work/docs' && $* CUPS_SERVER='$CUPS_SERVER' HOME='$work' CORVDATA='$work/data' CORVPAPER=letter CORVLPT1='$channel' '$binary'"
  tmux_wait_for " Press a key " || tmux_fail "no title screen"
  tmux_keys x
  tmux_wait_for "REPORT.TXT" || tmux_fail "no file list"
  tmux_keys Tab p
  tmux_wait_for "edirect to file" || tmux_fail "no print menu"
  tmux_keys p
}

quit() {
  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down"
  tmux_keys y
  tmux_wait_ended || tmux_fail "does not quit"
}

wait_file() {
  for _ in $(seq 1 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

check_pdf() {  # check_pdf FILE WHAT
  local info text
  info=$(pdfinfo "$1") || tmux_fail "$2: not a PDF"
  grep -q "^Pages: *2$" <<<"$info" || tmux_fail "$2: not 2 pages: $info"
  grep -q "612 x 792" <<<"$info" || tmux_fail "$2: not Letter: $info"
  text=$(pdftotext -layout -enc UTF-8 "$1" -)
  grep -q "║ Café ║" <<<"$text" || tmux_fail "$2: no box line with the accented letter: $text"
  grep -q "Second page" <<<"$text" || tmux_fail "$2: no second page: $text"
  echo "ok: $2"
}

# 1. To CUPS as one application/pdf document.
print_once "pdf:pdfq"
wait_file "$work/job.pdf" || tmux_fail "no job arrived at the queue"
tmux_wait_for "REPORT.TXT" || tmux_fail "no list after printing"
quit
check_pdf "$work/job.pdf" "CUPS queue"

# 2. To a PDF file channel, replacing an earlier file.
echo "earlier" >"$work/saved.pdf"
print_once "pdffile:$work/saved.pdf"
tmux_wait_for "REPORT.TXT" || tmux_fail "no list after printing to the file"
quit
check_pdf "$work/saved.pdf" "PDF file channel"

# 3. The page view of a UTF-8 file: on the PDF file channel it shows the
# characters CP437 lacks as the PDF page draws them (P there prints the
# page read back), on a printer the printer's bytes, a '¿' for each.
mkdir -p "$work/greek"
line='Αθήνα § 3 ¶ € 5 “quoted” … café'
printf '%s\n' "$line" >"$work/greek/greek.txt"
page_view() {  # page_view CHANNEL SHOWN
  tmux_start 80 25 "cd '$work/greek' && HOME='$work' CORVDATA='$work/data' CORVLPT1='$1' '$binary'"
  tmux_wait_for " Press a key " || tmux_fail "no title screen"
  tmux_keys x
  tmux_wait_for "GREEK.TXT" || tmux_fail "no file list"
  tmux_keys Down Down M-v   # the cursor from "." down to the file
  tmux_wait_for "PAGES GREEK.TXT" || tmux_fail "no page view"
  tmux_wait_for "$2" || tmux_fail "the page view does not show: $2"
}
page_view "pdffile:$work/greek.pdf" "$line"
tmux_keys P
wait_file "$work/greek.pdf" || tmux_fail "P in the page view printed nothing"
tmux_wait_for "PAGES GREEK.TXT" || tmux_fail "no page view after printing"
tmux_keys Escape
quit
pdftotext -layout -enc UTF-8 "$work/greek.pdf" - | grep -qF "$line" ||
  tmux_fail "the PDF page does not draw: $line"
page_view "$work/lpt1.prn" "¿¿¿¿α ¿ 3 ¿ ¿ 5 ¿quoted¿ ¿ café"
tmux_keys Escape
quit
echo "ok: the page view shows what the channel prints"

# 4. No font to draw with: the printer is not ready, the file stays.
cp "$work/saved.pdf" "$work/before.pdf"
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$work/fonts.conf"
print_once "pdffile:$work/saved.pdf" "FONTCONFIG_FILE='$work/fonts.conf'"
tmux_wait_for "Printer not ready" || tmux_fail "a missing font is not reported"
tmux_wait_for "Printer not ready. Press a key  (no monospace font for PDF pages)" || tmux_fail "the missing font is not named"
tmux_keys x
tmux_wait_gone "Printer not ready" || tmux_fail "the message stays"
quit
cmp -s "$work/saved.pdf" "$work/before.pdf" || tmux_fail "the earlier file was changed"
echo "ok: a missing font is a printer that is not ready"

# Opens the redirect box on the file; any words are put before the
# command (an environment).
redirect_box() {
  tmux_start 80 25 "cd '$work/docs' && $* HOME='$work' CORVDATA='$work/data' CORVPAPER=letter CORVLPT1='$work/lpt1.prn' '$binary'"
  tmux_wait_for " Press a key " || tmux_fail "no title screen"
  tmux_keys x
  tmux_wait_for "REPORT.TXT" || tmux_fail "no file list"
  tmux_keys Down Down r   # the cursor from "." down to the file
  tmux_wait_for "Enter Filename to Redirect" || tmux_fail "no redirect box"
}

# 5. A redirect file named *.PDF gets the pages as PDF.
redirect_box
tmux_text "pages.pdf"
tmux_keys Enter
tmux_wait_for "PAGES.PDF" || tmux_fail "the redirect file is not listed"
quit
redirected=$(find "$work/docs" -maxdepth 1 -iname pages.pdf | head -1)
[ -n "$redirected" ] || tmux_fail "no redirect file"
check_pdf "$redirected" "redirect to a .PDF name"

# 6. The same redirect again, overwriting, with no font: the printer is not
# ready and the PDF made before stays whole.
cp "$redirected" "$work/before.pdf"
redirect_box "FONTCONFIG_FILE='$work/fonts.conf'"
tmux_text "pages.pdf"
tmux_keys Enter
tmux_wait_for "Overwrite?" || tmux_fail "no overwrite question"
tmux_keys y
tmux_wait_for "Printer not ready" || tmux_fail "a missing font is not reported under the redirect"
tmux_wait_for "Printer not ready. Press a key  (no monospace font for PDF pages)" || tmux_fail "the missing font is not named under the redirect"
tmux_keys x
tmux_wait_gone "Printer not ready" || tmux_fail "the message stays"
quit
cmp -s "$redirected" "$work/before.pdf" || tmux_fail "the earlier redirect file was changed"
[ "$(find "$work/docs" -maxdepth 1 | wc -l)" = 3 ] || tmux_fail "a file was left beside it: $(ls -a "$work/docs")"
echo "ok: a missing font leaves an earlier redirect file whole"
echo "pdf_print_e2e: 6 passed, 0 failed"
