#!/usr/bin/env bash
# The manual page corvantis(1): man reads it without a warning, and it names
# what the program answers to: every option, every environment variable of
# the README's table and of --help, and the sections a user looks for.
set -euo pipefail
build=$(cd "${1:?usage: manual_page_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
page=$build/docs/corvantis.1
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -s "$page" ] || fail "the manual page is not built: $page"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man cannot read the page"
[ -z "$warnings" ] || fail "man warns: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null | col -b)
echo "ok: man --warnings -l reads it cleanly"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS DRIVES SCREENS KEYS ENVIRONMENT FILES \
               "PRINTING THROUGH CUPS" "PRINTING FROM THE COMMAND LINE" "EXIT STATUS" EXAMPLES; do
  grep -q "^$section\$" <<<"$text" || fail "no section $section"
done
echo "ok: the sections"

# The variables the README documents and the ones --help names.
readme_vars=$(grep -o '^| `CORV[A-Z0-9]*`\(, `CORV[A-Z0-9]*`\)*' "$root/README.md" | grep -o 'CORV[A-Z0-9]*')
help_vars=$("$build/src/corvantis" --help | grep -o 'CORV[A-Z0-9]*' | sort -u)
[ -n "$readme_vars" ] || fail "no variables found in the README's table"
for v in $readme_vars $help_vars; do
  grep -q "$v" <<<"$text" || fail "the manual page does not describe $v"
done
echo "ok: every variable of the README and of --help:" $readme_vars

for option in --help --version -h -V --print --preview --inspect --to --redirect --pmode --header \
              --no-header --line-numbers --no-line-numbers --copies --pages --left --right \
              --page-length --compressed --landscape --encoding --settings; do
  grep -q -- "$option" <<<"$text" || fail "no option $option"
done
for key in Space Tab Enter Esc F1 F9 Ctrl-P Alt-P "Page Down" "lpadmin -p" "-m raw" .local/share/Trash \
           corv6.cfg XDG_CONFIG_HOME; do
  grep -qF -- "$key" <<<"$text" || fail "the manual page lacks $key"
done
echo "ok: options, keys, files and the raw queue example"
echo "corvantis(1): 4 passed, 0 failed"
