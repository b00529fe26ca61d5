#!/usr/bin/env python3
"""The homes the tests run in (tests/support/own_home.sh) and the watch over the real home
(tests/support/home_watch.py): a program started through own_home.sh finds HOME and the XDG
folders in its own, emptied folder, and the watch names what a run wrote into the real home.

Usage: test_homes_test.py <own_home.sh> <home_watch.py>
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

OWN_HOME, WATCH = sys.argv[1], sys.argv[2]
VARIABLES = ["HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"]
# A program that reports its folders and leaves a file in its configuration folder, as the client's
# preferences store does.
PROBE = ("import json, os; "
         "os.makedirs(os.path.join(os.environ['XDG_CONFIG_HOME'], 'probe'), exist_ok=True); "
         "open(os.path.join(os.environ['XDG_CONFIG_HOME'], 'probe', 'preferences.json'), 'a').write('x'); "
         f"print(json.dumps({{n: os.environ.get(n) for n in {VARIABLES!r} + ['COLLEGE_REAL_HOME']}}))")


class Homes(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.real = os.path.join(self.scratch.name, "real")
        os.makedirs(os.path.join(self.real, ".config"))
        self.env = {k: v for k, v in os.environ.items() if k not in VARIABLES + ["COLLEGE_REAL_HOME", "COLLEGE_OWN_HOME"]}
        self.env["HOME"] = self.real

    def tearDown(self):
        self.scratch.cleanup()

    def run_probe(self, *launch):
        done = subprocess.run(["bash", OWN_HOME, *launch, sys.executable, "-c", PROBE], env=self.env,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)

    def test_every_folder_lies_in_the_given_home_and_the_real_one_is_untouched(self):
        home = os.path.join(self.scratch.name, "homes", "a test")
        seen = self.run_probe(home)
        for name in VARIABLES:
            self.assertTrue(seen[name].startswith(home), f"{name}={seen[name]}")
        self.assertEqual(seen["COLLEGE_REAL_HOME"], self.real)
        self.assertEqual(os.stat(seen["XDG_RUNTIME_DIR"]).st_mode & 0o777, 0o700)
        self.assertEqual(os.listdir(os.path.join(self.real, ".config")), [])

    def test_what_a_run_leaves_is_gone_at_the_next_unless_kept(self):
        home = os.path.join(self.scratch.name, "homes", "t")
        cases = [([], "x"), ([], "x"), (["--keep"], "xx")]
        for launch, content in cases:
            seen = self.run_probe(*launch, home)
            with open(os.path.join(seen["XDG_CONFIG_HOME"], "probe", "preferences.json")) as f:
                self.assertEqual(f.read(), content, launch)

    def test_runs_side_by_side_get_homes_of_their_own(self):
        under = os.path.join(self.scratch.name, "homes", "program")
        first, second = (self.run_probe("--new-under", under)["HOME"] for _ in range(2))
        self.assertNotEqual(first, second)
        self.assertEqual(os.path.dirname(first), os.path.realpath(under))

    def test_a_home_that_holds_someones_files_is_refused(self):
        for home in [self.real, self.scratch.name, "/"]:
            done = subprocess.run(["bash", OWN_HOME, home, "true"], env=self.env, capture_output=True, text=True)
            self.assertEqual(done.returncode, 2, home)
            self.assertIn("refusing", done.stderr)
        self.assertTrue(os.path.isdir(os.path.join(self.real, ".config")))


class Watch(unittest.TestCase):
    """Each case changes the real home between the run's start and its end."""

    def fresh(self):
        """A real home holding a stored sign-in, another program's folder and a compiler cache."""
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)
        self.home = os.path.join(self.scratch.name, "home")
        self.ours = os.path.join(self.home, ".config", "tarvocollegewindows")
        os.makedirs(self.ours)
        os.makedirs(os.path.join(self.home, ".cache", "ccache"))
        os.makedirs(os.path.join(self.home, ".config", "someone-else"))
        with open(os.path.join(self.ours, "preferences.json"), "w") as f:
            f.write('{"userInfo": "signed in"}')
        self.names = os.path.join(self.scratch.name, "names.txt")
        with open(self.names, "w") as f:
            f.write("tarvocollegewindows\napp_route_table_tests\n")
        self.state = os.path.join(self.scratch.name, "state.json")
        self.env = dict(os.environ, COLLEGE_REAL_HOME=self.home)

    def watch(self, step):
        args = [sys.executable, WATCH, step, self.state] + ([self.names] if step == "begin" else [])
        return subprocess.run(args, env=self.env, capture_output=True, text=True)

    def write(self, path, text="x"):
        path = os.path.join(self.home, path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def test_the_watch_names_what_the_run_wrote(self):
        prefs = ".config/tarvocollegewindows/preferences.json"
        cases = [
            ("nothing", lambda: None, None),
            ("the compiler cache", lambda: self.write(".cache/ccache/a/entry"), None),
            ("another program's folder", lambda: self.write(".config/someone-else/state"), None),
            ("the stored sign-in rewritten", lambda: self.write(prefs, '{"userInfo": "other"}'), f"changed: {prefs}"),
            ("the same bytes written again", lambda: (self.write(prefs, '{"userInfo": "signed in"}'),
                                                      os.utime(os.path.join(self.home, prefs), ns=(1, 1))),
             f"changed: {prefs}"),
            ("the stored sign-in removed", lambda: os.remove(os.path.join(self.home, prefs)), f"removed: {prefs}"),
            ("a file beside it", lambda: self.write(".config/tarvocollegewindows/settings.json"),
             "new: .config/tarvocollegewindows/settings.json"),
            ("a test program's folder", lambda: self.write(".config/app_route_table_tests/preferences.json"),
             "new: .config/app_route_table_tests"),
            ("a new folder in the cache", lambda: self.write(".cache/college-sample-service/ca.pem"),
             "new: .cache/college-sample-service"),
            ("a new entry in the home", lambda: self.write(".pki/nssdb/cert9.db"), "new: .pki"),
        ]
        for name, change, said in cases:
            with self.subTest(name):
                self.fresh()
                self.assertEqual(self.watch("begin").returncode, 0)
                change()
                done = self.watch("end")
                if said is None:
                    self.assertEqual(done.returncode, 0, done.stdout)
                else:
                    self.assertEqual(done.returncode, 1, done.stdout)
                    self.assertIn(said, done.stdout)

    def test_a_run_without_a_recorded_start_fails(self):
        self.fresh()
        self.assertEqual(self.watch("end").returncode, 1)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
