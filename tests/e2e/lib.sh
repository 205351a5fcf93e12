# Helpers for end-to-end tests: the real program in a tmux pane of 80 x 25.
# Needs VALMOR_BIN (the program) in the environment.
set -u

E2E_SOCKET="valmor-e2e-$$-$RANDOM"
E2E_DIR=$(mktemp -d)
E2E_FAILS=0
E2E_CHECKS=0

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# e2e_start [args...]: starts valmor in a fresh 80 x 25 pane, in a scratch directory that
# holds a copy of the program (so its configuration file stays private to the test).
e2e_start() {
  e2e_start_sized 80 25 "$@"
}

e2e_start_sized() {
  local w=$1 h=$2
  shift 2
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -f "$E2E_DIR/exit" "$E2E_DIR/stty" "$E2E_DIR/stty.before"
  mkdir -p "$E2E_DIR/prog" "$E2E_DIR/work"
  cp "$VALMOR_BIN" "$E2E_DIR/prog/valmor"
  local cmd="cd '$E2E_DIR/work' && stty -a > '$E2E_DIR/stty.before' 2>&1; env LANG=C.UTF-8 TERM=${E2E_TERM:-tmux-256color} '$E2E_DIR/prog/valmor' $*; echo \$? > '$E2E_DIR/exit.tmp'; stty -a > '$E2E_DIR/stty' 2>&1; mv '$E2E_DIR/exit.tmp' '$E2E_DIR/exit'; sleep 30"
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -x "$w" -y "$h" -s e2e "$cmd"
  tmux -L "$E2E_SOCKET" set-option -g status off >/dev/null
}

e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }

e2e_capture() { tmux -L "$E2E_SOCKET" capture-pane -p -t e2e; }
e2e_capture_escapes() { tmux -L "$E2E_SOCKET" capture-pane -p -e -t e2e; }

# e2e_wait_for TEXT [seconds]: waits until the pane shows TEXT.
e2e_wait_for() {
  local text=$1 limit=${2:-10} i=0
  while [ $i -lt $((limit * 20)) ]; do
    if e2e_capture | grep -qF -- "$text"; then return 0; fi
    sleep 0.05
    i=$((i + 1))
  done
  echo "timed out waiting for: $text" >&2
  e2e_capture >&2
  return 1
}

# e2e_wait_exit [seconds]: waits for the program to end, prints its exit code.
e2e_wait_exit() {
  local limit=${1:-10} i=0
  while [ $i -lt $((limit * 20)) ]; do
    if [ -s "$E2E_DIR/exit" ]; then cat "$E2E_DIR/exit"; return 0; fi
    sleep 0.05
    i=$((i + 1))
  done
  echo "timeout"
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
# e2e_settle: gives the program a moment to answer the keys just sent.
e2e_settle() { sleep "${1:-0.3}"; }

# e2e_fake_date DATE: programs started after this see DATE ("1992-03-01 10:00:00") as
# today; their clock runs on from there, and the monotonic clock stays real so that
# waits and key timing are unchanged.
e2e_fake_date() {
  local lib
  lib=$(find /usr/lib /usr/local/lib -name libfaketime.so.1 2>/dev/null | head -1)
  [ -n "$lib" ] || { echo "libfaketime not found" >&2; return 1; }
  export LD_PRELOAD=$lib FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1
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

# e2e_type K...: each key after a short pause, so that the program reads them in turn.
e2e_type() {
  local k
  for k in "$@"; do
    e2e_keys "$k"
    sleep 0.05
  done
}
