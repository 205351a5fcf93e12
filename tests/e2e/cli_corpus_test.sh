#!/usr/bin/env bash
# Every byte the command-line calculators write, against a recorded corpus: each case of
# tests/data/cli_corpus/cases.txt (the words after "valmor", one case a line) is run through
# pipes under a fixed date, and its exit code, standard output and standard error must be
# the ones in expected.txt exactly. Reshaping the code under the command line must not
# change one of them. CLI_CORPUS_RECORD=1 writes expected.txt afresh from the program (only
# when the output is meant to change, and then read the difference).
set -u
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"
CORPUS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/cli_corpus" && pwd)"

# The plan of the retirement test (see cli_check.py), and a file that is no plan.
python3 - "$E2E_DIR" <<'PY'
import os, struct, sys
def date(y, m, d, doy, abbrev):
    return struct.pack("<4h", d, m, y, doy) + abbrev.encode() + b"\0"
reals = [40, 0, 65, 0, 2000, 4, 0, 0, 0, 0, 7, 0, 0, 0, 7]
data = b"VALMOR: Copyright (c) 2026, the VALMOR authors.\0" + b" 3.12\0"
data += struct.pack("<15d", *reals) + struct.pack("<7h", 2, 3, 1992, 2017, 40, 65, 1)
data += date(1992, 3, 1, 61, "MAR") + date(2017, 3, 1, 60, "MAR")
source = lambda s: s.encode().ljust(13, b"\0")
data += struct.pack("<ddh", 6, 100, 3) + source("") + struct.pack("<d", -1)
data += struct.pack("<ddh", 8, 10000, 3) + source("IRA") + struct.pack("<d", -1)
data += struct.pack("<d", 5000) + source("Life") + struct.pack("<d", -1)
open(os.path.join(sys.argv[1], "WORKED.RPF"), "wb").write(data)
open(os.path.join(sys.argv[1], "BAD.RPF"), "wb").write(b"not a plan\n")
PY

actual="$E2E_DIR/actual.txt"
: >"$actual"
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  read -ra words <<<"$line"
  (cd "$E2E_DIR" && faketime '2002-03-01 10:00:00' "$VALMOR_BIN" "${words[@]}" \
    </dev/null >"$E2E_DIR/out" 2>"$E2E_DIR/err")
  code=$?
  {
    printf '=== valmor %s\n--- exit %d\n--- stdout\n' "$line" "$code"
    cat "$E2E_DIR/out"
    printf -- '--- stderr\n'
    cat "$E2E_DIR/err"
  } >>"$actual"
done <"$CORPUS/cases.txt"

if [ "${CLI_CORPUS_RECORD:-0}" = 1 ]; then
  cp "$actual" "$CORPUS/expected.txt"
  echo "recorded $(grep -c '^=== ' "$actual") cases"
fi
check "every case's exit code, standard output and standard error as recorded" \
  cmp -s "$CORPUS/expected.txt" "$actual"
cmp -s "$CORPUS/expected.txt" "$actual" || diff -a "$CORPUS/expected.txt" "$actual" | head -40
check_eq "cases run" "$(grep -c '^=== ' "$CORPUS/expected.txt")" "$(grep -c '^=== ' "$actual")"
e2e_finish
