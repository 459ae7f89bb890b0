"""The Windows fendrilux-cli on a console, run under the emulator: given a
terminal, Wine makes it the program's console, so what the program writes
goes through WriteConsoleW and what is typed comes from ReadConsoleW.

Names given on the command line must be shown as given, characters typed
must reach the program as their UTF-8 bytes, and Ctrl+C must end a wait for
a typed line with the exit status 130.

Wine's console shows a tab as blanks up to the next tab stop, and draws its
cursor and some blanks with escape sequences; the comparisons allow for
that. It also
shows each half of a character beyond U+FFFF as U+FFFD, whatever the program
writes, so such characters are only typed here, not shown.

Usage: wine_console_test.py EMULATOR PROGRAM WORK_DIR
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import termios
import time

DEADLINE = 60  # seconds for each run, the 32-bit program's slow start included

emulator, program, work_dir = sys.argv[1:4]
folder = os.path.join(work_dir, "wine-console")
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)

# Wine turns the terminal's bytes into characters and back by the locale's
# character set (see wine-unicode.cmake).
environment = dict(os.environ, LC_ALL="C.UTF-8")

failures = []


def shown(raw):
    """The text of what the terminal got: a move to the right is blanks, as Wine
    writes some of them, and other escape sequences are left out."""
    text = raw.decode("utf-8", "replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda move: " " * int(move.group(1) or 1), text)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)
    return text.replace("\r", "")


def screen(raw):
    """The lines the terminal shows after `raw`: a CR goes back to the start of
    the line, what follows writes over what stood there, and Wine's escape
    sequences move right and clear the rest of the line; the others are left
    out."""
    lines, line, column = [], [], 0
    for piece in re.split(r"(\x1b\[[0-9;?]*[A-Za-z]|\r|\n)", raw.decode("utf-8", "replace")):
        if piece == "\r":
            column = 0
        elif piece == "\n":
            lines.append("".join(line).rstrip())
            line, column = [], 0
        elif piece.endswith("K") and piece.startswith("\x1b["):
            del line[column:]
        elif piece.endswith("C") and piece.startswith("\x1b["):
            column += int(piece[2:-1] or 1)
            line.extend(" " * (column - len(line)))
        elif not piece.startswith("\x1b["):
            for character in piece:
                line[column:column + 1] = [character]
                column += 1
    lines.append("".join(line).rstrip())
    return [text for text in lines if text]


class ConsoleRun:
    """The program on a terminal of its own, ended by its process id."""

    def __init__(self, *arguments):
        self.master, slave = os.openpty()
        self.process = subprocess.Popen([emulator, program, *arguments], stdin=slave, stdout=slave,
                                        stderr=slave, cwd=folder, env=environment, start_new_session=True)
        os.close(slave)
        self.raw = b""
        self.deadline = time.monotonic() + DEADLINE

    def read_until(self, pattern):
        """Reads what the console shows until it matches `pattern`, or the deadline."""
        while not re.search(pattern, shown(self.raw)):
            left = self.deadline - time.monotonic()
            if left <= 0 or not self._read(left):
                return False
        return True

    def type(self, text):
        """Types once Wine's console reads the terminal key by key: what is typed
        before would be taken a line at a time, its Enter made a line feed."""
        while termios.tcgetattr(self.master)[3] & termios.ICANON:
            left = self.deadline - time.monotonic()
            if left <= 0 or not self._read(min(left, 0.05)):
                failures.append(f"the console never read the terminal for {text!r}")
                return
        os.write(self.master, text.encode("utf-8"))

    def _read(self, timeout):
        ready, _, _ = select.select([self.master], [], [], min(timeout, 1.0))
        if not ready:
            return True
        try:
            data = os.read(self.master, 4096)
        except OSError:  # the other side has closed: the program has ended
            return False
        self.raw += data
        return bool(data)

    def wait(self):
        """Waits for the program to end by itself, reading what it shows; answers its status."""
        while self.process.poll() is None and time.monotonic() < self.deadline:
            if not self._read(self.deadline - time.monotonic()):
                break
        return self.close()

    def close(self):
        """Hangs up the terminal and waits for the program; answers its status, None when it had to be killed."""
        os.close(self.master)
        try:
            return self.process.wait(max(1, self.deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
            return None


def expect(run, what, pattern):
    if not run.read_until(pattern):
        failures.append(f"{what}: no match for {pattern!r} in what the console shows:\n{shown(run.raw)}")


# A folder name shown on standard output, then typed lines.
os.makedirs(os.path.join(folder, "标签"))
run = ConsoleRun("barcode", "-d", "标签", "4006381333931", "-")
expect(run, "a number given", r"4006381333931 +标签/4006381333931\.svg +EAN-13\n")
run.type("96385074\r")
expect(run, "a number typed", r"96385074 +标签/96385074\.svg +EAN-8\n")
# The emoji is one character of two UTF-16 units, read as its four bytes;
# the message names the character typed first.
run.type("Я📦\r")
expect(run, "typed Cyrillic and emoji", r"\\xD0\\xAF\\xF0\\x9F\\x93\\xA6 +invalid +invalid character \"Я\" \(U\+042F\)")
if run.close() is None:
    failures.append("barcode -d 标签 ... -: still running after the terminal was hung up")
for number in ("4006381333931", "96385074"):
    if not os.path.exists(os.path.join(folder, "标签", number + ".svg")):
        failures.append(f"barcode -d 标签: {number}.svg was not written")

# A name on standard error.
run = ConsoleRun("barcode", "-o", "Étiquette-Этикетка", "4006381333931")
expect(run, "a usage error", r"cannot tell the format of \"Étiquette-Этикетка\"")
status = run.wait()
if status != 2:
    failures.append(f"barcode -o without an extension: status {status}, expected 2")

# Ctrl+C while the program waits for a typed line: the lines typed before it
# are answered, and it ends with 130. Wine makes a SIGINT the console's
# CTRL_C_EVENT; a ^C typed on its terminal reaches no program.
run = ConsoleRun("check")
run.type("96385074\r")
expect(run, "a number typed before Ctrl+C", r"96385074 +96385074 +valid EAN-8\n")
os.kill(run.process.pid, signal.SIGINT)
expect(run, "Ctrl+C while reading the console", r"fendrilux-cli: interrupted; the output has the lines of the values done\n")
status = run.wait()
if status != 130:
    failures.append(f"check stopped by Ctrl+C on the console: status {status}, expected 130")

# A run of more than a second shows its progress line on the console, with
# the values done and the time left, as the values are on the command line;
# it is erased before the output lines, which then stand alone on the
# console's lines. With --quiet the console gets none.
numbers = [str(400638133390 + 7 * i) for i in range(1200)]
numbers = [number + str((10 - sum(int(d) * (3 if i % 2 else 1) for i, d in enumerate(number)) % 10) % 10)
           for number in numbers]
os.makedirs(os.path.join(folder, "progress"))
progress_line = r"fendrilux-cli: \d+ values, \d+ a second, (\d+ min )?\d+ s left"
for quiet in (False, True):
    run = ConsoleRun("barcode", "-d", "progress", "-f", "png", "--dpi", "4800", *(["--quiet"] if quiet else []),
                     *numbers)
    status = run.wait()
    text = shown(run.raw)
    if status != 0:
        failures.append(f"barcode of {len(numbers)} PNGs on the console (quiet: {quiet}): status {status}")
    if bool(re.search(progress_line, text)) == quiet:
        failures.append(f"barcode of {len(numbers)} PNGs on the console (quiet: {quiet}): the progress line "
                        f"{'came' if quiet else 'never came'}:\n{text[:2000]}")
    lines = screen(run.raw)
    output = [line for line in lines if re.fullmatch(r"\d{13} +progress/\d{13}\.png +EAN-13", line)]
    if len(output) != len(numbers) or any("fendrilux-cli:" in line for line in lines):
        failures.append(f"barcode of {len(numbers)} PNGs on the console (quiet: {quiet}): the output lines are "
                        f"not alone on their lines:\n{lines[:5]}")

for failure in failures:
    print(failure, file=sys.stderr)
print(f"{'FAILED' if failures else 'passed'}: the program on Wine's console")
sys.exit(1 if failures else 0)
