#!/usr/bin/env bash
# The savings calculators of the real program in tmux at 80 x 25, each from the main menu:
# the savings planner (results, the every-deposit table with its pauses and the result row
# after it, headings by frequency, printing), graded savings (results, yearly rows,
# printing), regular deposits, present and future value of a single sum (a table shown
# twice), and a dated table printed.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

DATA="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)"

# dep_at ROW: the deposit number of the table row on screen row ROW.
dep_at() { e2e_text "$1" 1 14 | awk '{print $3}'; }

# wait_dep ROW N: waits until screen row ROW shows deposit number N.
wait_dep() {
  local i=0
  while [ $i -lt 200 ]; do
    [ "$(dep_at "$1")" = "$2" ] && return 0
    sleep 0.05
    i=$((i + 1))
  done
  echo "timed out waiting for deposit $2 on row $1" >&2
  e2e_capture >&2
  return 1
}

# wait_gone TEXT: waits until the pane no longer shows TEXT.
wait_gone() {
  local i=0
  while [ $i -lt 200 ]; do
    e2e_capture | grep -qF -- "$1" || return 0
    sleep 0.05
    i=$((i + 1))
  done
  return 1
}

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"

# ---- Savings planner: 20,000 in 10 years at 6 %, Monthly -------------------------------
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys s
e2e_wait_for "[ Savings Planner ]" || exit 1
check_eq "form labels" \
  "Accumulation      Rate       Savings  Goal     Compounding" "$(e2e_text 1 3 58)"
e2e_type 10 Enter 0 Enter 6 Enter 20000 Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys Enter  # Monthly, where the list starts
e2e_wait_for "[ Savings Menu ]" || exit 1
check_eq "result labels" \
  "Monthly Deposits            Total of Deposits           Interest Earned" "$(e2e_text 5 2 71)"
check_eq "the deposit" "\$121.43" "$(e2e_text 6 10 7)"
check_eq "the total of deposits" "\$14,571.60" "$(e2e_text 6 35 10)"
check_eq "the interest earned" "\$5,428.40" "$(e2e_text 6 62 9)"

# Every deposit: 120 rows, a pause after rows 12, 24, ..., 108 and none after 120.
e2e_keys e
for k in 12 24 36 48 60 72 84 96 108; do
  wait_dep 21 "$k" || exit 1
  e2e_wait_for "(Press any key to continue, ESC for menu)" || exit 1
  check_eq "a pause after row $k" "$k" "$(dep_at 21)"
  e2e_keys x
done
e2e_wait_for "Press any key for option menu" || exit 1
check_eq "row 120 ends the table without a pause" \
  " 10  12   120           \$121.43              \$99.50           \$19,999.37" \
  "$(e2e_text 21 1 72)"
check "no pause prompt at the end" \
  test -z "$(e2e_capture | grep -F '(Press any key to continue, ESC for menu)')"
check_eq "the result row now shows the table's interest" "\$5,427.77" "$(e2e_text 6 62 9)"
e2e_keys x
e2e_wait_for "[ Savings Menu ]" || exit 1

# Printed, every deposit: VALMOR.PRN holds the plan, 120 rows and the totals.
e2e_keys p
e2e_wait_for "Position the paper in the printer" || exit 1
e2e_keys Enter
e2e_wait_for "[ Savings Menu ]" || exit 1
sleep 0.3
check "VALMOR.PRN holds the golden savings report" \
  cmp -s "$E2E_DIR/work/VALMOR.PRN" "$DATA/savings_every_deposit.prn"
check "the printed total interest" grep -qF " Total Interest:        \$5,427.77" \
  "$E2E_DIR/work/VALMOR.PRN"

# Weekly deposits, then Monthly again: each table is headed by its own frequency.
e2e_keys i
e2e_wait_for "ESC when done with changes" || exit 1
e2e_type Right Right Right Right
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys w
wait_gone "[COMPOUNDING]" || exit 1
e2e_keys Escape
e2e_wait_for "[ Savings Menu ]" || exit 1
check_eq "weekly deposits" "Weekly Deposits" "$(e2e_text 5 2 15)"
e2e_keys y
e2e_wait_for "Press any key for option menu" || exit 1
check_eq "a weekly table" "Yr  Wk  Dep#" "$(e2e_text 8 2 12)"
check_eq "its first yearly row" " 1   52   52" "$(e2e_text 10 1 12)"
e2e_keys x
e2e_wait_for "[ Savings Menu ]" || exit 1
e2e_keys i
e2e_wait_for "ESC when done with changes" || exit 1
e2e_type Right Right Right Right
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys m
wait_gone "[COMPOUNDING]" || exit 1
e2e_keys Escape
e2e_wait_for "[ Savings Menu ]" || exit 1
e2e_keys y
e2e_wait_for "Press any key for option menu" || exit 1
check_eq "a monthly table shown next" "Yr  Mo  Dep#" "$(e2e_text 8 2 12)"
e2e_keys x
e2e_wait_for "[ Savings Menu ]" || exit 1
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT after the savings planner exits with code 0" 0 "$(e2e_wait_exit)"

