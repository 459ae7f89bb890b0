#!/usr/bin/env python3
"""Random whole runs of fendrilux-cli, for a build with AddressSanitizer and
UBSan: random commands, options (the real ones, with good and bad values,
and made-up ones), values (numbers, element strings, URIs, and their
mutations down to random bytes) and standard input (lines, CSV, UTF-16,
byte-order marks, random bytes). Each run is held to what any run must do:

- end by itself within the deadline, with a documented exit status (0, 1,
  2 or 3), not by a signal, and without a sanitizer's report;
- a usage error (2) writes nothing to standard output;
- every output line of a run over values ends in a line end, and a line of
  a run over plain values has three or four tab-separated fields;
- leave no temporary file behind, nor any file outside its own folder.

Usage: program_fuzz.py FENDRILUX_CLI [RUNS] [SEED]
A failing run is printed with its seed, so that it can be run again alone.
"""
import os
import random
import subprocess
import sys
import tempfile

CLI = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 300
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else random.SystemRandom().randrange(1 << 32)
DEADLINE = 60  # seconds for one run, sanitizers included

VALUES = ["4006381333931", "96385074", "978-0-306-40615-7", "0-306-40615-2", "9780306406157+90000",
          "978-0-306-40615-7 90000", "036000291452", "04252614", "01200058", "15400141288763",
          "106141411234567897", "0317-8471", "0317-8471+05", "1050-124X", "M-2306-7118-7", "9790260000438",
          "(01)09506000134352", "(01)09506000134352(17)261231(10)ABC123", "(00)106141411234567897",
          "(01)09506000134352(10)AB\\(1(21)\\(2)", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231",
          "https://example.com/01/09506000134352", "09506000134352", "06141411234567890", "", "-", "+",
          "(", "(01)", "https://", "４００６３８１３３３９３１", "Ä", "\t", "0" * 40]
KINDS = ["ean8", "upca", "upce", "ean13", "ean14", "sscc", "gsin", "gln", "isbn", "isbn13", "issn", "ismn", "EAN13",
         "x"]
CONVERSIONS = [("isbn10", "isbn13"), ("isbn13", "isbn10"), ("upce", "upca"), ("upca", "upce"), ("issn", "ean13"),
               ("ean13", "issn"), ("ismn10", "ismn13"), ("ismn13", "ismn10"), ("element", "dl"), ("dl", "element"),
               ("x", "y")]
# Each option with values it may be given, good and bad.
OPTION_VALUES = {
    "--kind": KINDS, "--variant": ["00", "05", "5", "xx", ""], "--domain": ["https://example.com", "ftp://x", ""],
    "--column": ["1", "2", "3", "0", "GTIN", "x", ""], "--header": None, "--delimiter": [",", ";", "tab", "\\t", "\"",
                                                                                          "ab", ""],
    "--output": ["a.svg", "b.png", "-", "c", "sub/d.svg", "."], "-o": ["a.svg", "x.png"],
    "--dir": [".", "out", "missing", "a.svg"], "-d": ["out"], "--parents": None,
    "--format": ["svg", "png", "PNG", "gif"], "-f": ["png"],
    "--symbol": ["ean13", "ean8", "upca", "upce", "itf14", "gs1-128", "datamatrix", "qr", "x"],
    "--ecc": ["L", "M", "Q", "H", "x"], "--module": ["0.33", "0.495", "0.264", "1.016", "0.33015", "2", "0", "x"],
    "--dpi": ["72", "300", "600", "4800", "71", "x"], "--no-text": None, "--help": None, "--version": None,
    "--unknown": None, "-x": None,
}
COMMANDS = ["complete", "check", "convert", "hyphenate", "isbn10", "isbn13", "barcode", "nonsense", "--help", "-V"]


def mutated(random_, text):
    """`text` with a few bytes changed, inserted or taken out."""
    data = bytearray(text.encode("utf-8", "surrogatepass"))
    for _ in range(random_.randrange(1, 4)):
        kind = random_.randrange(3)
        at = random_.randrange(len(data) + 1)
        if kind == 0 or not data:
            data[at:at] = bytes([random_.randrange(256)])
        elif kind == 1:
            data[min(at, len(data) - 1)] = random_.randrange(256)
        else:
            del data[min(at, len(data) - 1)]
    return bytes(data)


def value(random_):
    choice = random_.random()
    if choice < 0.6:
        return random_.choice(VALUES).encode()
    if choice < 0.9:
        return mutated(random_, random_.choice(VALUES))
    return bytes(random_.randrange(1, 256) for _ in range(random_.randrange(1, 30)))


