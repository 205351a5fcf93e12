# A print spooler of the test's own for end-to-end tests: cupsd with its own configuration,
# spool directory and port, on 127.0.0.1 only. Source after lib.sh.
#
#   cupsd_available || exit 77   says why when cupsd cannot run here
#   cupsd_start                  starts it: CUPS_SERVER is exported, CUPSD_PID and SPOOL set
#   cupsd_stop                   ends it and removes its tree

CUPSD=$(command -v cupsd || echo /usr/sbin/cupsd)
CUPSD_PID=""
SPOOL=""

# A TCP port of 127.0.0.1 that nothing listens on.
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

cupsd_available() {
  if [ ! -x "$CUPSD" ]; then
    echo "SKIP: cupsd is not installed (Debian package cups); the spooler is not tested"
    return 1
  fi
  for dev in /dev/lp0 /dev/usb/lp0; do
    if [ -e "$dev" ] || [ -L "$dev" ]; then
      echo "SKIP: $dev exists, so LPT1 prints to that device, not to the spooler"
      return 1
    fi
  done
}

cupsd_start() {
  # The spooler's own tree. Its filters and backends run as another user (lp) when cupsd
  # runs as root, so the tree must be open to them, unlike the test's private directory.
  SPOOL=$(mktemp -d)
  chmod 755 "$SPOOL"
  mkdir -p "$SPOOL"/{etc,spool,cache,state,log,tmp}
  chmod 1777 "$SPOOL/tmp"
  local port
  port=$(free_port)
  cat >"$SPOOL/cups-files.conf" <<EOF
ServerRoot $SPOOL/etc
RequestRoot $SPOOL/spool
CacheDir $SPOOL/cache
StateDir $SPOOL/state
TempDir $SPOOL/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $SPOOL/log/access_log
ErrorLog $SPOOL/log/error_log
PageLog $SPOOL/log/page_log
SystemGroup root
EOF
  cat >"$SPOOL/cupsd.conf" <<EOF
Listen 127.0.0.1:$port
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  "$CUPSD" -f -c "$SPOOL/cupsd.conf" -s "$SPOOL/cups-files.conf" >"$SPOOL/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER="127.0.0.1:$port"
  if ! e2e_wait_until 20 cupsd_running; then
    echo "cupsd did not start:" >&2
    cat "$SPOOL/log/cupsd.out" "$SPOOL/log/error_log" >&2 2>/dev/null
    return 1
  fi
}

cupsd_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

cupsd_stop() {
  [ -z "$CUPSD_PID" ] || { kill -CONT "$CUPSD_PID"; kill "$CUPSD_PID"; wait "$CUPSD_PID"; } 2>/dev/null
  CUPSD_PID=""
  [ -z "$SPOOL" ] || rm -rf "$SPOOL"
  SPOOL=""
}

# The jobs raw_printer.py has kept in $JOBS: how many, and whether job N is there.
jobs_received() { ls "$JOBS" | grep -c '\.bin$'; }
has_job() { [ -f "$JOBS/job-$1.bin" ]; }
