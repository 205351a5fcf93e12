#!/usr/bin/env bash
# The command line's charts end to end: text charts at 80 columns through a pipe against
# recorded ones (braille in a UTF-8 locale, ASCII in the C locale), the width of the
# terminal the chart is written to, SVG documents checked against the same calculator's
# CSV table point by point and rendered to PNG by a real renderer, and the options'
# limits. CHARTS_RECORD=1 writes the recorded charts afresh (then read the difference).
set -u
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
DATA="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/charts" && pwd)"
CHECK="$(dirname "${BASH_SOURCE[0]}")/chart_check.py"

# ---- Text charts against the recorded ones ------------------------------------------------
golden() {
  local name=$1 locale=$2
  shift 2
  LANG=$locale LC_ALL= LC_CTYPE= "$VALMOR_BIN" "$@" </dev/null >"$E2E_DIR/$name.txt" 2>&1
  check_eq "$name: exit 0" 0 "$?"
  if [ "${CHARTS_RECORD:-}" = 1 ]; then cp "$E2E_DIR/$name.txt" "$DATA/$name.txt"; fi
  check "$name: the chart as recorded" diff -u "$DATA/$name.txt" "$E2E_DIR/$name.txt"
}
golden loan C.UTF-8 loan --years 30 --rate 6.5 --amount 250000 --chart
golden deposits_ascii C deposits --years 10 --rate 5 --deposit 200 --chart
golden compare_rate C.UTF-8 compare --years 30 --rate 6.5 --amount 250000 --vary rate \
  --increment 0.5 --chart --height 10
golden graded_withdrawals C.UTF-8 graded-withdrawals --years 20 --rate 6 --inflation 3 \
  --withdrawal 2000 --chart --table yearly

# The retirement plan's funds, year by year, on a fixed date (today is in its results).
python3 "$(dirname "${E2E_LIB:-$0}")/worked_plan.py" "$E2E_DIR/PLAN.RPF"
retire_run() { (cd "$E2E_DIR" && faketime '2002-03-01 10:00:00' "$VALMOR_BIN" retirement PLAN.RPF "$@"); }
retire_run --chart >"$E2E_DIR/retirement.txt" 2>&1
check_eq "retirement --chart: exit 0" 0 "$?"
if [ "${CHARTS_RECORD:-}" = 1 ]; then cp "$E2E_DIR/retirement.txt" "$DATA/retirement.txt"; fi
check "retirement: the chart as recorded" diff -u "$DATA/retirement.txt" "$E2E_DIR/retirement.txt"
retire_run --format svg >"$E2E_DIR/retirement.svg"
retire_run --format json >"$E2E_DIR/retirement.json"
check "retirement svg: the funds reach what the plans provide on the retirement date" \
  python3 - "$E2E_DIR/retirement.svg" "$E2E_DIR/retirement.json" <<'PY'
import json, sys, xml.etree.ElementTree as ET
NS = "{http://www.w3.org/2000/svg}"
root = ET.parse(sys.argv[1]).getroot()
provided = json.load(open(sys.argv[2]))["results"]["provided"]
def ticks(kind):
    t = [(float(l.get("y1" if kind == "y-tick" else "x1")),
          float(l.get("data-label").replace("$", "").replace(",", "")))
         for l in root.iter(NS + "line") if l.get("class") == kind]
    (p0, v0), (p1, v1) = t[0], t[-1]
    return lambda p: v0 + (p - p0) / (p1 - p0) * (v1 - v0)
to_x, to_y = ticks("x-tick"), ticks("y-tick")
points = [tuple(map(float, p.split(","))) for p in
          root.find(NS + "polyline").get("points").split()]
at = {round(to_x(x), 6): to_y(y) for x, y in points}
assert 0 < at[0.0] < provided, at[0.0]                # today: less than at retirement
assert abs(at[25.0] - provided) < 1e-6, (at[25.0], provided)
assert min(at.values()) < 0                            # it runs out before the 20 years end
PY

# Every line of a chart within its width: 80 through a pipe, --width when given.
widest() { python3 -c 'import sys; print(max(len(l) for l in sys.stdin.read().split("\n")))'; }
check_eq "a pipe gets 80 columns" 80 "$(widest <"$E2E_DIR/loan.txt")"
got=$("$VALMOR_BIN" savings --years 5 --rate 4 --goal 10000 --chart --width 120 | widest)
check_eq "--width 120" 120 "$got"

# ---- The terminal's width -------------------------------------------------------------------
e2e_server 100 40 "env LANG=C.UTF-8 COLUMNS=55 '$VALMOR_BIN' withdrawals --years 8 --rate 5 --withdrawal 900 --chart --height 6 > /dev/tty"
e2e_wait_until 10 test -f "$E2E_DIR/exit"
axis=$(e2e_capture | grep '└' | sed 's/ *$//')
check_eq "in a terminal of 100 columns the chart is 100 wide (the terminal's, not COLUMNS)" \
  100 "$(printf '%s' "$axis" | python3 -c 'import sys; print(len(sys.stdin.read()))')"

