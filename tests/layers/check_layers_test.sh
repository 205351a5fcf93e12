#!/usr/bin/env bash
# The layer check on scratch copies of src/: each case adds one include and expects the
# check to pass or to fail with a message naming the rule.
# Usage: check_layers_test.sh <check_layers.py> <layers.txt> <src>
set -euo pipefail
check=$1 table=$2 src=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# case <name> <file to change> <line to add> <expected: pass | regex of the message>
case_() {
  local name=$1 file=$2 line=$3 expect=$4
  rm -rf "$scratch/src" && cp -r "$src" "$scratch/src"
  mkdir -p "$(dirname "$scratch/src/$file")"
  printf '%s\n' "$line" >>"$scratch/src/$file"
  local out rc=0
  out=$(python3 "$check" "$table" "$scratch/src" 2>&1) || rc=$?
  if [ "$expect" = pass ]; then
    if [ $rc -ne 0 ]; then echo "FAIL $name: expected to pass, got: $out"; failures=$((failures + 1)); fi
  elif [ $rc -ne 1 ] || ! grep -Eq "$expect" <<<"$out"; then
    echo "FAIL $name: expected exit 1 and /$expect/, got $rc: $out"; failures=$((failures + 1))
  else
    echo "ok   $name: $out"
  fi
}

case_ "finance including a menu" finance/kernel.cpp '#include "tui/menu.h"' \
  'finance/kernel\.cpp:[0-9]+: layer violation: finance includes "tui/menu\.h" of tui; a library includes only the libraries below it, and finance may use: platform'
case_ "platform including the screen" platform/console.h '#include "tui/screen.h"' \
  'layer violation: platform includes "tui/screen\.h" of tui; .* may use: nothing'
case_ "the configuration including the setup menu" config/config_file.cpp '#include "setup/setup_menu.h"' \
  'layer violation: config includes "setup/setup_menu\.h" of setup'
case_ "a calculator including the shell" calc/loans.h '#include "app/shell.h"' \
  'layer violation: calc includes "app/shell\.h" of app'
case_ "the installer including a calculator" install/install.cpp '#include "calc/loans.h"' \
  'layer violation: install includes "calc/loans\.h" of calc'
case_ "finance reaching up by a relative path" finance/kernel.cpp '#include "../calc/loans.h"' \
  'finance/kernel\.cpp:[0-9]+: layer violation: finance includes "\.\./calc/loans\.h" \(calc/loans\.h\) of calc; .* may use: platform'
case_ "the configuration naming the setup menu as its neighbour" config/config_file.cpp '#include "setup_menu.h"' \
  'layer violation: config includes "setup_menu\.h", which names no header of its own folder or of src/ \(it is setup/setup_menu\.h\)'
case_ "a relative include out of src" finance/kernel.cpp '#include "../../tests/support/menu_screen.h"' \
  'layer violation: finance includes "\.\./\.\./tests/support/menu_screen\.h", which names no header'
case_ "finance including curses" finance/kernel.cpp '#include <curses.h>' \
  'finance/kernel\.cpp:[0-9]+: layer violation: finance includes the terminal header "curses\.h"; only platform'
case_ "the screen layer including termios" tui/screen.cpp '#include <termios.h>' \
  'layer violation: tui includes the terminal header "termios\.h"'
case_ "a calculator including a console ioctl" calc/loans.cpp '#include <linux/kd.h>' \
  'layer violation: calc includes the terminal header "linux/kd\.h"'
case_ "the shell including the wide curses" app/shell.cpp '#include <ncursesw/curses.h>' \
  'layer violation: app includes the terminal header "ncursesw/curses\.h"'
case_ "the setup menu including the configuration" setup/setup_menu.cpp '#include "config/config.h"' pass
case_ "a calculator including its neighbour by its own name" calc/loans.cpp '#include "schedule.h"' pass
case_ "a calculator reaching down by a relative path" calc/loans.cpp '#include "../report/tables.h"' pass
case_ "a calculator including the tables" calc/loans.cpp '#include "report/tables.h"' pass
case_ "the platform including curses" platform/console.cpp '#include <curses.h>' pass
case_ "a plain system header" finance/kernel.cpp '#include <cmath>' pass
[ $failures -eq 0 ]
