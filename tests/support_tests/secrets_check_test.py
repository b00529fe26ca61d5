#!/usr/bin/env python3
"""The secrets check (scripts/check_secrets.py) on planted and on clean log lines.

Every planted line must make the check fail and be reported by its file and line number, without
the secret itself; every clean line (masked values, the sample service's account lines, words
that only look like the names) must pass.
"""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/check_secrets.py"

PLANTED = [
    "GET /college/api/auth/user Authorization: Bearer 3f9a0c1d2e4b5a69788c",
    "request headers: authorization=Bearer abc.def.ghi",
    'sending {"Authorization":"Bearer 0123456789abcdef"}',
    "retrying with bearer eyJhbGciOiJIUzI1NiJ9.payload.sig",
    'reply {"code":200,"access_token":"e1f2a3b4c5d6","token_type":"bearer"}',
    '  stored userInfo "{\\"access_token\\":\\"e1f2a3b4c5d6\\"}"',
    "POST /college/api/auth/login body account=20260001&password=sample-pass",
    'changing {"old_password":"hunter22","password":"n3w-pass"}',
    "POST /college/api/auth/refresh refresh_token=r-123456",
    "  student account          : 20260001 / sample-pass and more text",
    "signed in as 20260001 with sample-pass",
    "GET /college/api/auth/user token " + "0123456789abcdef" * 3,
]

CLEAN = [
    "GET /college/api/auth/user Authorization: Bearer ***",
    "authorization: ***",
    'reply {"code":200,"access_token":"***","token_type":"bearer"}',
    "POST /college/api/auth/login body account=20260001&password=***",
    "  student account          : 20260001 / sample-pass",
    "  guest account            : GU00001 / 246810",
    "the token expires in 14 days; token_type=bearer",
    "[ RUN      ] Token.BearerHeaderIsMasked",
    "password field left empty: 请输入密码",
    "commit 46b2f57e9a1c0d3b2a4f5e6d7c8b9a0f1e2d3c4b",
]


def check(lines):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "client.log")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        done = subprocess.run([sys.executable, CHECKER, folder], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class SecretsCheck(unittest.TestCase):
    def test_each_planted_secret_fails_the_check_by_its_line(self):
        for line in PLANTED:
            with self.subTest(line=line):
                code, report = check(["starting", line, "done"])
                self.assertEqual(code, 1, report)
                self.assertIn("client.log:2:", report)

    def test_the_report_does_not_repeat_the_secret(self):
        code, report = check(PLANTED)
        self.assertEqual(code, 1)
        for secret in ("3f9a0c1d2e4b5a69788c", "e1f2a3b4c5d6", "hunter22", "r-123456"):
            self.assertNotIn(secret, report)

    def test_clean_lines_pass(self):
        code, report = check(CLEAN)
        self.assertEqual(code, 0, report)

    def test_no_log_is_not_a_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            done = subprocess.run([sys.executable, CHECKER, folder], capture_output=True)
            self.assertEqual(done.returncode, 2)


if __name__ == "__main__":
    unittest.main()
