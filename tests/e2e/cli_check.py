#!/usr/bin/env python3
"""valmor as a command-line calculator, end to end: the real program with standard input
and output that are no terminal (a file and a pipe).

Every calculator is run on the inputs of a printed report of the full-screen program
(tests/data/*.prn) in the three formats. CSV is read with the csv module and JSON with the
json module, and each row, subtotal and total is compared with the printed report's, and
the results with its summary lines. Then a table of bad command lines, each with its exit
code, its message and nothing on standard output; and the retirement planner on a plan
file under a fake date.

Usage: cli_check.py VALMOR_BIN DATA_DIR
"""
import csv
import io
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from worked_plan import write_plan  # noqa: E402

VALMOR, DATA = sys.argv[1], sys.argv[2]
FAILS = []
CHECKS = 0


def check(name, ok, detail=""):
    global CHECKS
    CHECKS += 1
    if not ok:
        FAILS.append(name)
        print(f"FAIL: {name}\n{detail}", file=sys.stderr)


def run(args, env=None):
    """The program with stdin from /dev/null and stdout and stderr into pipes."""
    full_env = dict(os.environ, **(env or {}))
    full_env.pop("TERM", None)
    p = subprocess.run([VALMOR] + args, stdin=subprocess.DEVNULL, capture_output=True,
                       env=full_env, timeout=60)
    return p.returncode, p.stdout.decode("utf-8"), p.stderr.decode("utf-8")


# ---- The printed report -------------------------------------------------------------------

MONEY = re.compile(r"-?\$[\d,]+\.\d\d")
MONTHS = "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC".split()


def plain(money):
    return money.replace("$", "").replace(",", "")


def printed_table(path):
    """The printed table as records: ("row", labels, amounts), ("subtotal", year,
    {name: amount}), ("total", {name: amount}); and the report's lines."""
    lines = open(path, encoding="latin-1").read().replace("\r", "").split("\n")
    records = []
    for line in lines:
        sub = re.match(r"^\s*(\d{4}) (\w+):", line)
        total = re.match(r"^\s*Total (\w+):\s*(\S+)", line)
        dated = re.match(r"^\s+(\d{4}) ([A-Z]{3}) +(\d+)\s+(-?\$.*)$", line)
        undated = re.match(r"^\s+(\d+)\s+(\d+)\s+(\d+)\s+(-?\$.*)$", line)
        if sub:
            pairs = re.findall(r"(\w+):\s*(-?\$[\d,]+\.\d\d)", line)
            records.append(("subtotal", sub.group(1), {n: plain(a) for n, a in pairs}))
        elif total:
            if records and records[-1][0] == "total":
                records[-1][1][total.group(1)] = plain(total.group(2))
            else:
                records.append(("total", {total.group(1): plain(total.group(2))}))
        elif dated:
            date = "%s-%02d-%02d" % (dated.group(1), MONTHS.index(dated.group(2)) + 1,
                                     int(dated.group(3)))
            records.append(("row", [date], [plain(m) for m in MONEY.findall(dated.group(4))]))
        elif undated:
            labels = [undated.group(1), undated.group(2), undated.group(3)]
            records.append(("row", labels, [plain(m) for m in MONEY.findall(undated.group(4))]))
    return records, lines


def summary_amount(lines, label):
    for line in lines:
        found = MONEY.search(line.split(label, 1)[1]) if label in line else None
        if found:
            return plain(found.group(0))
    return None


# ---- The same table from CSV and JSON -----------------------------------------------------

def csv_records(text):
    rows = list(csv.reader(io.StringIO(text, newline="")))
    heading, body = rows[0], rows[1:]
    money = heading[3:-1]
    records = []
    for r in body:
        amounts = {money[i]: v for i, v in enumerate(r[3:-1]) if v != ""}
        if r[-1] == "subtotal":
            records.append(("subtotal", r[0], amounts))
        elif r[-1] == "total":
            records.append(("total", amounts))
        else:
            labels = [r[1]] if heading[1] == "Date" else r[0:3]
            records.append(("row", labels, [amounts[m] for m in money if m in amounts]))
    return records


