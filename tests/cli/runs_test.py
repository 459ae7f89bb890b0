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


def utf16(text, order="le"):
    """Text as Notepad and Excel save "Unicode": UTF-16 with its byte-order mark."""
    return ("\ufeff" + text).encode("utf-16-" + order)


# An article's description of more than a MiB, as some exports have them.
LONG_ROW = b'1001,"' + b"x" * 1100000 + b', grey",4006381333931'
UNMARKED_UTF16 = "fendrilux-cli: the input looks like UTF-16; save it as UTF-8 or with a byte-order mark\n"

CASES = [
    # Input and interruption
    Run("a UTF-8 byte-order mark before the first line", ["check"], b"\xef\xbb\xbf4006381333931\r\n96385074\r\n",
        "4006381333931\t4006381333931\tvalid EAN-13\n96385074\t96385074\tvalid EAN-8\n"),
    Run("lines in UTF-16 LE with a mark", ["check"], utf16("4006381333931\r\n4006381333932\r\n"),
        "4006381333931\t4006381333931\tvalid EAN-13\n"
        "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n", 1),
    Run("lines in UTF-16 BE with a mark, beyond ASCII", ["check"], utf16("96385074\n４\n", "be"),
        "96385074\t96385074\tvalid EAN-8\n\\xEF\\xBC\\x94\tinvalid\tinvalid character \"４\" (U+FF14) at position 1\n", 1),
    Run("UTF-16: a surrogate without its other half and an odd last byte are U+FFFD", ["check"],
        utf16("4") + b"\x3d\xd8\n\x00" + "96385074\n".encode("utf-16-le") + b"5",
        "4\\xEF\\xBF\\xBD\tinvalid\tinvalid character \"\ufffd\" (U+FFFD) at position 2\n"
        "96385074\t96385074\tvalid EAN-8\n"
        "\\xEF\\xBF\\xBD\tinvalid\tinvalid character \"\ufffd\" (U+FFFD) at position 1\n", 1),
    Run("Excel's Unicode text: UTF-16 LE, tabs, a header", ["check", "--column", "GTIN", "--header"],
        utf16("Art.-Nr.\tGTIN\r\n1001\t4006381333931\r\n"),
        "\ufeffArt.-Nr.\tGTIN\tresult\tmessage\r\n1001\t4006381333931\t4006381333931\tvalid EAN-13\r\n"),
    Run("a CSV file in UTF-16 BE", ["hyphenate", "--column", "ISBN", "--header", "--delimiter", ";"],
        utf16('"Titel; Band";ISBN\n"Über ""Zahlen""";9780306406157\n', "be"),
        '\ufeff"Titel; Band";ISBN;result;message\n"Über ""Zahlen""";9780306406157;978-0-306-40615-7;English language\n'),
    Run("UTF-16 without a mark is refused before any value", ["check"], "4006381333931\r\n".encode("utf-16-le"),
        "", 3, UNMARKED_UTF16),
    Run("UTF-16 BE without a mark, for a barcode: no file", ["barcode", "-d", "labels"],
        "4006381333931\n".encode("utf-16-be"), "", 3, UNMARKED_UTF16, files={"labels/4006381333931.svg": None},
        before={"labels": None}),
    Run("UTF-16 without a mark, for a column", ["check", "--column", "1"], "96385074\n".encode("utf-16-le"),
        "", 3, UNMARKED_UTF16),
    Run("a row of more than a MiB comes back whole", ["check", "--column", "3", "--delimiter", ","],
        b"1000,a,96385074\r\n" + LONG_ROW + b"\r\n",
        "1000,a,96385074,96385074,valid EAN-8\r\n" + LONG_ROW.decode() + ",4006381333931,valid EAN-13\r\n"),
    Run("a quoted field left open at the end of the input is closed", ["check", "--column", "1", "--delimiter", ","],
        b'96385074,"open\nto the end', '96385074,"open\nto the end",invalid,the input ends inside a quoted field\n', 1),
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
