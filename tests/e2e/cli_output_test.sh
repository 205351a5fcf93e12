#!/usr/bin/env bash
# What the programs write without a terminal, end to end: JSON that any reader takes (valid
# UTF-8 whatever bytes a file name holds), and help and version texts that cannot be written
# (a full disk) ending with exit code 1 and one line saying so.
set -u
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

# ---- JSON strings are valid UTF-8 -----------------------------------------------------------
# A plan file whose name holds a Latin-1 byte (0xFF) and a source name with one (0xE9).
mkdir -p "$E2E_DIR/json"
python3 "$(dirname "${E2E_LIB:-$0}")/worked_plan.py" "$E2E_DIR/json/"$'a\xffb.rpf' $'IRA\xe9'
(cd "$E2E_DIR/json" && "$VALMOR_BIN" retirement $'./a\xffb.rpf' --format json >out.json 2>err)
check_eq "retirement with a Latin-1 file name: exit 0" 0 "$?"
# Read as bytes: json.loads must take them as UTF-8, and the name comes back with U+FFFD.
json_file() {
  python3 - "$E2E_DIR/json/out.json" <<'EOF'
import json, sys
raw = open(sys.argv[1], "rb").read()
raw.decode("utf-8")  # strict: any invalid byte fails here
doc = json.loads(raw)
print(doc["inputs"]["file"])
EOF
}
check_eq "the JSON is valid UTF-8 and names the file with U+FFFD for the byte" \
  "./a"$'\xef\xbf\xbd'"b.rpf" "$(json_file)"

# ---- Help and version that cannot be written -----------------------------------------------
# Each: exit 1 and exactly one line on standard error.
full_disk() {
  local want=$1
  shift
  local err code
  err=$("$@" 2>&1 >/dev/full)
  code=$?
  check_eq "$* >/dev/full: exit 1" 1 "$code"
  check_eq "$* >/dev/full: one line on standard error" "$want" "$err"
}
full_disk "valmor: the help text could not be written" "$VALMOR_BIN" --help
full_disk "valmor: the version could not be written" "$VALMOR_BIN" --version
full_disk "valmor: the version could not be written" "$VALMOR_BIN" /B --version
full_disk "valinst: the help text could not be written" "$VALINST_BIN" --help
full_disk "valinst: the version could not be written" "$VALINST_BIN" --version
for calculator in loan loan-amount compare savings graded-savings deposits present-value \
  future-value withdrawals graded-withdrawals withdrawal-planner retirement tvm; do
  full_disk "valmor $calculator: the help text could not be written" \
    "$VALMOR_BIN" "$calculator" --help
done

# Written: exit 0, the text on standard output and nothing on standard error.
for program in "$VALMOR_BIN" "$VALINST_BIN"; do
  for option in --help --version; do
    out=$("$program" "$option" 2>"$E2E_DIR/err")
    check_eq "$(basename "$program") $option: exit 0" 0 "$?"
    check "$(basename "$program") $option: text written, no message" \
      test -n "$out" -a ! -s "$E2E_DIR/err"
  done
done

e2e_finish