def json_records(doc, money):
    """Rows and subtotals of a JSON document in the printed order cannot be interleaved:
    the two lists are compared with the printed report's rows and its sums separately."""
    names = {m.lower().replace(" ", "_"): m for m in money}
    rows, sums = [], []
    for r in doc["rows"]:
        labels = [r["date"]] if "date" in r else [str(r["year"]), str(r["period"]), str(r["count"])]
        rows.append(("row", labels, ["%.2f" % r[n] for n in names if n in r]))
    for s in doc["subtotals"]:
        amounts = {names[k]: "%.2f" % v for k, v in s.items() if k in names}
        sums.append(("subtotal", str(s["year"]), amounts) if s["kind"] == "subtotal"
                    else ("total", amounts))
    return rows, sums


def named_sums(records):
    """Subtotal and total amounts keyed by the printed names (Interest, Deposits...)."""
    out = []
    for r in records:
        if r[0] == "subtotal":
            out.append(("subtotal", r[1], dict(r[2])))
        elif r[0] == "total":
            out.append(("total", dict(r[1])))
    return out


PAGE_GAP = 6  # blank lines between two pages of a report: bottom and top margins


def printed_table_text(lines):
    """The table of a printed report as the text format must repeat it: from the heading
    line to the last row, subtotal or total line, without the gaps between pages."""
    start = next(i for i, l in enumerate(lines) if re.match(r"^\s*(Yr|Year) ", l))
    end = max(i for i, l in enumerate(lines)
              if re.match(r"^\s+(\d|Total)", l) or re.match(r"^\s*\d{4} \w+:", l))
    out, blanks = [], 0
    for line in lines[start:end + 1] + ["end"]:
        if line == "":
            blanks += 1
            continue
        out += [""] * (blanks - PAGE_GAP if blanks >= PAGE_GAP else blanks) + [line]
        blanks = 0
    return out[:-1]


# ---- The cases ----------------------------------------------------------------------------

CASES = [
    ("loans_every_payment.prn", ["loan", "--years", "4", "--rate", "10.5", "--amount", "12500"],
     "every", {"Payments are": "payment"}),
    ("savings_every_deposit.prn", ["savings", "--years", "10", "--rate", "6", "--goal", "20000"],
     "every", {"Deposits are": "deposit"}),
    ("savings_yearly_dated.prn", ["savings", "--years", "10", "--rate", "6", "--goal", "20000",
                                  "--start", "1989-03-15"], "yearly", {"Deposits are": "deposit"}),
    ("graded_yearly.prn", ["graded-savings", "--years", "25", "--rate", "8.5", "--inflation", "5",
                           "--goal", "150000"], "yearly", {"Begin Deposits": "deposit"}),
    ("graded_every_deposit_dated.prn", ["graded-savings", "--years", "3", "--rate", "7",
                                        "--inflation", "4", "--goal", "10000", "--frequency",
                                        "quarterly", "--start", "1990-01-31"],
     "every", {"Begin Deposits": "deposit"}),
    ("regular_deposits_yearly.prn", ["deposits", "--years", "15", "--rate", "5.75", "--deposit",
                                     "100"], "yearly", {"Future Balance": "future_value"}),
    ("regular_deposits_every_period_dated.prn", ["deposits", "--years", "2", "--rate", "5.75",
                                                 "--deposit", "100", "--start", "1989-11-30"],
     "every", {"Future Balance": "future_value"}),
    ("present_value_yearly.prn", ["present-value", "--years", "15", "--rate", "8", "--amount",
                                  "32000"], "yearly", {"Present Value :": "present_value"}),
    ("future_value_every_period_dated.prn", ["future-value", "--years", "2", "--rate", "8.25",
                                             "--amount", "2000", "--start", "1992-02-29"],
     "every", {"Future Value  :": "future_value"}),
    ("withdrawals_every.prn", ["withdrawals", "--years", "20", "--rate", "8", "--withdrawal",
                               "500"], "every",
     {"Present value of installments": "present_value", "Total amount withdrawn": "total_withdrawals"}),
    ("graded_withdrawals_yearly.prn", ["graded-withdrawals", "--years", "25", "--rate", "8",
                                       "--inflation", "5", "--withdrawal", "650"], "yearly",
     {"Present Value of Graded Withdrawals": "present_value"}),
    ("withdrawal_planner_every.prn", ["withdrawal-planner", "--years", "6", "--rate", "7.5",
                                      "--balance", "20000"], "every",
     {"Amount of each withdrawal": "withdrawal", "Total of withdrawals": "total_withdrawals"}),
]


