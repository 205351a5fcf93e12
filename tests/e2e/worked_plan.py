"""The plan typed in the retirement test, as its plan file.

40 today (1 March 1992), retiring at 65 with 2,000 a month at 4 % inflation; an IRA of
10,000 at 8 %, a lump sum of 5,000, deposits of 100 a month at 6 %; the inflation formula
for 20 years, both rates 7 %.

As a program: worked_plan.py PATH [IRA-NAME]: writes the plan to PATH (bytes as given, so
a name may hold any byte), the IRA's source named IRA-NAME (Latin-1) when given.
"""
import os
import struct
import sys


def plan_bytes(ira_name=b"IRA"):
    def date(y, m, d, doy, abbrev):
        return struct.pack("<4h", d, m, y, doy) + abbrev.encode() + b"\0"

    def source(s):
        return s.ljust(13, b"\0")

    reals = [40, 0, 65, 0, 2000, 4, 0, 0, 0, 0, 7, 0, 0, 0, 7]
    data = b"VALMOR: Copyright (c) 2026, the VALMOR authors.\0" + b" 3.12\0"
    data += struct.pack("<15d", *reals) + struct.pack("<7h", 2, 3, 1992, 2017, 40, 65, 1)
    data += date(1992, 3, 1, 61, "MAR") + date(2017, 3, 1, 60, "MAR")
    data += struct.pack("<ddh", 6, 100, 3) + source(b"") + struct.pack("<d", -1)
    data += struct.pack("<ddh", 8, 10000, 3) + source(ira_name) + struct.pack("<d", -1)
    data += struct.pack("<d", 5000) + source(b"Life") + struct.pack("<d", -1)
    return data


def write_plan(path, ira_name=b"IRA"):
    with open(path, "wb") as f:
        f.write(plan_bytes(ira_name))


if __name__ == "__main__":
    name = os.fsencode(sys.argv[2]) if len(sys.argv) > 2 else b"IRA"
    write_plan(os.fsencode(sys.argv[1]), name)
