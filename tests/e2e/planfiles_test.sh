#!/usr/bin/env bash
# Plan files of the real program in tmux at 80 x 25, on 1 March 1992: a plan saved with F8
# under a new name, the plan changed, the file read back with F7 and its values shown
# again; then F8 over the listed file asks before replacing it.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_fake_date "1992-03-01 10:00:00" || exit 1
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1

e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1

# ---- A plan: age 40, an income of 2,000.00 at 4 %, one fund ---------------------------------
e2e_type 4 0 Enter Enter Enter Enter 2 0 0 0 Enter 4 Enter
e2e_wait_for "4.00%" || exit 1
e2e_type 1 0 0 0 0 Enter 8 Enter I R A Enter
e2e_wait_for "[COMPOUNDING]" || exit 1
e2e_keys M
e2e_wait_for "\$73,401.76" || exit 1
e2e_type PgDn PgDn PgDn

# ---- F8: no plan file yet, so the name is asked at once ------------------------------------
e2e_keys F8
e2e_wait_for "Enter file name:" || exit 1
check_eq "the save box's title" "Select Save File Name" "$(e2e_text 2 30 21)"
e2e_type p l a n 1 Enter
e2e_wait_for "F9-Retirement Report (Page 2)" || exit 1
e2e_settle
check "PLAN1.RPF is in the program's directory" test -f "$E2E_DIR/prog/PLAN1.RPF"
check_eq "its size: the head, one fund, three end marks" 267 \
  "$(stat -c %s "$E2E_DIR/prog/PLAN1.RPF" 2>/dev/null)"
check "the page is drawn again" e2e_wait_for "\$73,401.76"
check "nothing is written to the working directory" test -z "$(ls "$E2E_DIR/work" | grep -i rpf)"

# ---- The plan changed: a new visit, age 55 --------------------------------------------------
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
e2e_type 5 5 Enter
e2e_wait_for "Current Age: 55" || exit 1
check_eq "age 55 retires in 2002" "Retirement Age: 65   3- 1-2002" "$(e2e_text 2 45 30)"

# ---- F7: the file listed and read back --------------------------------------------------------
e2e_keys F7
e2e_wait_for "Select from 1 file(s) found" || exit 1
check_eq "the read box's title" "Select File Name to Read" "$(e2e_text 2 28 24)"
check_eq "the list's title" "SELECT" "$(e2e_text 4 36 6)"
check_eq "the file's name, ending in column 42" "    PLAN1" "$(e2e_text 5 34 9)"
check "no paging hint for one file" test -z "$(e2e_text 19 25 28 | tr -d ' ')"
e2e_keys Enter
e2e_wait_for "Current Age: 40" || exit 1
check_eq "the saved age and retirement date" \
  "Current Age: 40    Date:  3- 1-1992      Retirement Age: 65   3- 1-2017" "$(e2e_text 2 4 71)"
check_eq "the saved fund with its value" \
  "1    \$10,000.00   8.00%   IRA          Monthly               \$73,401.76" \
  "$(e2e_text 6 6 71)"
check "the income" e2e_wait_for "2,000.00"

# ---- F8 again: the listed file, and the question before replacing it ------------------------
e2e_keys F8
e2e_wait_for "Press INS to enter new file name" || exit 1
e2e_keys Enter
e2e_wait_for "File already exists, OK to replace?" || exit 1
e2e_keys Escape
e2e_wait_for "F9-Retirement Report (Page 2)" || exit 1
check_eq "the file is as it was" 267 "$(stat -c %s "$E2E_DIR/prog/PLAN1.RPF" 2>/dev/null)"

e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
