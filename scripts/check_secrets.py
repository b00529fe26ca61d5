#!/usr/bin/env python3
"""Fails when a log line shows an access token, a password or an Authorization value.

Usage: scripts/check_secrets.py PATH...   (files, or folders searched for *.log files)

Masked values ("***") pass, and so do the sample service's own lines that print its sample
accounts. Each finding is reported as file:line and the kind of secret, never with the line
itself, so that this report does not spread what it found.
"""
import json
import os
import re
import sys

SECRET_KEYS = r"(?:access_token|refresh_token|token|password|check_password|old_password|new_password)"
MASK = r"\*{3}"

RULES = [
    ("an Authorization value",
     re.compile(r"\bauthorization\"?\s*[:=]\s*\"?(?!\s*(?:bearer\s+)?" + MASK + r")(?=\s*\S)", re.I)),
    ("a bearer token", re.compile(r"\bbearer\s+(?!" + MASK + r")[A-Za-z0-9._~+/=-]{3,}", re.I)),
    ("a secret JSON member",
     re.compile(r"\"" + SECRET_KEYS + r"\"\s*:\s*\"(?!" + MASK + r"\")(?:[^\"\\]|\\.)+\"", re.I)),
    ("a secret form field",
     re.compile(r"(?<![A-Za-z0-9_])" + SECRET_KEYS + r"=(?!" + MASK + r")[^&\s\"']+", re.I)),
    ("a secret escaped JSON member",
     re.compile(r"\\\"" + SECRET_KEYS + r"\\\"\s*:\s*\\\"(?!" + MASK + r")[^\\]+\\\"", re.I)),
]

# The tokens the sample service issues: 24 random bytes in hexadecimal.
SAMPLE_TOKEN = re.compile(r"(?<![0-9A-Fa-f])[0-9a-f]{48}(?![0-9A-Fa-f])")

# The sample service prints its sample accounts at start; those lines are meant to be read.
SAMPLE_ACCOUNT_LINE = re.compile(r"^\s*(?:student|guest) account\s*: \S+ / \S+\s*$")


def sample_passwords():
    """The sample accounts' passwords, which no line but the account lines may show."""
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "sample-service", "data",
                        "college.json")
    try:
        with open(data, encoding="utf-8") as f:
            students = json.load(f).get("students", [])
    except (OSError, ValueError):
        return []
    return sorted({s["password"] for s in students if isinstance(s.get("password"), str) and len(s["password"]) >= 6})


PASSWORDS = sample_passwords()


def files_of(paths):
    for path in paths:
        if os.path.isdir(path):
            for folder, _, names in sorted(os.walk(path)):
                for name in sorted(names):
                    if name.endswith(".log"):
                        yield os.path.join(folder, name)
        elif os.path.exists(path):
            yield path


def findings_in(path):
    with open(path, "rb") as f:
        for number, raw in enumerate(f, 1):
            line = raw.decode("utf-8", "replace")
            if SAMPLE_ACCOUNT_LINE.match(line):
                continue
            kind = next((kind for kind, rule in RULES if rule.search(line)), None)
            if kind is None and SAMPLE_TOKEN.search(line):
                kind = "a token of the sample service"
            if kind is None and any(p in line for p in PASSWORDS):
                kind = "a sample account's password"
            if kind:
                yield number, kind


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    checked = 0
    found = 0
    for path in files_of(argv[1:]):
        checked += 1
        for number, kind in findings_in(path):
            found += 1
            print(f"secrets: {path}:{number}: {kind} in the clear")
    if checked == 0:
        print("secrets: no log to check", file=sys.stderr)
        return 2
    print(f"secrets: {checked} logs checked, {found} secrets found")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
