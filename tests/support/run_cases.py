#!/usr/bin/env python3
"""Runs the cases of one GoogleTest program in as few processes as it takes, and tells which failed.

Usage: run_cases.py [--log FILE] [--case-timeout S] [--shard K/N] [--filter F] [--alone PATTERNS] -- COMMAND...

All cases of the program (or of shard K of N: the cases GoogleTest gives that shard) run in one
process. Whatever happens, every case gets its turn and the result names each case that did not pass:
- a case that fails: its full name and its output, assertions included;
- a case that crashes the program (a signal, a sanitizer report, an exit in the middle): the case it
  was in and the output up to the end; the cases after it then run in a new process;
- a case that runs longer than the case time-out: killed with its process group (a display wrapper and
  its server included), named as hung, and the cases after it run in a new process;
- a program that fails after its last case (a leak found at exit), whether or not a case failed too:
  counted as failed at exit, with the output after that case.
Cases named by --alone watch the whole process (its mapped libraries, say): each runs in a process
of its own, after the others.
The whole output goes to the log file; what is printed is the summary and the output of what failed.
Exit status 0 when every case passed (or skipped), 1 otherwise.
"""
import argparse
import fnmatch
import os
import queue
import re
import signal
import subprocess
import sys
import threading
import time

RUN = re.compile(r"^\[ RUN      \] (\S+)")
# A parameterised case's end says ", where GetParam() = ..." after its name.
ENDED = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] ([^\s,]+)")
SUMMARY = re.compile(r"^\[=+\] \d+ tests? from \d+ test suites? ran")
# A sanitizer's report: an error of the address or leak sanitizer, undefined behaviour, their summary.
# (Not the leak sanitizer's table of the suppressions it used, which a program that passed prints too.)
SANITIZER_REPORT = re.compile(r"^==\d+==ERROR: |: runtime error: |^SUMMARY: \w+Sanitizer")
# The most a failure shows of its output; the log holds all of it.
SHOWN_LINES = 150


class Attempt:
    """One process of the program and what its output told."""

    def __init__(self):
        self.started = []          # cases in the order they started
        self.ended = {}            # case -> "OK" | "FAILED" | "SKIPPED"
        self.blocks = {}           # case -> its output lines
        self.current = None        # the case running now
        self.after_last = []       # output after the last case ended (the leak check at exit)
        self.summary_seen = False
        self.status = None         # exit status (negative: the signal)
        self.hung = None           # the case that passed its time-out


def parse_cases(listing):
    """The cases of a --gtest_list_tests output, in order ("Suite.Name", parameters stripped)."""
    cases, suite = [], None
    for line in listing.splitlines():
        if not line.strip() or line.startswith("Running main"):
            continue
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        elif suite:
            cases.append(suite + line.split("#")[0].strip())
    return cases


def runnable(cases):
    return [c for c in cases if "DISABLED_" not in c]


def shard_of(cases, shard):
    """The cases GoogleTest runs on shard K of N: every N-th runnable case, from the K-th."""
    if shard is None:
        return cases
    k, n = shard
    return [c for i, c in enumerate(runnable(cases)) if i % n == k]


def kill_group(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def run_once(command, env, log, case_timeout):
    """Runs the program once; returns what its output told."""
    attempt = Attempt()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                               start_new_session=True)
    lines = queue.Queue()

    def read():
        for raw in process.stdout:
            lines.put(raw.decode("utf-8", "replace").rstrip("\n"))
        lines.put(None)

    threading.Thread(target=read, daemon=True).start()
    case_started = time.monotonic()
    while True:
        wait = None
        if attempt.current is not None:
            wait = max(0.0, case_timeout - (time.monotonic() - case_started))
        try:
            line = lines.get(timeout=wait)
        except queue.Empty:
            attempt.hung = attempt.current
            kill_group(process)
            log.write(f"run_cases: {attempt.current} ran past its time-out of {case_timeout:g} s; killed\n")
            break
        if line is None:
            break
        log.write(line + "\n")
        started = RUN.match(line)
        ended = ENDED.match(line)
        if started:
            attempt.current = started.group(1)
            attempt.started.append(attempt.current)
            attempt.blocks[attempt.current] = [line]
            attempt.after_last = []
            case_started = time.monotonic()
        elif ended and ended.group(2) == attempt.current:
            attempt.blocks[attempt.current].append(line)
            attempt.ended[attempt.current] = ended.group(1)
            attempt.current = None
        elif attempt.current is not None:
            attempt.blocks[attempt.current].append(line)
        else:
            if SUMMARY.match(line):
                attempt.summary_seen = True
            attempt.after_last.append(line)
    try:
        attempt.status = process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        kill_group(process)
        attempt.status = process.wait()
    # A display wrapper's server or a child the program left behind goes with it.
    kill_group(process)
    return attempt


