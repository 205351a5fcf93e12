#!/usr/bin/env bash
# The withdrawal calculators of the real program in tmux at 80 x 25, from the main menu:
# the present value of withdrawals, graded withdrawals and the withdrawal planner with
# their results, every-withdrawal and yearly tables on the screen, printed tables in
# VALMOR.PRN (golden files), the term line of a Bi-Weekly plan, a term that gives no
# withdrawal, and a dated table that starts in January.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

DATA="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)"
PRN="$E2E_DIR/work/VALMOR.PRN"
PAUSE="Press any key to continue ..."
CLOSING="Press any key for option menu ..."

# x_times N: N keys for N pauses of a table.
x_times() {
  local i
  for ((i = 0; i < $1; i++)); do e2e_type x; done
}

# print_table KEY MENU: a printer entry of the output menu, the paper prompt answered.
print_table() {
  e2e_keys "$1"
  e2e_wait_for "Position the paper in the printer" || exit 1
  e2e_keys Enter
  e2e_wait_for "$2" || exit 1
  e2e_settle
}

mkdir -p "$E2E_DIR/prog"

# ---- Present value of withdrawals: 500 Monthly for 20 years at 8 % ---------------------
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys w
e2e_wait_for "[ Present Value of Withdrawals ]" || exit 1
check_eq "form labels" \
  "Duration of Plan          Interest Rate        Withdrawals   Frequency" "$(e2e_text 2 3 70)"
e2e_type 20 Enter 0 Enter 8 Enter 500 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter  # Monthly, where the list starts
e2e_wait_for "[ Present Value Installments Menu ]" || exit 1
check_eq "the present value" "Present Value is :   \$59,777.15" "$(e2e_text 5 3 31)"
check_eq "the total of withdrawals" "Total withdrawals:   \$120,000.00" "$(e2e_text 6 3 32)"

e2e_keys e
e2e_wait_for "$PAUSE" || exit 1
check_eq "heading" "Yr  Mo  Pmt#   Withdrawals      Interest       Act Balance    Total Interest" \
  "$(e2e_text 8 2 76)"
check_eq "withdrawal 1" " 1   1    1         \$500.00       \$398.51        \$59,675.66           \$398.51" \
  "$(e2e_text 10 1 77)"
check_eq "withdrawal 12 at the first pause" " 1   12   12 " "$(e2e_text 21 1 13)"
x_times 19
e2e_wait_for "$CLOSING" 20 || exit 1
check_eq "withdrawal 240 ends the table at \$0.04 with the total interest" \
  " 20  12   240       \$500.00         \$3.31             \$0.04        \$60,222.89" \
  "$(e2e_text 21 1 77)"
check_eq "no total lines" "" "$(e2e_text 22 1 77 | tr -d ' ')"
e2e_keys x
e2e_wait_for "[ Present Value Installments Menu ]" || exit 1

print_table p "[ Present Value Installments Menu ]"
check "VALMOR.PRN holds the golden report" cmp -s "$PRN" "$DATA/withdrawals_every.prn"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

# ---- Graded withdrawals: 650 Monthly, 25 years, 8 %, inflation 5 % -------------------
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys t
e2e_wait_for "[ Present Value of Graded Withdrawals ]" || exit 1
e2e_type 25 Enter 0 Enter 8 Enter 5 Enter 650 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Present Value Installments Menu ]" || exit 1
check_eq "the graded present value on row 6" "Present Value is :   \$132,094.04" \
  "$(e2e_text 6 3 32)"

e2e_keys y
e2e_wait_for "$PAUSE" || exit 1
check_eq "yearly row 1" " 1   12   12        \$650.00       \$898.11       \$134,965.33        \$10,671.29" \
  "$(e2e_text 10 1 77)"
check_eq "year 2 withdraws 5 % more" " 2   12   24        \$682.50" "$(e2e_text 11 1 27)"
x_times 2
e2e_wait_for "$CLOSING" || exit 1
check_eq "the last year's withdrawals and the final balance" \
  " 25  12   300     \$2,096.32        \$13.87            -\$1.87       \$240,176.73" \
  "$(e2e_text 21 1 77)"
e2e_keys x
e2e_wait_for "[ Present Value Installments Menu ]" || exit 1

