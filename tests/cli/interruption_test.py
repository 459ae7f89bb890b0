#!/usr/bin/env python3
"""fendrilux-cli stopped from outside part-way through a run: SIGINT (Ctrl+C),
SIGTERM and SIGHUP end it between two values, with the exit status 130, 143
or 129, the lines of every value done written and no temporary left; a
SIGKILL leaves at most the one temporary of the picture it cut.

- A batch of PNGs into a folder, stopped by each signal: every file under a
  final name is a whole PNG and named on exactly one output line, every
  line's file is there, and nothing else is; and so for a batch read from
  a column, its files named after another.
- check, over lines and over a CSV column, waiting for a pipe that has
  given some lines and no more: it answers them, and stops at once.
- check on a terminal: each typed line is answered as it is typed, and
  Ctrl+C typed there ends it.
- A run stuck writing to a pipe nobody reads: the first SIGINT leaves it
  writing what it owes, a second ends it at once.
- A SIGHUP that the program was started to ignore (nohup) stays ignored.

With an emulator (Wine) only SIGINT is tried: Wine makes it the Windows
program's CTRL_C_EVENT, and ends the program on SIGTERM and SIGHUP without
one; nor does a pipe's read there give way to the event (see cli/README.md).

Usage: interruption_test.py FENDRILUX_CLI [EMULATOR...]
"""
import collections
import fcntl
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import termios
import time

from decoding import expect, finish, numbers, png_is_complete

PROGRAM = sys.argv[1]
EMULATOR = sys.argv[2:]
DEADLINE = 120  # seconds for a run to start, to reach a point and to end, Wine's start included
STATUSES = {signal.SIGINT: 130, signal.SIGTERM: 143, signal.SIGHUP: 129}
NOTE = "fendrilux-cli: interrupted; the output has the lines of the values done\n"


def start(arguments, stdin, stdout, **options):
    return subprocess.Popen([*EMULATOR, PROGRAM, *arguments], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                            **options)


def wait_for(condition, process):
    """Waits until `condition()` holds while the process runs; answers whether it does."""
    deadline = time.monotonic() + DEADLINE
    while not condition() and process.poll() is None and time.monotonic() < deadline:
        time.sleep(0.005)
    return condition()