# ---- Graded savings: 150,000 in 25 years at 8.5 %, inflation 5 %, Monthly ---------------
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys g
e2e_wait_for "[ Graded Savings Planner ]" || exit 1
e2e_type 25 Enter 0 Enter 8.5 Enter 5 Enter 150000 Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Savings Menu ]" || exit 1
check_eq "the first deposits" " Monthly Deposits" "$(e2e_text 5 1 17)"
check_eq "the first deposit" "\$93.06" "$(e2e_text 6 9 6)"
e2e_keys y
e2e_wait_for "(Press any key to continue, ESC for menu)" || exit 1
check_eq "year 1's deposit" " 1   12   12             \$93.06" "$(e2e_text 10 1 31)"
check_eq "the second year's deposits" " 2   12   24             \$97.71" "$(e2e_text 11 1 31)"
e2e_keys Escape
e2e_wait_for "[ Savings Menu ]" || exit 1
e2e_keys t  # printed yearly totals
e2e_wait_for "Position the paper in the printer" || exit 1
e2e_keys Enter
e2e_wait_for "[ Savings Menu ]" || exit 1
sleep 0.3
check "VALMOR.PRN holds the golden graded report" \
  cmp -s "$E2E_DIR/work/VALMOR.PRN" "$DATA/graded_yearly.prn"
check "the printed table ends at 150,019.52" \
  grep -qF "  25  12   300           \$300.19          \$12,047.32          \$150,019.52" \
  "$E2E_DIR/work/VALMOR.PRN"
check "the printed total deposits" grep -qF " Total Deposits:       \$53,306.88" \
  "$E2E_DIR/work/VALMOR.PRN"
check "the printed total interest" grep -qF " Total Interest:       \$96,712.64" \
  "$E2E_DIR/work/VALMOR.PRN"
check_eq "a graded table leaves the result row" "" "$(e2e_text 6 16 60 | tr -d ' ')"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- Regular deposits: 100 Monthly for 15 years at 5.75 % -------------------------------
e2e_keys d  # the hot key of "Future value of regular deposits"
e2e_wait_for "[ Future Value of Regular Deposits ]" || exit 1
e2e_type 15 Enter 0 Enter 5.75 Enter 100 Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Regular Deposits Menu ]" || exit 1
check_eq "the future value" "\$28,606.70" "$(e2e_text 6 8 10)"
check_eq "the total of deposits" "\$18,000.00" "$(e2e_text 6 35 10)"
check_eq "the interest earned" "\$10,606.70" "$(e2e_text 6 61 10)"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- Present value: 32,000 in 15 years at 8 %, Monthly -----------------------------------
e2e_keys p
e2e_wait_for "[ Present Value ]" || exit 1
e2e_type 15 Enter 0 Enter 8 Enter 32000 Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Output Menu ]" || exit 1
check_eq "the present value" "\$9,676.67" "$(e2e_text 6 9 9)"
check_eq "the total interest" "\$22,323.33" "$(e2e_text 6 33 10)"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- Future value: 2,000 for 23 years at 8.25 %; its table twice --------------------------
e2e_keys f
e2e_wait_for "[ Future Value ]" || exit 1
e2e_type 23 Enter 0 Enter 8.25 Enter 2000 Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Output Menu ]" || exit 1
check_eq "the future value" "\$13,252.08" "$(e2e_text 6 8 10)"
check_eq "the total interest" "\$11,252.08" "$(e2e_text 6 33 10)"
tables=()
for pass in 1 2; do
  e2e_keys y
  e2e_wait_for "(Press any key to continue, ESC for menu)" || exit 1
  e2e_keys x
  e2e_wait_for "Press any key for option menu" || exit 1
  tables+=("$(e2e_capture | sed -n '9,24p')")
  e2e_keys x
  e2e_wait_for "[ Output Menu ]" || exit 1
done
check "showing the table twice gives the same table" test "${tables[0]}" = "${tables[1]}"
check "the table ends at 13,252.08 with interest 11,252.08" \
  grep -qF " 23  12   276         \$1,045.97          \$13,252.08           \$11,252.08" \
  <<<"${tables[1]}"
check_eq "the result row is unchanged" "\$13,252.08" "$(e2e_text 6 8 10)"
e2e_keys i
e2e_wait_for "ESC when done with changes" || exit 1
check_eq "the amount typed is still there" "\$2,000.00" "$(e2e_text 2 36 9)"
e2e_keys Escape
e2e_wait_for "[ Output Menu ]" || exit 1
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

# ---- With dates: regular deposits from November 30, 1989, printed ----------------------
# The configuration as before with calendar-date labels (the output format at offset 38).
printf '\001' | dd of="$E2E_DIR/prog/VALMOR.CFG" bs=1 seek=38 conv=notrunc 2>/dev/null
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys d
e2e_wait_for "Start Date" || exit 1
e2e_type 2 Enter 0 Enter 5.75 Enter 100 Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys Enter
sleep 0.2
e2e_type 11-30-89 Enter
e2e_wait_for "[ Regular Deposits Menu ]" || exit 1
check_eq "the future value of 24 deposits" "\$2,549.17" "$(e2e_text 6 9 9)"
e2e_keys p
e2e_wait_for "Position the paper in the printer" || exit 1
e2e_keys Enter
e2e_wait_for "[ Regular Deposits Menu ]" || exit 1
sleep 0.3
check "VALMOR.PRN holds the golden dated report" \
  cmp -s "$E2E_DIR/work/VALMOR.PRN" "$DATA/regular_deposits_every_period_dated.prn"
check_eq "the last subtotal on the screen" \
  "1991 Interest:          \$104.72      Deposits:          \$1,000.00" "$(e2e_text 23 3 65)"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
