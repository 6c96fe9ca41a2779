# Helpers for end-to-end tests in tmux, to be sourced by a test script.
#
# Every helper works on one private tmux server (its own socket, named by
# tmux_init) holding one session, "main", with one pane. The pane runs a
# command under bash with TERM=tmux-256color and LANG=C.UTF-8, and stays
# after the command ends (remain-on-exit), so its last screen can be read.
# Nothing here touches any other tmux server, and every wait is bounded.
#
#   source tests/term/tmux_lib.sh
#   e2e_begin "$@"                   # build, binary, work, the server (below)
#   tmux_init "mytest$$"             # or by hand: names the private server; once
#   trap tmux_stop EXIT              # kills only that server
#   tmux_start 80 25 "$binary"      # a fresh session running a command
#   tmux_wait_for "Press a key"      # waits (default 10 s) for a text
#   tmux_keys F5 Enter M-x C-s       # tmux key names
#   tmux_text "LETTERS"              # literal text
#   tmux_mouse left 5 13             # X10 press at row 5, column 13 (from 0)
#   tmux_mouse release 5 13          # and its release
#   tmux_click 5 13                  # press and release in one write
#   tmux_capture                     # the screen as text (-e: with colours)
#   tmux_flag '#{cursor_x}'          # a tmux format of the pane
#   tmux_resize 60 20
#   tmux_wait_ended || tmux_fail "does not quit"   # ends the script
#
# A failed wait prints the screen to stderr and returns 1.

TMUX_LIB_SOCKET=${TMUX_LIB_SOCKET:-}
TMUX_LIB_DIR=${TMUX_LIB_DIR:-}
TMUX_LIB_TIMEOUT=${TMUX_LIB_TIMEOUT:-10}

tmux_init() {  # tmux_init SOCKET_NAME
  TMUX_LIB_SOCKET=$1
  TMUX_LIB_DIR=$(mktemp -d)
  # Options are read at server start, before the command can end. The
  # server outlives its sessions (exit-empty off), so one session can follow
  # another; tmux_stop ends it.
  cat >"$TMUX_LIB_DIR/tmux.conf" <<'CONF'
set -g default-terminal tmux-256color
set -g remain-on-exit on
set -g history-limit 100
set -s escape-time 10
set -g status off
set -s exit-empty off
CONF
}

# e2e_begin BUILD_DIR: the start that the program's end-to-end scripts
# share. Sets `build` (absolute), `binary` (the program built there) and
# `work` (a fresh temporary directory), sets LANG, names the private tmux
# server after the script, and at exit stops the server, runs E2E_CLEANUP
# (a command the script may set, such as cups_stop) and removes `work`.
e2e_begin() {
  local script
  script=$(basename "$0" .sh)
  build=$(cd "${1:?usage: $script.sh BUILD_DIR}" && pwd)
  binary=$build/src/corvantis
  export LANG=C.UTF-8
  work=$(mktemp -d)
  tmux_init "corv-$script-$$"
  trap e2e_end EXIT
}

e2e_end() {  # the exit of e2e_begin's scripts
  tmux_stop
  ${E2E_CLEANUP:-}
  rm -rf "$work"
}

tmux_cmd() {  # tmux_cmd ARGS...: tmux on the private server
  LC_ALL=C.UTF-8 LANG=C.UTF-8 tmux -L "$TMUX_LIB_SOCKET" -f "$TMUX_LIB_DIR/tmux.conf" "$@"
}

tmux_start() {  # tmux_start COLS ROWS COMMAND: a fresh session running COMMAND
  local cols=$1 rows=$2 command=$3
  tmux_cmd kill-session -t =main 2>/dev/null || true
  tmux_cmd new-session -d -s main -x "$cols" -y "$rows" \
    env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 bash -c "$command"
}

tmux_stop() {  # kills the private server (and only it)
  if [ -n "$TMUX_LIB_SOCKET" ]; then
    tmux_cmd kill-server 2>/dev/null || true
  fi
  if [ -n "$TMUX_LIB_DIR" ]; then
    rm -rf "$TMUX_LIB_DIR"
  fi
}

