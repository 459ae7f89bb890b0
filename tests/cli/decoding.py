"""What the decoder tests share: their checks and tally, a picture's grey
pixels, zxing-cpp's reading of them and ZBar's of QR codes."""
import re
import subprocess
import sys

import numpy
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


def grey_pixels(picture):
    """The picture as 8-bit grey rows (ImageMagick reads both the 1-bit PNG
    and rsvg-convert's RGBA)."""
    size = subprocess.run(["identify", "-format", "%w %h", picture], capture_output=True, text=True, check=True)
    width, height = map(int, size.stdout.split())
    grey = subprocess.run(["convert", picture, "-background", "white", "-flatten", "-colorspace", "gray",
                           "-depth", "8", "gray:-"], capture_output=True, check=True).stdout
    return numpy.frombuffer(grey, dtype=numpy.uint8).reshape(height, width)


def zbar_qr(paths):
    """ZBar's QR text for each picture, None where it found none."""
    done = subprocess.run(["zbarimg", "--nodbus", "--xml", "-q", *paths], capture_output=True, text=True, timeout=120)
    found = {}
    for path, body in re.findall(r"<source href='([^']*)'>(.*?)</source>", done.stdout, re.S):
        texts = re.findall(r"<symbol type='QR-Code'[^>]*><data><!\[CDATA\[(.*?)\]\]></data>", body, re.S)
        found[path] = texts[0] if len(texts) == 1 else None
    return [found.get(path) for path in paths]


def finish():
    """The tally, and the exit status: 1 if any check failed."""
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)
