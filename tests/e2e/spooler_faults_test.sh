#!/usr/bin/env bash
# Printing through a spooler that fails, and a start that never prints. The spooler's library
# is loaded only when a report goes to the spooler (never at the start, nor for VALMOR.PRN),
# and a library that cannot be loaded is a "Printer Error!" that leaves the program usable.
# A spooler that never answers is waited for as a stalled port is: "Printer Error!" after the
# ten-second stall, at once on Esc, and Ctrl-C ends the program with code 3. A job counts as
# printed only when the spooler answered its end with success: when the connection drops
# after the last byte, or the answer never comes, the user sees "Printer Error!" and the job
# is cancelled on the spooler.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
source "$(dirname "${E2E_LIB:-$0}")/cupsd_lib.sh"
cupsd_available || exit 77

JOBS="$E2E_DIR/jobs"
mkdir -p "$JOBS"
PRINTER_PORT=$(free_port) HOLDING_PORT=$(free_port) SILENT_PORT=$(free_port)
PROXY_PORT=$(free_port)
MODE_FILE="$E2E_DIR/proxy-mode"
echo pass >"$MODE_FILE"
HELPERS=()

# The printers behind the queues: "raw" keeps every job as job-N.bin; "held" takes the
# connection and never reads, so that a job stays on the spooler while it prints.
python3 "$(dirname "${E2E_LIB:-$0}")/raw_printer.py" "$PRINTER_PORT" "$JOBS" "$HOLDING_PORT" &
HELPERS+=($!)

# A spooler that takes connections and never answers.
python3 - "$SILENT_PORT" <<'EOF' &
import socket, sys
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", int(sys.argv[1])))
server.listen(16)
held = []
while True:
    held.append(server.accept()[0])
EOF
HELPERS+=($!)

faults_cleanup() {
  kill "${HELPERS[@]}" 2>/dev/null
  wait "${HELPERS[@]}" 2>/dev/null
  cupsd_stop
  e2e_cleanup
}
trap faults_cleanup EXIT
cupsd_start || exit 1
SPOOLER=$CUPS_SERVER
lpadmin -p raw -E -v "socket://127.0.0.1:$PRINTER_PORT" -m raw 2>/dev/null || exit 1
# A job cancelled while "held" prints must not stop the queue (the spooler's default policy
# stops a queue whose printer program fails), or the next case would find it stopped.
lpadmin -p held -E -v "socket://127.0.0.1:$HOLDING_PORT" -m raw \
  -o printer-error-policy=abort-job 2>/dev/null || exit 1

# The spooler seen through a proxy that passes everything on, except as the mode file says
# once a request with a document (sent in chunks) has gone through whole: "drop" closes the
# program's connection right after its last byte, "hang" keeps it open and never passes the
# answer on.
python3 - "$PROXY_PORT" "${SPOOLER##*:}" "$MODE_FILE" <<'EOF' &
import re, socket, sys, threading
listen_port, upstream_port, mode_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]

def answers(server, client, state):
    try:
        while data := server.recv(65536):
            if not state["swallow"]:
                client.sendall(data)
        client.shutdown(socket.SHUT_WR)
    except OSError:
        pass

class Closed(Exception):
    pass

def serve(client):
    server = socket.create_connection(("127.0.0.1", upstream_port))
    state = {"swallow": False}
    threading.Thread(target=answers, args=(server, client, state), daemon=True).start()
    buf = bytearray()
    def more():
        data = client.recv(65536)
        if not data:
            raise Closed()
        buf.extend(data)
    def take(n):
        while len(buf) < n:
            more()
        part = bytes(buf[:n])
        del buf[:n]
        server.sendall(part)
        return part
    def peek_line():
        while b"\r\n" not in buf:
            more()
        return bytes(buf[:buf.index(b"\r\n") + 2])
    try:
        while True:
            while b"\r\n\r\n" not in buf:
                more()
            head = take(buf.index(b"\r\n\r\n") + 4).lower()
            if b"transfer-encoding: chunked" not in head:
                length = re.search(rb"content-length: *(\d+)", head)
                take(int(length.group(1)) if length else 0)
                continue
            while (size := int(peek_line().split(b";")[0], 16)) > 0:
                take(len(peek_line()) + size + 2)
            # The last chunk: the answer to hold back must not slip through before it.
            mode = open(mode_file).read().strip()
            if mode == "hang":
                state["swallow"] = True
            take(len(peek_line()))
            while b"\r\n" not in buf:
                more()
            take(2)
            if mode == "drop":
                client.close()
                return
    except (Closed, OSError):
        client.close()
        server.close()

listener = socket.socket()
listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
listener.bind(("127.0.0.1", listen_port))
listener.listen(16)
while True:
    threading.Thread(target=serve, args=(listener.accept()[0],), daemon=True).start()
EOF
HELPERS+=($!)

stop_program() {
  local pid
  pid=$(e2e_pid 2>/dev/null)
  [ -z "$pid" ] || kill "$pid"
  e2e_wait_exit >/dev/null
}

# e2e_start with VALMOR.CFG choosing PRINTER (0 LPT1, 3 VALMOR.PRN), with more environment
# (NAME=VALUE words) for the program.
start_with_printer() {
  local printer=$1
  shift
  [ -z "$E2E_SOCKET" ] || stop_program
  mkdir -p "$E2E_DIR/prog"
  e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
  python3 - "$E2E_DIR/prog/VALMOR.CFG" "$printer" <<'EOF'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
data[80:82] = struct.pack("<H", int(sys.argv[2]))
open(sys.argv[1], "wb").write(data)
EOF
  E2E_FAKE_ENV="$*" e2e_start
  e2e_wait_for "[ Main  Menu ]" || exit 1
}