tmux_keys() {  # tmux_keys KEY...: tmux key names (Enter, Escape, F5, M-x, C-s, Up, ...)
  tmux_cmd send-keys -t =main: "$@"
}

tmux_text() {  # tmux_text TEXT: literal text
  tmux_cmd send-keys -t =main: -l -- "$1"
}

# tmux_mouse BUTTON ROW COL: an X10 mouse report at the cell ROW, COL (from
# 0). BUTTON: left, middle, right (presses), release (of the button down),
# motion (no button down). Keep presses and releases paired: the terminal
# library remembers which button is down.
tmux_mouse() {
  local report
  tmux_mouse_report report "$@" || return 1
  tmux_cmd send-keys -t =main: -l -- "$report"
}

# tmux_click ROW COL [BUTTON]: a quick click, its press and release in one
# write, so the program reads them together.
tmux_click() {
  local press release
  tmux_mouse_report press "${3:-left}" "$1" "$2" || return 1
  tmux_mouse_report release release "$1" "$2" || return 1
  tmux_cmd send-keys -t =main: -l -- "$press$release"
}

tmux_mouse_report() {  # tmux_mouse_report VAR BUTTON ROW COL: the X10 report into VAR
  local -n into=$1
  local button=$2 row=$3 col=$4 code
  case $button in
    left) code=0 ;;
    middle) code=1 ;;
    right) code=2 ;;
    release) code=3 ;;
    motion) code=35 ;;
    *) echo "tmux_mouse: unknown button $button" >&2; return 1 ;;
  esac
  if ((col > 94 || row > 94)); then
    echo "tmux_mouse: X10 reports reach column and row 94 at most" >&2
    return 1
  fi
  printf -v into '\e[M\\%03o\\%03o\\%03o' $((32 + code)) $((33 + col)) $((33 + row))
  printf -v into '%b' "$into"
}

tmux_capture() {  # tmux_capture [-e]: the pane's screen (-e: with colour changes)
  tmux_cmd capture-pane -p "$@" -t =main:
}

tmux_flag() {  # tmux_flag FORMAT: e.g. '#{cursor_x}', '#{alternate_on}', '#{pane_dead}'
  tmux_cmd display-message -p -t =main: "$1"
}

tmux_resize() {  # tmux_resize COLS ROWS
  tmux_cmd resize-window -t =main: -x "$1" -y "$2"
}

tmux_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# tmux_wait_until SECONDS COMMAND...: polls COMMAND until it succeeds.
tmux_wait_until() {
  local seconds=$1 deadline
  shift
  deadline=$(($(tmux_now_ms) + seconds * 1000))
  until "$@"; do
    if (($(tmux_now_ms) > deadline)); then
      return 1
    fi
    sleep 0.05
  done
}

tmux_screen_has() { tmux_capture | grep -qF -- "$1"; }
tmux_screen_lacks() { ! tmux_screen_has "$1"; }

tmux_wait_for() {  # tmux_wait_for TEXT [SECONDS]: until the screen shows TEXT
  if ! tmux_wait_until "${2:-$TMUX_LIB_TIMEOUT}" tmux_screen_has "$1"; then
    echo "timed out waiting for: $1" >&2
    tmux_capture >&2
    return 1
  fi
}

tmux_wait_gone() {  # tmux_wait_gone TEXT [SECONDS]: until the screen no longer shows TEXT
  if ! tmux_wait_until "${2:-$TMUX_LIB_TIMEOUT}" tmux_screen_lacks "$1"; then
    echo "timed out waiting for this to go: $1" >&2
    tmux_capture >&2
    return 1
  fi
}

tmux_fail() {  # tmux_fail MESSAGE: reports it and the screen on stderr, exits 1
  echo "FAIL: $*" >&2
  tmux_capture >&2 || true
  exit 1
}

tmux_pane_ended() { [ "$(tmux_flag '#{pane_dead}')" = 1 ]; }

tmux_wait_ended() {  # tmux_wait_ended [SECONDS]: until the pane's command has ended
  if ! tmux_wait_until "${1:-$TMUX_LIB_TIMEOUT}" tmux_pane_ended; then
    echo "timed out waiting for the pane's command to end" >&2
    tmux_capture >&2
    return 1
  fi
}
