#!/usr/bin/env bash
# A loan whose payment would never repay it, in the real program in tmux at 80 x 25 and on
# the command line: refused on the screen with the error box saying so (its lines inside
# the box), the form asked again, and a loan that repays computed as before; on the
# command line exit 1 with the same words on standard error and nothing on standard output.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1

# 100,000.00 at 24 % for 60 years, Monthly: $2,000.00 a month is just the interest.
e2e_keys Enter
e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
e2e_type 60 Enter 0 Enter 24 Enter 100000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_wait_for "Input values not appropriate!" || exit 1
check "the box says why" e2e_wait_for "The payment would not repay the loan." 10
row=$(e2e_capture | grep -n -F "The payment would not repay the loan." | cut -d: -f1)
line=$(e2e_row $((row - 1)))
first=$(e2e_row $((row - 2)))
# Both lines start at the same column, and the box's frame stands right of the longer one.
check_eq "the two lines start together" "${first%%Input*}" "${line%%The payment*}"
rest=${line#*repay the loan.}
check "the frame closes the line inside the screen" \
  python3 -c "import sys; r = sys.argv[1]; sys.exit(0 if r.strip() and r.strip()[0] in '│║|' else 1)" "$rest"
check "no payment is shown" test -z "$(e2e_capture | grep -F '$2,000.00')"
e2e_keys x
e2e_wait_gone "Input values not appropriate!" 10
check "the box is gone and the form is asked again" \
  test -z "$(e2e_capture | grep -F 'The payment would not repay the loan.')"

# The same loan over 30 years repays: $2,001.60 a month.
e2e_type 30 Enter 0 Enter 24 Enter 100000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Loan Output Menu ]" || exit 1
check_eq "a loan that repays is computed" "Payments:  \$2,001.60  Monthly" "$(e2e_text 5 3 29)"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

# ---- The command line -------------------------------------------------------------------
out=$("$VALMOR_BIN" loan --years 60 --rate 24 --amount 100000 --table every 2>"$E2E_DIR/err" </dev/null)
code=$?
check_eq "command line: exit 1" 1 "$code"
check_eq "command line: nothing on standard output" "" "$out"
check_eq "command line: the reason on standard error" \
  "valmor loan: Input values not appropriate! The payment would not repay the loan." \
  "$(cat "$E2E_DIR/err")"
out=$("$VALMOR_BIN" loan-amount --years 60 --rate 24 --payment 100 2>"$E2E_DIR/err" </dev/null)
check_eq "command line: the loan amount likewise" "1:" "$?:$out"
out=$("$VALMOR_BIN" loan --years 30 --rate 24 --amount 100000 --format csv </dev/null)
check_eq "command line: a loan that repays" "2001.60,360" "$(sed -n 2p <<<"$out" | cut -d, -f1,2)"

e2e_finish
