#!/usr/bin/env python3
"""The progress line of fendrilux-cli, with standard error on a terminal of
its own (a pty): a run of more than a second shows it, with the values done,
their rate and, where the input's size is known, the time left, and leaves
the terminal's line empty at the end, and clean for a message that follows
it; with --quiet, or standard error a pipe or a file, nothing is written
there. Standard output is the same byte for byte in every case.

- barcode writing PNGs at a high resolution, its numbers from a file, from
  the command line and from a pipe;
- check over lines and over a CSV column fed slowly through a pipe;
- check over lines typed on the terminal for more than a second: no line,
  as each answer shows how far the run is;
- check stopped by SIGINT while the line is shown: the terminal holds the
  interruption's message alone.

Usage: progress_test.py FENDRILUX_CLI
"""
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time

PROGRAM = sys.argv[1]
DEADLINE = 120  # seconds for a run, the sanitizers' slowness included
LINE = re.compile(r"fendrilux-cli: (\d+) values?, (\d+) a second(?:, ((?:\d+ h )?(?:\d+ min )?\d+ s) left)?")
INTERRUPTED = "fendrilux-cli: interrupted; the output has the lines of the values done"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def screen(raw):
    """The lines a terminal shows after `raw`: a CR goes back to the start of
    the line, and what follows writes over what stood there."""
    lines, line, column = [], [], 0
    for character in raw.decode("utf-8", "replace"):
        if character == "\r":
            column = 0
        elif character == "\n":
            lines.append("".join(line).rstrip())
            line, column = [], 0
        else:
            line[column:column + 1] = [character]
            column += 1
    lines.append("".join(line).rstrip())
    return [text for text in lines if text]


def numbers(count):
    """Valid EAN-13s, one a line."""
    run = subprocess.run([PROGRAM, "complete", "ean13", *(str(400638133393 + 7 * i) for i in range(count))],
                         capture_output=True, check=True, text=True, timeout=DEADLINE)
    return [line.split("\t")[1] for line in run.stdout.splitlines()]


def feed_slowly(pipe, pieces, pause):
    """Writes each piece to the pipe after a pause, then closes it."""
    try:
        for piece in pieces:
            time.sleep(pause)
            pipe.write(piece)
            pipe.flush()
        pipe.close()
    except BrokenPipeError:  # a run stopped part-way reads no more
        pass


