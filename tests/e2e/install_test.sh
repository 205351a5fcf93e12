#!/usr/bin/env bash
# The installer valinst in tmux at 80 x 25, with its drives mapped into a scratch directory:
# the default install, a drive root, level-by-level creation, invalid paths, the AUTOEXEC.BAT
# rules, a missing guide, Esc; then --help and --version of both programs, and the native
# install with its manual page.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

VALINST_BIN=${VALINST_BIN:-$(dirname "$VALMOR_BIN")/valinst}
DIST="$E2E_DIR/dist"
DRIVE_C="$E2E_DIR/c"
CR=$'\r'

# inst_reset: a fresh distribution directory (valinst, valmor, VALMOR.DOC with known times
# and modes) and an empty drive C:.
inst_reset() {
  rm -rf "$DIST" "$DRIVE_C"
  mkdir -p "$DIST" "$DRIVE_C"
  cp "$VALINST_BIN" "$DIST/valinst"
  cp "$VALMOR_BIN" "$DIST/valmor"
  printf 'The VALMOR guide\f' > "$DIST/VALMOR.DOC"
  chmod 0751 "$DIST/valmor"
  chmod 0640 "$DIST/VALMOR.DOC"
  touch -d '2001-02-03 04:05:06' "$DIST/valmor"
  touch -d '1999-12-31 23:59:58' "$DIST/VALMOR.DOC"
}

# inst_start: runs valinst in a fresh pane; drive C: is $DRIVE_C.
inst_start() {
  e2e_server 80 25 "env LANG=C.UTF-8 TERM=${E2E_TERM:-tmux-256color} VALINST_DRIVES='C=$DRIVE_C' '$DIST/valinst'"
  e2e_wait_for "Enter the path to install VALMOR" || exit 1
}

# same_copy NAME DIR: DIR/NAME has the bytes, modification time and permission bits of the
# original.
same_copy() {
  cmp -s "$DIST/$1" "$2/$1" &&
    [ "$(stat -c '%Y %a' "$DIST/$1")" = "$(stat -c '%Y %a' "$2/$1")" ]
}

# ---- The default, accepted with Enter -------------------------------------------------
inst_reset
inst_start
check_eq "title" "VALMOR INSTALLATION for MS-DOS" "$(e2e_text 2 24 30)"
check_eq "the default destination at row 6, column 6" 'C:\VALMOR' "$(e2e_text 6 6 9)"
e2e_keys Enter
e2e_wait_for "Directory does NOT exist, create it? (Y/N) :" || exit 1
check_eq "the question at row 7" "Directory does NOT exist, create it? (Y/N) :" "$(e2e_text 7 4 44)"
e2e_keys Enter
e2e_wait_for "Enter the drive letter your system is booted from: C:" || exit 1
check "Enter created C:\\VALMOR" test -d "$DRIVE_C/VALMOR"
e2e_keys Enter
e2e_wait_for "Add VALMOR directory to PATH in AUTOEXEC.BAT  file?  (Y/N) :" || exit 1
check "valmor copied with its time and mode" same_copy valmor "$DRIVE_C/VALMOR"
check "VALMOR.DOC copied with its time and mode" same_copy VALMOR.DOC "$DRIVE_C/VALMOR"
e2e_keys Enter
check_eq "exit code 0" 0 "$(e2e_wait_exit)"
check_eq "AUTOEXEC.BAT created with just the PATH line" "PATH=%path%;C:\\VALMOR\\$CR" \
  "$(cat "$DRIVE_C/AUTOEXEC.BAT")"
check_eq "the outcome stays in the terminal after the end" "VALMOR has been installed." \
  "$(e2e_capture | grep -v '^$')"
check "the terminal is back in canonical mode with echo" e2e_stty_sane

# ---- A drive root: no question ---------------------------------------------------------
inst_reset
inst_start
e2e_keys -l 'c:\'
e2e_keys Enter
e2e_wait_for "booted from:" || exit 1
check_eq "C:\\ accepted without a question" "" "$(e2e_text 7 4 40 | tr -d ' ')"
check_eq "the path is shown in capitals" 'C:\ ' "$(e2e_text 6 6 4)"
e2e_keys Enter
e2e_wait_for "(Y/N) :" || exit 1
e2e_keys n
check_eq "N at the PATH question: exit code 0" 0 "$(e2e_wait_exit)"
check "valmor copied into the root of C:" same_copy valmor "$DRIVE_C"
check "no AUTOEXEC.BAT after N" test ! -e "$DRIVE_C/AUTOEXEC.BAT"
check_eq "installed" "VALMOR has been installed." "$(e2e_capture | grep -v '^$')"

