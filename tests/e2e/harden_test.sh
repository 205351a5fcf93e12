#!/usr/bin/env bash
# The real program under hostile and careless use, in tmux at 80 x 25: signals, links
# planted where files are written, pastes into full fields, refilled forms after a
# rejection, terminals it cannot use and windows that are too small.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

# The pane's terminal is given back: not on the alternate screen, cursor shown.
terminal_given_back() {
  [ "$(e2e_pane '#{alternate_on}')" = 0 ] && [ "$(e2e_pane '#{cursor_flag}')" = 1 ]
}

# ---- Every signal that ends the program gives the terminal back first -------------------
for sig in TERM HUP INT QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ SYS TRAP SEGV BUS FPE ILL \
  ABRT; do
  e2e_start
  e2e_wait_for "[ Main  Menu ]" || exit 1
  pid=$(e2e_pid)
  kill -s "$sig" "$pid"
  n=$(kill -l "$sig")
  check_eq "SIG$sig: exit status 128 + $n" "$((128 + n))" "$(e2e_wait_exit)"
  check "SIG$sig: stty -a as before the program" e2e_stty_unchanged
  check "SIG$sig: alternate screen left, cursor shown" terminal_given_back
done

# SIGPIPE is ignored from the start: the program goes on.
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
kill -s PIPE "$(e2e_pid)"
e2e_settle
e2e_keys Down
e2e_settle
check "SIGPIPE: the program is still running" test ! -e "$E2E_DIR/exit"
e2e_keys q
check_eq "SIGPIPE: QUIT afterwards ends normally" 0 "$(e2e_wait_exit)"
check "SIGPIPE: stty -a as before" e2e_stty_unchanged

# ---- Stopped and continued: the program's mode and screen come back ---------------------
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
pid=$(e2e_pid)
tty=$(e2e_pane '#{pane_tty}')
kill -s STOP "$pid"
stopped() { [ "$(ps -o state= -p "$pid")" = T ]; }
e2e_wait_until 10 stopped
stty -F "$tty" sane  # what a shell does while the program is stopped
printf 'shell output\r\n' >"$tty"
kill -s CONT "$pid"
raw_again() { stty -F "$tty" -a | grep -qE '(^| )-icanon( |$)'; }
e2e_wait_until 10 raw_again
e2e_wait_gone "shell output" 10
check "SIGCONT: raw mode again" raw_again
check_eq "SIGCONT: the screen is painted again" "[ Main  Menu ]" "$(e2e_text 5 33 14)"
check "SIGCONT: the shell's output is gone" sh -c "! tmux -L '$E2E_SOCKET' capture-pane -p -t e2e | grep -q 'shell output'"
e2e_keys Down
e2e_settle
check_eq "SIGCONT: keys work at once" 7 "$(e2e_barrow 6 18 20 $VGA_BLUE)"
e2e_keys q
e2e_wait_exit >/dev/null

# ---- No file is written through a link ----------------------------------------------------
mkdir -p "$E2E_DIR/prog" "$E2E_DIR/victim"
printf 'precious data\n' >"$E2E_DIR/victim/file.txt"
cp "$E2E_DIR/victim/file.txt" "$E2E_DIR/victim.orig"
rm -f "$E2E_DIR/prog/VALMOR.CFG"
ln -s "$E2E_DIR/victim/file.txt" "$E2E_DIR/prog/VALMOR.CFG"
e2e_start /B
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
e2e_wait_exit >/dev/null
check "VALMOR.CFG link: the file it pointed at is byte-identical" \
  cmp -s "$E2E_DIR/victim/file.txt" "$E2E_DIR/victim.orig"
check "VALMOR.CFG link: a regular VALMOR.CFG is left" \
  sh -c "test -f '$E2E_DIR/prog/VALMOR.CFG' && test ! -L '$E2E_DIR/prog/VALMOR.CFG'"
check_eq "VALMOR.CFG link: it holds the settings" 116 "$(stat -c %s "$E2E_DIR/prog/VALMOR.CFG")"

# VALMOR.PRN as a link and as a directory: "Printer Error!" and nothing written through it.
for kind in link directory; do
  rm -rf "$E2E_DIR/prog/VALMOR.CFG" "$E2E_DIR/work"
  mkdir -p "$E2E_DIR/work"
  e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
  if [ $kind = link ]; then
    ln -s "$E2E_DIR/victim/file.txt" "$E2E_DIR/work/VALMOR.PRN"
  else
    mkdir "$E2E_DIR/work/VALMOR.PRN"
  fi
  e2e_start
  e2e_wait_for "[ Main  Menu ]" || exit 1
  e2e_keys Enter
  e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
  e2e_type 1 Enter 0 Enter 8 Enter 1000 Enter
  e2e_wait_for "[SELECT]" || exit 1
  e2e_keys Enter
  e2e_wait_for "[ Loan Output Menu ]" || exit 1
  e2e_keys p
  e2e_wait_for "Position the paper in the printer" || exit 1
  e2e_keys Enter
  check "VALMOR.PRN $kind: Printer Error!" e2e_wait_for "Printer Error!" 10
  check "VALMOR.PRN $kind: nothing written through it" \
    cmp -s "$E2E_DIR/victim/file.txt" "$E2E_DIR/victim.orig"
  if [ $kind = directory ]; then
    check_eq "VALMOR.PRN directory: still empty" "" "$(ls -A "$E2E_DIR/work/VALMOR.PRN")"
  fi
  e2e_keys Enter
  e2e_wait_for "[ Loan Output Menu ]" || exit 1
  e2e_keys m
  e2e_wait_for "[ Main  Menu ]" || exit 1
  e2e_keys q
  e2e_wait_exit >/dev/null
