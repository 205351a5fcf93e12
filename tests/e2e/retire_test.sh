#!/usr/bin/env bash
# The retirement planner of the real program in tmux at 80 x 25, on 1 March 1992: the plan
# typed on page 1 with its list values shown as they are typed, page 2 through the options
# dialogue, the printed summary in VALMOR.PRN, the plan kept for the next visit, and the
# retirement date and ages following each other.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

GOLDEN="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)/retire_summary.prn"

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_fake_date "1992-03-01 10:00:00" || exit 1
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1

e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
check_eq "first entry: retirement at 65, both dates today's but the year" \
  "Current Age: 0     Date:  3- 1-1992      Retirement Age: 65   3- 1-2057" \
  "$(e2e_text 2 4 71)"
check_eq "the age's help lines" \
  "Type in your current age.  If desired, you may use your age as of the" "$(e2e_text 20 3 69)"

# ---- Page 1 of the worked plan ----------------------------------------------------------
e2e_type 4 0 Enter Enter Enter Enter 2 0 0 0 Enter 4 Enter
e2e_wait_for "4.00%" || exit 1
check_eq "age 40 retires in 2017" "Retirement Age: 65   3- 1-2017" "$(e2e_text 2 45 30)"
check_eq "the funds' help lines once the cursor is in the list" \
  "Input the current value of interest bearing retirement funds.  For example," \
  "$(e2e_text 20 3 75)"
e2e_type 1 0 0 0 0 Enter
e2e_wait_for "\$10,000.00" || exit 1
check_eq "the fund's retirement value at 0 %, as it is typed" "\$10,000.00" "$(e2e_text 6 67 10)"
e2e_type 8 Enter
e2e_wait_for "\$68,484.75" || exit 1
e2e_type I R A Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys M
e2e_wait_for "\$73,401.76" || exit 1
check_eq "the fund compounded monthly" \
  "1    \$10,000.00   8.00%   IRA          Monthly               \$73,401.76" \
  "$(e2e_text 6 6 71)"
e2e_type PgDn 5 0 0 0 Enter L i f e Enter PgDn
e2e_type 1 0 0 Enter 6 Enter Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys M
e2e_wait_for "\$69,645.89" || exit 1
check_eq "the lump sum" "1        \$5,000.00      Life" "$(e2e_text 11 3 28)"
check_eq "the deposit" "1         \$100.00    6.00%                Monthly               \$69,645.89" \
  "$(e2e_text 16 3 74)"
e2e_type PgDn

# ---- Page 2 -------------------------------------------------------------------------------
e2e_keys F9
e2e_wait_for "[ Computation Method ]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Duration ]" || exit 1
e2e_type Down Down Down Enter
e2e_wait_for "have not withdrawn yet." || exit 1
check_eq "both rates start at the mean of the list rates" " 7.00 % 7.00 %" \
  "$(e2e_text 3 63 7)$(e2e_text 4 63 7)"
e2e_type Enter Enter
e2e_wait_for "F10 - Change Report Page options" || exit 1
check_eq "income at retirement" "\$5,331.67" "$(e2e_text 7 61 9)"
check_eq "capital needed" "\$936,099.76" "$(e2e_text 8 59 11)"
check_eq "explanation" "at retirement to support your income for 20 years with a 4.00 %" \
  "$(e2e_text 9 4 63)"
check_eq "provided" "\$148,047.65" "$(e2e_text 11 59 11)"
check_eq "additional" "\$788,052.11" "$(e2e_text 12 59 11)"
check_eq "lump sum" "\$137,640.97" "$(e2e_text 15 59 11)"
check_eq "level deposits" "\$967.18" "$(e2e_text 16 63 7)"
check_eq "graded deposits" "\$667.23" "$(e2e_text 17 63 7)"
check_eq "the yearly increase" "and increase the monthly amount by: 4.00 %  each year." \
  "$(e2e_text 18 7 54)"

# ---- F3: the summary in VALMOR.PRN, then page 1 ---------------------------------------------
e2e_keys F3
e2e_wait_for "Position the paper in the printer" || exit 1
e2e_keys Enter
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
e2e_settle
check "VALMOR.PRN holds the golden summary" cmp -s "$E2E_DIR/work/VALMOR.PRN" "$GOLDEN"

# ---- Esc to the main menu; the plan is still there on the next visit ---------------------
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
e2e_wait_for "\$69,645.89" || exit 1
check_eq "the same plan" "Current Age: 40    Date:  3- 1-1992      Retirement Age: 65   3- 1-2017" \
  "$(e2e_text 2 4 71)"
e2e_keys F9
e2e_wait_for "F10 - Change Report Page options" || exit 1
check "page 2 opens on the results without the dialogue" \
  test -z "$(e2e_capture | grep -F '[ Computation Method ]')"
e2e_keys Escape
e2e_wait_for "F9-Retirement Report (Page 2)" || exit 1

# ---- The retirement date and the ages follow each other -----------------------------------
e2e_type Right Right Right
e2e_type 3 - 1 - 2 0 2 0 Enter
e2e_wait_for "Retirement Age: 68" || exit 1
check_eq "retiring in 2020 at age 68" "Retirement Age: 68   3- 1-2020" "$(e2e_text 2 45 30)"
e2e_type Left Left Left Left 4 1 Enter
e2e_wait_for "3- 1-2019" || exit 1
check_eq "age 41 retires in 2019" "Retirement Age: 68   3- 1-2019" "$(e2e_text 2 45 30)"

# ---- A retirement before this year is refused; the page shows what the plan holds ---------
e2e_type Right 3 0 Enter
e2e_wait_for "3- 1-1981" || exit 1
check_eq "retiring at 30 would be in 1981: shown as the plan holds it" \
  "Retirement Age: 30   3- 1-1981" "$(e2e_text 2 45 30)"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
check "entered again, page 1 is drawn" e2e_wait_for "Current Age: 41" 10
check_eq "with the plan's ages" "Retirement Age: 30   3- 1-1981" "$(e2e_text 2 45 30)"
check_eq "and its prompt line" \
  "  F7-Read Plan   F8-Save Plan   F9-Retirement Report (Page 2)    ESC-Main Menu  " \
  "$(e2e_text 23 0 80)"

e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