def check_case(golden, args, table, summary):
    name = args[0] + " (" + golden + ")"
    printed, lines = printed_table(os.path.join(DATA, golden))
    expected_results = {member: summary_amount(lines, label) for label, member in summary.items()}

    code, out, err = run(args + ["--table", table, "--format", "csv"])
    check(name + ": csv exits 0 with nothing on stderr", code == 0 and err == "", err)
    check(name + ": csv lines end with CR LF", out.endswith("\r\n") and
          out.count("\n") == out.count("\r\n"))
    got = csv_records(out)
    check(name + ": csv rows, subtotals and totals are the printed table's",
          [r for r in got if r[0] == "row"] == [r for r in printed if r[0] == "row"] and
          named_sums(got) == named_sums(printed),
          "\n".join(map(str, got[:5])) + "\n---\n" + "\n".join(map(str, printed[:5])))

    code, out, err = run(args + ["--table", table, "--format", "json"])
    doc = json.loads(out)
    money = next(csv.reader(io.StringIO(run(args + ["--table", table, "--format", "csv"])[1])))[3:-1]
    rows, sums = json_records(doc, money)
    check(name + ": json rows are the printed rows",
          rows == [r for r in printed if r[0] == "row"], str(rows[:3]))
    check(name + ": json subtotals are the printed subtotals and totals",
          named_sums(sums) == named_sums(printed), str(sums[:3]))
    for member, amount in expected_results.items():
        check(f"{name}: json result {member} is the printed {amount}",
              "%.2f" % doc["results"].get(member, float("nan")) == amount, str(doc["results"]))
    check(name + ": json names the calculator and its inputs",
          doc["calculator"] == args[0] and doc["inputs"]["rate"] == float(args[args.index("--rate") + 1]))

    code, out, err = run(args + ["--format", "csv"])
    heading, values = list(csv.reader(io.StringIO(out, newline="")))
    check(name + ": csv without a table is one line of the results",
          len(values) == len(heading) and all(v in values for v in expected_results.values()),
          out)

    code, out, err = run(args + ["--table", table])
    text = out.split("\n")
    for member, amount in expected_results.items():
        money_text = "$" + "{:,.2f}".format(float(amount))
        check(f"{name}: text shows {money_text}", any(money_text in l for l in text[:8]), out)
    table_lines = printed_table_text(lines)
    start = next((i for i, l in enumerate(text) if l == table_lines[0]), None)
    check(name + ": text table is the printed table", start is not None and
          text[start:start + len(table_lines)] == table_lines,
          "\n".join(text[:12]) + "\n---\n" + "\n".join(table_lines[:6]))


def check_compare():
    printed, lines = printed_table(os.path.join(DATA, "compare_duration_30.prn"))
    chart = [l for l in lines if re.match(r"^\s+\d+\s+\d+\.\d\d %", l)]
    args = ["compare", "--years", "5", "--rate", "10.5", "--amount", "50000", "--vary", "duration",
            "--increment", "5", "--count", "30"]
    code, out, err = run(args + ["--format", "csv"])
    rows = list(csv.reader(io.StringIO(out, newline="")))
    expected = [[c.split()[0], c.split()[1]] + [plain(m) for m in MONEY.findall(c)] for c in chart]
    check("compare: csv chart is the printed chart", code == 0 and rows[1:] == expected,
          str(rows[1:3]) + " vs " + str(expected[:2]))
    doc = json.loads(run(args + ["--format", "json"])[1])
    check("compare: json chart rows", [["%g" % r["years"], "%.2f" % r["rate"], "%.2f" % r["loan_amount"],
                                         "%.2f" % r["payment"], "%.2f" % r["total_interest"]]
                                        for r in doc["rows"]] == expected)
    code, out, err = run(args)
    check("compare: text chart is the printed chart", [l for l in out.split("\n") if l in chart] == chart,
          out[:400])