# ---- SVG ----------------------------------------------------------------------------------
svg_case() {
  local name=$1 kind=$2 xcol=$3 periods=$4
  shift 4
  "$VALMOR_BIN" "$@" --format svg >"$E2E_DIR/$name.svg"
  check_eq "$name svg: exit 0" 0 "$?"
  local table=(--table every)
  [ "$kind" = compare ] && table=()
  "$VALMOR_BIN" "$@" "${table[@]}" --format csv >"$E2E_DIR/$name.csv"
  check "$name svg: XML whose points are the table's values" \
    python3 "$CHECK" svg "$E2E_DIR/$name.svg" "$E2E_DIR/$name.csv" "$kind" "$xcol" "$periods"
}
svg_case loan loan "" 12 loan --years 30 --rate 6.5 --amount 250000
svg_case loan_amount loan "" 4 loan-amount --years 5 --rate 9 --payment 800 --frequency quarterly
svg_case deposits deposits "" 12 deposits --years 10 --rate 5 --deposit 200
svg_case graded_savings deposits "" 1 graded-savings --years 12 --rate 6 --inflation 4 \
  --goal 90000 --frequency annual
svg_case future_value single "" 12 future-value --years 15 --rate 7 --amount 5000
svg_case withdrawals withdrawals "" 12 withdrawals --years 20 --rate 6 --withdrawal 1500
svg_case cashflow cashflow Period 1 cashflow --flows -1000,300,400,500,200,-50,700 --rate 8
svg_case compare_amount compare "Loan Amount" 12 compare --years 15 --rate 7 --amount 100000 \
  --vary amount --increment 25000 --count 8
svg_case compare_duration compare Years 12 compare --years 10 --rate 7 --amount 100000 \
  --vary duration --increment 5 --count 6

title=$(python3 "$CHECK" svg "$E2E_DIR/loan.svg" "$E2E_DIR/loan.csv" loan "" 12)
check_eq "the title names the calculator and its inputs" \
  "Loan Amortization (compute payments): years 30, rate 6.5, amount 250000" "$title"
check "--width and --height are pixels for svg" grep -q 'width="1200" height="500"' \
  <("$VALMOR_BIN" deposits --years 3 --rate 2 --deposit 50 --format svg --width 1200 --height 500)
check "800 x 450 by default" grep -q 'width="800" height="450"' "$E2E_DIR/loan.svg"

if command -v rsvg-convert >/dev/null; then
  for name in loan withdrawals compare_amount; do
    rsvg-convert -o "$E2E_DIR/$name.png" "$E2E_DIR/$name.svg"
    check_eq "$name: rsvg-convert renders it" 0 "$?"
  done
  check "the loan's PNG shows both lines" python3 "$CHECK" png "$E2E_DIR/loan.png" '#1f5fbf' '#d9531e'
  check "the withdrawals' PNG shows its line" python3 "$CHECK" png "$E2E_DIR/withdrawals.png" '#1f5fbf'
  check "the comparison's PNG shows its line" python3 "$CHECK" png "$E2E_DIR/compare_amount.png" '#1f5fbf'
else
  echo "FAIL - rsvg-convert is not installed (Debian package librsvg2-bin)"
  E2E_FAILS=$((E2E_FAILS + 1))
fi

# ---- Refused options ------------------------------------------------------------------------
refused() {
  local want=$1
  shift
  "$VALMOR_BIN" "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err"
  check_eq "$* exits 2" 2 "$?"
  check_eq "$*: nothing on stdout" "" "$(cat "$E2E_DIR/out")"
  check_eq "$*: the message" "$want" "$(cat "$E2E_DIR/err")"
}
refused "valmor loan: --width takes 40 to 300 columns, not 39" \
  loan --years 1 --rate 5 --amount 1000 --chart --width 39
refused "valmor loan: --height takes 6 to 60 rows, not 61" \
  loan --years 1 --rate 5 --amount 1000 --chart --height 61
refused "valmor loan: --width takes 200 to 4000 pixels, not 100" \
  loan --years 1 --rate 5 --amount 1000 --format svg --width 100
refused "valmor loan: --chart draws in text: it goes with --format text or svg" \
  loan --years 1 --rate 5 --amount 1000 --chart --format csv
refused "valmor loan: --width and --height size the chart: give --chart or --format svg" \
  loan --years 1 --rate 5 --amount 1000 --width 90
refused "valmor tvm: unknown option --chart (valmor tvm --help lists its options)" \
  tvm --n 10 --rate 5 --pv -100 --pmt 0 --chart

e2e_finish
