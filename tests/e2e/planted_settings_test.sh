#!/usr/bin/env bash
# Settings someone else planted, with two accounts through runuser in tmux at 80 x 25: a
# VALMOR.CFG that another user put in a directory of the victim's PATH (naming the
# victim's private file as header and footer, and VALMOR.PRN as the printer) is ignored
# with a note on standard error; the victim's own settings print only the victim's own
# header and footer files, never one reached through a link or another user's; VALMOR.PRN
# is made private to the victim. Then root running a copy of the program installed under
# /usr: nothing is saved beside it, root's settings go to root's configuration directory
# and are preferred over the ones beside the program. Needs root (runuser, useradd).
source "${E2E_LIB:-$(dirname "$0")/lib.sh}"

if [ "$(id -u)" != 0 ] || ! command -v runuser >/dev/null || ! command -v useradd >/dev/null; then
  echo "SKIPPED: two accounts need root, runuser and useradd"
  exit 77
fi

VICTIM=valmor-e2e-ann
ATTACKER=valmor-e2e-bob
MADE_USERS=()
SCRATCH=()  # directories outside $E2E_DIR (which only root may enter), removed at the end

planted_cleanup() {
  local u i d
  e2e_cleanup  # the pane and with it a program still running as the victim
  for d in "${SCRATCH[@]}"; do rm -rf "$d"; done
  for u in "${MADE_USERS[@]}"; do
    for i in $(seq 1 20); do
      userdel "$u" 2>/dev/null && break
      sleep 0.25
    done
  done
}
trap planted_cleanup EXIT

for u in "$VICTIM" "$ATTACKER"; do
  if ! id "$u" >/dev/null 2>&1; then
    useradd --no-create-home --shell /bin/sh "$u" || { echo "useradd $u failed"; exit 1; }
    MADE_USERS+=("$u")
  fi
done

# scratch_dir NAME MODE OWNER: a new directory outside $E2E_DIR, its path in $NAME.
scratch_dir() {
  local d
  d=$(mktemp -d /tmp/valmor-planted-XXXXXX) || exit 1
  SCRATCH+=("$d")
  chmod "$2" "$d"
  chown "$3:" "$d"
  printf -v "$1" '%s' "$d"
}

# write_cfg FILE COLOUR HEADER FOOTER: VALMOR.CFG with the colour set (COLOUR 1) or the
# monochrome set (0), the printer VALMOR.PRN and the header and footer file names.
write_cfg() {
  python3 - "$@" <<'EOF'
import struct, sys
path, colour, header, footer = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
colours = [23, 113, 113, 31, 113, 112, 27, 79, 23, 23, 27, 31, 14, 7, 79, 79, 112, 112, 112]
mono = [15, 112, 112, 7, 112, 112, 7, 112, 7, 7, 7, 15, 112, 112, 15, 112, 112, 112, 112]
data = struct.pack("<19H", *(colours if colour else mono))
data += struct.pack("<H", 0) + struct.pack("<16H", *([0] * 16))
data += struct.pack("<6H", 3, 66, colour, 0, 3, 1)  # margin, lines, colour, video, printer, check
data += header.encode().ljust(16, b"\0") + footer.encode().ljust(16, b"\0")
open(path, "wb").write(data)
EOF
}

scratch_dir HOME_DIR 0755 "$VICTIM"
mkdir "$HOME_DIR/bin"
cp "$VALMOR_BIN" "$HOME_DIR/bin/valmor"
chown -R "$VICTIM:" "$HOME_DIR/bin"
printf 'SECRET-KEY-MATERIAL\n' >"$HOME_DIR/SECRET.TXT"
chmod 0600 "$HOME_DIR/SECRET.TXT"
chown "$VICTIM:" "$HOME_DIR/SECRET.TXT"

# Both on the victim's PATH: the attacker's file in a sticky directory anyone may write, and
# one of the victim's own in a directory anyone may write (no sticky bit), where anyone
# could have put another file in its place.
scratch_dir OPEN_DIR 0777 root
scratch_dir STICKY_DIR 1777 root
write_cfg "$E2E_DIR/planted.cfg" 0 SECRET.TXT SECRET.TXT
runuser -u "$VICTIM" -- sh -c "umask 022 && cat > '$OPEN_DIR/VALMOR.CFG'" <"$E2E_DIR/planted.cfg"
runuser -u "$ATTACKER" -- sh -c "umask 022 && cat > '$STICKY_DIR/VALMOR.CFG'" <"$E2E_DIR/planted.cfg"
check_eq "the planted file belongs to the attacker" "$ATTACKER" "$(stat -c %U "$STICKY_DIR/VALMOR.CFG")"

ERR="$HOME_DIR/stderr"
# victim_start: the victim's own copy of valmor, in the victim's home, in a fresh pane.
victim_start() {
  rm -f "$ERR"
  e2e_server 80 25 "runuser -u $VICTIM -- env -i HOME='$HOME_DIR' \
PATH='$OPEN_DIR:$STICKY_DIR:/usr/bin:/bin' LANG=C.UTF-8 TERM=tmux-256color \
sh -c 'umask 022 && cd \"\$HOME\" && exec \"\$HOME/bin/valmor\" 2>\"$ERR\"'"
}

# ---- The planted settings are ignored, with a note ----------------------------------------
victim_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_settle
check_eq "the planted monochrome settings are not used: the colour set's blue bar" 6 \
  "$(e2e_barrow 6 18 20 $VGA_BLUE)"
