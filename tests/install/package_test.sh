#!/usr/bin/env bash
# What users install: `cmake --install` puts the program, its manual page and
# its documents under the prefix; `cpack -G DEB` makes a Debian package with
# the right dependencies, which lintian accepts and which two builds make
# alike; it is extracted (never installed on this machine) and run from
# there: --version, and a whole run that keeps its settings in
# $XDG_CONFIG_HOME/corvantis although usr/bin can be written.
set -euo pipefail
build=$(cd "${1:?usage: package_test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8
source "$here/../term/tmux_lib.sh"

work=$(mktemp -d)
tmux_init "corvpkg$$"
cleanup() { tmux_stop; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
passed=0
ok() { echo "ok: $1"; passed=$((passed + 1)); }

# 1. cmake --install under a prefix of our own.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/corvantis share/man/man1/corvantis.1.gz share/doc/corvantis/README.md \
         share/doc/corvantis/architecture.md; do
  [ -f "$work/prefix/$f" ] || fail "cmake --install left out $f"
done
[ -x "$work/prefix/bin/corvantis" ] || fail "the installed program cannot be run"
ok "cmake --install: the program, the manual page and the documents"

# 2. The Debian package: its fields and its contents.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/package/corvantis_*.deb)
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = corvantis ] || fail "package name: $(field Package)"
[[ "$(field Depends)" == *libncursesw6* ]] || fail "no ncursesw runtime in Depends: $(field Depends)"
# What is loaded only when first needed is recommended, never depended on:
# CUPS, and cairo, fontconfig and the font for the PDF pages.
[ "$(field Recommends)" = "libcups2, libcairo2, libfontconfig1, fonts-dejavu-core" ] ||
  fail "Recommends: $(field Recommends)"
for optional in cups cairo fontconfig fonts-dejavu; do
  [[ "$(field Depends)" != *$optional* ]] || fail "$optional in Depends: $(field Depends)"
done
[[ "$(field Description)" == *PDF* ]] || fail "the description does not mention PDF: $(field Description)"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/corvantis ./usr/share/man/man1/corvantis.1.gz \
         ./usr/share/doc/corvantis/README.md; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
ok "the package depends on ncursesw, recommends CUPS and the PDF libraries and font, holds program, page and documents"

# 2b. lintian accepts it: no error (its warnings, if any, are shown; the
#     README lists those that stay, with the reason).
lintian_out=$(lintian --no-tag-display-limit "$deb" 2>&1) || true
grep -E '^W: ' <<<"$lintian_out" >&2 || true
if grep -qE '^E: ' <<<"$lintian_out"; then
  fail "lintian reports errors: $(grep -E '^E: ' <<<"$lintian_out")"
fi
for f in ./usr/share/doc/corvantis/copyright ./usr/share/doc/corvantis/changelog.gz; do
  grep -qxF "$f" <<<"$contents" || fail "the package lacks $f"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/corvantis/copyright | head -1 |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
ok "lintian reports no error; copyright (machine-readable) and changelog are there"

# 2c. Two builds of one version give the same package, and the manual
#     page's date is the release's (the changelog's), not the build's day.
sleep 1
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/again" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "the second cpack -G DEB failed"; }
cmp -s "$deb" "$work"/again/corvantis_*.deb || fail "two builds of one version differ"
released=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/corvantis/changelog.gz | gzip -dc |
  sed -n 's/^ -- .*>  //p' | head -1)
page_date=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/corvantis.1.gz | gzip -dc |
  sed -n 's/^\.TH "corvantis" "1" "\([^"]*\)".*/\1/p')
[ "$page_date" = "$(date -u -d "$released" +%Y-%m-%d)" ] ||
  fail "the manual page is dated $page_date, the release $released"
ok "two builds give the same package; the page is dated $page_date, the release's day"

# 3. Extracted into a directory of its own and run from there.
dpkg-deb -x "$deb" "$work/root"
version=$("$work/root/usr/bin/corvantis" --version)
[ "$version" = "corvantis $(field Version)" ] || fail "--version says [$version]"
ok "the extracted program runs: $version"
warnings=$(MANWIDTH=80 man --warnings -l "$work/root/usr/share/man/man1/corvantis.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the packaged manual page: $warnings"
ok "the packaged manual page reads cleanly"

# A whole run of the extracted program: title, list, quit. Its directory can
# be written (the tests may run as root), yet the settings go to the user's
# configuration directory, as they do for every installed program.
mkdir -p "$work/home" "$work/xdg"
tmux_start 80 25 "cd '$work/home' && HOME='$work/home' XDG_CONFIG_HOME='$work/xdg' \
CORVLPT1='$work/lpt1.prn' '$work/root/usr/bin/corvantis'"
tmux_wait_for " Press a key " || fail "the extracted program shows no title screen"
tmux_keys x
tmux_wait_for "Quit P" || fail "no file list"
tmux_keys Escape
tmux_wait_for "Quit Corvantis?" || fail "no Quit pull-down"
tmux_keys y
tmux_wait_ended || fail "the program does not quit"
[ "$(stat -c %s "$work/xdg/corvantis/corv6.cfg" 2>/dev/null)" = 368 ] ||
  fail "no settings in \$XDG_CONFIG_HOME/corvantis: $(ls -R "$work/xdg")"
[ -z "$(find "$work/root" -name 'corv6*.cfg')" ] || fail "settings written beside the installed program"
ok "an installed program keeps its settings in \$XDG_CONFIG_HOME/corvantis"

echo "install and package: $passed passed, 0 failed"
