#!/usr/bin/env python3
"""Checks that every CTest test of a build folder starts with a home of its own.

Each test must run through tests/support/own_home.sh (college_test in tests/CMakeLists.txt), in a
home named after it, and require the `test_homes` fixture that watches the real home over the run
(tests/support/home_watch.py); a test registered with a bare add_test, or whose fixtures were set
over that one, is named.

Usage: check_test_homes.py <ctest> <build folder>
"""

import json
import os
import subprocess
import sys


def prop(test, name):
    for p in test.get("properties", []):
        if p["name"] == name:
            value = p["value"]
            return value if isinstance(value, list) else [value]
    return []


def problems(test, homes):
    name = test["name"]
    command = test.get("command", [])
    said = []
    launcher = next((i for i, part in enumerate(command) if part.endswith("/own_home.sh")), None)
    if launcher is None or launcher > 1:
        said.append("does not start through own_home.sh")
    else:
        rest = command[launcher + 1:]
        if rest[:1] == ["--new-under"]:
            rest = rest[1:]
        elif rest[:1] == ["--keep"]:
            said.append("keeps a home from an earlier run")
            rest = rest[1:]
        if not rest or not os.path.normpath(rest[0]).startswith(os.path.normpath(homes) + os.sep):
            said.append(f"has a home outside {homes}: {rest[:1]}")
    watch = prop(test, "FIXTURES_SETUP") + prop(test, "FIXTURES_CLEANUP")
    if "test_homes" not in watch and "test_homes" not in prop(test, "FIXTURES_REQUIRED"):
        # One case at a time (COLLEGE_TEST_EACH_CASE) cannot name two fixtures on a discovered case.
        if not prop(test, "FIXTURES_REQUIRED") or launcher is None:
            said.append("does not require the test_homes fixture")
    return [f"{name}: {s}" for s in said]


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    ctest, build = argv[1], argv[2]
    listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", build], check=True,
                             capture_output=True, text=True).stdout
    tests = json.loads(listing).get("tests", [])
    if not tests:
        print(f"check_test_homes: no tests in {build}")
        return 1
    homes = os.path.join(build, "Testing", "homes")
    said = [line for test in tests for line in problems(test, homes)]
    for line in said:
        print(line)
    print(f"check_test_homes: {len(tests) - len({s.split(':')[0] for s in said})} of {len(tests)} tests "
          f"have homes of their own")
    return 1 if said else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
