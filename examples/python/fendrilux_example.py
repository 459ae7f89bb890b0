#!/usr/bin/env python3
"""Calling libfendrilux from Python, through the module fendrilux.

    fendrilux_example.py VALUE...

Checks each VALUE as fendrilux-cli check does and prints the same line:
the value, the checked number or "invalid", and the kind or what is wrong,
separated by tabs. Each valid one's barcode is written as SVG in the
current folder, in the file the library names for it (4006381333931.svg);
where it has none, standard error says why. The exit status is 0 when
every value was valid and drawn, 1 when not, 2 without a value and 3 when
a file could not be written.

With the package python3-fendrilux installed, the module is on Python's
path; a copy installed elsewhere is found through PYTHONPATH.
"""

import sys

import fendrilux


def check_and_draw(value):
    """The value's line, and its picture; the exit status it calls for."""
    result = fendrilux.check(value)
    print(f"{value}\t{result.text if result.valid else 'invalid'}\t{result.message}")
    if not result.valid:
        return 1
    try:
        picture = fendrilux.barcode(value, "svg")
    except fendrilux.Invalid as refused:
        print(f"fendrilux_example.py: no barcode of {value}: {refused.result.message}", file=sys.stderr)
        return 1
    try:
        with open(picture.file_name, "wb") as file:
            file.write(picture)
    except OSError as error:
        print(f"fendrilux_example.py: cannot write {picture.file_name}: {error.strerror}", file=sys.stderr)
        return 3
    return 0


def main(values):
    if not values:
        print(f"usage: fendrilux_example.py VALUE...  (libfendrilux {fendrilux.__version__})", file=sys.stderr)
        return 2
    status = 0
    for value in values:
        status = max(status, check_and_draw(value))
        if status == 3:
            break
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
