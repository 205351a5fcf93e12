# Helpers for end-to-end tests: the real program in a tmux pane of 80 x 25.
# Needs VALMOR_BIN (the program) in the environment.
set -u

E2E_SOCKET=""
E2E_DIR=$(mktemp -d)
E2E_FAILS=0
E2E_CHECKS=0

e2e_cleanup() {
  [ -z "$E2E_SOCKET" ] || tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# e2e_server W H COMMAND: runs the shell command COMMAND in a fresh W x H pane of a new tmux
# server. Every start gets a socket of its own, so that no client ever reaches the previous
# server while it is still shutting down. The terminal settings before and after COMMAND go
# to $E2E_DIR/stty.before and $E2E_DIR/stty, its exit status to $E2E_DIR/exit (written last,
# in one step); the pane then stays open, showing what the program left, until the next
# start or the end of the test (at most five minutes, so a killed test leaves nothing).
e2e_server() {
  local w=$1 h=$2 program=$3
  [ -z "$E2E_SOCKET" ] || tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  E2E_SOCKET="valmor-e2e-$$-$RANDOM$RANDOM"
  rm -f "$E2E_DIR/exit" "$E2E_DIR/exit.tmp" "$E2E_DIR/stty" "$E2E_DIR/stty.before"
  mkdir -p "$E2E_DIR/work"
  local cmd="cd '$E2E_DIR/work' && stty -a > '$E2E_DIR/stty.before' 2>&1; $program; echo \$? > '$E2E_DIR/exit.tmp'; stty -a > '$E2E_DIR/stty' 2>&1; mv '$E2E_DIR/exit.tmp' '$E2E_DIR/exit'; sleep 300"
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -x "$w" -y "$h" -s e2e "$cmd"
  tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
}

# e2e_start [args...]: starts valmor in a fresh 80 x 25 pane, in a scratch directory that
# holds a copy of the program (so its configuration file stays private to the test).
e2e_start() {
  e2e_start_sized 80 25 "$@"
}

e2e_start_sized() {
  local w=$1 h=$2
  shift 2
  mkdir -p "$E2E_DIR/prog"
  cp "$VALMOR_BIN" "$E2E_DIR/prog/valmor"
  e2e_server "$w" "$h" \
    "env LANG=C.UTF-8 TERM=${E2E_TERM:-tmux-256color} $E2E_FAKE_ENV '$E2E_DIR/prog/valmor' $*"
}

e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }

e2e_capture() { tmux -L "$E2E_SOCKET" capture-pane -p -t e2e; }
e2e_capture_escapes() { tmux -L "$E2E_SOCKET" capture-pane -p -e -t e2e; }

# Waits below are bounded by the wall clock, not by a number of polls, so that a slow
# machine waits as long as a fast one; on a loaded machine a poll alone can take a while.

e2e_now_ms() { echo $(($(date +%s%N) / 1000000)); }

# e2e_wait_until SECONDS COMMAND...: runs COMMAND until it succeeds; false after SECONDS.
e2e_wait_until() {
  local limit=$1
  shift
  local deadline=$(($(e2e_now_ms) + limit * 1000))
  while :; do
    if "$@"; then return 0; fi
    [ "$(e2e_now_ms)" -lt $deadline ] || return 1
    sleep 0.05
  done
}

e2e_shows() { e2e_capture | grep -qF -- "$1"; }
e2e_not_shows() { ! e2e_shows "$1"; }

# e2e_wait_for TEXT [seconds]: waits until the pane shows TEXT.
e2e_wait_for() {
  e2e_wait_until "${2:-20}" e2e_shows "$1" && return 0
  echo "timed out waiting for: $1" >&2
  e2e_capture >&2
  return 1
}

# e2e_wait_gone TEXT [seconds]: waits until the pane no longer shows TEXT.
e2e_wait_gone() {
  e2e_wait_until "${2:-20}" e2e_not_shows "$1" && return 0
  echo "timed out waiting for this to go: $1" >&2
  return 1
}

# e2e_wait_exit [seconds]: waits for the program to end, prints its exit code.
e2e_wait_exit() {
  if e2e_wait_until "${1:-20}" test -s "$E2E_DIR/exit"; then
    cat "$E2E_DIR/exit"
  else
    echo "timeout"
  fi
}

# e2e_pending: how many bytes of typed keys wait in the pane's terminal for the program
# to read them (0 when the pane is gone).
e2e_pending() {
  python3 - "$(e2e_pane '#{pane_tty}' 2>/dev/null)" <<'EOF'
import fcntl, os, struct, sys, termios
try:
    fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0])
except OSError:
    print(0)
EOF
}

e2e_nothing_pending() { [ "$(e2e_pending)" = 0 ]; }

# e2e_wait_read [seconds]: waits until the program has read every key sent to it.
e2e_wait_read() { e2e_wait_until "${1:-20}" e2e_nothing_pending; }

# e2e_wait_quiet [seconds]: waits until the program has read every key and the pane has
# not changed for a moment: the program has answered what it was sent.
e2e_wait_quiet() {
  local limit=${1:-20} last="" now
  local deadline=$(($(e2e_now_ms) + limit * 1000))
  while [ "$(e2e_now_ms)" -lt $deadline ]; do
    if e2e_nothing_pending; then
      now=$(e2e_capture_escapes)
      [ -n "$last" ] && [ "$now" = "$last" ] && return 0
      last=$now
    else
      last=""
    fi
    sleep 0.15
  done
  return 1
}

# e2e_stty_sane: after the program ended, the terminal is back in canonical mode with echo.
e2e_stty_sane() {
  grep -qE '(^| )icanon( |$)' "$E2E_DIR/stty" && grep -qE '(^| )echo( |$)' "$E2E_DIR/stty"
}