def check_extra():
    # An independent walk of 12,500 at 10.5 % over 4 years with 50 more each month.
    code, out, err = run(["loan", "--years", "4", "--rate", "10.5", "--amount", "12500",
                          "--extra", "50", "--table", "every", "--format", "json"])
    doc = json.loads(out)
    owed, i, total, n, last = 12500.0, 0.105 / 12, 0.0, 0, 0.0
    while owed >= 0.005:
        interest = round(owed * i + 1e-9, 2)
        total += interest
        n += 1
        if owed + interest <= 320.04 + 50 + 0.005:
            last, owed = owed + interest, 0.0
        else:
            owed -= 320.04 + 50 - interest
    r = doc["results"]
    check("loan --extra: payment count of an independent walk", r["payments"] == n == len(doc["rows"]),
          f"{r} n={n}")
    check("loan --extra: interest saved against the table without the extra",
          abs(r["interest_saved"] - (2862.09 - total)) < 0.006 and abs(r["total_interest"] - total) < 0.006,
          f"{r} total={total}")
    check("loan --extra: the last row pays only what was owed",
          doc["rows"][-1]["amount_owed"] == 0 and
          abs(doc["rows"][-1]["principal"] + doc["rows"][-1]["interest"] - last) < 0.006, str(doc["rows"][-1]))


def check_loan_totals():
    """Plain loan and loan-amount: the number of payments, the every-payment table's total
    interest and the amount plus it, in the three formats with and without a table."""
    for args, amount in ((["loan", "--years", "4", "--rate", "10.5", "--amount", "12500"], None),
                         (["loan-amount", "--years", "3", "--rate", "11.5", "--payment", "275"],
                          "loan_amount")):
        doc = json.loads(run(args + ["--table", "every", "--format", "json"])[1])
        r, last = doc["results"], doc["rows"][-1]
        lent = r[amount] if amount else doc["inputs"]["amount"]
        check(f"{args[0]}: payments and total interest are the every-payment table's",
              r["payments"] == len(doc["rows"]) and r["total_interest"] == last["total_interest"] and
              abs(r["total_paid"] - (lent + last["total_interest"])) < 0.005, str(r))
        for table in ("none", "yearly"):
            other = json.loads(run(args + ["--table", table, "--format", "json"])[1])["results"]
            check(f"{args[0]} --table {table}: the same totals in json", other == r, str(other))
            code, out, err = run(args + ["--table", table, "--format", "csv"])
            if table == "none":
                heading, values = list(csv.reader(io.StringIO(out, newline="")))
                check(f"{args[0]}: csv results carry the totals",
                      heading[1:] == ["Number of payments", "Total interest", "Total paid"] and
                      values[1:] == [str(r["payments"]), "%.2f" % r["total_interest"],
                                     "%.2f" % r["total_paid"]], out)
            code, out, err = run(args + ["--table", table])
            want = [f"Number of payments: {r['payments']}",
                    "Total interest: $" + "{:,.2f}".format(r["total_interest"]),
                    "Total paid: $" + "{:,.2f}".format(r["total_paid"])]
            check(f"{args[0]} --table {table}: text words the totals", out.split("\n")[1:4] == want,
                  out[:300])


