#!/usr/bin/env bash
# valmor cashflow through pipes: bad files and options exit 2 with one line naming the line
# or option and nothing on standard output; flows without a rate of return exit 1; a file
# of 100,000 dated flows on standard input is taken and one more is refused; and a peer
# nobody here wrote (the spreadsheet functions of @formulajs/formulajs under node)
# computes the same npv, irr, mirr, xnpv and xirr for a table of random flows
# (cashflow_peer.js). Without node the peer comparison is skipped (exit 77).
set -u
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fails=0
passes=0
ok() { passes=$((passes + 1)); }
fail() { echo "FAIL - $*"; fails=$((fails + 1)); }

# expect CODE STDERR-PATTERN [stdin file] -- ARGS: exit code, one line on standard error
# matching the pattern, nothing on standard output.
expect() {
  local code=$1 pattern=$2 input=$3
  shift 3
  "$VALMOR_BIN" cashflow "$@" <"$input" >"$E2E_DIR/out" 2>"$E2E_DIR/err"
  local got=$?
  if [ "$got" -ne "$code" ] || [ -s "$E2E_DIR/out" ] || [ "$(wc -l <"$E2E_DIR/err")" -ne 1 ] ||
    ! grep -q -- "$pattern" "$E2E_DIR/err"; then
    fail "cashflow $*: want exit $code and \"$pattern\"; got $got: $(cat "$E2E_DIR/err")"
  else
    ok
  fi
}

bad() {  # bad FILE-TEXT PATTERN: the file's fault, both from a file and from standard input
  printf '%b' "$1" >"$E2E_DIR/bad.csv"
  expect 2 "valmor cashflow: $E2E_DIR/bad.csv $2" /dev/null --file "$E2E_DIR/bad.csv"
  expect 2 "valmor cashflow: standard input $2" "$E2E_DIR/bad.csv" --file -
}
bad 'Date,Amount\n2020-01-01,-100\n2020-02-30,50\n' 'line 3: the date "2020-02-30" is no calendar date'
bad '2020-01-01,-100\n\n2021-01-01,50.505\n' 'line 3: the amount "50.505" has more than 2 decimals'
bad '2020-01-01,-100\n2021-01-01;50\n' 'line 2: expected DATE,AMOUNT'
bad '2020-01-01,-100\n01/02/2021,50\n' 'line 2: the date "01/02/2021" is not YYYY-MM-DD'
bad '1899-12-31,-100\n' 'line 1: the date "1899-12-31" is outside the years 1900 to 9999'
bad '2020-01-01,-100\n2021-01-01,1e3\n' 'line 2: the amount "1e3" is no plain number'
bad '2020-01-01,-100\n2021-01-01,12345678901\n' 'line 2: the amount "12345678901" has more than 10 digits'
printf 'Date,Amount\n\n' >"$E2E_DIR/empty.csv"
expect 2 'valmor cashflow: standard input: no flows' "$E2E_DIR/empty.csv" --file -

expect 2 'no/such/flows.csv: No such file or directory' /dev/null --file no/such/flows.csv
expect 2 '--flows amount 2: the amount "abc" is no plain number' /dev/null --flows -100,abc
expect 2 '--flows amount 3: an amount is missing' /dev/null --flows -100,5,
expect 2 'give either --flows (periodic) or --file' /dev/null --rate 5
printf '2020-01-01,-100\n' >"$E2E_DIR/one.csv"
expect 2 'give either --flows (periodic) or --file' /dev/null --flows -1,2 --file "$E2E_DIR/one.csv"
expect 2 '--rate takes a number of at most 3 digits and 4 decimals' /dev/null --flows -1,2 --rate -5
expect 2 'unknown option --guess' /dev/null --flows -1,2 --guess 10
expect 1 'every flow is received (none is negative)' /dev/null --flows 100,200 --rate 5
expect 1 'not zero at any rate above -100 %' /dev/null --flows 1,-3,3
expect 1 'none is positive' "$E2E_DIR/one.csv" --file -

# 100,000 dated flows on standard input are taken, in any order (a purchase and then
# 10 every day after it: 0.01 % a day, 1.0001^365 − 1 = 3.7171 % a year); one more is refused.
python3 - "$E2E_DIR" <<'PY'
import datetime, os, sys
start = datetime.date(1950, 1, 1)
lines = ["%s,%s" % (start + datetime.timedelta(days=k), "-100000.00" if k == 0 else "10.00")
         for k in range(100000)]
lines.reverse()
text = "Date,Amount\n" + "\n".join(lines) + "\n"
open(os.path.join(sys.argv[1], "many.csv"), "w").write(text)
open(os.path.join(sys.argv[1], "toomany.csv"), "w").write(text + "2000-01-01,5\n")
PY
out=$("$VALMOR_BIN" cashflow --file - --format csv <"$E2E_DIR/many.csv")
if [ $? -eq 0 ] && grep -q '^100000,999990.00,-100000.00,899990.00,3.71706909' <<<"$out"; then ok
else fail "100,000 flows: $out"; fi
expect 2 'line 100002: more than 100000 flows' "$E2E_DIR/toomany.csv" --file -

# The peer.
peer_dir="${VALMOR_BUILD:-$E2E_DIR}/peer"
if ! command -v node >/dev/null; then
  echo "$passes passed, $fails failed"
  [ "$fails" -eq 0 ] || exit 1
  echo "SKIP - node is not installed: no peer to compare with"
  exit 77
fi
if ! (cd "$peer_dir" 2>/dev/null && node -e 'require.resolve("@formulajs/formulajs")' 2>/dev/null); then
  mkdir -p "$peer_dir"
  npm install --silent --no-audit --no-fund --prefix "$peer_dir" @formulajs/formulajs >/dev/null 2>&1
fi
if ! (cd "$peer_dir" && node -e 'require.resolve("@formulajs/formulajs")' 2>/dev/null); then
  echo "$passes passed, $fails failed"
  [ "$fails" -eq 0 ] || exit 1
  echo "SKIP - @formulajs/formulajs could not be installed in $peer_dir"
  exit 77
fi
node "$HERE/cashflow_peer.js" "$VALMOR_BIN" "$peer_dir" || fails=$((fails + 1))

echo "$passes passed, $fails failed"
[ "$fails" -eq 0 ]
