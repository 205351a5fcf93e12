#!/usr/bin/env bash
# The loan comparison of the real program in tmux at 80 x 25, from the main menu: a chart
# of durations in steps of 5 years, "Display Another 12 Increments" twice, a printed
# chart of 30 increments in VALMOR.PRN, and a chart of rates whose points line up.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

GOLDEN="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)/compare_duration_30.prn"
PAUSE="Press any key to continue ..."

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- 50,000.00 at 10.5 % Monthly for 5 years, compared by duration in steps of 5 -------
e2e_keys c
e2e_wait_for "[ Loan Comparison ]" || exit 1
check_eq "the field labels" \
  "Years of Loan          Interest Rate        Loan Amount         Payments" "$(e2e_text 5 2 72)"
e2e_type 5 Enter 10.5 Enter 50000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter  # Monthly
e2e_wait_for "< Select the item to be compared >" || exit 1
e2e_keys d
e2e_wait_for "Enter Increment for the loan duration :" || exit 1
e2e_type 5 Enter
e2e_wait_for "$PAUSE" || exit 1
check_eq "the increment after its prompt" "Enter Increment for the loan duration : 5 " \
  "$(e2e_text 7 2 42)"
check_eq "heading" "Years       Rate          Loan Amount          Payment       Total Interest" \
  "$(e2e_text 9 2 75)"
check_eq "underline" "-----       ----          -----------          -------       --------------" \
  "$(e2e_text 10 2 75)"
check_eq "5 years" "  5        10.50 %         \$50,000.00        \$1,074.70           \$14,481.70" \
  "$(e2e_text 11 2 75)"
check_eq "10 years" "  10       10.50 %         \$50,000.00          \$674.67           \$30,961.00" \
  "$(e2e_text 12 2 75)"
check_eq "15 years" "  15       10.50 %         \$50,000.00          \$552.70           \$49,485.90" \
  "$(e2e_text 13 2 75)"
check_eq "the twelfth row is 60 years" "  60 " "$(e2e_text 22 2 5)"
check_eq "nothing below it" "" "$(e2e_text 23 1 78 | tr -d ' ')"
e2e_keys x
e2e_wait_for "[ Loan Comparison Menu ]" || exit 1
check_eq "the bottom prompt is back" " F1:Help  F2:Change Setup   Select Function:" \
  "$(e2e_text 24 0 44)"

e2e_keys a
e2e_wait_for "$PAUSE" || exit 1
check_eq "another 12 increments start at 65 years" "  65 " "$(e2e_text 11 2 5)"
check_eq "and end at 120" "  120 " "$(e2e_text 22 2 6)"
e2e_keys x
e2e_wait_for "[ Loan Comparison Menu ]" || exit 1
e2e_keys a
e2e_wait_for "$PAUSE" || exit 1
check_eq "and the next 12 at 125 years" "  125 " "$(e2e_text 11 2 6)"
check_eq "the inputs are unchanged" "5 " "$(e2e_text 6 8 2)"
e2e_keys x
e2e_wait_for "[ Loan Comparison Menu ]" || exit 1

# Printing 30 increments: the count first, then the paper; afterwards the chart is shown
# again from the inputs.
e2e_keys p
e2e_wait_for "Number of increments to print:" || exit 1
e2e_type 3 0 Enter
e2e_wait_for "Position the paper in the printer" || exit 1
e2e_keys Enter
e2e_wait_for "$PAUSE" || exit 1
check_eq "the screen chart starts from the inputs again" "  5 " "$(e2e_text 11 2 4)"
sleep 0.3
PRN="$E2E_DIR/work/VALMOR.PRN"
check "VALMOR.PRN holds the golden report" cmp -s "$PRN" "$GOLDEN"
check_eq "30 rows after the summary" 30 \
  "$(sed -n '/in increments of/,$p' "$PRN" | grep -cE '^ +[0-9]+ +[0-9]+\.[0-9][0-9] %')"
check_eq "the last printed row is 150 years" "150" \
  "$(grep -E '^ +[0-9]+ +[0-9]+\.[0-9][0-9] %' "$PRN" | tail -1 | awk '{print $1}')"
e2e_keys x
e2e_wait_for "[ Loan Comparison Menu ]" || exit 1
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- Rates from 9 % in steps of 0.5: below 10 one column further right -----------------
e2e_keys c
e2e_wait_for "[ Loan Comparison ]" || exit 1
e2e_type 3 Enter 9 Enter 10000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_wait_for "< Select the item to be compared >" || exit 1
e2e_keys r
e2e_wait_for "Enter Increment for the interest rate :" || exit 1
e2e_type 0.5 Enter
e2e_wait_for "$PAUSE" || exit 1
check_eq "9 %" "  9.00 %" "$(e2e_text 11 12 8)"
check_eq "9.5 %" "  9.50 %" "$(e2e_text 12 12 8)"
check_eq "10 % one column left" " 10.00 %" "$(e2e_text 13 12 8)"
check_eq "the payment at 10 %" "\$322.67" "$(e2e_text 13 49 7)"
e2e_keys x
e2e_wait_for "[ Loan Comparison Menu ]" || exit 1
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