def run(arguments, stderr_kind, stdin_file=None, pieces=None, pause=0.0, interrupt_after_line=False):
    """Runs the program with standard error a terminal ("tty"), a pipe or a
    file; standard input from a file, or `pieces` written to a pipe one by one.
    Answers the exit status, standard output and what standard error got."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err_file:
        master = slave = None
        if stderr_kind == "tty":
            master, slave = os.openpty()
            err = slave
        elif stderr_kind == "pipe":
            err = subprocess.PIPE
        else:
            err = err_file
        stdin = open(stdin_file, "rb") if stdin_file else subprocess.PIPE
        process = subprocess.Popen([PROGRAM, *arguments], stdin=stdin, stdout=out, stderr=err)
        if stdin_file:
            stdin.close()
        if slave is not None:
            os.close(slave)
        feeder = None
        if pieces is not None:
            feeder = threading.Thread(target=feed_slowly, args=(process.stdin, pieces, pause))
            feeder.start()
        got = b""
        deadline = time.monotonic() + DEADLINE
        interrupted = False
        reader = master if master is not None else process.stderr.fileno() if stderr_kind == "pipe" else None
        while reader is not None and time.monotonic() < deadline:
            ready, _, _ = select.select([reader], [], [], 0.1)
            if not ready:
                if process.poll() is not None:
                    break
                continue
            try:
                chunk = os.read(reader, 65536)
            except OSError:  # the terminal's other side closed with the program
                break
            if not chunk:
                break
            got += chunk
            if interrupt_after_line and not interrupted and LINE.search(got.decode("utf-8", "replace")):
                process.send_signal(signal.SIGINT)
                interrupted = True
        try:
            status = process.wait(timeout=max(deadline - time.monotonic(), 1))
        except subprocess.TimeoutExpired:
            process.kill()
            status = process.wait()
            failures.append(f"{arguments}: did not end within {DEADLINE} s")
        if feeder is not None:
            feeder.join(DEADLINE)
        if master is not None:
            os.close(master)
        if stderr_kind == "file":
            err_file.seek(0)
            got = err_file.read()
        out.seek(0)
        return status, out.read(), got


def typed(arguments, lines, pause):
    """Runs the program with standard input and error on one terminal, the
    lines typed there one by one, then Ctrl+D; standard output is a file.
    Answers the exit status, standard output and what the terminal showed."""
    with tempfile.TemporaryFile() as out:
        master, slave = os.openpty()
        process = subprocess.Popen([PROGRAM, *arguments], stdin=slave, stdout=out, stderr=slave,
                                   start_new_session=True)
        os.close(slave)
        got = b""
        deadline = time.monotonic() + DEADLINE
        for text in [line + "\n" for line in lines] + ["\x04"]:
            os.write(master, text.encode())
            until = time.monotonic() + pause
            while time.monotonic() < until:
                ready, _, _ = select.select([master], [], [], max(until - time.monotonic(), 0))
                try:
                    got += os.read(master, 65536) if ready else b""
                except OSError:  # the program has ended
                    break
        while process.poll() is None and time.monotonic() < deadline:
            ready, _, _ = select.select([master], [], [], 0.1)
            if ready:
                try:
                    got += os.read(master, 65536)
                except OSError:
                    break
        try:
            status = process.wait(timeout=max(deadline - time.monotonic(), 1))
        except subprocess.TimeoutExpired:
            process.kill()
            status = process.wait()
        os.close(master)
        out.seek(0)
        return status, out.read(), got


def listing_bytes(path):
    with open(path, "rb") as file:
        return file.read()


def expect_progress(name, got, values, time_left):
    """The terminal got progress lines whose counts grow up to `values` and
    which say the time left when it is known, and shows nothing at the end."""
    shown = [LINE.fullmatch(part.rstrip(" ")) for part in got.decode("utf-8", "replace").split("\r") if part.strip()]
    check(shown and all(shown), f"{name}: the terminal got other text than progress lines: {got[:300]!r}")
    counts = [int(match.group(1)) for match in shown if match]
    check(counts, f"{name}: no progress line")
    check(counts == sorted(counts) and all(0 < count <= values for count in counts),
          f"{name}: counts {counts} not growing within 1 to {values}")
    lefts = [match.group(3) for match in shown if match]
    check(all(lefts) if time_left else not any(lefts), f"{name}: time left {lefts}, expected it {time_left}")
    check(screen(got) == [], f"{name}: the terminal still shows {screen(got)}")


def main():
    eans = numbers(1500)
    with tempfile.TemporaryDirectory() as work:
        listing = os.path.join(work, "numbers.txt")
        with open(listing, "w") as file:
            file.write("".join(f"{number}\n" for number in eans))
        csv = os.path.join(work, "numbers.csv")
        with open(csv, "w") as file:
            file.write("name,GTIN\r\n" + "".join(f'"a, {i}",{number}\r\n' for i, number in enumerate(eans[:400])))

        def pictures(name):
            folder = os.path.join(work, name)
            os.mkdir(folder)
            return ["barcode", "-d", folder, "-f", "png", "--dpi", "4800"]

        slow_lines = [("".join(f"{number}\n" for number in eans[i:i + 20])).encode() for i in range(0, 400, 20)]
        with open(csv, "rb") as file:
            csv_bytes = file.read()
        slow_rows = [csv_bytes[i:i + 500] for i in range(0, len(csv_bytes), 500)]
        pause = 1.8 / len(slow_lines)
        # Name, arguments, how standard input comes, the values, whether the
        # time left is known.
        cases = [
            ("barcode from a file", pictures, {"stdin_file": listing}, 1500, True),
            ("barcode from the command line", lambda name: pictures(name) + eans, {}, 1500, True),
            ("barcode from a pipe", pictures, {"pieces": [listing_bytes(listing)], "pause": 0}, 1500, False),
            ("check from a slow pipe", lambda name: ["check"], {"pieces": slow_lines, "pause": pause}, 400, False),
            ("check --column from a slow pipe",
             lambda name: ["check", "--column", "GTIN", "--header", "--delimiter", ","],
             {"pieces": slow_rows, "pause": 1.8 / len(slow_rows)}, 400, False),
        ]
        for name, arguments, stdin, values, time_left in cases:
            slug = re.sub(r"\W+", "-", name)
            status, out, got = run(arguments(slug + "-tty"), "tty", **stdin)
            check(status == 0, f"{name}: exit status {status}")
            expect_progress(name, got, values, time_left)
            for quiet, kind in ((True, "tty"), (False, "pipe"), (False, "file")):
                label = f"{name}, {'--quiet' if quiet else 'standard error a ' + kind}"
                other_status, other_out, other_got = run(arguments(f"{slug}-{quiet}-{kind}") + ["--quiet"] * quiet,
                                                         kind, **stdin)
                check(other_status == 0, f"{label}: exit status {other_status}")
                check(other_got == b"", f"{label}: standard error got {other_got[:200]!r}")
                # The folders differ in name only.
                check(other_out.replace(f"{slug}-{quiet}-{kind}".encode(), f"{slug}-tty".encode()) == out,
                      f"{label}: standard output differs from the terminal's run")

        # Lines typed on the terminal for more than a second: each answer
        # shows how far the run is, and no line comes between them.
        status, out, got = typed(["check"], eans[:12], 0.15)
        check(status == 0, f"typed lines: exit status {status}")
        check(b"fendrilux-cli" not in got, f"typed lines: the terminal got {got[-300:]!r}")
        check(out.decode().splitlines() == [f"{number}\t{number}\tvalid EAN-13" for number in eans[:12]],
              f"typed lines: the output is {out[:300]!r}")

        # A message after the line stands alone on the terminal's line.
        status, out, got = run(["check"], "tty", pieces=slow_lines * 4, pause=pause, interrupt_after_line=True)
        check(status == 130, f"interrupted: exit status {status}")
        check(screen(got) == [INTERRUPTED], f"interrupted: the terminal shows {screen(got)}")
        check(out.count(b"\n") < 1600, "interrupted: the run went on to the end")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
