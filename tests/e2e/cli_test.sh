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

# Each calculator's help says when its money moves and how the rate is applied.
for pair in "loan:payments at the end" "savings:deposits at the start" \
  "withdrawals:withdrawals at the end" "tvm:or at the start with --due"; do
  out=$("$VALMOR_BIN" "${pair%%:*}" --help)
  grep -q "^When: .*${pair#*:}" <<<"$out" && grep -q "^Rate: the yearly rate divided by" <<<"$out" ||
    { echo "FAIL: valmor ${pair%%:*} --help says when and how the rate applies"; fails=1; }
done

# A word starting with "-" that is no option: one line on standard error naming it, exit
# 2, before the terminal is touched. Run on a terminal (script gives it one), the program
# writes that line and nothing else: no escape sequence, no screen.
for word in --hlep --versoin -x; do
  shown=$(TERM=xterm-256color script -qec "'$VALMOR_BIN' /B $word" /dev/null </dev/null)
  code=$?
  [ $code -eq 2 ] && [ "$shown" = "valmor: unknown option $word (valmor --help lists the options)"$'\r' ] ||
    { echo "FAIL: valmor $word exits 2 with one line and nothing else on the terminal (got $code: $(printf %q "$shown"))"; fails=1; }
  err=$("$VALMOR_BIN" "$word" 2>&1 >/dev/null </dev/null)
  code=$?
  out=$("$VALMOR_BIN" "$word" 2>/dev/null </dev/null)
  [ $code -eq 2 ] && [ -z "$out" ] && [ "$err" = "valmor: unknown option $word (valmor --help lists the options)" ] ||
    { echo "FAIL: valmor $word: the message on standard error only (got $code: $err / $out)"; fails=1; }
done
# -h is --help, for the program and after a calculator word.
[ "$("$VALMOR_BIN" -h)" = "$("$VALMOR_BIN" --help)" ] ||
  { echo "FAIL: valmor -h prints the usage"; fails=1; }
out=$("$VALMOR_BIN" loan -h </dev/null)
[ $? -eq 0 ] && [ "$out" = "$("$VALMOR_BIN" loan --help)" ] && grep -q "^Usage: valmor loan" <<<"$out" ||
  { echo "FAIL: valmor loan -h prints the loan calculator's help"; fails=1; }
err=$("$VALMOR_BIN" loan --years 4 --rate 10.5 --amount 12500 -x 2>&1 >/dev/null)
[ $? -eq 2 ] && [ "$err" = "valmor loan: unknown option -x (valmor loan --help lists its options)" ] ||
  { echo "FAIL: valmor loan ... -x is an unknown option (got $err)"; fails=1; }

# The program's --help names every calculator the command line runs (the list an unknown
# calculator's message gives, which comes from the calculators' descriptions), each once.
names=$("$VALMOR_BIN" no-such-calculator 2>&1 >/dev/null | sed 's/.*one of: //')
usage=$("$VALMOR_BIN" --help | awk '/^  valmor /{exit} on; /^Calculators without the full screen/{on=1}')
[ -n "$names" ] || { echo "FAIL: an unknown calculator's message lists the calculators"; fails=1; }
for name in ${names//,/ }; do
  [ "$(grep -o -E "(^| )$name(,| |\$)" <<<"$usage" | wc -l)" -eq 1 ] ||
    { echo "FAIL: valmor --help names the calculator $name once"; fails=1; }
done

# Results that cannot be written are no success.
err=$("$VALMOR_BIN" loan --years 4 --rate 10.5 --amount 12500 --table every 2>&1 >/dev/full)
code=$?
[ $code -eq 1 ] && [ "$err" = "valmor loan: the results could not be written" ] ||
  { echo "FAIL: a full disk gives exit 1 and a message (got $code: $err)"; fails=1; }

exit $fails
