"""What the decoder tests share: their checks and tally, and zxing-cpp's
reading of a picture."""
import sys

import zxingcpp

failures = []
checks = 0


def expect(condition, what):
    global checks
    checks += 1
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def zxing(pixels):
    """(format, text, symbology identifier) of the symbol zxing-cpp reads in
    8-bit grey pixels, or None."""
    # read_barcode, not read_barcodes: the latter trips an assertion of
    # zxing-cpp 1.4 when it merges the lines of one symbol.
    found = zxingcpp.read_barcode(pixels)
    return (found.format, found.text, found.symbology_identifier) if found else None


def finish():
    """The tally, and the exit status: 1 if any check failed."""
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)
