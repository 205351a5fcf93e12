#!/usr/bin/env bash
# Printing through the system's print spooler, against a cupsd that this test starts with its
# own configuration, spool directory and port. LPT1 mapped to a raw queue (which sends to a
# socket the test listens on) receives exactly the bytes VALMOR.PRN holds for the same loan
# table; the user's guide is one job; a stopped, a refusing and a missing destination show
# "Printer Error!", and a job after the destination is back prints; with cups-pdf the guide
# becomes a PDF of one page per form feed it holds, plus one.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

source "$(dirname "${E2E_LIB:-$0}")/cupsd_lib.sh"
cupsd_available || exit 77

JOBS="$E2E_DIR/jobs"
mkdir -p "$JOBS"
PRINTER_PORT=$(free_port)

# The printer behind the raw queues: every connection is one job, kept as job-N.bin once it
# has ended.
python3 "$(dirname "${E2E_LIB:-$0}")/raw_printer.py" "$PRINTER_PORT" "$JOBS" &
LISTENER_PID=$!

PDF_FILE=""
spooler_cleanup() {
  kill "$LISTENER_PID" 2>/dev/null
  wait "$LISTENER_PID" 2>/dev/null
  cupsd_stop
  [ -z "$PDF_FILE" ] || rm -f "$PDF_FILE"
  e2e_cleanup
}
trap spooler_cleanup EXIT

cupsd_start || exit 1
for queue in raw stopped refusing; do
  lpadmin -p "$queue" -E -v "socket://127.0.0.1:$PRINTER_PORT" -m raw 2>/dev/null || exit 1
done
cupsdisable stopped
cupsreject refusing

# A small guide: three pages between its form feeds, no form feed at the end.
GUIDE=$'VALMOR guide, page one\nsecond line\fpage two\fpage three\fpage four\n'

# Ends the running program, if any, so that the next start can replace it.
stop_program() {
  local pid
  pid=$(e2e_pid 2>/dev/null)
  [ -z "$pid" ] || kill "$pid"
  e2e_wait_exit >/dev/null
}

# e2e_start with VALMOR.CFG choosing PRINTER (0 LPT1, 3 VALMOR.PRN) and the small guide.
start_with_printer() {
  [ -z "$E2E_SOCKET" ] || stop_program
  mkdir -p "$E2E_DIR/prog"
  e2e_write_config "$E2E_DIR/prog/VALMOR.CFG"
  python3 - "$E2E_DIR/prog/VALMOR.CFG" "$1" <<'EOF'
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
data[80:82] = struct.pack("<H", int(sys.argv[2]))
open(sys.argv[1], "wb").write(data)
EOF
  printf '%s' "$GUIDE" >"$E2E_DIR/prog/VALMOR.DOC"
  e2e_start
  e2e_wait_for "[ Main  Menu ]" || exit 1
}

# Prints every payment; the paper prompt is answered.
print_loan() {
  e2e_keys p
  e2e_wait_for "Position the paper in the printer" || exit 1
  e2e_keys Enter
}

print_guide() {
  e2e_keys F1
  e2e_wait_for "<FUNCTION HELPS>" || exit 1
  e2e_keys Right
  e2e_wait_for "<PRINT MANUAL>" || exit 1
  e2e_keys Enter
  e2e_wait_for "Go ahead and print the user's guide" || exit 1
  e2e_keys Enter
  e2e_wait_for "Position the paper in the printer" || exit 1
  e2e_keys Enter
}


# ---- The same loan table to VALMOR.PRN, then to LPT1 on the raw queue ------------------------
start_with_printer 3
e2e_sample_loan || exit 1
print_loan
e2e_wait_for "[ Loan Output Menu ]" || exit 1
e2e_settle
cp "$E2E_DIR/work/VALMOR.PRN" "$E2E_DIR/file-report.prn"
check "VALMOR.PRN holds a report" test -s "$E2E_DIR/file-report.prn"

export VALMOR_PRINTERS="LPT1=raw"
start_with_printer 0
e2e_sample_loan || exit 1
print_loan
check "the raw queue's printer receives one job" e2e_wait_until 30 has_job 1
check "LPT1 delivered exactly the bytes of VALMOR.PRN" \
  cmp "$JOBS/job-1.bin" "$E2E_DIR/file-report.prn"
check "VALMOR.PRN is left as it was" cmp "$E2E_DIR/work/VALMOR.PRN" "$E2E_DIR/file-report.prn"
check_eq "no message at the end of the job" "" "$(e2e_capture | grep -F 'Printer Error!')"

# ---- The guide is one job ------------------------------------------------------------------
e2e_keys m
e2e_wait_for "[ Main  Menu ]" || exit 1
print_guide
check "the guide arrives" e2e_wait_until 30 has_job 2
sleep 1
check_eq "as one job" 2 "$(jobs_received)"
check_eq "holding the guide's lines with CR LF and a closing form feed" \
  "$(printf '%s\f' "${GUIDE//$'\n'/$'\r\n'}" | od -An -c)" "$(od -An -c <"$JOBS/job-2.bin")"

# ---- Destinations that cannot take the report ------------------------------------------------
for case in "stopped:cupsenable stopped" "refusing:cupsaccept refusing" "nosuch:"; do
  queue=${case%%:*}
  mend=${case#*:}
  export VALMOR_PRINTERS="LPT2=raw;LPT1=$queue"
  before=$(jobs_received)
  start_with_printer 0
  e2e_sample_loan || exit 1
  print_loan
  check "$queue destination: Printer Error!" e2e_wait_for "Printer Error!" 15
  e2e_keys Enter
  e2e_wait_for "[ Loan Output Menu ]" || exit 1
  sleep 1
  check_eq "$queue destination: nothing printed" "$before" "$(jobs_received)"
  if [ -n "$mend" ]; then
    $mend
    print_loan
    check "$queue destination back: the next job prints" \
      e2e_wait_until 30 has_job $((before + 1))
    check "$queue destination back: the same bytes" \
      cmp "$JOBS/job-$((before + 1)).bin" "$E2E_DIR/file-report.prn"
  fi
done

# ---- A PDF destination (cups-pdf runs only under a root cupsd) -------------------------------
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the cups-pdf destination needs cupsd running as root"
elif [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "SKIP: cups-pdf is not installed (Debian package printer-driver-cups-pdf)"
else
  lpadmin -p pdf -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
  # A user the system does not know: cups-pdf writes to its directory for anonymous jobs.
  export CUPS_USER="valmor-e2e-$$"
  export VALMOR_PRINTERS="LPT1=pdf"
  start_with_printer 0
  touch "$E2E_DIR/before-pdf"
  print_guide
  pdf_job_done() { lpstat -W completed -o pdf 2>/dev/null | grep -q '^pdf-'; }
  check "the PDF job completes" e2e_wait_until 60 pdf_job_done
  job=$(lpstat -W completed -o pdf | awk '/^pdf-/ { sub("pdf-", "", $1); print $1; exit }')
  find_pdf() {
    PDF_FILE=$(find /var/spool/cups-pdf "$HOME/PDF" -name "*-job_${job}.pdf" \
      -newer "$E2E_DIR/before-pdf" 2>/dev/null | head -1)
    [ -n "$PDF_FILE" ]
  }
  check "cups-pdf wrote the PDF" e2e_wait_until 30 find_pdf
  feeds=$(printf '%s' "$GUIDE" | tr -cd '\f' | wc -c)
  check_eq "one page per form feed of the guide, plus one" "$((feeds + 1))" \
    "$(pdfinfo "$PDF_FILE" 2>/dev/null | awk '/^Pages:/ { print $2 }')"
fi

e2e_finish