# Prints every payment; the paper prompt is answered.
print_loan() {
  e2e_keys p
  e2e_wait_for "Position the paper in the printer" || exit 1
  e2e_keys Enter
}

# Whether the running program has the spooler's library in memory.
library_in_memory() {
  local pid
  pid=$(e2e_pid)
  [ -n "$pid" ] && [ -r "/proc/$pid/maps" ] && grep -q 'libcups' "/proc/$pid/maps" && echo yes || echo no
}
# Jobs of a queue that are not yet done (pending, held or printing).
open_jobs() { CUPS_SERVER=$SPOOLER lpstat -o "$1" 2>/dev/null | wc -l; }
# Cancel-Job requests the spooler answered: successful-ok, or not-possible where it had already
# dropped the job itself (a connection cut before its document was whole).
cancelled_jobs() { grep -c '"POST /jobs/\? HTTP/1.1" 200 .* Cancel-Job ' "$SPOOL/log/access_log"; }

# Milliseconds from now until the pane shows TEXT (at most SECONDS), or "timeout".
ms_until_shown() {
  local start
  start=$(e2e_now_ms)
  if e2e_wait_until "$2" e2e_shows "$1"; then
    echo $(($(e2e_now_ms) - start))
  else
    echo timeout
  fi
}
# True when $1 is a number of milliseconds between $2 and $3.
within() { [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }

# ---- The library is loaded only when a report goes to the spooler ------------------------
export VALMOR_PRINTERS="LPT1=raw"
start_with_printer 3
check_eq "at the main menu the spooler's library is not in memory" no "$(library_in_memory)"
e2e_sample_loan || exit 1
print_loan
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_settle
check "VALMOR.PRN holds the report" test -s "$E2E_DIR/work/VALMOR.PRN"
check_eq "nor after a report to VALMOR.PRN" no "$(library_in_memory)"
cp "$E2E_DIR/work/VALMOR.PRN" "$E2E_DIR/file-report.prn"

start_with_printer 0
e2e_sample_loan || exit 1
print_loan
check "a report to LPT1 on the spooler prints" e2e_wait_until 30 has_job 1
check "the same bytes as VALMOR.PRN" cmp "$JOBS/job-1.bin" "$E2E_DIR/file-report.prn"
check_eq "and then it is in memory" yes "$(library_in_memory)"

# ---- A library that cannot be loaded ---------------------------------------------------------
start_with_printer 0 VALMOR_SPOOLER_LIBRARY=/nonexistent/libvalmor-missing.so.2
e2e_sample_loan || exit 1
print_loan
check "an unloadable library: Printer Error!" e2e_wait_for "Printer Error!" 10
e2e_keys Enter
check "back at the output menu" e2e_wait_for "[ Loan Output Menu ]"
e2e_keys m
check "the program goes on: the main menu" e2e_wait_for "[ Main  Menu ]"
check "and another loan" e2e_sample_loan
check_eq "nothing printed" 1 "$(jobs_received)"

# ---- A spooler that never answers --------------------------------------------------------------
export CUPS_SERVER="127.0.0.1:$SILENT_PORT" VALMOR_PRINTERS="LPT1=office"
start_with_printer 0
e2e_sample_loan || exit 1
print_loan
took=$(ms_until_shown "Printer Error!" 20)
check "no answer: Printer Error! after the ten-second stall (took $took ms)" within "$took" 9000 13000
e2e_keys Enter
check "back at the output menu" e2e_wait_for "[ Loan Output Menu ]"

print_loan
sleep 1
e2e_keys Escape
took=$(ms_until_shown "Printer Error!" 20)
check "Esc while it is awaited: Printer Error! at once (took $took ms)" within "$took" 0 2000

start_with_printer 0
e2e_sample_loan || exit 1
print_loan
sleep 1
start=$(e2e_now_ms)
e2e_keys C-c
code=$(e2e_wait_exit 20)
check_eq "Ctrl-C while it is awaited ends the program with code 3" 3 "$code"
check "at once (took $(($(e2e_now_ms) - start)) ms)" within "$(($(e2e_now_ms) - start))" 0 2500
check "the terminal is restored" e2e_stty_sane

# ---- A job whose end is not answered with success ----------------------------------------------
export CUPS_SERVER="127.0.0.1:$PROXY_PORT" VALMOR_PRINTERS="LPT1=held"
for case in "drop:0:4000" "hang:9000:14000"; do
  IFS=: read -r mode least most <<<"$case"
  echo "$mode" >"$MODE_FILE"
  cupsenable held
  cancelled=$(cancelled_jobs)
  start_with_printer 0
  e2e_sample_loan || exit 1
  print_loan
  took=$(ms_until_shown "Printer Error!" 30)
  check "$mode after the last byte: Printer Error! (took $took ms)" within "$took" "$least" "$most"
  check "$mode: the job is cancelled on the spooler" \
    e2e_wait_until 10 test "$(cancelled_jobs)" -gt "$cancelled"
  check_eq "$mode: no job of it is left" 0 "$(open_jobs held)"
  e2e_keys Enter
  check "$mode: back at the output menu" e2e_wait_for "[ Loan Output Menu ]"
done

echo pass >"$MODE_FILE"
export VALMOR_PRINTERS="LPT1=raw"
start_with_printer 0
e2e_sample_loan || exit 1
print_loan
check "through the proxy passing everything a job prints" e2e_wait_until 30 has_job 2
check_eq "with no message" "" "$(e2e_capture | grep -F 'Printer Error!')"
e2e_shows 'Printer Error!' && tail -n 12 "$SPOOL/log/access_log" "$SPOOL/log/error_log" >&2

e2e_finish
