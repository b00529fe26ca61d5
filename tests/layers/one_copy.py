#!/usr/bin/env python3
"""Checks that a test program holds no second copy of what the module library holds.

usage: one_copy.py LIBRARY PROGRAM...

The module library carries the module and the static libraries below it. A program that linked
one of those static libraries as well would carry a second copy of its code and globals, and which
copy a call reaches would depend on the link order. Reported, for each program:
  - strong symbols (code or data) that the program defines and the library exports: an object
    file that was linked twice;
  - variables of vague linkage (inline variables, statics of inline functions) that both define
    but the program does not export: the library would use its own instance.
"""
import subprocess
import sys


# Symbols the linker makes in every program and library.
LINKER_MADE = {"_end", "_edata", "__bss_start", "_init", "_fini", "_DYNAMIC", "_GLOBAL_OFFSET_TABLE_"}


def symbols(path, dynamic):
    args = ["nm", "--defined-only"] + (["-D"] if dynamic else []) + [path]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    table = {}
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[2] not in LINKER_MADE:
            table[parts[2]] = parts[1]
    return table


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    library = symbols(sys.argv[1], dynamic=True)
    faults = 0
    for program in sys.argv[2:]:
        own = symbols(program, dynamic=False)
        exported = symbols(program, dynamic=True)
        twice = sorted(n for n, t in own.items() if t in "TDBRG" and n in library)
        split = sorted(n for n, t in own.items() if t in "Vu" and n in library and n not in exported)
        for name in twice:
            print(f"{program}: defines {name}, which the module library holds too")
        for name in split:
            print(f"{program}: has its own instance of {name}")
        faults += len(twice) + len(split)
    print(f"{faults} duplicated symbols in {len(sys.argv) - 2} programs")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
