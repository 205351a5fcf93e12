#!/usr/bin/env bash
# The programs open the print spooler's library only when they first print through the
# spooler: none of them names it among the libraries it needs at start.
# Usage: no_spooler_library_test.sh PROGRAM...
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  if ! grep -qx 'libc\.so\.[0-9]*' <<<"$needed"; then
    echo "FAIL - $program: readelf shows no needed libraries (not a dynamic program?)"
    status=1
  elif grep -i 'libcups' <<<"$needed"; then
    echo "FAIL - $program needs the spooler's library at start"
    status=1
  else
    echo "ok - $program needs only:" $needed
  fi
done
exit $status