print_table t "[ Present Value Installments Menu ]"
check "VALMOR.PRN holds the golden yearly report" cmp -s "$PRN" "$DATA/graded_withdrawals_yearly.prn"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT after the graded withdrawals" 0 "$(e2e_wait_exit)"

# ---- Withdrawal planner: 20,000 over 6 years at 7.5 % ----------------------------------
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys i
e2e_wait_for "Withdrawal Duration" || exit 1
check_eq "planner title" "[ Withdrawal Planner ]" "$(e2e_text 0 28 22)"
e2e_type 6 Enter 0 Enter 7.5 Enter 20000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_wait_for "Show Every Withdrawal" || exit 1
check_eq "the withdrawal" "Withdrawal Amount:   \$345.80" "$(e2e_text 5 3 28)"
check_eq "the total of withdrawals" "Total withdrawals:   \$24,897.60" "$(e2e_text 6 3 31)"

e2e_keys e
e2e_wait_for "$PAUSE" || exit 1
x_times 5
e2e_wait_for "$CLOSING" || exit 1
check_eq "withdrawal 72 ends at \$0.28 with the total interest" \
  " 6   12   72        \$345.80         \$2.15             \$0.28         \$4,897.88" \
  "$(e2e_text 21 1 77)"
e2e_keys x
e2e_wait_for "Show Every Withdrawal" || exit 1

print_table p "Show Every Withdrawal"
check "VALMOR.PRN holds the golden planner report" \
  cmp -s "$PRN" "$DATA/withdrawal_planner_every.prn"

# Change Input Values: 1 year 6 months Bi-Weekly, then printed yearly totals.
e2e_keys i
e2e_wait_for "Use cursor keys to select a value to change" || exit 1
e2e_type 1 Enter 6 Enter Enter Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys b  # Bi-Weekly
e2e_settle
e2e_keys Escape
e2e_wait_for "Show Every Withdrawal" || exit 1
check_eq "39 Bi-Weekly withdrawals of \$542.95" "Total withdrawals:   \$21,175.05" "$(e2e_text 6 3 31)"
print_table t "Show Every Withdrawal"
check "the printed term counts the withdrawals in years and weeks" \
  grep -qF "Term of withdrawals             :   1 Years,  26 Weeks" "$PRN"
check_eq "the last yearly row is withdrawal 39 in week 26 of year 2" " 2   26   39" \
  "$(e2e_text 11 1 12)"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# A term that gives no withdrawal: 6 months with Annual withdrawals.
e2e_keys i
e2e_wait_for "Withdrawal Duration" || exit 1
e2e_type 0 Enter 6 Enter 8 Enter 1000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys a  # Annual
e2e_wait_for "Input values not appropriate!" || exit 1
check "the rejection says why" e2e_wait_for "The term is shorter than one period." 10
check "the term is not called zero" \
  test -z "$(e2e_capture | grep -F 'of withdrawals may not be zero.')"
e2e_keys x
e2e_wait_gone "Input values not appropriate!" 10
check "the box is gone and the form is asked again" \
  test -z "$(e2e_capture | grep -F 'Input values not appropriate!')"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT after the planner" 0 "$(e2e_wait_exit)"

# ---- With dates (no configuration: calendar-date labels), a January start --------------
rm -f "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys w
e2e_wait_for "1st Withdrawal Date:" || exit 1
e2e_type 20 Enter 0 Enter 8 Enter 500 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_settle 0.2
e2e_type 1-15-89 Enter
e2e_wait_for "[ Present Value Installments Menu ]" || exit 1
check_eq "the first withdrawal date" " 1-15-1989" "$(e2e_text 5 65 10)"
e2e_keys e
e2e_wait_for "$PAUSE" || exit 1
check_eq "dated heading" "Year Mon Day" "$(e2e_text 8 2 12)"
check_eq "the first row carries the first date" " 1989 JAN 15        \$500.00" "$(e2e_text 10 1 27)"
check_eq "the year before closes after the first row: no interest, one withdrawal" \
  "1988 Interest:            \$0.00      Withdrawals:          \$500.00" "$(e2e_text 23 3 66)"
e2e_keys Escape
e2e_wait_for "[ Present Value Installments Menu ]" || exit 1
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
