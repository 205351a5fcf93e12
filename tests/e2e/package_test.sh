#!/usr/bin/env bash
# The Debian package, built from the build tree, checked and installed with dpkg; then the
# installed program run by an unprivileged user with a fresh home directory in tmux at
# 80 x 25: settings saved with F2 go to ~/.config/valmor/VALMOR.CFG and are read at the next
# start, a plan saved with F8 goes to ~/.local/share/valmor/ and F7 lists and reads it, F1
# help shows its pages and the guide is found in /usr/share/doc/valmor. Needs root (dpkg,
# useradd); the package is purged again at the end.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

if [ "$(id -u)" != 0 ]; then
  echo "SKIPPED: installing the package and adding a user need root"
  exit 77
fi
if [ -z "${VALMOR_BUILD:-}" ] || ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: needs VALMOR_BUILD (the build tree) and dpkg-deb"
  exit 77
fi

USER_NAME=valmor-e2e
HOME_DIR=""
MADE_USER=0

# dpkg waits for no one: another package tool at work makes it fail at once, so it is tried
# again for a while.
dpkg_retry() {
  local i out
  for i in $(seq 1 60); do
    out=$(dpkg "$@" 2>&1) && return 0
    grep -q 'lock' <<<"$out" || break
    sleep 2
  done
  echo "$out" >&2
  return 1
}

package_cleanup() {
  local i
  e2e_cleanup  # the pane and with it a program still running as the user
  dpkg_retry --purge valmor >/dev/null 2>&1 || true
  [ -z "$HOME_DIR" ] || rm -rf "$HOME_DIR"
  if [ "$MADE_USER" = 1 ]; then
    for i in $(seq 1 20); do
      userdel "$USER_NAME" 2>/dev/null && break
      sleep 0.25
    done
  fi
}
trap package_cleanup EXIT

