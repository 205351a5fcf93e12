#!/usr/bin/env bash
# Saves killed between writing their temporary file and renaming it: the temporary files
# they leave go when valmor next starts, whatever file they were saving, once they are
# older than a save that may still be running elsewhere.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

PROG="$E2E_DIR/prog"
mkdir -p "$PROG"
cp "$VALMOR_BIN" "$PROG/valmor"

temporaries() { ls -A "$PROG" | grep -F '.valmor-tmp.' | sort | tr '\n' ' '; }

# /B saves VALMOR.CFG at start; the process is killed at the rename of that save, after its
# temporary file got its name.
if ! strace -f -qq -o /dev/null true 2>/dev/null; then
  echo "strace cannot trace here" >&2
  exit 1
fi
e2e_server 80 25 "env LANG=C.UTF-8 TERM=tmux-256color strace -f -qq -o /dev/null -e inject=rename,renameat,renameat2:signal=KILL '$PROG/valmor' /B"
check_eq "the save of VALMOR.CFG is killed at its rename" 137 "$(e2e_wait_exit)"
killed=$(temporaries)
check "it left a temporary file of VALMOR.CFG" grep -q '^VALMOR.CFG.valmor-tmp.[A-Za-z0-9]\{6\} $' <<<"$killed"
check "and no VALMOR.CFG" test ! -e "$PROG/VALMOR.CFG"
# A plan save killed the same way leaves a file of this form beside the program.
printf 'plan' > "$PROG/RETIRE.RPF.valmor-tmp.Ab12Cd"
printf 'keep' > "$PROG/RETIRE.RPF.valmor-tmp.notours"

# quit_valmor: QUIT from the main menu.
quit_valmor() {
  e2e_wait_for "[ Main  Menu ]" || exit 1
  e2e_keys End Enter
  e2e_wait_exit >/dev/null
}

# Started at once, the files may still belong to saves running in other processes.
e2e_start
quit_valmor
check "a start right after the kill keeps them" test "$(temporaries)" = \
  "RETIRE.RPF.valmor-tmp.Ab12Cd RETIRE.RPF.valmor-tmp.notours ${killed}"

# A minute later they are stale: the next start removes them without saving anything.
# (The files' own times stay real: the clock moves, the files do not age with it.)
e2e_fake_date "$(date -d '+1 minute' '+%Y-%m-%d %H:%M:%S')"
E2E_FAKE_ENV="$E2E_FAKE_ENV NO_FAKE_STAT=1"
e2e_start
e2e_wait_for "[ Main  Menu ]" || exit 1
check_eq "the next start removes them" "RETIRE.RPF.valmor-tmp.notours " "$(temporaries)"
check "without saving the settings" test ! -e "$PROG/VALMOR.CFG"
quit_valmor

e2e_finish