def check_wide_amounts():
    """The widest loan the form takes at 18 %: in text every row shows its four amounts
    whole, each apart from the next (one too wide for its column without its thousands
    separators), with the figures CSV and JSON carry."""
    args = ["loan", "--years", "30", "--rate", "18", "--amount", "999999999.99",
            "--frequency", "annual", "--table", "every"]
    code, out, err = run(args)
    rows = [l for l in out.split("\n") if re.match(r"^\s+\d+\s+12\s+\d+\s", l)]
    amount = r"-?\$[\d,]+\.\d\d"
    text = [[plain(m) for m in re.findall(amount, l[13:])] for l in rows
            if re.fullmatch(r".{13}(\s+" + amount + "){4}", l)]
    check("wide amounts: text exits 0 with 30 rows of four whole amounts each",
          code == 0 and err == "" and len(rows) == len(text) == 30, out[:600])
    check("wide amounts: the interest too wide for its column drops its separators",
          len(rows) > 0 and rows[0] ==
          "  1   12   1   $1,264,305.63 $180000000.00   $998,735,694.36   $180,000,000.00", out[:400])
    _, out, _ = run(args + ["--format", "csv"])
    data = [r[3:7] for r in list(csv.reader(io.StringIO(out, newline="")))[1:]]
    check("wide amounts: text and csv carry the same figures", text == data,
          str(text[:2]) + " vs " + str(data[:2]))
    doc = json.loads(run(args + ["--format", "json"])[1])
    figures = [["%.2f" % r[k] for k in ("principal", "interest", "amount_owed", "total_interest")]
               for r in doc["rows"]]
    check("wide amounts: text and json carry the same figures", text == figures,
          str(figures[:2]))


def check_tvm():
    cases = [
        (["--n", "360", "--rate", "6.5", "--pv", "200000", "--fv", "0"], "pmt", -1264.136047),
        (["--n", "360", "--rate", "6.5", "--pmt", "-1264.136046985930", "--fv", "0"], "pv", 200000),
        (["--rate", "6.5", "--pv", "200000", "--pmt", "-1264.136046985930", "--fv", "0"], "n", 360),
        (["--n", "360", "--pv", "200000", "--pmt", "-1264.136046985930", "--fv", "0"], "rate", 6.5),
        (["--n", "120", "--rate", "6", "--pv", "0", "--pmt", "-100", "--due"], "fv", 16469.874354),
        (["--n", "12", "--rate", "0", "--pv", "1200", "--fv", "0"], "pmt", -100),
    ]
    for args, solved, value in cases:
        code, out, err = run(["tvm"] + args + ["--format", "json"])
        r = json.loads(out)["results"] if code == 0 else {}
        check(f"tvm solves {solved} = {value}", code == 0 and abs(r[solved] - value) < 1e-5, out + err)


BAD = [
    (["frobnicate"], 2, 'valmor: unknown calculator "frobnicate"; one of: loan, loan-amount, '
     "compare, savings, graded-savings, deposits, present-value, future-value, withdrawals, "
     "graded-withdrawals, withdrawal-planner, retirement, tvm, cashflow"),
    (["loan", "--years", "4", "--rate", "10.5"], 2,
     "valmor loan: --amount is missing: it takes a number of at most 9 digits and 2 decimals, without a sign"),
    (["loan", "--years", "4", "--rate", "10.5", "--amount", "12500", "--colour", "red"], 2,
     "valmor loan: unknown option --colour (valmor loan --help lists its options)"),
    (["loan", "--years", "4", "--rate", "10.5", "--amount", "ten"], 2,
     'valmor loan: --amount takes a number of at most 9 digits and 2 decimals, without a sign, not "ten"'),
    (["loan", "--years", "4", "--rate", "10.5", "--amount", "1234567890"], 2,
     'valmor loan: --amount takes a number of at most 9 digits and 2 decimals, without a sign, not "1234567890"'),
    (["savings", "--years", "4", "--rate", "6.125", "--goal", "1000"], 2,
     'valmor savings: --rate takes a number of at most 2 digits and 2 decimals, without a sign, not "6.125"'),
    (["withdrawals", "--years", "4", "--rate", "6", "--withdrawal", "-500"], 2,
     'valmor withdrawals: --withdrawal takes a number of at most 8 digits and 2 decimals, without a sign, not "-500"'),
    (["loan", "--years", "4", "--rate", "10.5", "--amount", "100", "--frequency", "daily"], 2,
     'valmor loan: --frequency takes one of annual, semi-annual, quarterly, monthly, semi-monthly, '
     'bi-weekly, weekly, not "daily"'),
    (["loan", "--years", "4", "--rate", "10.5", "--amount", "100", "--start", "2023-02-29"], 2,
     'valmor loan: --start takes a date as YYYY-MM-DD, not "2023-02-29"'),
    (["loan", "--years", "4", "--rate", "10.5", "--amount", "100", "--format", "xml"], 2,
     'valmor loan: --format takes one of text, csv, json, svg, not "xml"'),
    (["tvm", "--n", "12", "--pv", "100"], 2,
     "valmor tvm: give four of --n, --rate, --pv, --pmt and --fv; the one left out is solved"),
    (["savings", "--years", "10", "--rate", "99.5", "--goal", "20000"], 1,
     "valmor savings: Input values not appropriate! All values must be non-zero."),
    (["withdrawals", "--years", "0", "--rate", "8", "--withdrawal", "500"], 1,
     "valmor withdrawals: Input values not appropriate! Duration of withdrawals and/or amount of "
     "withdrawals may not be zero."),
    (["tvm", "--rate", "12", "--pv", "1000", "--pmt", "-5", "--fv", "0"], 1,
     "valmor tvm: No number of periods solves the time-value equation for these values."),
    (["retirement", "NOSUCH.RPF"], 1, "valmor retirement: Can't open data file! (NOSUCH.RPF)"),
]


