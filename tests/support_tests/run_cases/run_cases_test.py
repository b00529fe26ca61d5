#!/usr/bin/env python3
"""The runner that CTest runs each test program through: with a probe program whose cases fail,
crash and hang when asked, every case still gets its turn and the result names each that did not pass.

Usage: run_cases_test.py <run_cases.py> <probe program> <sum_cases.awk>
"""
import os
import re
import subprocess
import sys
import tempfile
import time

runner, probe, summer = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []


def run(asked, *options):
    env = dict(os.environ, RUN_CASES_PROBE=asked)
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "probe.log")
        began = time.monotonic()
        done = subprocess.run([sys.executable, runner, f"--log={log}", *options, "--", probe], env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        with open(log, encoding="utf-8") as f:
            logged = f.read()
        summed = subprocess.run(["awk", "-f", summer, log], stdout=subprocess.PIPE, check=True).stdout.decode()
        return done.returncode, done.stdout.decode(), logged, summed, time.monotonic() - began


def expect(condition, what, output):
    if not condition:
        failures.append(f"{what}\n--- output ---\n{output}")


# (what is asked, options, exit status, lines the output must hold, lines it must not)
cases = [
    ("", [], 0, ["probe: 6 passed, 0 skipped, 0 failed, 0 crashed, 0 hung, 0 failed at exit"], ["run_cases: FAILED"]),
    ("fail", [], 1,
     ["run_cases: FAILED: Probe.FailsWhenAsked", "the failure that was asked for",
      "5 passed, 0 skipped, 1 failed, 0 crashed, 0 hung, 0 failed at exit"], ["FAILED AT EXIT"]),
    # A failure after the last case (a leak found at exit) is the run's, not a case's: counted on
    # its own, with what the program printed, whether a case failed too or not.
    ("exit", [], 1,
     ["FAILED AT EXIT: The program failed after its last case (exit status 1)",
      "LeakSanitizer: detected memory leaks", "6 passed, 0 skipped, 0 failed, 0 crashed, 0 hung, 1 failed at exit"],
     ["run_cases: CRASHED"]),
    ("exit,fail", [], 1,
     ["run_cases: FAILED: Probe.FailsWhenAsked", "run_cases: FAILED AT EXIT: The program failed after its last case",
      "LeakSanitizer: detected memory leaks", "5 passed, 0 skipped, 1 failed, 0 crashed, 0 hung, 1 failed at exit"],
     []),
    # What the leak check prints of its suppressions after a passing run is no failure.
    ("notes,fail", [], 1,
     ["run_cases: FAILED: Probe.FailsWhenAsked", "5 passed, 0 skipped, 1 failed, 0 crashed, 0 hung, 0 failed at exit"],
     ["FAILED AT EXIT"]),
    ("notes", [], 0, ["6 passed, 0 skipped, 0 failed, 0 crashed, 0 hung, 0 failed at exit"], ["FAILED AT EXIT"]),
    # After a crash the rest run in a new process: only that one reaches its exit.
    ("exit,crash", [], 1,
     ["run_cases: CRASHED: Probe.CrashesWhenAsked", "5 passed, 0 skipped, 0 failed, 1 crashed, 0 hung, 1 failed at exit"],
     []),
    ("crash", [], 1,
     ["run_cases: CRASHED: Probe.CrashesWhenAsked", "the program ended in it",
      "5 passed, 0 skipped, 0 failed, 1 crashed, 0 hung"], []),
    ("hang", ["--case-timeout=2"], 1,
     ["run_cases: HUNG: Probe.HangsWhenAsked", "still running after 2 s",
      "5 passed, 0 skipped, 0 failed, 0 crashed, 1 hung"], []),
    ("fail,crash,hang", ["--case-timeout=2"], 1,
     ["run_cases: FAILED: Probe.FailsWhenAsked", "run_cases: CRASHED: Probe.CrashesWhenAsked",
      "run_cases: HUNG: Probe.HangsWhenAsked", "3 passed, 0 skipped, 1 failed, 1 crashed, 1 hung"], []),
    # A shard runs its share only (every second case from the first), after a crash too.
    ("", ["--shard=1/2"], 0, ["probe (shard 2 of 2): 3 passed"], []),
    ("crash", ["--shard=0/2"], 1,
     ["run_cases: CRASHED: Probe.CrashesWhenAsked", "probe (shard 1 of 2): 2 passed, 0 skipped, 0 failed, 1 crashed"], []),
    # A case that watches the whole process runs in one of its own, on its shard only.
    ("alone", [], 1, ["run_cases: FAILED: Probe.RunsInAProcessOfItsOwn", "another case ran before it"], []),
    ("alone", ["--alone=*.RunsInAProcessOf*"], 0, ["probe: 6 passed, 0 skipped, 0 failed"], []),
    ("alone,crash", ["--alone=*.RunsInAProcessOf*:*.Passes", "--shard=1/2"], 1,
     ["probe (shard 2 of 2): 2 passed, 0 skipped, 0 failed, 1 crashed"], []),
    ("fail", ["--filter=Probe.Passes:Probe.RunsAfterTheOthers"], 0, ["probe: 2 passed"], []),
]
COUNTS = r"(\d+) (?:cases )?passed, (\d+) skipped, (\d+) failed, (\d+) crashed, (\d+) hung, (\d+) failed at exit"
for asked, options, status, present, absent in cases:
    code, output, logged, summed, seconds = run(asked, *options)
    label = f"asked {asked!r} {options}"
    expect(code == status, f"{label}: exit status {code}, not {status}", output)
    for line in present:
        expect(line in output, f"{label}: the output lacks {line!r}", output)
    for line in absent:
        expect(line not in output, f"{label}: the output holds {line!r}", output)
    # The log holds the program's whole output and the summary.
    expect("[ RUN      ] Probe." in logged, f"{label}: the log lacks the program's output", logged)
    expect(" passed, " in logged.splitlines()[-1] or "run_cases: FAILED" in logged or "run_cases: CRASHED" in logged
           or "run_cases: HUNG" in logged, f"{label}: the log does not end with the summary", logged)
    # The sum scripts/test.sh prints reads the runner's last line as the runner wrote it.
    counted = re.search(COUNTS, output)
    expect(counted and re.search(COUNTS, summed) and re.search(COUNTS, summed).groups() == counted.groups()
           and "in 1 test program runs" in summed, f"{label}: summed as {summed!r}", output)
    if "hang" in asked:
        expect(seconds < 30, f"{label}: took {seconds:.0f} s for a 2 s time-out", output)

for failure in failures:
    print(failure)
print(f"{len(cases)} runs, {len(failures)} failures")
sys.exit(1 if failures else 0)
