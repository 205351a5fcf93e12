#!/usr/bin/env bash
# The setup menu of the real program in tmux at 80 x 25: F2 in the middle of a loan table,
# the output format changed to dates, the page given back exactly; the monochrome reset
# redrawing the setup screen at once; the lines per page kept on Esc and stored when typed;
# the settings saved to VALMOR.CFG.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

BLUE=4  # the colour set's backgrounds

# eventually WANT CMD...: waits up to 5 s for CMD to print WANT, then prints what it prints.
eventually() {
  local want=$1 i=0 got
  shift
  while :; do
    got=$("$@")
    if [ "$got" = "$want" ] || [ $i -ge 100 ]; then break; fi
    sleep 0.05
    i=$((i + 1))
  done
  echo "$got"
}

cursor() { tmux -L "$E2E_SOCKET" display-message -p -t e2e '#{cursor_x} #{cursor_y} #{cursor_flag}'; }
cfg16() { od -An -tu2 -j"$1" -N2 "$E2E_DIR/prog/VALMOR.CFG" | xargs; }

mkdir -p "$E2E_DIR/prog"
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- F2 in the middle of a loan table ---------------------------------------------------
e2e_sample_loan || exit 1
e2e_keys e
e2e_wait_for "Press any key to continue" || exit 1
e2e_settle
page_before=$(e2e_capture_escapes)
cursor_before=$(cursor)
check_eq "the table shows period numbers" " 1   12   12" "$(e2e_text 21 1 12)"

e2e_keys F2
e2e_wait_for "< Setup User Preferences >" || exit 1
check_eq "the setup menu" " Output Format: Payment Number or Payment Date" "$(e2e_text 9 17 46)"
e2e_keys u
e2e_wait_for "[Select Payment Display Option]" || exit 1
check_eq "the list starts on the format in force" 12 "$(e2e_barrow 12 13 30 $BLUE)"
e2e_keys Down Enter
e2e_wait_for "[ VALMOR Setup Menu ]" || exit 1
e2e_keys q
e2e_wait_for "Press any key to continue" || exit 1
check "after Done the page is back exactly as it was, colours included" \
  test "$(eventually "$page_before" e2e_capture_escapes)" = "$page_before"
check_eq "and the cursor too" "$cursor_before" "$(cursor)"

# The table stops at its next row: nothing more is written.
e2e_keys x
e2e_wait_for "[ Loan Output Menu ]" || exit 1
check_eq "the stopped table wrote no further row" " 1   12   12" "$(e2e_text 21 1 12)"

# The form now asks for the first payment date; the next table labels its rows with dates.
e2e_keys i
e2e_wait_for "1st Payment Date:" || exit 1
e2e_keys Left
e2e_settle 0.2
e2e_type 4-15-89 Enter
e2e_keys Escape
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_keys e
e2e_wait_for "Press any key to continue" || exit 1
check_eq "dated heading" "Year Mon Day" "$(e2e_text 8 2 12)"
check_eq "the first row is labelled with its date" " 1989 APR 15        \$210.66" \
  "$(e2e_text 10 1 27)"
e2e_keys Escape
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- Monochrome reset -------------------------------------------------------------------
e2e_keys F2
e2e_wait_for "< Setup User Preferences >" || exit 1
check_eq "the setup screen in the colour set" $BLUE "$(eventually $BLUE e2e_bg 1 1)"
e2e_keys m
check_eq "Reset to Monochrome redraws the setup screen in the monochrome set at once" \
  0 "$(eventually 0 e2e_bg 1 1)"
check_eq "the setup menu stays" \
  "           Reset to Monochrome Default Choices" "$(e2e_text 8 17 46)"
check_eq "its bar on the reset item, light grey on black" "0 7" "$(e2e_bg 8 20) $(e2e_bg 7 20)"

# ---- Lines per page ---------------------------------------------------------------------
e2e_keys i
e2e_wait_for "Lines per page is    : 66" || exit 1
e2e_type 5 Escape
e2e_wait_for "[ VALMOR Setup Menu ]" || exit 1
e2e_keys i
e2e_wait_for "Select lines per page:" || exit 1
check_eq "Esc kept 66" "Lines per page is    : 66" "$(e2e_text 13 22 25)"
e2e_type 6 0 Enter
e2e_wait_for "[ VALMOR Setup Menu ]" || exit 1
e2e_keys i
e2e_wait_for "Select lines per page:" || exit 1
check_eq "60 typed is stored" "Lines per page is    : 60" "$(e2e_text 13 22 25)"
e2e_keys Escape
e2e_wait_for "[ VALMOR Setup Menu ]" || exit 1

# ---- Save, Done -------------------------------------------------------------------------
e2e_keys t
check_eq "saved: lines per page 60" 60 "$(eventually 60 cfg16 74)"
check_eq "saved: the monochrome colour flag" 0 "$(cfg16 76)"
check_eq "saved: calendar-date labels" 1 "$(cfg16 38)"
check_eq "saved: the monochrome Output Background" 7 "$(cfg16 16)"
e2e_keys q
e2e_wait_for "[ Main  Menu ]" || exit 1
check "the main menu is back" e2e_wait_for "LOANS       - Compute Loan Payments" 10
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

e2e_finish