def check_bad_inputs():
    for args, code, message in BAD:
        got, out, err = run(args)
        check(f"bad input {' '.join(args)}: exit {code}, one line, nothing on stdout",
              got == code and out == "" and err == message + "\n", f"exit {got}\nout={out!r}\nerr={err!r}")


def plan_file(path):
    """The plan typed in the retirement test (worked_plan.py)."""
    write_plan(path)


def check_retirement():
    lib = next((os.path.join(d, f) for base in ("/usr/lib", "/usr/local/lib")
                for d, _, files in os.walk(base) for f in files if f == "libfaketime.so.1"), None)
    check("libfaketime is installed", lib is not None)
    if lib is None:
        return
    _, lines = printed_table(os.path.join(DATA, "retire_summary.prn"))
    with tempfile.TemporaryDirectory() as tmp:
        plan = os.path.join(tmp, "WORKED.RPF")
        plan_file(plan)
        for today, retirement in (("1992-03-01", "2017-03-01"), ("2002-03-01", "2027-03-01")):
            env = {"LD_PRELOAD": lib, "FAKETIME": "@" + today + " 10:00:00",
                   "FAKETIME_DONT_FAKE_MONOTONIC": "1"}
            code, out, err = run(["retirement", plan, "--format", "json"], env)
            doc = json.loads(out) if code == 0 else {"inputs": {}, "results": {}}
            check(f"retirement on {today}: today's date and the retirement date with the ages kept",
                  doc["inputs"].get("today") == today and doc["inputs"].get("retirement_date") == retirement,
                  out + err)
            for label, member in (("need a monthly retirement income of:", "income_at_retirement"),
                                  ("you will need a total of:", "total_needed"),
                                  ("Your current plans will provide:", "provided"),
                                  ("accumulate an additional:", "additional_needed"),
                                  ("single lump sum of:", "lump_sum"),
                                  ("level monthly deposits of:", "level_deposits"),
                                  ("Make monthly deposits of:", "graded_deposits")):
                check(f"retirement on {today}: {member} is the printed summary's",
                      "%.2f" % doc["results"].get(member, float("nan")) == summary_amount(lines, label),
                      str(doc["results"]))
            code, out, err = run(["retirement", plan], env)
            check(f"retirement on {today}: text words page 2", code == 0 and
                  "Make level monthly deposits of: $967.18" in out, out)


for case in CASES:
    check_case(*case)
check_compare()
check_extra()
check_loan_totals()
check_wide_amounts()
check_tvm()
check_bad_inputs()
check_retirement()
print(f"{CHECKS - len(FAILS)} of {CHECKS} checks passed")
sys.exit(1 if FAILS else 0)
