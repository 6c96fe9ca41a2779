#!/usr/bin/env bash
# End to end: the real corvantis binary in tmux. A file outside the home
# (so on D:, the host's root, by default) is deleted with Alt-D into the
# desktop trash, where trash-list finds it; the trash view (Alt-T) lists
# it with where it came from, R puts it back, and trash-list then finds
# nothing. As root the same again on a file system of its own (a tmpfs),
# whose own trash takes the file.
set -euo pipefail
build=$(cd "${1:?usage: trash_e2e_test.sh BUILD_DIR}" && pwd)
binary=$build/src/corvantis
here=$(cd "$(dirname "$0")" && pwd)
export LANG=C.UTF-8
source "$here/../term/tmux_lib.sh"
source "$here/../support/skip_lib.sh"

if ! command -v trash-list >/dev/null; then
  skip_test trash_e2e_test "trash-list (trash-cli) is not installed"
fi

work=$(mktemp -d)
mounted=
tmux_init "corvtrash$$"
cleanup() {
  tmux_stop
  if [ -n "$mounted" ]; then umount -l "$mounted" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/data" "$work/docs"

# The entries trash-list reads of the user's trashes that name the folder.
listed() { env -u XDG_DATA_HOME HOME="$work/home" trash-list 2>/dev/null | grep -F -- "$1" || true; }

# One round in FOLDER: Alt-D on notes.txt there, the trash view, R.
round() {
  local folder=$1
  printf 'Meeting notes\n' >"$folder/notes.txt"
  tmux_start 80 25 "cd '$folder' && unset XDG_DATA_HOME && HOME='$work/home' CORVDATA='$work/data' '$binary'"
  tmux_wait_for " Press a key " || tmux_fail "no title screen"
  tmux_keys x
  tmux_wait_for "NOTES.TXT" || tmux_fail "no file list"
  tmux_keys Down Down M-d
  tmux_wait_for "DELETE  FILE?  (y/n)" || tmux_fail "Alt-D asks nothing"
  tmux_wait_for "notes.txt" || tmux_fail "the prompt does not name the file as the host does"
  tmux_keys y
  tmux_wait_gone "DELETE  FILE?" || tmux_fail "Alt-D does not end"
  if tmux_screen_has "File NOT Deleted"; then tmux_fail "Alt-D on D: did not delete"; fi
  [ ! -e "$folder/notes.txt" ] || tmux_fail "the file is still there"
  listed "$folder/notes.txt" | grep -q . || tmux_fail "trash-list does not list $folder/notes.txt"

  tmux_keys M-t
  tmux_wait_for "TRASH  ::: [Esc] to leave" || tmux_fail "Alt-T shows no trash view"
  tmux_wait_for "notes.txt" || tmux_fail "the view does not list the file"
  tmux_keys r
  tmux_wait_for "Restored: " || tmux_fail "R does not restore"
  [ "$(cat "$folder/notes.txt")" = "Meeting notes" ] || tmux_fail "the file is not back whole"
  [ -z "$(listed "$folder/notes.txt")" ] || tmux_fail "trash-list still lists the file"
  tmux_keys Escape
  tmux_wait_gone "TRASH  :::" || tmux_fail "Esc does not leave the view"
  tmux_keys Escape
  tmux_wait_for "Quit Corvantis?" || tmux_fail "no Quit pull-down"
  tmux_keys y
  tmux_wait_ended || tmux_fail "does not quit"
}

round "$work/docs"
[ -d "$work/home/.local/share/Trash/files" ] || tmux_fail "the home trash was not used"
echo "ok: Alt-D on D: into the home trash, back with R from the trash view"

if [ "$(id -u)" = 0 ] && mkdir -p "$work/disk" && mount -t tmpfs -o size=1m tmpfs "$work/disk" 2>/dev/null; then
  mounted=$work/disk
  mkdir -p "$work/disk/docs"
  round "$work/disk/docs"
  [ -d "$work/disk/.Trash-0/files" ] || tmux_fail "the file system's own trash was not used"
  echo "ok: Alt-D on a tmpfs into its own trash, back with R"
else
  echo "trash_e2e_test: the round on a file system of its own SKIPPED: mounting a tmpfs takes root"
fi
