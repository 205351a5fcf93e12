#!/usr/bin/env bash
# valmor tvm through pipes where the solver reaches its edges: every rate that solves (text,
# and JSON read by python), a future value of 70 digits shown whole, one beyond a double
# refused, a count of periods near a rate of 0 and at −100 % a period, each with the exit
# code and the stream it belongs on.
set -u
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# expect WHAT CODE STDOUT STDERR -- ARGS...: runs valmor ARGS and compares all three.
expect() {
  local what=$1 code=$2 out=$3 err=$4
  shift 5
  local got_out got_code
  got_out=$("$VALMOR_BIN" "$@" 2>"$tmp/err" </dev/null)
  got_code=$?
  if [ "$got_code" = "$code" ] && [ "$got_out" = "$out" ] && [ "$(cat "$tmp/err")" = "$err" ]; then
    echo "ok - $what"
  else
    echo "FAIL - $what"
    echo "  exit $got_code, out: [$got_out], err: [$(cat "$tmp/err")]"
    fails=1
  fi
}

expect "two rates solve: both listed after the nearest" 0 "Periods (n): 2
Yearly rate % (rate): 11 %  (solved)
Yearly rates % that solve (rates): 11 %, 19 %
Present value (pv): -100
Payment (pmt): 230
Future value (fv): -362.09" "" -- \
  tvm --n 2 --pv -100 --pmt 230 --fv -362.09 --frequency annual

"$VALMOR_BIN" tvm --n 2 --pv -100 --pmt 230 --fv -362.09 --frequency annual --format json \
  >"$tmp/rates.json" </dev/null
python3 - "$tmp/rates.json" <<'PY' || fails=1
import json, sys
r = json.load(open(sys.argv[1]))["results"]
ok = [round(x, 9) for x in r["rates"]] == [11, 19] and round(r["rate"], 9) == 11
print(("ok" if ok else "FAIL") + " - json: rates is the list, rate the nearest 0", "" if ok else r)
sys.exit(0 if ok else 1)
PY

expect "a rate of 100,000 % a year" 0 "Periods (n): 1
Yearly rate % (rate): 100000 %  (solved)
Present value (pv): -1
Payment (pmt): 0
Future value (fv): 1001" "" -- tvm --n 1 --pv -1 --pmt 0 --fv 1001 --frequency annual

expect "a future value of 70 digits shown whole" 0 "Periods (n): 2000
Yearly rate % (rate): 100 %
Present value (pv): -1
Payment (pmt): 0
Future value (fv): 3343586156323762036610838814860752979317667093019163908853673075146752  (solved)" \
  "" -- tvm --n 2000 --rate 100 --pv -1 --pmt 0

expect "a future value beyond a double is refused" 1 "" \
  "valmor tvm: The future value for these values is too large to compute." -- \
  tvm --n 20000 --rate 100 --pv -1 --pmt 0 --format json

expect "a rate next to 0 gives the count of a rate of 0" 0 "Periods (n): 10  (solved)
Yearly rate % (rate): 0.00000000000001 %
Present value (pv): -100
Payment (pmt): 10
Future value (fv): 0" "" -- tvm --rate 0.00000000000001 --pv -100 --pmt 10 --fv 0

expect "−100 % a period: no count repays the loan" 1 "" \
  "valmor tvm: No number of periods solves the time-value equation for these values." -- \
  tvm --rate -1200 --pv 100 --pmt -1 --fv 0

exit $fails