# ---- Level by level ----------------------------------------------------------------------
inst_reset
inst_start
e2e_keys -l 'C:\NEW\VALMOR'
e2e_keys Enter
e2e_wait_for "create it? (Y/N) :" || exit 1
e2e_keys y
e2e_wait_for "booted from:" || exit 1
e2e_keys Enter
e2e_wait_for "(Y/N) :" || exit 1
e2e_keys y
e2e_wait_exit >/dev/null
check "C:\\NEW\\VALMOR created under a missing C:\\NEW" same_copy VALMOR.DOC "$DRIVE_C/NEW/VALMOR"
check_eq "its PATH line" "PATH=%path%;C:\\NEW\\VALMOR\\$CR" "$(cat "$DRIVE_C/AUTOEXEC.BAT")"

# ---- Invalid path, then Esc ----------------------------------------------------------------
inst_reset
inst_start
e2e_keys -l 'VALMOR'
e2e_keys Enter
e2e_wait_for "Invalid path!" || exit 1
check_eq "a name without a backslash is refused" \
  "Invalid path!  Try again. (press ESC to exit)  " "$(e2e_text 7 4 47)"
e2e_wait_for 'C:\VALMOR'  # after the message's second
check_eq "the default comes back" 'C:\VALMOR ' "$(e2e_text 6 6 10)"
e2e_keys Escape
check_eq "Esc at the path: exit code 0" 0 "$(e2e_wait_exit)"
check_eq "cancelled" "VALMOR installation cancelled." "$(e2e_capture | grep -v '^$')"
check "nothing created" test -z "$(ls -A "$DRIVE_C")"

# ---- Esc at the drive letter -------------------------------------------------------------
inst_reset
mkdir "$DRIVE_C/VALMOR"
inst_start
e2e_keys Enter
e2e_wait_for "booted from:" || exit 1
e2e_keys Escape
check_eq "Esc at the drive letter: exit code 0" 0 "$(e2e_wait_exit)"
check_eq "cancelled there too" "VALMOR installation cancelled." "$(e2e_capture | grep -v '^$')"
check "nothing copied" test -z "$(ls -A "$DRIVE_C/VALMOR")"

# ---- Ctrl-C: still exit code 0, and the line says how far the installer got ---------------
inst_reset
inst_start
e2e_keys C-c
check_eq "Ctrl-C at the path: exit code 0" 0 "$(e2e_wait_exit)"
check_eq "Ctrl-C at the path cancels" "VALMOR installation cancelled." \
  "$(e2e_capture | grep -v '^$')"
check "the terminal is back after Ctrl-C" e2e_stty_sane
inst_reset
mkdir "$DRIVE_C/VALMOR"
inst_start
e2e_keys Enter
e2e_wait_for "booted from:" || exit 1
e2e_keys Enter
e2e_wait_for "(Y/N) :" || exit 1
e2e_keys C-c
check_eq "Ctrl-C at the PATH question: exit code 0" 0 "$(e2e_wait_exit)"
check_eq "the files are installed by then" "VALMOR has been installed." \
  "$(e2e_capture | grep -v '^$')"

# ---- AUTOEXEC.BAT rules ------------------------------------------------------------------
# inst_default_with_autoexec BYTES: installs into the existing C:\VALMOR with AUTOEXEC.BAT
# holding BYTES, answering the PATH question (if it comes) with y.
inst_asked_or_ended() { [ -s "$E2E_DIR/exit" ] || e2e_shows "(Y/N) :"; }

asked=no
inst_default_with_autoexec() {
  inst_reset
  mkdir "$DRIVE_C/VALMOR"
  printf '%b' "$1" > "$DRIVE_C/AUTOEXEC.BAT"
  cp "$DRIVE_C/AUTOEXEC.BAT" "$E2E_DIR/autoexec.before"
  inst_start
  e2e_keys Enter
  e2e_wait_for "booted from:" || exit 1
  e2e_keys Enter
  asked=no
  e2e_wait_until 20 inst_asked_or_ended
  if e2e_shows "(Y/N) :"; then
    asked=yes
    e2e_keys y
  fi
  e2e_wait_exit >/dev/null
}

inst_default_with_autoexec '@ECHO OFF\r\nSET PATH=C:\\DOS\r\nPATH C:\\DOS;C:\\VALMOR\r\n'
check_eq "PATH line naming the directory: no question" no "$asked"
check "and the file is unchanged" cmp -s "$E2E_DIR/autoexec.before" "$DRIVE_C/AUTOEXEC.BAT"

inst_default_with_autoexec '@ECHO OFF\r\nSET PATH=C:\\VALMOR'
check_eq "a SET PATH= line does not count: the question comes" yes "$asked"
check "a file without a final line break gets the line on a line of its own" cmp -s \
  <(printf '@ECHO OFF\r\nSET PATH=C:\\VALMOR\r\nPATH=%%path%%;C:\\VALMOR\\\r\n') \
  "$DRIVE_C/AUTOEXEC.BAT"

