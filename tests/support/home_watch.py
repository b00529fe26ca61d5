#!/usr/bin/env python3
"""Watches the real home over a test run: no test may write into it.

Every test runs with a home of its own (own_home.sh), so nothing a test starts should touch the
home of the person who runs the tests. `begin` records, in the real home (COLLEGE_REAL_HOME, else
HOME), which entries stand at its top and at the top of its configuration, cache, data and state
folders, and every file inside the folders there that carry one of our programs' names (where Qt
keeps a program's preferences, caches and data). `end` records them again and fails, naming each
path, when an entry appeared at one of those tops or a file of ours appeared, changed or went.
Entries at those tops that were there already may change (the compiler cache, another program's
files): only our folders are read inside.

Usage: home_watch.py begin <state file> <file of our names, one a line>
       home_watch.py end <state file>
"""

import hashlib
import json
import os
import sys

TOPS = ["", ".config", ".cache", ".local", ".local/share", ".local/state"]
HASHED_UP_TO = 1 << 20


def real_home():
    return os.environ.get("COLLEGE_REAL_HOME") or os.environ.get("HOME") or ""


def entries(folder):
    try:
        return sorted(os.listdir(folder))
    except OSError:
        return []


def describe(path):
    """What a file is now: its size, its time and, for a small one, its content's hash."""
    info = os.lstat(path)
    if os.path.islink(path):
        return ["link", os.readlink(path)]
    if not os.path.isfile(path):
        return ["other"]
    digest = ""
    if info.st_size <= HASHED_UP_TO:
        try:
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            digest = "unreadable"
    return ["file", info.st_size, info.st_mtime_ns, digest]


def files_under(folder):
    found = {}
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files) + [d for d in dirs if os.path.islink(os.path.join(root, d))]:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = describe(path)
    return found


def snapshot(home, ours):
    tops = {top: entries(os.path.join(home, top)) for top in TOPS}
    watched = {}
    for top in TOPS:
        for name in tops[top]:
            if name in ours:
                path = os.path.join(home, top, name)
                watched[os.path.join(top, name)] = files_under(path) if os.path.isdir(path) else {"": describe(path)}
    return {"home": home, "ours": sorted(ours), "tops": tops, "watched": watched}


def differences(before, after):
    said = []
    for top in TOPS:
        for name in sorted(set(after["tops"].get(top, [])) - set(before["tops"].get(top, []))):
            said.append(f"new: {os.path.join(top, name)}")
    for folder in sorted(set(before["watched"]) | set(after["watched"])):
        old = before["watched"].get(folder, {})
        new = after["watched"].get(folder, {})
        for path in sorted(set(old) | set(new)):
            where = os.path.join(folder, path) if path else folder
            if path not in old:
                said.append(f"new: {where}")
            elif path not in new:
                said.append(f"removed: {where}")
            elif old[path] != new[path]:
                said.append(f"changed: {where}")
    return list(dict.fromkeys(said))


def main(argv):
    if len(argv) < 3 or argv[1] not in ("begin", "end"):
        print("\n".join(__doc__.strip().splitlines()[-2:]), file=sys.stderr)
        return 2
    state = argv[2]
    if argv[1] == "begin":
        with open(argv[3], encoding="utf-8") as f:
            ours = {line.strip() for line in f if line.strip()}
        home = real_home()
        taken = snapshot(home, ours) if home and os.path.isdir(home) else {"home": "", "ours": sorted(ours)}
        os.makedirs(os.path.dirname(os.path.abspath(state)), exist_ok=True)
        with open(state, "w", encoding="utf-8") as f:
            json.dump(taken, f)
        print(f"home_watch: watching {taken['home'] or 'no home'} ({len(taken.get('watched', {}))} folders of ours)")
        return 0
    try:
        with open(state, encoding="utf-8") as f:
            before = json.load(f)
    except (OSError, ValueError):
        print(f"home_watch: no record of the run's start in {state}")
        return 1
    if not before["home"]:
        print("home_watch: there was no home to watch")
        return 0
    after = snapshot(before["home"], set(before["ours"]))
    said = differences(before, after)
    if said:
        print(f"home_watch: the tests wrote into the real home {before['home']}:")
        for line in said:
            print(f"  {line}")
        return 1
    print(f"home_watch: nothing written into {before['home']}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
