#!/usr/bin/env bash
# F1 help of the real program in tmux at 80 x 25: the help menu bar at the main menu opens
# on the function run last even after the bar was moved, a function help chosen from it,
# the refusal to print the user's guide to VALMOR.PRN, the setup help inside the setup
# menu, and the help pages of the loan calculator and of the retirement planner with
# paging and the screen given back.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

RED=1  # the colour set's help bar: white on red

# The pane with its colours, and the cursor's place while it is shown (a hidden cursor has
# no place to keep).
screen_and_cursor() {
  e2e_capture_escapes
  tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{?cursor_flag,#{cursor_x}/#{cursor_y},hidden}'
}

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"  # printer VALMOR.PRN
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- The help menu bar opens on the function run last ------------------------------------
# W runs "WITHDRAWALS - Present value of withdrawals"; a calculator that is there is left
# with Esc from its input form.
e2e_keys w
e2e_settle 0.5
if e2e_capture | grep -qF "[ Present Value of Withdrawals ]"; then
  e2e_keys Escape
fi
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys Down Down
e2e_settle
before=$(screen_and_cursor)
e2e_keys F1
e2e_wait_for "<FUNCTION HELPS>" || exit 1
check_eq "the function list opens on the function run last, not where the bar was moved" \
  18 "$(e2e_barrow 11 22 25 $RED)"
check_eq "the highlighted item" " Present Value of Withdrawals" "$(e2e_text 18 23 29)"
check_eq "the bar's Function Help title is highlighted" "$RED" "$(e2e_bg 24 30)"
check_eq "the bar is the F1 prompt line" " F1:Help Menu   General Help   Function Help  Print Manual" \
  "$(e2e_text 24 0 58)"
e2e_keys Escape
e2e_settle
check_eq "Esc gives back the main screen unchanged" "$before" "$(screen_and_cursor)"

# Choosing the highlighted item shows its help; a key ends a one-page topic.
e2e_keys F1
e2e_wait_for "<FUNCTION HELPS>" || exit 1
e2e_keys Enter
e2e_wait_for "[ Present Value of Withdrawals Help ]" || exit 1
check_eq "the worked example shows the calculator's figure" \
  "choose Monthly.  The present value is \$59,777.15; you withdraw" "$(e2e_text 13 8 62)"
check_eq "the continue line on the frame" "(press any key to continue)" "$(e2e_text 22 26 27)"
e2e_keys x
e2e_settle
check_eq "a key ends the one-page topic with the screen unchanged" "$before" "$(screen_and_cursor)"

# ---- The function list's hot letters: L the payment loans, i the withdrawals --------------
e2e_keys F1
e2e_wait_for "<FUNCTION HELPS>" || exit 1
e2e_keys L
check "L opens the loans help" e2e_wait_for "[ Help on Loans (page 1 of 2) ]" 10
e2e_keys Escape
e2e_wait_gone "[ Help on Loans (page 1 of 2) ]" 10
e2e_keys F1
e2e_wait_for "<FUNCTION HELPS>" || exit 1
e2e_keys i
check "i opens the withdrawals help" e2e_wait_for "[ Present Value of Withdrawals Help ]" 10
e2e_keys x
e2e_settle
check_eq "the main screen is back after both" "$before" "$(screen_and_cursor)"

# ---- Printing the guide needs a printer port ----------------------------------------------
e2e_keys F1
e2e_wait_for "<FUNCTION HELPS>" || exit 1
e2e_keys Right
e2e_wait_for "<PRINT MANUAL>" || exit 1
e2e_keys Enter
e2e_wait_for "A printer port must be selected to output the user's guide." || exit 1
check "the port message names the setup screen" \
  e2e_wait_for "Use F2 setup screen to select a printer port." 10
e2e_keys x
e2e_settle
check_eq "the main screen is back after the refusal" "$before" "$(screen_and_cursor)"

# ---- The setup help inside the setup menu -------------------------------------------------
e2e_keys F2
e2e_wait_for "< Setup User Preferences >" || exit 1
setup_screen=$(screen_and_cursor)
e2e_keys F1
e2e_wait_for "[ Setup Help  (page 1 of 4) ]" || exit 1
e2e_type x x x
e2e_wait_for "[ Setup Help  (page 4 of 4) ]" || exit 1
check "the last setup page holds SAVE and LOAD" e2e_wait_for "LOAD:" 10
e2e_keys Escape
e2e_settle
check_eq "Esc gives back the setup screen" "$setup_screen" "$(screen_and_cursor)"
e2e_keys Escape
e2e_settle
check_eq "leaving the setup gives back the main screen" "$before" "$(screen_and_cursor)"

# ---- The loan calculator's help pages ------------------------------------------------------
e2e_keys l
e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
e2e_keys 4
e2e_settle
calc=$(screen_and_cursor)
e2e_keys F1
e2e_wait_for "[ Help on Loans (page 1 of 2) ]" || exit 1
check_eq "page 1 ends with more" " more ..." "$(e2e_text 21 8 9)"
e2e_keys x
e2e_wait_for "[ Help on Loans (page 2 of 2) ]" || exit 1
e2e_keys Up
e2e_wait_for "[ Help on Loans (page 1 of 2) ]" || exit 1
check "page 2 is gone" bash -c "! tmux -L '$E2E_SOCKET' capture-pane -p -t e2e | grep -qF 'page 2 of 2'"
e2e_keys Escape
e2e_settle
check_eq "Esc gives back the calculator's screen and cursor unchanged" "$calc" "$(screen_and_cursor)"
e2e_keys Escape
check "the calculator goes on after the help: Esc leaves its form" e2e_wait_for "[ Main  Menu ]"

# ---- The retirement planner's six pages ----------------------------------------------------
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
e2e_type 4
e2e_settle
plan=$(screen_and_cursor)
e2e_keys F1
e2e_wait_for "[ Help on Retirement Planning (page 1 of 6) ]" || exit 1
e2e_keys x
e2e_wait_for "[ Help on Retirement Planning (page 2 of 6) ]" || exit 1
e2e_keys Up
e2e_wait_for "[ Help on Retirement Planning (page 1 of 6) ]" || exit 1
e2e_type Enter Enter Enter Enter Enter
e2e_wait_for "[ Help on Retirement Planning (page 6 of 6) ]" || exit 1
e2e_keys Down
e2e_settle
check "Down keeps the last page" e2e_wait_for "[ Help on Retirement Planning (page 6 of 6) ]" 10
e2e_keys Up Escape
e2e_settle
check_eq "Esc gives back the planner's page unchanged" "$plan" "$(screen_and_cursor)"

e2e_finish
