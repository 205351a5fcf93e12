#!/usr/bin/env bash
# The installment-loan calculator of the real program in tmux at 80 x 25, from the main
# menu: the payment and the loan amount, the amortization table on the screen with its
# pauses, yearly samples, printing to VALMOR.PRN, a term that gives no payment, and a
# dated table.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

GOLDEN="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)/loans_every_payment.prn"

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- Payment mode: 12,500.00 at 10.5 % for 4 years 0 months, Monthly -------------------
e2e_keys Enter
e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
check_eq "form labels without dates" \
  "Duration of Loan          Interest Rate        Loan Amount    Payments" "$(e2e_text 2 3 70)"
e2e_type 4 Enter 0 Enter 10.5 Enter 12500 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter  # Monthly, where the list starts
e2e_wait_for "[ Loan Output Menu ]" || exit 1
check_eq "the payment and the frequency" "Payments:   \$320.04  Monthly" "$(e2e_text 5 3 28)"
check_eq "the amount as entered" "\$12,500.00" "$(e2e_text 3 50 10)"

e2e_keys e
e2e_wait_for "Press any key to continue" || exit 1
check_eq "heading" "Yr  Mo  Pmt#     Principal      Interest       Amount Owed    Total Interest" \
  "$(e2e_text 8 2 76)"
check_eq "underline" "--  --  ----     ---------      --------       -----------    --------------" \
  "$(e2e_text 9 2 76)"
check_eq "payment 1" " 1   1    1         \$210.66       \$109.38        \$12,289.34           \$109.38" \
  "$(e2e_text 10 1 77)"
check_eq "payment 12, the first pause" \
  " 1   12   12        \$231.85        \$88.19         \$9,846.75         \$1,187.23" \
  "$(e2e_text 21 1 77)"
e2e_keys x
e2e_wait_for "\$2,082.07" || exit 1
check_eq "payment 24 at the second pause" " 2   12   24" "$(e2e_text 21 1 12)"
e2e_keys x
e2e_wait_for "\$2,652.27" || exit 1
check_eq "payment 36 at the third pause" " 3   12   36" "$(e2e_text 21 1 12)"
e2e_keys x
e2e_wait_for "Press any key for option menu" || exit 1
check_eq "payment 48 ends the table without a pause" \
  " 4   12   48        \$317.26         \$2.78             \$0.17         \$2,862.09" \
  "$(e2e_text 21 1 77)"
check_eq "payment 37 scrolled to the top row" " 4   1    37" "$(e2e_text 10 1 12)"
e2e_keys x
e2e_wait_for "[ Loan Output Menu ]" || exit 1
check_eq "the bottom prompt is back" " F1:Help  F2:Change Setup   Select Function:" \
  "$(e2e_text 24 0 44)"

# Yearly samples: payments 12, 24, 36 and 48, no pause.
e2e_keys y
e2e_wait_for "Press any key for option menu" || exit 1
check_eq "yearly row 1" " 1   12   12" "$(e2e_text 10 1 12)"
check_eq "yearly row 2" " 2   12   24" "$(e2e_text 11 1 12)"
check_eq "yearly row 3" " 3   12   36" "$(e2e_text 12 1 12)"
check_eq "yearly row 4" " 4   12   48" "$(e2e_text 13 1 12)"
check_eq "nothing after payment 48" "" "$(e2e_text 14 1 77 | tr -d ' ')"
e2e_keys x
e2e_wait_for "[ Loan Output Menu ]" || exit 1

# Printing every payment to VALMOR.PRN.
e2e_keys p
e2e_wait_for "Position the paper in the printer" || exit 1
e2e_keys Enter
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_settle
check "VALMOR.PRN holds the golden report" cmp -s "$E2E_DIR/work/VALMOR.PRN" "$GOLDEN"
check_eq "the table was shown while printing" " 4   12   48" "$(e2e_text 21 1 12)"

e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- A bi-weekly loan of 1 year 6 months, printed: 39 payments of two weeks each --------
e2e_keys l
e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
e2e_type 1 Enter 6 Enter 9 Enter 2000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys b  # Bi-Weekly
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_keys s
e2e_wait_for "Position the paper in the printer" || exit 1
e2e_keys Enter
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_settle
check "the printed term counts the payments in years and weeks" \
  grep -qF "Term of Loan       :   1 Years,  26 Weeks" "$E2E_DIR/work/VALMOR.PRN"
check_eq "the last yearly row is payment 39 in week 26 of year 2" " 2   26   39" \
  "$(e2e_text 11 1 12)"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- Loan-amount mode: 275.00 at 11.5 % for 3 years -----------------------------------
e2e_keys a
e2e_wait_for "[ Loan Amortization (compute loan amount) ]" || exit 1
e2e_type 3 Enter 0 Enter 11.5 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_settle 0.2
e2e_type 275 Enter
e2e_wait_for "[ Loan Output Menu ]" || exit 1
check_eq "the loan amount" "\$8,339.40" "$(e2e_text 3 51 9)"
e2e_keys e
e2e_wait_for "Press any key to continue" || exit 1
e2e_keys x
e2e_wait_for "\$1,363.90" || exit 1
e2e_keys x
e2e_wait_for "Press any key for option menu" || exit 1
check_eq "the last row owes a fraction of a cent too little to show: \$0.00, no sign" \
  " 3   12   36        \$272.39         \$2.61             \$0.00         \$1,560.60" \
  "$(e2e_text 21 1 77)"
e2e_keys x
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- A term that gives no payment: 6 months with Annual payments ----------------------
e2e_keys l
e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
e2e_type 0 Enter 6 Enter 10 Enter 1000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys a  # Annual
e2e_wait_for "Input values not appropriate!" || exit 1
check "the rejection says why" e2e_wait_for "The term is shorter than one period." 10
check "the term is not called zero" test -z "$(e2e_capture | grep -F 'All values must be non-zero.')"
e2e_keys x
e2e_wait_gone "Input values not appropriate!" 10
check "the box is gone and the form is asked again" \
  test -z "$(e2e_capture | grep -F 'Input values not appropriate!')"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT after the loans exits with code 0" 0 "$(e2e_wait_exit)"

# ---- With dates (no configuration: calendar-date labels) -------------------------------
rm -f "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys Enter
e2e_wait_for "1st Payment Date:" || exit 1
e2e_type 4 Enter 0 Enter 10.5 Enter 12500 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_settle 0.2
e2e_type 1-15-89 Enter
e2e_wait_for "[ Loan Output Menu ]" || exit 1
check_eq "the first payment date" " 1-15-1989" "$(e2e_text 5 65 10)"
e2e_keys e
e2e_wait_for "Press any key to continue" || exit 1
check_eq "dated heading" "Year Mon Day" "$(e2e_text 8 2 12)"
check_eq "first dated row" " 1989 JAN 15        \$210.66" "$(e2e_text 10 1 27)"
check_eq "the first subtotal is 1988's, with nothing in it" \
  "1988 Interest:           \$0.00       Principal:           \$0.00" "$(e2e_text 23 3 63)"
e2e_keys Escape
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