e2e_keys q
check_eq "QUIT exits with code 0" 0 "$(e2e_wait_exit)"
check_eq "a note for each planted file on standard error, before the screen" \
  "valmor: ignoring the settings in $OPEN_DIR/VALMOR.CFG: others may write in its directory
valmor: ignoring the settings in $STICKY_DIR/VALMOR.CFG: owned by another user" \
  "$(cat "$ERR")"
check "nothing was saved anywhere" test ! -e "$HOME_DIR/bin/VALMOR.CFG" -a ! -e "$HOME_DIR/.config"

# ---- The victim's own settings: only the victim's own header and footer files ---------------
ln -s SECRET.TXT "$HOME_DIR/LINK.TXT"
printf 'THEIR-TEXT\n' >"$HOME_DIR/THEIRS.TXT"
printf 'OWN-HEADER\n' >"$HOME_DIR/OWN.TXT"
chown -h "$VICTIM:" "$HOME_DIR/LINK.TXT" "$HOME_DIR/OWN.TXT"
chown "$ATTACKER:" "$HOME_DIR/THEIRS.TXT"

# print_loan HEADER FOOTER: the victim prints a loan report with these files named.
print_loan() {
  write_cfg "$HOME_DIR/bin/VALMOR.CFG" 1 "$1" "$2"
  chown "$VICTIM:" "$HOME_DIR/bin/VALMOR.CFG"
  rm -f "$HOME_DIR/VALMOR.PRN"
  victim_start
  e2e_wait_for "[ Main  Menu ]" || exit 1
  e2e_keys Enter
  e2e_wait_for "[ Loan Amortization (compute payments) ]" || exit 1
  e2e_type 1 Enter 0 Enter 8 Enter 1000 Enter
  e2e_wait_for "[SELECT]" || exit 1
  e2e_keys Enter
  e2e_wait_for "[ Loan Output Menu ]" || exit 1
  e2e_keys p
  e2e_wait_for "Position the paper in the printer" || exit 1
  e2e_keys Enter
  e2e_wait_gone "Position the paper in the printer" || exit 1
  e2e_wait_for "[ Loan Output Menu ]" || exit 1
  e2e_keys m
  e2e_wait_for "[ Main  Menu ]" || exit 1
  e2e_keys q
  e2e_wait_exit >/dev/null
  check "$1/$2: no note on standard error" test ! -s "$ERR"
  check "$1/$2: the report was printed to VALMOR.PRN" grep -q "Printed by VALMOR" "$HOME_DIR/VALMOR.PRN"
  check_eq "$1/$2: VALMOR.PRN is the victim's alone (0600 under umask 022)" "600 $VICTIM" \
    "$(stat -c '%a %U' "$HOME_DIR/VALMOR.PRN")"
  check "$1/$2: nothing of the secret file in it" \
    sh -c "! grep -q SECRET-KEY-MATERIAL '$HOME_DIR/VALMOR.PRN'"
  check "$1/$2: nothing of another user's file in it" sh -c "! grep -q THEIR-TEXT '$HOME_DIR/VALMOR.PRN'"
}
print_loan OWN.TXT LINK.TXT
check_eq "the victim's own header is printed (once)" 1 "$(grep -c OWN-HEADER "$HOME_DIR/VALMOR.PRN")"
print_loan THEIRS.TXT OWN.TXT
check_eq "the victim's own footer is printed (once)" 1 "$(grep -c OWN-HEADER "$HOME_DIR/VALMOR.PRN")"

# ---- Root and an installed program -----------------------------------------------------------
# A copy of the program in a root-owned directory under /usr/local: installed, though root
# may write there. Beside it, a VALMOR.CFG with the colour set (an administrator's).
INSTALL_DIR=$(mktemp -d /usr/local/lib/valmor-e2e-XXXXXX)
SCRATCH+=("$INSTALL_DIR")
chmod 0755 "$INSTALL_DIR"
cp "$VALMOR_BIN" "$INSTALL_DIR/valmor"
write_cfg "$INSTALL_DIR/VALMOR.CFG" 1 "" ""
cp "$INSTALL_DIR/VALMOR.CFG" "$E2E_DIR/beside.orig"
ROOT_HOME="$E2E_DIR/roothome"
mkdir -p "$ROOT_HOME"
root_start() {
  e2e_server 80 25 "env -i HOME='$ROOT_HOME' PATH=/usr/bin:/bin LANG=C.UTF-8 \
TERM=tmux-256color '$INSTALL_DIR/valmor' $*"
}
root_start /B
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_keys q
check_eq "root, installed copy, /B: exit 0" 0 "$(e2e_wait_exit)"
check "/B saved nothing beside the installed program" \
  cmp -s "$INSTALL_DIR/VALMOR.CFG" "$E2E_DIR/beside.orig"
check_eq "only the program and the administrator's file are there" "VALMOR.CFG valmor" \
  "$(ls "$INSTALL_DIR" | tr '\n' ' ' | sed 's/ $//')"
check_eq "root's settings went to root's configuration directory" 116 \
  "$(stat -c %s "$ROOT_HOME/.config/valmor/VALMOR.CFG" 2>/dev/null)"
root_start
e2e_wait_for "[ Main  Menu ]" || exit 1
e2e_settle
check "the next start prefers root's own (monochrome) over the file beside the program" \
  test "$(e2e_barrow 6 18 20 $VGA_BLUE)" = -1
e2e_keys q
e2e_wait_exit >/dev/null

e2e_finish