def list_cases(command, env, case_filter):
    listing = subprocess.run(command + ["--gtest_list_tests"] + ([f"--gtest_filter={case_filter}"] if case_filter else []),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, timeout=300,
                             start_new_session=True)
    return parse_cases(listing.stdout.decode("utf-8", "replace"))


def describe_status(status):
    if status is None:
        return "no status"
    if status < 0:
        try:
            return f"signal {signal.Signals(-status).name}"
        except ValueError:
            return f"signal {-status}"
    return f"exit status {status}"


def shown(lines):
    if len(lines) <= SHOWN_LINES:
        return lines
    return lines[:20] + [f"... ({len(lines) - SHOWN_LINES} lines left out; the log has them) ..."] + lines[-(SHOWN_LINES - 20):]


class Outcomes:
    """What every case of the program came to, over all the processes it took."""

    def __init__(self, case_timeout):
        self.case_timeout = case_timeout
        self.results = {}    # case -> OK | FAILED | SKIPPED | CRASHED | HUNG
        self.order = []
        self.problems = []   # (heading, lines) to print
        self.at_exit = []    # the headings of the runs that failed outside their cases, in order

    def take(self, attempt):
        for case in attempt.started:
            if case not in self.results:
                self.order.append(case)
            outcome = attempt.ended.get(case)
            if outcome is None:
                outcome = "HUNG" if case == attempt.hung else "CRASHED"
            self.results[case] = outcome
            if outcome == "FAILED":
                self.problems.append((f"FAILED {case}", attempt.blocks[case]))
            elif outcome == "HUNG":
                self.problems.append((f"HUNG {case}: still running after {self.case_timeout:g} s; killed",
                                      attempt.blocks[case]))
            elif outcome == "CRASHED":
                self.problems.append((f"CRASHED {case}: the program ended in it ({describe_status(attempt.status)})",
                                      attempt.blocks[case]))

    def failed_at_end(self, heading, attempt):
        heading = f"{heading} ({describe_status(attempt.status)})"
        self.problems.append((f"FAILED AT EXIT: {heading}", attempt.after_last))
        self.at_exit.append(heading)

    def run(self, command, env, log, filter_arg, expected):
        """Runs the cases a filter (and a shard, in env) selects; after a crash or a hang, the ones
        not reached yet (`expected()` tells which there are) in a new process each time."""
        attempt = run_once(command + ([f"--gtest_filter={filter_arg}"] if filter_arg else []), env, log,
                           self.case_timeout)
        remaining = None
        while True:
            self.take(attempt)
            # A process that ends without GoogleTest's summary line stopped before its last case.
            interrupted = attempt.current is not None or attempt.hung is not None or not attempt.summary_seen
            if not interrupted:
                if failed_after_its_cases(attempt):
                    self.failed_at_end("The program ran no case" if not attempt.started
                                       else "The program failed after its last case", attempt)
                return
            if remaining is None:
                remaining = expected()
            remaining = [c for c in remaining if c not in self.results]
            if not remaining:
                if attempt.current is None and attempt.hung is None and attempt.status != 0:
                    self.failed_at_end("The program ended before its summary", attempt)
                return
            log.write(f"run_cases: {len(remaining)} cases left; running them in a new process\n")
            attempt = run_once(command + ["--gtest_filter=" + ":".join(remaining)], strip_shards(env), log,
                               self.case_timeout)