inst_default_with_autoexec '@ECHO OFF\r\n\x1a'
check "an end-of-file character: the line goes before it" cmp -s \
  <(printf '@ECHO OFF\r\nPATH=%%path%%;C:\\VALMOR\\\r\n\x1a') "$DRIVE_C/AUTOEXEC.BAT"

# ---- A missing guide (on a terminal without an alternate screen, so that the error line
# of the installer's screen can still be read after the end) -------------------------------
inst_reset
rm "$DIST/VALMOR.DOC"
E2E_TERM=vt100 inst_start
e2e_keys Enter
e2e_wait_for "create it?" || exit 1
e2e_keys Enter
e2e_wait_for "booted from:" || exit 1
e2e_keys Enter
check_eq "missing VALMOR.DOC: exit code 0" 0 "$(e2e_wait_exit)"
check "ERROR:  Unable to copy file(s)" e2e_wait_for "ERROR:  Unable to copy file(s)" 10
check_eq "the outcome is the last line" "Error!  Could not install VALMOR files!" \
  "$(e2e_capture | grep -v '^$' | tail -1)"
check "the copied valmor stays" same_copy valmor "$DRIVE_C/VALMOR"
check "no partial VALMOR.DOC" test "$(ls -A "$DRIVE_C/VALMOR")" = valmor
check "no AUTOEXEC.BAT" test ! -e "$DRIVE_C/AUTOEXEC.BAT"

# ---- A symbolic link on the way: refused, nothing written outside the drive ----------------
inst_reset
OUTSIDE="$E2E_DIR/outside"
rm -rf "$OUTSIDE"
mkdir -p "$OUTSIDE/SUB"
ln -s "$OUTSIDE" "$DRIVE_C/LINK"
inst_start
e2e_keys -l 'C:\LINK\NEW'
e2e_keys Enter
e2e_wait_for "Invalid path!" || exit 1
check "a destination through a link is an invalid path, with no question" \
  e2e_not_shows "Directory does NOT exist"
e2e_wait_for 'C:\VALMOR ' || exit 1
e2e_keys -l 'C:\LINK\SUB'
e2e_keys Enter
e2e_wait_for "Invalid path!" || exit 1
e2e_wait_for 'C:\VALMOR ' || exit 1
e2e_keys Escape
check_eq "Esc after the refusals: exit code 0" 0 "$(e2e_wait_exit)"
check "nothing created or written outside drive C:" \
  test "$(find "$OUTSIDE" | sort | tr '\n' ' ')" = "$OUTSIDE $OUTSIDE/SUB "
check "drive C: holds only the link" test "$(ls -A "$DRIVE_C")" = LINK

# ---- A FIFO in place of the guide: "Unable to copy" at once, not a hang -------------------
inst_reset
rm "$DIST/VALMOR.DOC"
mkfifo "$DIST/VALMOR.DOC"
mkdir "$DRIVE_C/VALMOR"
E2E_TERM=vt100 inst_start
e2e_keys Enter
e2e_wait_for "booted from:" || exit 1
started=$(e2e_now_ms)
e2e_keys Enter
code=$(e2e_wait_exit 10)
took=$(($(e2e_now_ms) - started))
echo "# the installer ended ${took} ms after the drive letter"
check_eq "FIFO guide: exit code 0" 0 "$code"
check "the FIFO guide ends the copy within a second" test "$took" -lt 1000
check "ERROR:  Unable to copy file(s)" e2e_shows "ERROR:  Unable to copy file(s)"
check_eq "the outcome" "Error!  Could not install VALMOR files!" \
  "$(e2e_capture | grep -v '^$' | tail -1)"

# ---- A 200 MB AUTOEXEC.BAT: updated in bounded memory, under a memory limit below its size --
inst_reset
mkdir "$DRIVE_C/VALMOR"
yes 'REM a line of a very long AUTOEXEC.BAT' | head -n 5128206 > "$DRIVE_C/AUTOEXEC.BAT"
want=$( (cat "$DRIVE_C/AUTOEXEC.BAT"; printf 'PATH=%%path%%;C:\\VALMOR\\\r\n') | sha256sum)
e2e_server 80 25 "ulimit -v 150000; env LANG=C.UTF-8 TERM=tmux-256color VALINST_DRIVES='C=$DRIVE_C' /usr/bin/time -v -o '$E2E_DIR/time' '$DIST/valinst'"
e2e_wait_for "Enter the path to install VALMOR" || exit 1
e2e_keys Enter
e2e_wait_for "booted from:" || exit 1
e2e_keys Enter
e2e_wait_for "(Y/N) :" 60 || exit 1
e2e_keys y
check_eq "200 MB AUTOEXEC.BAT under a 150 MB memory limit: exit code 0" 0 "$(e2e_wait_exit 120)"
check_eq "installed" "VALMOR has been installed." "$(e2e_capture | grep -v '^$')"
check_eq "the PATH line added at the end, every other byte kept" "$want" \
  "$(sha256sum < "$DRIVE_C/AUTOEXEC.BAT")"
rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$E2E_DIR/time")
echo "# peak memory of valinst updating a 200 MB AUTOEXEC.BAT: ${rss} kB"
check "peak memory stays under 32 MB (${rss} kB)" test "${rss:-999999}" -lt 32768
check "no temporary file left" test "$(ls -A "$DRIVE_C")" = "$(printf 'AUTOEXEC.BAT\nVALMOR')"

# A 4 GB sparse AUTOEXEC.BAT under the same limit is read through to its end; N leaves it.
rm -f "$DRIVE_C/AUTOEXEC.BAT"
truncate -s 4G "$DRIVE_C/AUTOEXEC.BAT"
e2e_server 80 25 "ulimit -v 150000; env LANG=C.UTF-8 TERM=tmux-256color VALINST_DRIVES='C=$DRIVE_C' '$DIST/valinst'"
e2e_wait_for "Enter the path to install VALMOR" || exit 1
e2e_keys Enter
e2e_wait_for "booted from:" || exit 1
e2e_keys Enter
e2e_wait_for "(Y/N) :" 120 || exit 1
e2e_keys n
check_eq "4 GB sparse AUTOEXEC.BAT under the limit: exit code 0" 0 "$(e2e_wait_exit 30)"
check_eq "installed, with the outcome line" "VALMOR has been installed." \
  "$(e2e_capture | grep -v '^$')"
check_eq "the file is left as it was" "4294967296 0" \
  "$(stat -c '%s' "$DRIVE_C/AUTOEXEC.BAT") $(du -k "$DRIVE_C/AUTOEXEC.BAT" | cut -f1)"
rm -f "$DRIVE_C/AUTOEXEC.BAT"

# ---- --help and --version: no terminal, no files -------------------------------------------
for prog in valmor valinst; do
  inst_reset
  out=$(cd "$E2E_DIR/work" && env -u TERM "$DIST/$prog" --help </dev/null 2>&1)
  check_eq "$prog --help exits with 0" 0 "$?"
  check "$prog --help prints the usage" grep -q "^Usage: $prog" <<<"$out"
  check "$prog --help names the exit status" grep -q "^Exit status:" <<<"$out"
  out=$(cd "$E2E_DIR/work" && env -u TERM "$DIST/$prog" /B --version </dev/null 2>&1)
  check_eq "$prog --version" "$prog 3.12 0" "$out $?"
  check "$prog: no file written" test -z "$(ls -A "$E2E_DIR/work")$(ls "$DIST" | grep -v -x -e valmor -e valinst -e VALMOR.DOC)"
done
check "valmor --help names the settings file" grep -q "VALMOR.CFG" <<<"$("$DIST/valmor" --help)"

# ---- Refusals name the program that refuses -------------------------------------------------
inst_reset
out=$(cd "$E2E_DIR/work" && "$DIST/valinst" </dev/null 2>&1)
check_eq "valinst without a terminal: its own name, exit code 0" \
  "valinst: standard input is not a terminal; run valinst in a terminal 0" "$out $?"
e2e_server 80 25 "TERM=dumb '$DIST/valinst' 2>'$E2E_DIR/err'"
e2e_wait_exit >/dev/null
check_eq "valinst on an unusable terminal: its own name" \
  "valinst: cannot use the terminal (TERM=dumb)" "$(cat "$E2E_DIR/err")"

# ---- Native install ----------------------------------------------------------------------
if [ -n "${VALMOR_BUILD:-}" ]; then
  prefix="$E2E_DIR/prefix"
  cmake --install "$VALMOR_BUILD" --prefix "$prefix" >/dev/null 2>&1
  check "cmake --install puts valmor in bin" test -x "$prefix/bin/valmor"
  check "and valinst" test -x "$prefix/bin/valinst"
  check "and the manual page" test -f "$prefix/share/man/man1/valmor.1"
  if [ -f "$VALMOR_BUILD/VALMOR.DOC" ]; then
    check "and VALMOR.DOC beside the programs" test -f "$prefix/bin/VALMOR.DOC"
  fi
  warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/valmor.1" 2>&1 >/dev/null)
  check_eq "the manual page renders without warnings" "" "$warnings"
fi

e2e_finish
