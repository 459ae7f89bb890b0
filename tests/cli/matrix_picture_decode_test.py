#!/usr/bin/env python3
"""The pictures of the 2D carriers, made as the barcode command makes them
(element string or URI read, symbol encoded, laid out, written as PNG or
SVG), read back by real decoders at the smallest, the default and the
largest X-dimension, with the fields under the symbol and without them:

- GS1 DataMatrix by zxing-cpp, which must report GS1 (]d2) and the carrier
  data with its GS separators, and by dmtxread;
- the QR code of the Digital Link URI by zxing-cpp and ZBar, whose text must
  be the URI exactly.

The SVGs are rasterised by rsvg-convert. What a decoder forgives is checked
too: PNG modules of whole pixels (the timing patterns' runs), the quiet
zone, SVG boxes on the module grid in millimetres, and the text, escaped in
the SVG, giving the fields back.

Usage: matrix_picture_decode_test.py MATRIX_PICTURE
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from decimal import Decimal

import numpy
import zxingcpp

from decoding import expect, finish, grey_pixels, zbar_qr, zxing

TOOL = sys.argv[1]
GS = "\x1d"
DPI = 300
X_DIMENSIONS = [396_000, 495_000, 990_000]  # nanometres: smallest, default, largest
SVG_NS = "{http://www.w3.org/2000/svg}"
QUIET_ZONES = {"datamatrix": 1, "qr": 4}

# (value, its fields in their human form, DataMatrix carrier data, QR text).
VALUES = [
    ("(01)09506000134352(17)261231(10)ABC123", ["(01)09506000134352", "(17)261231", "(10)ABC123"],
     "01095060001343521726123110ABC123", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231"),
    # The batch before the date: a separator after it.
    ("(01)09506000134352(10)ABC123(17)261231", ["(01)09506000134352", "(10)ABC123", "(17)261231"],
     "010950600013435210ABC123" + GS + "17261231", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231"),
    ("(00)106141411234567897(02)09506000134352(37)24", ["(00)106141411234567897", "(02)09506000134352", "(37)24"],
     "00106141411234567897020950600013435237" "24", "https://id.gs1.org/00/106141411234567897?02=09506000134352&37=24"),
    # What XML and URIs give a meaning, in the data.
    ("(01)09506000134352(21)A&B<C>\"D'%_/", ["(01)09506000134352", "(21)A&B<C>\"D'%_/"],
     "010950600013435221A&B<C>\"D'%_/", "https://id.gs1.org/01/09506000134352/21/A%26B%3CC%3E%22D%27%25_%2F"),
    # Enough fields for a Data Matrix of four data regions and a QR code of
    # version 7 or more, with version information.
    ("(01)09506000134352(17)261231(10)ABC123(21)SN-0001-XYZ(91)INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789",
     ["(01)09506000134352", "(17)261231", "(10)ABC123", "(21)SN-0001-XYZ",
      "(91)INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789"],
     "01095060001343521726123110ABC123" + GS + "21SN-0001-XYZ" + GS + "91INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789",
     "https://id.gs1.org/01/09506000134352/10/ABC123/21/SN-0001-XYZ?17=261231"
     "&91=INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789"),
]


def requests_for(work):
    """(what, kind, format, path, X, with text, value, fields, expected)."""
    requests = []
    for index, (value, fields, carrier, uri) in enumerate(VALUES):
        for kind, expected in (("datamatrix", carrier), ("qr", uri)):
            settings = [(x, True) for x in X_DIMENSIONS] + [(495_000, False)]
            for x, with_text in settings:
                for form in ("png", "svg"):
                    what = f"{kind} {value[:40]} {form} X={x} nm{'' if with_text else ' no text'}"
                    path = os.path.join(work, f"{kind}-{index}-{x}-{int(with_text)}.{form}")
                    requests.append((what, kind, form, path, x, with_text, value, fields, expected))
    return requests


def draw(requests):
    lines = "".join(f"{kind}\t{form}\t{path}\t{x}\t{DPI}\t{'text' if text else 'notext'}\t{value}\n"
                    for _, kind, form, path, x, text, value, _, _ in requests)
    done = subprocess.run([TOOL], input=lines, capture_output=True, text=True, check=True)
    answers = done.stdout.splitlines()
    assert len(answers) == len(requests), done.stderr
    return answers


def runs(line):
    """Lengths of the runs of equal pixels along a line of pixels."""
    edges = numpy.flatnonzero(numpy.diff(line.astype(int))) + 1
    return numpy.diff(numpy.concatenate(([0], edges, [len(line)]))).tolist()


def aimed_at_symbol(pixels, symbol_height):
    """The picture with light rows above it, so that the symbol is in the
    middle, as a camera aimed at the symbol sees it: zxing-cpp's Data Matrix
    detector begins in the middle of the image, where text may stand
    instead when it is under a small symbol."""
    rows = pixels.shape[0] - round(symbol_height)
    return numpy.vstack([numpy.full((rows, pixels.shape[1]), 255, dtype=numpy.uint8), pixels]) if rows > 0 else pixels


def check_png_modules(what, pixels, kind, side, module):
    """The symbol's top left corner at the quiet zone, and its timing
    pattern's runs of exactly one module of whole pixels."""
    quiet = QUIET_ZONES[kind]
    dark_rows = numpy.flatnonzero((pixels == 0).any(axis=1))
    left = numpy.flatnonzero((pixels[: (quiet + side) * module] == 0).any(axis=0))[0]
    expect(dark_rows[0] == quiet * module and left >= quiet * module,
           f"{what}: symbol at {left},{dark_rows[0]} px, quiet zone {quiet * module} px")
    if kind == "datamatrix":
        # The clock track along the top: dark, light, ... one module each.
        line = pixels[quiet * module + module // 2, left:left + side * module]
    else:
        # Row 6's timing pattern between the finder patterns' separators.
        line = pixels[(quiet + 6) * module + module // 2, left + 8 * module:left + (side - 8) * module]
    expect(set(runs(line)) == {module}, f"{what}: timing runs {sorted(set(runs(line)))} px, expected {module}")


def check_svg(what, path, kind, side, x, fields, with_text):
    root = ET.parse(path).getroot()
    module = Decimal(x) / 1_000_000
    quiet = QUIET_ZONES[kind]
    rects = [r for g in root.iter(SVG_NS + "g") for r in g.findall(SVG_NS + "rect")]
    xs = [Decimal(r.get("x")) for r in rects]
    ys = [Decimal(r.get("y")) for r in rects]
    left, top = min(xs), min(ys)
    on_grid = all((v - origin) % module == 0 for values, origin in ((xs, left), (ys, top)) for v in values) and all(
        Decimal(r.get(size)) % module == 0 for r in rects for size in ("width", "height"))
    expect(on_grid and top == quiet * module and left >= quiet * module,
           f"{what}: boxes off the grid of {module} mm, or the quiet zone short (top {top}, left {left})")
    width = Decimal(root.get("width")[:-2])
    expect(max(x + Decimal(r.get("width")) for x, r in zip(xs, rects)) <= width - quiet * module,
           f"{what}: the right quiet zone is short")
    if not with_text:
        expect(width == (side + 2 * quiet) * module and root.get("height") == root.get("width"),
               f"{what}: {root.get('width')} x {root.get('height')}, expected {(side + 2 * quiet) * module} mm square")
    texts = [t.text for t in root.iter(SVG_NS + "text")]
    expect("".join(texts) == ("".join(fields) if with_text else ""), f"{what}: text {texts}")
    expected_title = ("QR Code " if kind == "qr" else "GS1 DataMatrix ")
    expect(root.find(SVG_NS + "title").text.startswith(expected_title), f"{what}: title")


def check_all(work):
    requests = requests_for(work)
    answers = draw(requests)
    qr_pictures = []
    for (what, kind, form, path, x, with_text, value, fields, expected), answer in zip(requests, answers):
        words = answer.split()
        expect(words[0] == "ok", f"{what}: {answer}")
        if words[0] != "ok":
            continue
        side, module = int(words[1]), int(words[2])
        if form == "png":
            raster = path
            pixels = grey_pixels(raster)
            check_png_modules(what, pixels, kind, side, module)
        else:
            check_svg(what, path, kind, side, x, fields, with_text)
            raster = path[:-4] + ".png"
            subprocess.run(["rsvg-convert", "-d", str(DPI), "-p", str(DPI), "-b", "white", "-o", raster, path],
                           check=True)
            pixels = grey_pixels(raster)
        module_pixels = module if form == "png" else x * DPI / 25_400_000
        found = zxing(aimed_at_symbol(pixels, (side + 2 * QUIET_ZONES[kind]) * module_pixels))
        if kind == "datamatrix":
            expect(found == (zxingcpp.BarcodeFormat.DataMatrix, expected, "]d2"),
                   f"{what}: zxing-cpp read {found!r}, expected ]d2 {expected!r}")
            done = subprocess.run(["dmtxread", "-N1", "-G", "29", raster], capture_output=True, timeout=60)
            expect(done.stdout == (GS + expected).encode(),
                   f"{what}: dmtxread read {done.stdout!r}, expected {(GS + expected)!r}")
        else:
            expect(found == (zxingcpp.BarcodeFormat.QRCode, expected, "]Q1"),
                   f"{what}: zxing-cpp read {found!r}, expected {expected!r}")
            qr_pictures.append((what, raster, expected))
    for (what, raster, expected), found in zip(qr_pictures, zbar_qr([raster for _, raster, _ in qr_pictures])):
        expect(found == expected, f"{what}: zbarimg read {found!r}, expected {expected!r}")


with tempfile.TemporaryDirectory(prefix="fendrilux-matrix-pictures-") as work:
    check_all(work)

finish()
