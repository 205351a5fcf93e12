#!/usr/bin/env bash
# The designed colours on each kind of colour terminal, the real program in tmux at 80 x 25:
# with 256 colours the palette entries nearest the VGA values, with direct colour the VGA
# values themselves, with 16 colours the terminal's own (ANSI) colours as always. Looked at
# on the main menu (its bar, its text, the shadow) and on the setup menu, whose hot letters
# are bright white on light grey.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

# cell ROW COL: "fg/bg" of a cell.
cell() { echo "$(e2e_fg "$1" "$2")/$(e2e_bg "$1" "$2")"; }

# TERM, then the expected colours: white on blue (main menu bar), blue on light grey (menu
# text), black (shadow background), white on light grey (setup hot letters), light cyan on
# blue (setup bar).
cases=(
  "xterm-256color $VGA_WHITE/$VGA_BLUE $VGA_BLUE/$VGA_LIGHT_GREY $VGA_BLACK $VGA_WHITE/$VGA_LIGHT_GREY $VGA_LIGHT_CYAN/$VGA_BLUE"
  "xterm-direct #ffffff/#0000aa #0000aa/#aaaaaa #000008 #ffffff/#aaaaaa #55ffff/#0000aa"
  "xterm-16color 15/4 4/7 0 15/7 14/4"
)

for c in "${cases[@]}"; do
  read -r term bar text shadow hot setupBar <<<"$c"
  E2E_TERM=$term e2e_start
  e2e_wait_for "[ Main  Menu ]" || exit 1
  e2e_settle
  check_eq "$term: the main menu's bar (white on blue)" "$bar" "$(cell 6 14)"
  check_eq "$term: the main menu's text (blue on light grey)" "$text" "$(cell 7 30)"
  check_eq "$term: the shadow's black" "$shadow" "$(e2e_bg 10 69)"

  e2e_keys F2
  e2e_wait_for "< Setup User Preferences >" || exit 1
  e2e_settle
  check_eq "$term: the hot letter C of Reset to Color (white on light grey)" "C $hot" \
    "$(e2e_text 7 37 1) $(cell 7 37)"
  check_eq "$term: the hot letter u of Output Format" "u $hot" "$(e2e_text 9 19 1) $(cell 9 19)"
  check_eq "$term: the setup menu's bar (light cyan on blue)" "$setupBar" "$(cell 6 18)"
  e2e_keys q
  e2e_wait_for "[ Main  Menu ]" || exit 1
  e2e_keys q
  check_eq "$term: QUIT exits with code 0" 0 "$(e2e_wait_exit)"
done

e2e_finish
