#!/usr/bin/env bash
# End-to-end tests of the terminal host: the probe program (a terminal host
# over a fixed picture that logs the keys and mouse buttons it receives) in a
# private tmux server, read back with capture-pane.
set -uo pipefail
build=${1:?usage: terminal_host_test.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tmux_lib.sh
source "$here/tmux_lib.sh"
export LANG=C.UTF-8

probe=$build/tests/corv_term_probe
if [ ! -x "$probe" ]; then
  echo "FAIL: the probe is not built: $probe"
  exit 1
fi
work=$(mktemp -d)
tmux_init "corvterm$$"
trap 'tmux_stop; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  tmux_capture | sed 's/^/  | /'
  failures=$((failures + 1))
}
expect() {  # expect WHAT ACTUAL EXPECTED
  if [ "$2" == "$3" ]; then echo "ok: $1"; else fail "$1: got [$2], expected [$3]"; fi
}
expect_in() {  # expect_in WHAT TEXT PART
  if [[ "$2" == *"$3"* ]]; then echo "ok: $1"; else fail "$1: [$(cat -v <<<"$2")] lacks [$(cat -v <<<"$3")]"; fi
}
wait_for() { tmux_wait_for "$1" || fail "waiting for \"$1\""; }
eventually() {  # eventually WHAT COMMAND...: COMMAND succeeds within 5 s
  local what=$1
  shift
  if tmux_wait_until 5 "$@"; then echo "ok: $what"; else fail "$what"; fi
}