# e2e_stty_unchanged: after the program ended, `stty -a` shows exactly what it showed
# before the program started.
e2e_stty_unchanged() { cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty"; }

# e2e_pane FORMAT: a tmux format of the pane, e.g. "#{alternate_on}" or "#{cursor_flag}".
e2e_pane() { tmux -L "$E2E_SOCKET" display-message -p -t e2e "$1"; }

# e2e_pid: the process id of the running program (the child of the pane's shell).
e2e_pid() { ps -o pid= --ppid "$(e2e_pane '#{pane_pid}')" | tr -d ' ' | head -n 1; }

# e2e_row N: line N (0-based) of the pane.
e2e_row() { e2e_capture | sed -n "$(($1 + 1))p"; }

check() {
  local what=$1
  shift
  E2E_CHECKS=$((E2E_CHECKS + 1))
  if "$@"; then
    echo "ok - $what"
  else
    echo "FAIL - $what"
    E2E_FAILS=$((E2E_FAILS + 1))
  fi
}

check_eq() {
  local what=$1 want=$2 got=$3
  E2E_CHECKS=$((E2E_CHECKS + 1))
  if [ "$want" = "$got" ]; then
    echo "ok - $what"
  else
    echo "FAIL - $what"
    echo "  want: [$want]"
    echo "  got:  [$got]"
    E2E_FAILS=$((E2E_FAILS + 1))
  fi
}

e2e_finish() {
  echo "$((E2E_CHECKS - E2E_FAILS)) passed, $E2E_FAILS failed"
  [ "$E2E_FAILS" -eq 0 ]
}

# e2e_text ROW COL LEN: the characters of LEN cells from (ROW, COL).
e2e_text() { e2e_capture_escapes | python3 "$(dirname "${BASH_SOURCE[0]}")/cells.py" text "$@"; }
# e2e_bg ROW COL / e2e_fg ROW COL: a cell's colours (terminal colour numbers or "default").
e2e_bg() { e2e_capture_escapes | python3 "$(dirname "${BASH_SOURCE[0]}")/cells.py" bg "$@"; }
e2e_fg() { e2e_capture_escapes | python3 "$(dirname "${BASH_SOURCE[0]}")/cells.py" fg "$@"; }
# e2e_bold ROW COL: 1 when the cell is shown bold.
e2e_bold() { e2e_capture_escapes | python3 "$(dirname "${BASH_SOURCE[0]}")/cells.py" bold "$@"; }
# e2e_rev ROW COL: 1 when the cell is shown in reverse video.
e2e_rev() { e2e_capture_escapes | python3 "$(dirname "${BASH_SOURCE[0]}")/cells.py" rev "$@"; }
# e2e_barrow TOP BOTTOM COL BG: the first row whose cell at COL has background BG, or -1.
e2e_barrow() { e2e_capture_escapes | python3 "$(dirname "${BASH_SOURCE[0]}")/cells.py" barrow "$@"; }
# e2e_settle [seconds]: gives the program at least a moment (0.3 s by default) to answer
# the keys just sent, then waits until it has read them all and the pane is still.
e2e_settle() {
  sleep "${1:-0.3}"
  e2e_wait_quiet
}

# e2e_fake_date DATE: programs started after this see DATE ("1992-03-01 10:00:00") as
# today; their clock runs on from there, and the monotonic clock stays real so that
# waits and key timing are unchanged. Only the program gets the fake clock: tmux and the
# test's own tools keep the real one.
E2E_FAKE_ENV=""
e2e_fake_date() {
  local lib
  lib=$(find /usr/lib /usr/local/lib -name libfaketime.so.1 2>/dev/null | head -1)
  [ -n "$lib" ] || { echo "libfaketime not found" >&2; return 1; }
  E2E_FAKE_ENV="LD_PRELOAD='$lib' FAKETIME='@$1' FAKETIME_DONT_FAKE_MONOTONIC=1"
}

# e2e_write_config FILE: VALMOR.CFG with the colour set, period-number labels (output
# format 0) and the printer VALMOR.PRN (index 3); every other field at its default.
e2e_write_config() {
  python3 - "$1" <<'EOF'
import struct, sys
colors = [23, 113, 113, 31, 113, 112, 27, 79, 23, 23, 27, 31, 14, 7, 79, 79, 112, 112, 112]
data = struct.pack("<19H", *colors)
data += struct.pack("<H", 0)            # output format: year / month / payment number
data += struct.pack("<16H", *([0] * 16))  # setup string length and 15 codes
data += struct.pack("<6H", 3, 66, 1, 0, 3, 1)  # margin, lines, colour, video, printer, check
data += bytes(32)                       # header and footer names
assert len(data) == 116
open(sys.argv[1], "wb").write(data)
EOF
}

# e2e_type K...: each key once the program has read the one before, so that it reads
# them in turn.
e2e_type() {
  local k
  for k in "$@"; do
    e2e_keys "$k"
    sleep 0.05
    e2e_wait_read
  done
}

# e2e_sample_loan: from the main menu, the loan of 12,500.00 at 10.5 % for 4 years 0 months,
# Monthly, up to its output menu.
e2e_sample_loan() {
  e2e_keys Enter
  e2e_wait_for "[ Loan Amortization (compute payments) ]" || return 1
  e2e_type 4 Enter 0 Enter 10.5 Enter 12500 Enter
  e2e_wait_for "[SELECT]" || return 1
  e2e_keys Enter
  e2e_wait_for "[ Loan Output Menu ]"
}
