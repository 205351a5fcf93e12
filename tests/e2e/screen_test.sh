#!/usr/bin/env bash
# The 80 x 25 screen in terminals of other sizes and the mouse, with the real program in
# tmux: centred in a larger window, moved at once when the window is resized (a form keeps
# what was typed), the notice below 80 x 25, clicks and the wheel sent as xterm SGR mouse
# reports, and the mouse modes asked for and given back (or never asked for with
# VALMOR_MOUSE=0) in the bytes the program writes.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

# Where the screen stands in the pane (set by the test for the pane's size).
OFF_ROW=0
OFF_COL=0

# sgr REPORT: the terminal's mouse report ESC [ < REPORT as the program's input.
sgr() { e2e_keys -H $(printf '\033[<%s' "$1" | od -An -tx1); }

# click ROW COL: a left click (press and release) on the screen cell (ROW, COL).
click() {
  local x=$((OFF_COL + $2 + 1)) y=$((OFF_ROW + $1 + 1))
  sgr "0;$x;${y}M"
  sgr "0;$x;${y}m"
}

# wheel_down: the wheel turned toward the user over the middle of the screen.
wheel_down() { sgr "65;$((OFF_COL + 41));$((OFF_ROW + 13))M"; }

# at ROW COL LEN: the text of LEN cells from the screen cell (ROW, COL).
at() { e2e_text $((OFF_ROW + $1)) $((OFF_COL + $2)) "$3"; }

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_fake_date "1992-03-01 10:00:00" || exit 1

# ---- Centred at 120 x 40 -------------------------------------------------------------------
e2e_start_sized 120 40
e2e_wait_for "[ Main  Menu ]" || exit 1
OFF_ROW=7 OFF_COL=20
check_eq "the screen's top-left corner (the frame's corner) at column 20, row 7" "┌" \
  "$(e2e_text 7 20 1)"
check_eq "the frame's bottom-right corner at column 99, row 29" "┘" "$(e2e_text 29 99 1)"
check "the screen's last cell at column 99, row 31 has the prompt's colour" \
  test "$(e2e_bg 31 99)" != default
check_eq "right of the screen: the terminal's own colours" default "$(e2e_bg 31 100)"
check_eq "below the screen: the terminal's own colours" default "$(e2e_bg 32 99)"
check_eq "above the screen: the terminal's own colours" default "$(e2e_bg 6 20)"
check_eq "left of the screen: nothing written" "" "$(e2e_text 15 0 20 | tr -d ' ')"
check_eq "the main menu in its place" "LOANS       - Compute Loan Payments & interest tables" \
  "$(at 6 14 53)"

# Clicks outside the screen and on nothing are ignored.
sgr "0;5;3M"; sgr "0;5;3m"
click 2 40
e2e_settle
check "clicks outside the screen and on nothing change nothing" e2e_shows "[ Main  Menu ]"

# A click on SAVINGS opens the savings planner.
click 9 16
e2e_wait_for "[ Savings Planner ]" || exit 1
check_eq "the savings planner opened by a click, centred" "Accumulation      Rate" "$(at 1 3 22)"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1

# The retirement planner: a click on a field moves the form there, a click on "F1 - Help"
# is F1.
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
e2e_type 4 0 Enter
e2e_settle
click 2 61
e2e_settle
e2e_type 6 0 Enter
e2e_wait_for "Retirement Age: 60" || exit 1
check_eq "a click on the retirement age moved the editor there; 60 typed" \
  "Current Age: 40    Date:  3- 1-1992      Retirement Age: 60" "$(at 2 4 59)"
hint=$(e2e_capture | sed -n "$((OFF_ROW + 25))p" | grep -bo "F1 - Help" | head -1 | cut -d: -f1)
check "the bottom line shows F1 - Help" test -n "$hint"
click 24 $((hint - OFF_COL + 2))
e2e_wait_for "(press any key to continue)" || exit 1
check "a click on F1 - Help opens help" e2e_shows "(press any key to continue)"
click 10 40
e2e_wait_for "(page 2 of 6)" || exit 1
check "a click on the help page turns it as a key does" e2e_shows "(page 2 of 6)"
e2e_keys Escape
e2e_wait_gone "(press any key to continue)" || exit 1
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1