done
rm -rf "$E2E_DIR/work/VALMOR.PRN"

# ---- No input locks the program -------------------------------------------------------------
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
e2e_keys 12  # the years field is full
e2e_settle
tmux -L "$E2E_SOCKET" set-buffer "$(printf '7%.0s' $(seq 2000))"
tmux -L "$E2E_SOCKET" paste-buffer -t e2e
e2e_keys C-c
start=$(date +%s%N)
code=$(e2e_wait_exit 5)
took=$((($(date +%s%N) - start) / 1000000))
check_eq "2,000 digits pasted into a full field, then Ctrl-C: exit code 3" 3 "$code"
check "... within one second (took $took ms)" test "$took" -lt 1000
check "... stty -a as before" e2e_stty_unchanged

# ---- What is shown is what is computed with ---------------------------------------------
e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"  # period numbers: the form has no date field
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys Enter
e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
e2e_type 0 Enter 0 Enter 8 Enter 10000 Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
e2e_wait_for "Input values not appropriate!" || exit 1
e2e_keys x
e2e_settle
e2e_type 5 Enter Enter Enter Enter
e2e_wait_for "[SELECT]" || exit 1
e2e_keys Enter
check "rejection, then Enter through the refilled form: computed" \
  e2e_wait_for "[ Loan Output Menu ]" 10
check_eq "the years shown" " 5" "$(e2e_text 3 12 2)"
check_eq "the months shown" " 0" "$(e2e_text 3 25 2)"
check_eq "the rate shown" " 8.000%" "$(e2e_text 3 32 7)"
check_eq "the amount shown" "\$10,000.00" "$(e2e_text 3 50 10)"
check_eq "the payment of 10,000.00 at 8 % over 5 years" "Payments:   \$202.76  Monthly" \
  "$(e2e_text 5 3 28)"
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
e2e_wait_exit >/dev/null

# ---- Clear refusals -------------------------------------------------------------------------
out=$("$VALMOR_BIN" </dev/null 2>"$E2E_DIR/err" >/dev/null)
check_eq "valmor </dev/null exits 1" 1 "$?"
check "... and says why on standard error" grep -q "standard input is not a terminal" "$E2E_DIR/err"

e2e_start ">'$E2E_DIR/out' 2>'$E2E_DIR/err'"
check_eq "valmor >file exits 1" 1 "$(e2e_wait_exit)"
check "... and says why on standard error" grep -q "standard output is not a terminal" "$E2E_DIR/err"
check_eq "... and writes nothing into the file" 0 "$(stat -c %s "$E2E_DIR/out")"

for term in dumb no-such-terminal; do
  E2E_TERM=$term e2e_start "2>'$E2E_DIR/err.$term'"
  check_eq "TERM=$term exits 1" 1 "$(e2e_wait_exit)"
  check "TERM=$term: the terminal is refused" \
    grep -qF "valmor: cannot use the terminal (TERM=$term)" "$E2E_DIR/err.$term"
done

# ---- The too-small notice --------------------------------------------------------------------
e2e_start_sized 80 24
e2e_wait_for "Ctrl-C quits" || exit 1
screen=$(e2e_capture | tr '\n' ' ' | tr -s ' ')
check "80 x 24: what is needed" grep -qF "80 x 25" <<<"$screen"
check "80 x 24: what the window is" grep -qF "80 x 24" <<<"$screen"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
check "enlarged: the menu comes" e2e_wait_for "[ Main  Menu ]" 10
e2e_keys q
e2e_wait_exit >/dev/null

e2e_start_sized 10 5
e2e_wait_for "quits" || exit 1
check "10 x 5: every line fits the window" sh -c "! tmux -L '$E2E_SOCKET' capture-pane -p -t e2e | awk 'length(\$0) > 10' | grep -q ."
check "10 x 5: says what is needed and that Ctrl-C quits" sh -c \
  "tmux -L '$E2E_SOCKET' capture-pane -p -t e2e | tr '\n' ' ' | grep -q '80 x 25.*Ctrl-C'"
e2e_keys C-c
check_eq "10 x 5: Ctrl-C quits" 3 "$(e2e_wait_exit)"

# ---- ESCDELAY: a slow link's Esc delay is honoured -----------------------------------------
ESCDELAY=1500 e2e_start  # the pane inherits the new tmux server's environment
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys Down
e2e_settle
e2e_keys Escape
sleep 0.5
check_eq "ESCDELAY=1500: Esc not yet taken after half a second" 7 "$(e2e_barrow 6 18 20 $VGA_BLUE)"
bar_on_first() { [ "$(e2e_barrow 6 18 20 $VGA_BLUE)" = 6 ]; }
e2e_wait_until 10 bar_on_first
check_eq "ESCDELAY=1500: Esc taken after the delay (bar back on the first entry)" 6 \
  "$(e2e_barrow 6 18 20 $VGA_BLUE)"
e2e_keys q
e2e_wait_exit >/dev/null

# ---- Eight colours: a bright foreground is bold, also where its colour is swapped ---------
E2E_TERM=xterm e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
check_eq "8 colours: the shadow (dark grey on black, shown light grey) is bold" 1 "$(e2e_bold 10 69)"
e2e_keys q
e2e_wait_exit >/dev/null

e2e_finish