def failed_after_its_cases(attempt):
    """Whether a run that reached GoogleTest's summary failed for more than its failed cases: it
    failed with none, ended otherwise than GoogleTest ends a run with failed cases (status 1), or
    printed a sanitizer's report after its last case (a leak check at exit ends with status 1 too)."""
    if attempt.status == 0:
        return False
    if not any(attempt.ended.get(c) == "FAILED" for c in attempt.started) or attempt.status != 1:
        return True
    return any(SANITIZER_REPORT.search(line) for line in attempt.after_last)


def strip_shards(env):
    env = dict(env)
    env.pop("GTEST_TOTAL_SHARDS", None)
    env.pop("GTEST_SHARD_INDEX", None)
    return env


def without(case_filter, patterns):
    """A GoogleTest filter for the cases of `case_filter` that match none of `patterns`."""
    positive, _, negative = (case_filter or "*").partition("-")
    return positive + "-" + ":".join([p for p in negative.split(":") if p] + patterns)


def matches(case, patterns):
    return any(fnmatch.fnmatchcase(case, p) for p in patterns)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", help="where the whole output goes")
    parser.add_argument("--case-timeout", type=float, default=300)
    parser.add_argument("--shard", help="K/N: run the K-th (from 0) of N shards")
    parser.add_argument("--filter", help="a --gtest_filter for the cases to run")
    parser.add_argument("--alone", help="cases (GoogleTest patterns, ':' between them) that each need a process "
                                        "of their own: they watch the whole process (its mapped libraries, say)")
    parser.add_argument("command", nargs="+")
    options = parser.parse_args()
    # CTest passes an empty argument where a program has no wrapper to run it through.
    options.command = [part for part in options.command if part]
    shard = None
    if options.shard:
        k, n = (int(x) for x in options.shard.split("/"))
        shard = (k, n)
    alone = [p for p in (options.alone or "").split(":") if p]
    name = os.path.basename(options.command[-1])
    label = name + (f" (shard {shard[0] + 1} of {shard[1]})" if shard else "")

    log_path = options.log or os.devnull
    if options.log:
        os.makedirs(os.path.dirname(os.path.abspath(log_path)), exist_ok=True)
    began = time.monotonic()
    outcomes = Outcomes(options.case_timeout)
    with open(log_path, "w", encoding="utf-8") as log:
        env = strip_shards(os.environ)
        shard_env = dict(env)
        if shard:
            shard_env["GTEST_TOTAL_SHARDS"] = str(shard[1])
            shard_env["GTEST_SHARD_INDEX"] = str(shard[0])
        together = without(options.filter, alone) if alone else options.filter
        outcomes.run(options.command, shard_env, log, together,
                     lambda: shard_of(runnable(list_cases(options.command, env, together)), shard))
        if alone:
            listed = runnable(list_cases(options.command, env, options.filter))
            for case in shard_of([c for c in listed if matches(c, alone)], shard):
                outcomes.run(options.command, env, log, case, lambda case=case: [case])

    results = outcomes.results
    counts = {k: 0 for k in ("OK", "FAILED", "SKIPPED", "CRASHED", "HUNG")}
    for outcome in results.values():
        counts[outcome] += 1
    seconds = time.monotonic() - began
    out = []
    for heading, lines in outcomes.problems:
        out.append(f"run_cases: {label}: {heading}")
        out.extend("    " + line for line in shown(lines))
    failed = counts["FAILED"] + counts["CRASHED"] + counts["HUNG"] + len(outcomes.at_exit)
    # The line scripts/test.sh adds up: cases, then the runs that failed outside their cases.
    out.append(f"run_cases: {label}: {counts['OK']} passed, {counts['SKIPPED']} skipped, {counts['FAILED']} failed, "
               f"{counts['CRASHED']} crashed, {counts['HUNG']} hung, {len(outcomes.at_exit)} failed at exit "
               f"in {seconds:.1f} s" + (f" (log {options.log})" if options.log else ""))
    out.extend(f"run_cases: {results[case]}: {case}" for case in outcomes.order
               if results[case] in ("FAILED", "CRASHED", "HUNG"))
    out.extend(f"run_cases: FAILED AT EXIT: {heading}" for heading in outcomes.at_exit)
    print("\n".join(out), flush=True)
    if options.log:
        with open(log_path, "a", encoding="utf-8") as log:
            log.write("\n".join(out) + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