def ended(process, what):
    """The exit status and standard error of a process asked to stop, killed past the deadline."""
    try:
        _, err = process.communicate(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        expect(False, f"{what}: still running {DEADLINE} s after the signal")
        return None, ""
    return process.returncode, err.decode(errors="replace")


# An output line of a batch: the name its file has, then the file.
BATCH_LINE = r"(\d{13})\t(.*)\tEAN-13"
# Of a batch's rows (ROW_NAME TAB NUMBER), each file named after its row's
# first field.
ROW_LINE = r"(R\d+)\t\d{13}\t(.*)\tEAN-13"


def check_folder(folder, lines, what, line_pattern=BATCH_LINE):
    """Every file under a final name is a whole PNG named on exactly one
    line, every line names a file that is there, and nothing else is."""
    named = collections.Counter()
    for line in lines:
        match = re.fullmatch(line_pattern, line)
        expect(match is not None and match.group(2) == os.path.join(folder, match.group(1) + ".png"),
               f"{what}: output line {line!r}")
        if match:
            named[os.path.basename(match.group(2))] += 1
    names = set(os.listdir(folder))
    expect(all(count == 1 for count in named.values()), f"{what}: files named twice: "
           f"{[name for name, count in named.items() if count > 1]}")
    expect(names == set(named), f"{what}: {len(names)} files, {len(named)} named; not named "
           f"{sorted(names - set(named))[:5]}, missing {sorted(set(named) - names)[:5]}")
    incomplete = [name for name in names if name.endswith(".png") and not png_is_complete(os.path.join(folder, name))]
    expect(not incomplete, f"{what}: not whole PNGs {incomplete[:5]}")


def interrupted_batches(work, batch, rows):
    """A batch of lines, and one of rows whose files are named after a
    column, stopped part-way."""
    signals = [signal.SIGINT] if EMULATOR else list(STATUSES)
    runs = [(sig, "", batch, [], BATCH_LINE) for sig in signals]
    runs += [(sig, "-column", rows, ["--column", "2", "--name-column", "1"], ROW_LINE) for sig in signals]
    for sig, kind, numbers_in, options, line_pattern in runs:
        what = f"barcode -d -f png {' '.join(options)} stopped by {sig.name}"
        folder = os.path.join(work, sig.name + kind)
        os.mkdir(folder)
        out = os.path.join(work, sig.name + kind + ".out")
        with open(numbers_in, "rb") as stdin, open(out, "wb") as stdout:
            process = start(["barcode", "-d", folder, "-f", "png", *options], stdin, stdout)
        reached = wait_for(lambda: len(os.listdir(folder)) >= 50, process)
        process.send_signal(sig)
        status, err = ended(process, what)
        lines = open(out, encoding="utf-8").read().splitlines()
        expect(reached and len(lines) < 20000, f"{what}: the run was not stopped part-way ({len(lines)} lines)")
        expect(status == STATUSES[sig], f"{what}: exit status {status}, expected {STATUSES[sig]}")
        expect(err == NOTE, f"{what}: standard error {err!r}")
        check_folder(folder, lines, what, line_pattern)


def interrupted_while_waiting():
    """check waits for a pipe that has given two lines: it has answered them,
    and a signal ends it without more input."""
    # Rows of one field come back as the lines do.
    answers = b"4006381333931\t4006381333931\tvalid EAN-13\n96385074\t96385074\tvalid EAN-8\n"
    for arguments in (["check"], ["check", "--column", "1"]):
        for sig in STATUSES:
            what = f"{' '.join(arguments)} waiting for a pipe, stopped by {sig.name}"
            process = start(arguments, subprocess.PIPE, subprocess.PIPE)
            process.stdin.write(b"4006381333931\n96385074\n")
            process.stdin.flush()
            got = b""
            deadline = time.monotonic() + DEADLINE
            while len(got) < len(answers) and time.monotonic() < deadline:
                piece = os.read(process.stdout.fileno(), 4096)
                if not piece:
                    break
                got += piece
            expect(got == answers, f"{what}: answered {got!r} before the signal")
            process.send_signal(sig)
            # The pipe stays open: only the signal can end the wait.
            started = time.monotonic()
            try:
                process.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            rest = process.stdout.read()
            err = process.stderr.read().decode(errors="replace")
            process.stdin.close()
            expect(process.returncode == STATUSES[sig] and rest == b"" and err == NOTE,
                   f"{what}: exit status {process.returncode} after {time.monotonic() - started:.1f} s, "
                   f"then {rest!r}, standard error {err!r}")


def typed_on_a_terminal():
    """check on a terminal of its own: each typed line, an empty first one
    too, is answered as it is typed, and Ctrl+C typed there ends it."""
    master, slave = os.openpty()
    process = subprocess.Popen([PROGRAM, "check"], stdin=slave, stdout=slave, stderr=slave, start_new_session=True,
                               preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    shown = b""

    def shows(text):
        nonlocal shown
        deadline = time.monotonic() + DEADLINE
        while text not in shown and time.monotonic() < deadline:
            if select.select([master], [], [], 0.1)[0]:
                try:
                    shown += os.read(master, 4096)
                except OSError:
                    break
        return text in shown

    for typed, answer in [(b"\n", b"\tinvalid\tempty value\r\n"), (b"96385074\n", b"96385074\tvalid EAN-8\r\n")]:
        os.write(master, typed)
        expect(shows(answer), f"check on a terminal: no answer to {typed!r} as it was typed: {shown!r}")
    os.write(master, b"\x03")
    expect(shows(NOTE.replace("\n", "\r\n").encode()), f"check on a terminal: Ctrl+C typed: {shown!r}")
    try:
        status = process.wait(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        process.kill()
        status = process.wait()
    os.close(master)
    expect(status == 130, f"check on a terminal, Ctrl+C typed: exit status {status}")


def second_interruption(batch):
    """Stuck writing to a pipe that is not read: after a SIGINT it still owes
    its lines, and a second SIGINT ends it at once, as the default does."""
    for second in (True, False):
        what = "check writing to a full pipe, " + ("interrupted twice" if second else "interrupted, then read")
        with open(batch, "rb") as stdin:
            process = start(["check"], stdin, subprocess.PIPE)
        # A pipe holds 64 KiB; the output of the batch is many times that.
        time.sleep(1)
        process.send_signal(signal.SIGINT)
        time.sleep(0.2)
        expect(process.poll() is None, f"{what}: ended at the first SIGINT while lines were owed")
        if second:
            process.send_signal(signal.SIGINT)
            status, _ = ended(process, what)
            expect(status == -signal.SIGINT, f"{what}: exit status {status}, expected the signal's")
        else:
            out = process.stdout.read()
            status, err = ended(process, what)
            lines = out.decode().splitlines()
            expect(status == 130 and err == NOTE and 0 < len(lines) < 20000
                   and all(line.endswith("\tvalid EAN-13") for line in lines),
                   f"{what}: exit status {status}, {len(lines)} lines, standard error {err!r}")


def ignored_hang_up(work, batch):
    folder = os.path.join(work, "nohup")
    os.mkdir(folder)
    with open(batch, "rb") as stdin:
        process = start(["barcode", "-d", folder, "-f", "png"], stdin, subprocess.DEVNULL,
                        preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
    wait_for(lambda: len(os.listdir(folder)) >= 50, process)
    process.send_signal(signal.SIGHUP)
    status, err = ended(process, "barcode under nohup")
    expect(status == 0 and err == "" and len(os.listdir(folder)) == 20000,
           f"barcode under nohup, sent SIGHUP: exit status {status}, {len(os.listdir(folder))} files, {err!r}")


def killed_batches(work, batch):
    """Each run killed leaves at most the temporary of the one picture it was writing."""
    for written in (10, 100, 400):
        folder = os.path.join(work, f"killed-{written}")
        os.mkdir(folder)
        with open(batch, "rb") as stdin:
            process = start(["barcode", "-d", folder, "-f", "png"], stdin, subprocess.DEVNULL)
        wait_for(lambda: len(os.listdir(folder)) >= written, process)
        process.send_signal(signal.SIGKILL)
        process.wait()
        names = os.listdir(folder)
        temporaries = [name for name in names if re.fullmatch(r"\.\d{13}\.png\..*\.tmp", name)]
        pictures = [name for name in names if re.fullmatch(r"\d{13}\.png", name)]
        expect(len(temporaries) <= 1 and len(temporaries) + len(pictures) == len(names),
               f"killed after {written} files: left {sorted(set(names) - set(pictures))}")
        expect(all(png_is_complete(os.path.join(folder, name)) for name in pictures),
               f"killed after {written} files: a picture under its name is not whole")


with tempfile.TemporaryDirectory(prefix="fendrilux-interruption-") as work_dir:
    batch_file = os.path.join(work_dir, "numbers.txt")
    with open(batch_file, "w") as numbers_file:
        numbers_file.write("\n".join(numbers(20000)) + "\n")
    rows_file = os.path.join(work_dir, "rows.tsv")
    with open(rows_file, "w") as rows_out:
        rows_out.write("".join(f"R{i}\t{number}\n" for i, number in enumerate(numbers(20000))))
    interrupted_batches(work_dir, batch_file, rows_file)
    if not EMULATOR:
        interrupted_while_waiting()
        typed_on_a_terminal()
        second_interruption(batch_file)
        ignored_hang_up(work_dir, batch_file)
        killed_batches(work_dir, batch_file)
finish()