# The wheel goes on through a table as the continue key does.
e2e_keys s
e2e_wait_for "[ Savings Planner ]" || exit 1
e2e_type 10 Enter 0 Enter 6 Enter 20000 Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Savings Menu ]" || exit 1
e2e_keys e
e2e_wait_for "(Press any key to continue, ESC for menu)" || exit 1
e2e_settle
check "the first page of the table ends with deposit 12" e2e_shows "   12 "
check "no deposit 24 before the wheel" e2e_not_shows "   24 "
wheel_down
e2e_wait_for "   24 " 10
check "the wheel showed the next page" e2e_shows "   24 "
e2e_keys Escape
e2e_wait_for "[ Savings Menu ]" || exit 1
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "Q exits with code 0 from the centred screen" 0 "$(e2e_wait_exit)"

# ---- Resizes while a form waits ------------------------------------------------------------
e2e_start_sized 80 25
e2e_wait_for "[ Main  Menu ]" || exit 1
OFF_ROW=0 OFF_COL=0
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
e2e_type 4 0 Enter
e2e_wait_for "Current Age: 40" || exit 1
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 100 -y 30
OFF_ROW=2 OFF_COL=10
e2e_wait_until 10 test "$(at 2 4 15)" = "Current Age: 40"
check_eq "at 100 x 30 the form stands at column 10, row 2, with its typed age" \
  "Current Age: 40" "$(at 2 4 15)"
check_eq "the frame's corner at column 10, row 2" "╔" "$(e2e_text 2 10 1)"
check_eq "nothing left at the old place" "" "$(e2e_text 0 0 80 | tr -d ' ')"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 70 -y 20
e2e_wait_for "enlarge" 10
check "at 70 x 20 the notice asks for a larger window" e2e_shows "enlarge"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
OFF_ROW=0 OFF_COL=0
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" 10
check_eq "back at 80 x 25 the form is shown again with its typed age" "Current Age: 40" \
  "$(at 2 4 15)"
e2e_type 1 - 2 - 9 2 Enter
e2e_wait_for "Current Age: 40    Date:  1- 2-1992" 10
check "the form goes on where it was: the date after the age took 1-2-92" \
  e2e_shows "Current Age: 40    Date:  1- 2-1992"
e2e_keys C-c
check_eq "Ctrl-C exits with code 3" 3 "$(e2e_wait_exit)"

# ---- The mouse modes in the bytes the program writes ---------------------------------------
# run_recorded ENV: the program under `script` (which records every byte it writes) with
# the extra environment ENV; the recording goes to $E2E_DIR/typescript.
run_recorded() {
  cp "$VALMOR_BIN" "$E2E_DIR/prog/valmor"
  rm -f "$E2E_DIR/typescript"
  e2e_server 80 25 "env LANG=C.UTF-8 TERM=tmux-256color $1 script -qfec '$E2E_DIR/prog/valmor' '$E2E_DIR/typescript'"
  e2e_wait_for "[ Main  Menu ]" || return 1
}
recorded() { grep -qaF -- "$1" "$E2E_DIR/typescript"; }
MOUSE_ON=$'\e[?1000h' SGR_ON=$'\e[?1006h' MOUSE_OFF=$'\e[?1000l' SGR_OFF=$'\e[?1006l'

run_recorded "VALMOR_MOUSE=0" || exit 1
e2e_keys q
check_eq "with VALMOR_MOUSE=0 the program ends normally" 0 "$(e2e_wait_exit)"
check "with VALMOR_MOUSE=0 no mouse reports are asked for" \
  test -s "$E2E_DIR/typescript" -a "$(grep -caF -- "$MOUSE_ON" "$E2E_DIR/typescript")" = 0
check "with VALMOR_MOUSE=0 no SGR mode is asked for" \
  test "$(grep -caF -- "$SGR_ON" "$E2E_DIR/typescript")" = 0

run_recorded "" || exit 1
e2e_keys q
e2e_wait_exit >/dev/null
check "by default the mouse is asked for" recorded "$MOUSE_ON"
check "in SGR mode" recorded "$SGR_ON"
check "and given back at QUIT" recorded "$MOUSE_OFF"
check "SGR mode given back at QUIT" recorded "$SGR_OFF"

run_recorded "" || exit 1
e2e_keys C-c
e2e_wait_exit >/dev/null
check "the mouse is given back after Ctrl-C" recorded "$MOUSE_OFF"

run_recorded "" || exit 1
kill -TERM "$(pgrep -f "^$E2E_DIR/prog/valmor" | head -1)"
e2e_wait_until 10 recorded "$MOUSE_OFF"
check "the mouse is given back when the program is killed with SIGTERM" recorded "$MOUSE_OFF"

e2e_finish
