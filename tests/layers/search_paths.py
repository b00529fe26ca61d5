#!/usr/bin/env python3
"""Checks that the shipped programs and libraries look for libraries only beside themselves.

usage: search_paths.py DIRECTORY...

Every ELF file in the directories given (not in their subdirectories) is read.

Each file's run-time search path (RUNPATH or RPATH) may name only absolute directories or
directories relative to the file itself ($ORIGIN). The loader reads an empty entry, or a relative
one, against the current directory: a library planted there would be loaded in place of the real
one, and every lookup would try that directory first.
"""
import os
import re
import subprocess
import sys


def elf_files(directory):
    for name in sorted(os.listdir(directory)):
        path = os.path.join(directory, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                if f.read(4) == b"\x7fELF":
                    yield path


def search_paths(path):
    out = subprocess.run(["readelf", "-d", "-W", path], check=True, capture_output=True, text=True).stdout
    return [m.group(2) for m in re.finditer(r"\((RUNPATH|RPATH)\)\s+Library r(?:un)?path: \[(.*)\]", out)]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    faults = 0
    files = [path for directory in sys.argv[1:] for path in elf_files(directory)]
    for path in files:
        for value in search_paths(path):
            for entry in value.split(":"):
                if not (entry.startswith("/") or entry.startswith("$ORIGIN")):
                    print(f"{path}: search path [{value}] holds {entry!r}, read against the current directory")
                    faults += 1
    print(f"{faults} entries against the current directory in {len(files)} files")
    return 1 if faults or not files else 0


if __name__ == "__main__":
    sys.exit(main())