# The probe runs from a plain, non-interactive shell (one that does not
# repair the terminal itself) that records the terminal's settings before
# and after it, then echoes what is typed.
start_probe() {  # start_probe [ENV=VALUE...]
  rm -f "$work"/*
  tmux_start "${COLS:-80}" "${ROWS:-25}" "ulimit -c 0; stty -g >$work/before; $* $probe \
--pid $work/pid --status $work/status; echo \"probe exit \$?\"; stty -g >$work/after; \
echo AFTER; exec cat"
  wait_for "CORV TERM PROBE"
}
line() { tmux_capture "${@:2}" | sed -n "$1p"; }  # line N [-e]: screen line N (from 1)
# The last N lines of the probe's log (screen rows 9 to 22), one line.
last_log() { tmux_capture | sed -n "$((24 - $1)),23p" | tr '\n' '|'; }
probe_pid() { cat "$work/pid"; }

echo "== CP437 glyphs and the 16 PC colours"
start_probe
expect "box top" "$(line 2)" "  ╔════════╗"
expect "shades, block, smileys; 0x00 and 0xFF blank" "$(line 3)" "  ║░▒▓█☺☻[ ][ ]║"
expect "box bottom" "$(line 4)" "  ╚════════╝"
expect_in "foregrounds in the PC's order" "$(line 5 -e)" \
  $'0\e[34m1\e[32m2\e[36m3\e[31m4\e[35m5\e[33m6\e[37m7\e[90m8\e[94m9\e[92mA\e[96mB\e[91mC\e[95mD\e[93mE\e[97mF'
expect_in "16 backgrounds" "$(line 6 -e)" \
  $'X\e[44mX\e[42mX\e[46mX\e[41mX\e[45mX\e[43mX\e[47mX\e[100mX\e[104mX\e[102mX\e[106mX\e[101mX\e[105mX\e[103mX\e[107mX'
expect "text cursor hidden" "$(tmux_flag '#{cursor_flag}')" 0
expect "mouse reports with motion" "$(tmux_flag '#{mouse_all_flag}')" 1

echo "== keys"
tmux_keys F5 Up Home End PPage NPage IC DC F1 a Enter C-s C-q C-c
wait_for "key 03:2E"
expect "cursor keys, F-keys, Enter, Ctrl-S/Q/C as keys" "$(last_log 14)" \
"key 00:3F|key 00:48|key 00:47|key 00:4F|key 00:49|key 00:51|key 00:52|key 00:53|key 00:3B|\
key 61:1E|key 0D:1C|key 13:1F|key 11:10|key 03:2E|"
tmux_keys BSpace Tab C-h Escape
sleep 0.2  # a lone Esc needs a pause before the next key
tmux_keys M-x M-5
tmux_text "é"
wait_for "key 82:00"
expect "Backspace, Tab, Ctrl-H, lone Esc, Alt-x, Alt-5, é as CP437" "$(last_log 7)" \
  "key 08:0E|key 09:0F|key 08:0E|key 1B:01|key 00:2D|key 00:7C|key 82:00|"

echo "== mouse"
tmux_mouse left 5 10
wait_for "press left 5,10"
expect_in "software pointer drawn inverted over its cell" "$(line 6 -e)" $'\e[30m\e[44mX'
tmux_mouse release 5 10
wait_for "release left"
tmux_mouse right 12 70
wait_for "press right 12,70"
tmux_mouse release 12 70
wait_for "release right"
tmux_mouse middle 3 3
wait_for "press middle 3,3"
tmux_mouse release 3 3
wait_for "release middle"
expect "presses and releases paired" "$(last_log 6)" \
  "press left 5,10|release left|press right 12,70|release right|press middle 3,3|release middle|"
tmux_mouse motion 20 30
wait_for "mouse 20,30"
tmux_keys F6
wait_for "pointer hardware"
expect "hardware pointer: the terminal cursor at the pointer" \
  "$(tmux_flag '#{cursor_flag} #{cursor_x} #{cursor_y}')" "1 30 20"
tmux_keys F6
wait_for "pointer software"
tmux_keys F7
wait_for "cursor shown"
expect "text cursor where the screen puts it" \
  "$(tmux_flag '#{cursor_flag} #{cursor_x} #{cursor_y}')" "1 40 6"

echo "== busy work repaints and sees keys"
tmux_keys F2
wait_for "busy 1"
first=$(line 8)
line_changed() { [ "$(line "$1")" != "$2" ]; }
eventually "the busy counter moves on screen" line_changed 8 "$first"
tmux_text z
wait_for "busy ended by 7A:2C"

echo "== the bell"
expect "no bell yet" "$(tmux_flag '#{window_bell_flag}')" 0
tmux_keys F3
sounding() { tmux_screen_has "beeping" && ! tmux_screen_has "beeped"; }
eventually "a text written before a tone is shown while it sounds" sounding
wait_for "beeped"
expect "a beep rings the bell" "$(tmux_flag '#{window_bell_flag}')" 1

echo "== terminal size"
tmux_resize 60 20
wait_for "this one is 60 x 20."
expect "the message" "$(line 1)" "Corvantis needs a terminal of at least 80 x 25 characters;"
tmux_text q  # not for the program: it cannot be seen
sleep 1      # for the probe to read it while still too small
tmux_resize 80 25
wait_for "CORV TERM PROBE"
tmux_text w
wait_for "key 77:11"
expect "keys typed while too small are dropped" "$(last_log 2)" "beeped|key 77:11|"
expect "picture back" "$(line 3)" "  ║░▒▓█☺☻[ ][ ]║"
tmux_resize 100 30
width_is() { [ "$(tmux_flag '#{window_width}')" = "$1" ]; }
tmux_wait_until 5 width_is 100
tmux_text e
wait_for "key 65:12"
# The screen stands in the middle: (30 - 25) / 2 = 2 rows and (100 - 80) / 2
# = 10 columns around it. The probe may see the resize after the key.
centred() { [ "$(line 5)" = "            ║░▒▓█☺☻[ ][ ]║" ]; }
eventually "larger terminal: the picture in the middle" centred
expect "larger terminal: nothing above it" "$(line 2)" ""
expect "larger terminal: nothing below it" "$(line 28)" ""
tmux_mouse left 12 30
eventually "larger terminal: a click reaches the cell of the picture under it" \
  tmux_screen_has "press left 10,20"
tmux_mouse release 12 30
wait_for "release left"

echo "== the terminal is given back"
shown_twice() { [ "$(tmux_capture | grep -c -- "$1")" = 2 ]; }
check_restored() {  # check_restored HOW EXPECTED_STATUS
  wait_for AFTER
  expect "$1: status" "$(cat "$work/status" 2>/dev/null)" "$2"
  if cmp -s "$work/before" "$work/after"; then
    echo "ok: $1: terminal settings as before"
  else
    fail "$1: terminal settings changed: $(cat "$work/before") -> $(cat "$work/after")"
  fi
  expect "$1: main screen, mouse off, cursor on, keypad normal" \
    "$(tmux_flag '#{alternate_on} #{mouse_any_flag} #{mouse_all_flag} #{cursor_flag} #{keypad_cursor_flag}')" \
    "0 0 0 1 0"
  tmux_text "typed-$1"
  tmux_keys Enter
  # Cooked mode with echo: the line shows as typed, then as cat prints it.
  eventually "$1: typed text echoes" shown_twice "typed-$1"
}
start_probe
tmux_keys F10
check_restored "F10" quit
# Every signal whose default action ends the process, when sent from
# outside, ends the run the normal way.
for sig in TERM HUP INT USR1 USR2 ALRM PIPE VTALRM PROF XCPU XFSZ IO PWR STKFLT RTMIN RTMAX; do
  start_probe
  kill -"$sig" "$(probe_pid)"
  check_restored "SIG$sig" ended
done
for sig in SEGV ABRT QUIT TRAP SYS; do
  start_probe
  kill -"$sig" "$(probe_pid)"
  check_restored "SIG$sig" ""
done

echo "== the terminal closes"
# With SIGHUP ignored, the probe must still notice that its terminal is gone.
for hup in "" "trap '' HUP;"; do
  start_probe "$hup"
  pid=$(probe_pid)
  tmux_cmd kill-pane -t =main:
  gone() { ! kill -0 "$1" 2>/dev/null; }
  eventually "closed terminal (${hup:-HUP default}): the probe ends" gone "$pid"
  expect "closed terminal (${hup:-HUP default}): a clean end" "$(cat "$work/status" 2>/dev/null)" ended
done

echo "== poorer terminals"
start_probe TERM=screen
expect_in "8 colours: bright foregrounds bold" "$(line 5 -e)" $'\e[37m7\e[1m\e[30m8'
expect_in "8 colours: bright backgrounds dark" "$(line 6 -e)" $'\e[47mX\e[40mX\e[44mX'
# A monochrome screen, and NO_COLOR (set and not empty): attributes only,
# never a colour escape (tmux itself writes the defaults 39 and 49 after
# a reset). NO_COLOR set but empty changes nothing.
for env in CORVMONO=1 NO_COLOR=1 NO_COLOR=yes; do
  start_probe "$env"
  mono=$(tmux_capture -e | sed -n 1,6p)
  expect_in "$env: blue underlined" "$mono" $'\e[4m1'
  expect_in "$env: background 7 reversed" "$mono" $'\e[7mX'
  if grep -qE $'\e\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9;]*)?m' <<<"$mono"; then
    fail "$env: no colours"
  else
    echo "ok: $env: no colours"
  fi
done
start_probe NO_COLOR=
expect_in "NO_COLOR empty: the 16 colours" "$(line 5 -e)" $'\e[34m1\e[32m2'

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all passed"