# ---- The package ------------------------------------------------------------------------------
cpack --config "$VALMOR_BUILD/CPackConfig.cmake" -B "$E2E_DIR/pkg" >"$E2E_DIR/cpack.out" 2>&1 ||
  { cat "$E2E_DIR/cpack.out"; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")/\1/p' "$VALMOR_BUILD/CPackConfig.cmake")
release=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_RELEASE "\(.*\)")/\1/p' "$VALMOR_BUILD/CPackConfig.cmake")
deb="$E2E_DIR/pkg/valmor_${version}-${release}_$(dpkg --print-architecture).deb"
check "the package is named valmor_VERSION_ARCH.deb" test -f "$deb"
[ -f "$deb" ] || { ls "$E2E_DIR/pkg" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
for f in usr/bin/valmor usr/bin/valinst usr/share/man/man1/valmor.1.gz \
  usr/share/man/man1/valinst.1.gz usr/share/doc/valmor/VALMOR.DOC \
  usr/share/doc/valmor/copyright usr/share/doc/valmor/changelog.Debian.gz; do
  check "the package holds /$f" grep -qE "^-.* \./$f\$" <<<"$contents"
done
check "the programs are executable for everyone" \
  test "$(grep -cE '^-rwxr-xr-x \./usr/bin/(valmor|valinst)$' <<<"$contents")" = 2

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
dpkg-deb -x "$deb" "$E2E_DIR/root"
# The terminal library is either named in Depends or linked in (VALMOR_STATIC_CURSES).
if readelf -d "$E2E_DIR/root/usr/bin/valmor" | grep -q 'NEEDED.*libncursesw'; then
  check "Depends names the ncurses library the program links" \
    grep -qE '(^|, )libncursesw?6( |,|$)' <<<"$depends"
else
  check "the terminal library is linked in whole: no libtinfo needed either" \
    sh -c "! readelf -d '$E2E_DIR/root/usr/bin/valmor' | grep -q 'NEEDED.*libtinfo'"
fi
# The programs open the spooler's library only when they first print through the spooler, so
# the linker never sees it: the package must name it itself.
check "Depends names the spooler's library, which the programs open at run time" \
  grep -qE '(^|, )libcups2( |,|$)' <<<"$depends"
check "the packaged programs are stripped" \
  sh -c "file '$E2E_DIR/root/usr/bin/valmor' '$E2E_DIR/root/usr/bin/valinst' | grep -c ', stripped' | grep -qx 2"

if command -v lintian >/dev/null; then
  lintian "$deb" >"$E2E_DIR/lintian.out" 2>&1
  sed 's/^/  lintian: /' "$E2E_DIR/lintian.out"
  check "lintian finds no error" test -z "$(grep '^E:' "$E2E_DIR/lintian.out")"
else
  echo "lintian is not installed: the package's lint is not checked"
fi

# ---- Installed, run by an unprivileged user ----------------------------------------------------
dpkg_retry --purge valmor || true
check "dpkg -i installs the package" dpkg_retry -i "$deb"
check "valmor is on the PATH in /usr/bin" test -x /usr/bin/valmor
names_no_cups() { ! grep -qi libcups <<<"$1"; }
for program in valmor valinst; do
  needed=$(readelf -d "/usr/bin/$program" | grep '(NEEDED)')
  check "readelf -d lists the shared libraries the installed $program needs" test -n "$needed"
  check "none of them is the spooler's library" names_no_cups "$needed"
done
# A user left over from an earlier run is used as it is.
if ! id "$USER_NAME" >/dev/null 2>&1; then
  useradd --no-create-home --shell /bin/sh "$USER_NAME" && MADE_USER=1
fi
HOME_DIR=$(mktemp -d /tmp/valmor-home-XXXXXX)
chown "$USER_NAME:" "$HOME_DIR"
chmod 0755 "$HOME_DIR"

# user_start: the installed valmor as the user, in the home directory, in a fresh pane.
user_start() {
  e2e_server 80 25 "runuser -u $USER_NAME -- env -i HOME='$HOME_DIR' PATH=/usr/bin:/bin \
LANG=C.UTF-8 TERM=tmux-256color sh -c 'cd \"\$HOME\" && exec valmor'"
}
as_user() { runuser -u "$USER_NAME" -- "$@"; }
mode_owner() { stat -c '%a %U' "$1" 2>/dev/null; }

CFG="$HOME_DIR/.config/valmor/VALMOR.CFG"
user_start
e2e_wait_for "[ Main  Menu ]" || exit 1
check_eq "the first start: the colour set's blue bar" 6 "$(e2e_barrow 6 18 20 $VGA_BLUE)"
check "the user cannot write beside the program" sh -c "! runuser -u $USER_NAME -- test -w /usr/bin"

# ---- F2: the monochrome set saved into the configuration directory --------------------------
e2e_keys F2
e2e_wait_for "< Setup User Preferences >" || exit 1
e2e_keys m
e2e_settle
e2e_keys t
e2e_wait_until 10 test -f "$CFG"
e2e_settle
check_eq "F2 save writes ~/.config/valmor/VALMOR.CFG of 116 bytes" 116 "$(stat -c %s "$CFG" 2>/dev/null)"
check_eq "owned by the user" "$USER_NAME" "$(stat -c %U "$CFG" 2>/dev/null)"
check_eq "in a directory for the user alone" "700 $USER_NAME" "$(mode_owner "$HOME_DIR/.config/valmor")"
check_eq "~/.config made for the user alone too" "700 $USER_NAME" "$(mode_owner "$HOME_DIR/.config")"
check "no error message" e2e_not_shows "Can't open data file!"
check "nothing beside the program" test ! -e /usr/bin/VALMOR.CFG
e2e_keys q
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

user_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_settle
check "the next start reads it: the monochrome set (no blue bar)" \
  test "$(e2e_barrow 6 18 20 $VGA_BLUE)" = -1
check_eq "the monochrome bar, light grey on black" $VGA_BLACK "$(e2e_bg 6 20)"

# ---- F8 and F7: the plan directory ----------------------------------------------------------
PLANS="$HOME_DIR/.local/share/valmor"
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
e2e_keys F7
e2e_wait_for "No files found!" || exit 1
e2e_keys x
e2e_wait_gone "No files found!" || exit 1
check "F7 with no plan yet makes no directory" test ! -e "$PLANS"
e2e_type 4 0 Enter
e2e_wait_for "Current Age: 40" || exit 1
e2e_keys F8
e2e_wait_for "Enter file name:" || exit 1
e2e_type n e s t 1 Enter
e2e_wait_for "F9-Retirement Report (Page 2)" || exit 1
e2e_wait_until 10 test -f "$PLANS/NEST1.RPF"
check_eq "F8 saves ~/.local/share/valmor/NEST1.RPF (the head, three end marks)" 236 \
  "$(stat -c %s "$PLANS/NEST1.RPF" 2>/dev/null)"
check_eq "the plan directory is the user's alone" "700 $USER_NAME" "$(mode_owner "$PLANS")"
check "no error message" e2e_not_shows "Can't open data file!"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

# A new start: the plan is found where it was saved.
user_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys r
e2e_wait_for "[ Retirement Plan (page 1 of 2)]" || exit 1
check "a fresh plan: no age yet" e2e_not_shows "Current Age: 40"
e2e_keys F7
e2e_wait_for "Select from 1 file(s) found" || exit 1
check_eq "F7 lists the saved plan" "    NEST1" "$(e2e_text 5 34 9)"
e2e_keys Enter
check "and reads it: age 40" e2e_wait_for "Current Age: 40"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1

# ---- F1: help, and the guide in /usr/share/doc/valmor ---------------------------------------
e2e_keys F1
e2e_wait_for "F1:Help Menu" || exit 1
e2e_keys Enter
check "F1 help shows the help of the function run last" \
  e2e_wait_for "[ Help on Retirement Planning (page 1 of 6) ]"
e2e_keys Escape
e2e_wait_for "[ Main  Menu ]" || exit 1

# print_manual: F1, over to Print Manual, Enter, "Go ahead and print the user's guide".
print_manual() {
  local i
  e2e_keys F1
  e2e_wait_for "F1:Help Menu" || return 1
  for i in 1 2 3; do
    e2e_shows "<PRINT MANUAL>" && break
    e2e_keys Right
    e2e_settle 0.2
  done
  e2e_keys Enter
  e2e_wait_for "Go ahead and print the user's guide" || return 1
  e2e_keys Enter
}
print_manual
check "the installed guide is found: printing goes on to the paper prompt" \
  e2e_wait_for "Position the paper in the printer"
check "no missing-guide message" e2e_not_shows "The user's guide file was not found."
e2e_keys Escape
e2e_settle
e2e_keys Escape
e2e_settle

# Without the installed guide the same choice says it is missing: the guide seen above was it.
mv /usr/share/doc/valmor/VALMOR.DOC "$E2E_DIR/VALMOR.DOC.aside"
e2e_wait_for "[ Main  Menu ]" || exit 1
print_manual
check "without /usr/share/doc/valmor/VALMOR.DOC the guide is missing" \
  e2e_wait_for "The user's guide file was not found."
mv "$E2E_DIR/VALMOR.DOC.aside" /usr/share/doc/valmor/VALMOR.DOC
e2e_keys x
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"

check "dpkg --purge removes the package" dpkg_retry --purge valmor
check "and its programs" test ! -e /usr/bin/valmor
e2e_finish
