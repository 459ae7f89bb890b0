#!/usr/bin/env python3
"""fendrilux-cli run as a user runs it, the same cases for every build: the
native program, and each Windows one under Wine. A case is the words of the
command line, the bytes of standard input and the files in the folder it
runs in; what it must give is the output, the exit status, what standard
error says and the files it leaves.

Standard input, output and error are files, not pipes: the services Wine
starts with a prefix's first program keep a pipe open long after it ends.

Usage: runs_test.py FENDRILUX_CLI [EMULATOR...]
"""
import os
import re
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
EMULATOR = sys.argv[2:]
DEADLINE = 120  # seconds, for one run, Wine's start included


class Match:
    """A text that must match a regular expression whole."""

    def __init__(self, pattern):
        self.pattern = re.compile(pattern, re.S)

    def holds(self, text):
        return self.pattern.fullmatch(text) is not None

    def __repr__(self):
        return f"Match({self.pattern.pattern!r})"


class Run:
    """One run of the program.

    out, err: the whole text of standard output and error, or a Match; err
    None leaves it unchecked. files: {name: bytes, a Match of the text, or
    None for a name that must not exist}; before: {name: bytes, or None for
    a folder} made before the run."""

    def __init__(self, name, arguments, stdin=b"", out="", status=0, err="", files=None, before=None):
        self.name, self.arguments, self.stdin = name, arguments, stdin
        self.out, self.status, self.err = out, status, err
        self.files, self.before = files or {}, before or {}


def same(expected, text):
    return expected.holds(text) if isinstance(expected, Match) else expected == text


CASES = [
    # The help's first line: what the program is for, barcodes and GS1 data
    # besides the check digits.
    Run("--help names check digits, barcodes and GS1 element strings", ["--help"],
        out=Match(r"fendrilux-cli: check digits and barcodes of EAN-8, .*? ISMN\s+numbers, and\s+of\s+GS1\s+"
                  r"element\s+strings\s+and\s+Digital\s+Link\s+URIs\.\n\nUsage:\n.*")),
]


def run_case(case, folder):
    for name, content in case.before.items():
        path = os.path.join(folder, name)
        if content is None:
            os.makedirs(path, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(content)
    streams = {name: os.path.join(folder, "." + name) for name in ("in", "out", "err")}
    with open(streams["in"], "wb") as file:
        file.write(case.stdin)
    with open(streams["in"], "rb") as stdin, open(streams["out"], "wb") as stdout, \
            open(streams["err"], "wb") as stderr:
        try:
            status = subprocess.run([*EMULATOR, PROGRAM, *case.arguments], stdin=stdin, stdout=stdout,
                                    stderr=stderr, cwd=folder, timeout=DEADLINE).returncode
        except subprocess.TimeoutExpired:
            return [f"still running after {DEADLINE} s"]
    out, err = (open(streams[name], "rb").read().decode("utf-8", "backslashreplace") for name in ("out", "err"))
    failures = []
    if status != case.status:
        failures.append(f"exit status {status}, expected {case.status}")
    if not same(case.out, out):
        failures.append(f"output {out!r}, expected {case.out!r}")
    if case.err is not None and not same(case.err, err):
        failures.append(f"standard error {err!r}, expected {case.err!r}")
    for name, expected in case.files.items():
        path = os.path.join(folder, name)
        if expected is None:
            if os.path.lexists(path):
                failures.append(f"{name} exists")
        elif not os.path.isfile(path):
            failures.append(f"{name} was not written")
        else:
            content = open(path, "rb").read()
            if not same(expected, content if isinstance(expected, bytes) else content.decode("utf-8", "replace")):
                failures.append(f"{name} holds {content[:200]!r}, expected {expected!r}")
    return failures


def main():
    failed = 0
    for case in CASES:
        with tempfile.TemporaryDirectory(prefix="fendrilux-runs-") as folder:
            failures = run_case(case, folder)
        for failure in failures:
            print(f"FAIL: {case.name}: {failure}", flush=True)
        failed += bool(failures)
    print(f"{len(CASES) - failed} of {len(CASES)} runs as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
