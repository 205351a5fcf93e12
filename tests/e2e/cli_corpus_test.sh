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
python3 "$(dirname "${E2E_LIB:-$0}")/worked_plan.py" "$E2E_DIR/WORKED.RPF"
printf 'not a plan\n' >"$E2E_DIR/BAD.RPF"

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