def standard_input(random_):
    lines = [value(random_) for _ in range(random_.randrange(0, 12))]
    end = random_.choice([b"\n", b"\r\n"])
    kind = random_.randrange(6)
    if kind == 0:
        return b""
    if kind == 1:  # a CSV export
        rows = [b"id,GTIN,name"] + [b"%d,%s,\"a, b\"" % (i, line) for i, line in enumerate(lines)]
        return end.join(rows) + random_.choice([end, b""])
    text = end.join(lines) + random_.choice([end, b""])
    if kind == 2:
        return b"\xef\xbb\xbf" + text
    if kind == 3:
        decoded = text.decode("utf-8", "replace")
        return random_.choice([b"\xff\xfe" + decoded.encode("utf-16-le"), b"\xfe\xff" + decoded.encode("utf-16-be"),
                               decoded.encode("utf-16-le")])
    if kind == 4:
        return mutated(random_, text.decode("utf-8", "replace"))
    return text


def words(random_):
    """The command line after the program's name, as bytes."""
    command = random_.choice(COMMANDS)
    arguments = [command.encode()]
    if command == "complete" and random_.random() < 0.9:
        arguments.append(random_.choice(KINDS).encode())
    if command == "convert" and random_.random() < 0.9:
        arguments += [part.encode() for part in random_.choice(CONVERSIONS)]
    for _ in range(random_.randrange(0, 6)):
        if random_.random() < 0.5:
            name = random_.choice(list(OPTION_VALUES))
            arguments.append(name.encode())
            if OPTION_VALUES[name] is not None and random_.random() < 0.95:
                arguments.append(random_.choice(OPTION_VALUES[name]).encode())
        else:
            arguments.append(value(random_))
    if random_.random() < 0.2:
        arguments.insert(random_.randrange(1, len(arguments) + 1), b"--")
    # The command line cannot carry a NUL.
    return [argument.replace(b"\0", b"") for argument in arguments]


def check_run(random_, folder):
    """One random run in `folder`; answers what is wrong with it, if anything."""
    arguments = words(random_)
    stdin = standard_input(random_)
    os.makedirs(os.path.join(folder, "out"), exist_ok=True)
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
                       UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    try:
        done = subprocess.run([CLI, *arguments], input=stdin, capture_output=True, cwd=folder, timeout=DEADLINE,
                              env=environment)
    except subprocess.TimeoutExpired:
        return arguments, stdin, f"still running after {DEADLINE} s"
    errors = done.stderr.decode("utf-8", "replace")
    faults = []
    if done.returncode not in (0, 1, 2, 3):
        faults.append(f"exit status {done.returncode}")
    for report in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: "):
        if report in errors:
            faults.append(f"a sanitizer's report: {errors[-3000:]}")
            break
    if done.returncode == 2 and done.stdout:
        faults.append(f"output with a usage error: {done.stdout[:200]!r}")
    plain = b"--column" not in arguments and not any(a in (b"--help", b"-h", b"--version", b"-V") for a in arguments)
    if done.returncode in (0, 1, 3) and plain and done.stdout and b"-o" not in arguments \
            and b"--output" not in arguments:
        if not done.stdout.endswith(b"\n"):
            faults.append(f"output without a last line end: {done.stdout[-200:]!r}")
        for line in done.stdout.split(b"\n")[:-1]:
            fields = line.count(b"\t") + 1
            if fields not in (3, 4):
                faults.append(f"an output line of {fields} fields: {line[:200]!r}")
                break
    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".tmp"):
                faults.append(f"a temporary left: {os.path.join(root, name)}")
    return arguments, stdin, "; ".join(faults)


def main():
    print(f"{RUNS} runs from seed {SEED}", flush=True)
    failed = 0
    with tempfile.TemporaryDirectory(prefix="fendrilux-program-fuzz-") as work:
        for index in range(RUNS):
            seed = SEED + index
            folder = os.path.join(work, str(index))
            os.mkdir(folder)
            arguments, stdin, fault = check_run(random.Random(seed), folder)
            if fault:
                failed += 1
                print(f"FAIL (seed {seed}): {[a.decode('utf-8', 'backslashreplace') for a in arguments]} "
                      f"with {stdin[:300]!r} on standard input: {fault}", flush=True)
            # Nothing may be written beside the run's own folder.
            for name in os.listdir(work):
                if name != str(index) and not name.isdigit():
                    print(f"FAIL (seed {seed}): {name} written outside the run's folder", flush=True)
                    failed += 1
            subprocess.run(["rm", "-rf", folder], check=True)
    print(f"{RUNS - failed} of {RUNS} runs as any run must be")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
