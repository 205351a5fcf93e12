#!/usr/bin/env bash
# The main menu of the real program in tmux at 80 x 25: drawing, navigation, hot keys,
# QUIT, Ctrl-C, the colour sets and a terminal that is too small.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

BLUE=$VGA_BLUE  # the colour set's bar: white on blue

e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
check_eq "title line centred on the frame" \
  "┌──────── VALMOR Personal Finance Calculator by the VALMOR developers ─────────┐" "$(e2e_row 0)"
check_eq "frame corner of the menu" "╔" "$(e2e_text 5 12 1)"
check_eq "first entry at row 6, column 14" \
  "LOANS       - Compute Loan Payments & interest tables" "$(e2e_text 6 14 53)"
check_eq "QUIT at row 18" "QUIT        - exit to DOS" "$(e2e_text 18 14 25)"
check_eq "bottom frame of the menu" "╚" "$(e2e_text 19 12 1)"
check_eq "F2 prompt" " F2:Change Setup - Screen Colors, Printer Setup, Display Format etc." \
  "$(e2e_text 23 0 68)"
check_eq "F1 prompt" " F1:Help Menu   General Help   Function Help  Print Manual" "$(e2e_text 24 0 58)"
check_eq "bar on the first entry" 6 "$(e2e_barrow 6 18 20 $BLUE)"
check_eq "shadow right of the frame (dark grey on black)" $VGA_BLACK "$(e2e_bg 10 69)"

e2e_keys Down Down; e2e_settle
check_eq "Down twice moves the bar to row 8" 8 "$(e2e_barrow 6 18 20 $BLUE)"
e2e_keys End; e2e_settle
check_eq "End moves to QUIT" 18 "$(e2e_barrow 6 18 20 $BLUE)"
e2e_keys Down; e2e_settle
check_eq "Down on the last entry wraps to the first" 6 "$(e2e_barrow 6 18 20 $BLUE)"
e2e_keys Up; e2e_settle
check_eq "Up on the first entry wraps to the last" 18 "$(e2e_barrow 6 18 20 $BLUE)"
e2e_keys Home; e2e_settle
check_eq "Home goes back to the first" 6 "$(e2e_barrow 6 18 20 $BLUE)"
e2e_keys t
e2e_wait_for "[ Present Value of Graded Withdrawals ]" || exit 1
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_settle
check_eq "hot key t runs graded withdrawals; the menu reopens on it" 16 "$(e2e_barrow 6 18 20 $BLUE)"
e2e_keys Escape; e2e_settle
check_eq "Esc moves the bar back to the first entry" 6 "$(e2e_barrow 6 18 20 $BLUE)"
check_eq "Esc leaves the menu on the screen" "[ Main  Menu ]" "$(e2e_text 5 33 14)"
e2e_keys q
check_eq "Q exits with code 0" 0 "$(e2e_wait_exit)"
check "after QUIT the terminal is back in canonical mode with echo" e2e_stty_sane
check_eq "the screen is cleared" "" "$(e2e_capture | tr -d ' \n' | sed 's/^0$//')"

e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys C-c
check_eq "Ctrl-C exits with code 3" 3 "$(e2e_wait_exit)"
check "after Ctrl-C the terminal is back in canonical mode with echo" e2e_stty_sane

e2e_start /B
e2e_wait_for "[ Main  Menu ]" || exit 1
check "/B gives the monochrome set (no blue bar)" test "$(e2e_barrow 6 18 20 $BLUE)" = -1
check_eq "/B bar is light grey on black" $VGA_BLACK "$(e2e_bg 6 20)"
e2e_keys q; e2e_wait_exit >/dev/null

rm -f "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q; e2e_wait_exit >/dev/null
check "no options: no configuration file is written" test ! -e "$E2E_DIR/prog/VALMOR.CFG"

e2e_start /B /c
e2e_wait_for "[ Main  Menu ]" || exit 1
check_eq "/c works like /C and wins over an earlier /B" 6 "$(e2e_barrow 6 18 20 $BLUE)"
e2e_keys q; e2e_wait_exit >/dev/null
check_eq "options are saved to a 116-byte VALMOR.CFG beside the program" 116 \
  "$(stat -c %s "$E2E_DIR/prog/VALMOR.CFG" 2>/dev/null)"
check_eq "the saved colour flag is 1" "01 00" \
  "$(od -An -tx1 -j76 -N2 "$E2E_DIR/prog/VALMOR.CFG" | xargs)"

E2E_TERM=screen e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
check_eq "an 8-colour terminal shows the bar in its own blue (4)" 6 "$(e2e_barrow 6 18 20 4)"
e2e_keys q; e2e_wait_exit >/dev/null

rm -f "$E2E_DIR/prog/VALMOR.CFG"  # the monochrome defaults, not the saved colour set
E2E_TERM=vt100 e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
check_eq "a terminal without colour shows the menu text in reverse" 1 "$(e2e_rev 7 20)"
check_eq "and the bar (light grey on black) in normal video" 0 "$(e2e_rev 6 20)"
e2e_keys Down; e2e_settle
check_eq "the bar moves on a terminal without colour" "0 1" "$(e2e_rev 7 20) $(e2e_rev 6 20)"
e2e_keys q
check_eq "Q exits with code 0 there too" 0 "$(e2e_wait_exit)"

e2e_start_sized 60 20
e2e_wait_for "enlarge" || exit 1
check "a small terminal shows the notice" e2e_wait_for "enlarge" 10
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait_for "[ Main  Menu ]" 10
check_eq "after the resize the menu is drawn in full" \
  "LOANS       - Compute Loan Payments & interest tables" "$(e2e_text 6 14 53)"
e2e_keys q
check_eq "Q still exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
