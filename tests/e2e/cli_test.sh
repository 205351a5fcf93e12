#!/usr/bin/env bash
# valmor as a command-line calculator: the real program with standard input and output
# that are no terminal, no TERM and no tmux. The checks are in cli_check.py: every
# calculator against the full-screen program's printed reports in text, CSV (read by
# python's csv) and JSON (read by python's json), tvm, extra loan payments, a table of bad
# inputs, and a plan file under a fake date. Here: the full-screen start is still refused
# without a terminal, and --help names the calculators.
set -u
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fails=0

python3 "$HERE/cli_check.py" "$VALMOR_BIN" "$HERE/../data" || fails=1

# No calculator word: the full-screen program, which needs a terminal (exit 1).
"$VALMOR_BIN" </dev/null >/dev/null 2>&1
[ $? -eq 1 ] || { echo "FAIL: valmor without a terminal should exit 1"; fails=1; }
"$VALMOR_BIN" /B </dev/null >/dev/null 2>&1
[ $? -eq 1 ] || { echo "FAIL: valmor /B without a terminal should exit 1"; fails=1; }

# Help: the program's and a calculator's, on standard output with exit 0.
"$VALMOR_BIN" --help | grep -q "valmor CALCULATOR \[OPTIONS\]" ||
  { echo "FAIL: valmor --help names the calculators"; fails=1; }
out=$("$VALMOR_BIN" loan --help </dev/null)
[ $? -eq 0 ] && grep -q -- "--extra" <<<"$out" ||
  { echo "FAIL: valmor loan --help lists --extra"; fails=1; }

# Results that cannot be written are no success.
err=$("$VALMOR_BIN" loan --years 4 --rate 10.5 --amount 12500 --table every 2>&1 >/dev/full)
code=$?
[ $code -eq 1 ] && [ "$err" = "valmor loan: the results could not be written" ] ||
  { echo "FAIL: a full disk gives exit 1 and a message (got $code: $err)"; fails=1; }

exit $fails
