#!/usr/bin/env python3
"""GS1 element strings and Digital Link URIs drawn by fendrilux-cli barcode
in their three carriers, read back by real decoders:

- GS1-128 by zxing-cpp (]C1: FNC1 first) and ZBar (modifier GS1), the
  carrier data with a GS for each FNC1 separator;
- GS1 DataMatrix by zxing-cpp (]d2) and dmtxread, the same data;
- the QR code by zxing-cpp (]Q1) and ZBar, the Digital Link URI exactly.

Each is written with -d as PNG and as SVG (rasterised by rsvg-convert), at
the smallest, default and largest X-dimension, with the fields under it
and without. The files' names, the output lines, the pictures' modules and
quiet zones, the Data Matrix size and the QR level are checked against
what the standards give, not against the program's own answers; so are
GS1-128's limits. Then every Code 128 symbol character that set-82 data can
need, read from the bars of symbols the command wrote; keys alone in each
carrier; --ecc and --domain; names that would leave the folder or run long.

Usage: carrier_decode_test.py FENDRILUX_CLI
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from decimal import ROUND_CEILING, ROUND_FLOOR, Decimal

import numpy
import zxingcpp

from decoding import (code128_values, expect, finish, grey_pixels_of, module_pixels, png_chunks, runs, zbar_symbols,
                      zxing)

CLI = sys.argv[1]
GS = "\x1d"
DPI = 300
SVG_NS = "{http://www.w3.org/2000/svg}"
QUIET_ZONES = {"gs1-128": 10, "datamatrix": 1, "qr": 4}
# Each carrier's X-dimensions in millimetres: smallest, default (None: no
# --module), largest. GS1-128's smallest is its default.
X_DIMENSIONS = {"gs1-128": ("0.495", None, "1.016"), "datamatrix": ("0.396", None, "0.99"),
                "qr": ("0.396", None, "0.99")}
RANGES = {"gs1-128": (0.495, 1.016), "datamatrix": (0.396, 0.990), "qr": (0.396, 0.990)}
LONGEST_GS1_128 = Decimal("165.10")  # millimetres, quiet zones included
# A logistic unit's GS1-128, that of an element string with an SSCC.
LOGISTIC_UNIT_LARGEST = "0.94"

# What a value carries: (value, its fields as the text under the symbol
# shows them, the carrier data of GS1-128 and DataMatrix, the URI of its QR
# code, the file's name without extension). GS1's examples and the URIs of the GS1 Digital Link
# standard; a URI's fields are in its own order, and its QR code carries
# it as given, a query that is no AI and percent-encoding included.
VALUES = [
    # The one that GS1-128 takes at its largest X within 165.10 mm.
    ("(01)09506000134352", ["(01)09506000134352"], "0109506000134352", "https://id.gs1.org/01/09506000134352",
     "01_09506000134352"),
    ("(01)09506000134352(17)261231(10)ABC123", ["(01)09506000134352", "(17)261231", "(10)ABC123"],
     "01095060001343521726123110ABC123", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231",
     "01_09506000134352_17_261231_10_ABC123"),
    # The batch before the date: a separator after it.
    ("https://id.gs1.org/01/09506000134352/10/ABC123?17=261231", ["(01)09506000134352", "(10)ABC123", "(17)261231"],
     "010950600013435210ABC123" + GS + "17261231", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231",
     "01_09506000134352_10_ABC123_17_261231"),
    ("(00)106141411234567897(02)09506000134352(37)24", ["(00)106141411234567897", "(02)09506000134352", "(37)24"],
     "00106141411234567897020950600013435237" "24", "https://id.gs1.org/00/106141411234567897?02=09506000134352&37=24",
     "00_106141411234567897_02_09506000134352_37_24"),
    # What XML, URIs and file names give a meaning, in the data.
    ("(01)09506000134352(21)A&B<C>\"D'%_/", ["(01)09506000134352", "(21)A&B<C>\"D'%_/"],
     "010950600013435221A&B<C>\"D'%_/", "https://id.gs1.org/01/09506000134352/21/A%26B%3CC%3E%22D%27%25_%2F",
     "01_09506000134352_21_A%26B%3CC%3E%22D%27%25%5F%2F"),
    # A "(" in data: written "\(" in the human form, as it is under the symbol.
    ("(01)09506000134352(10)AB\\(1(21)\\(2)", ["(01)09506000134352", "(10)AB(1", "(21)(2)"],
     "010950600013435210AB(1" + GS + "21(2)", "https://id.gs1.org/01/09506000134352/10/AB%281/21/%282%29",
     "01_09506000134352_10_AB%281_21_%282%29"),
    ("https://example.com/01/09506000134352/10/AB%2F1?17=261231&x=y",
     ["(01)09506000134352", "(10)AB/1", "(17)261231"], "010950600013435210AB/1" + GS + "17261231",
     "https://example.com/01/09506000134352/10/AB%2F1?17=261231&x=y", "01_09506000134352_10_AB%2F1_17_261231"),
    ("(414)4280000000002(254)12", ["(414)4280000000002", "(254)12"], "4144280000000002" "25412",
     "https://id.gs1.org/414/4280000000002/254/12", "414_4280000000002_254_12"),
    # More than GS1-128 takes; a Data Matrix of four data regions and a QR
    # code with version information.
    ("(01)09506000134352(17)261231(10)ABC123(21)SN-0001-XYZ(91)INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789",
     ["(01)09506000134352", "(17)261231", "(10)ABC123", "(21)SN-0001-XYZ",
      "(91)INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789"],
     "01095060001343521726123110ABC123" + GS + "21SN-0001-XYZ" + GS
     + "91INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789",
     "https://id.gs1.org/01/09506000134352/10/ABC123/21/SN-0001-XYZ?17=261231"
     "&91=INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789",
     "01_09506000134352_17_261231_10_ABC123_21_SN-0001-XYZ_91_INTERNAL-ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789"),
]

# Element strings whose GS1-128 symbols, with those of VALUES, use every
# Code 128 symbol character that set-82 data can need (see
# needed_code128_characters): each character in code sets A (all but lower
# case) and B, every digit pair in C, FNC1 and the changes in each set.
SET_82 = "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"
COVERING = [
    ("(91)!\"%&'\\()*+,-./:;<=>?_", "91!\"%&'()*+,-./:;<=>?_"),
    ("(91)a!\"%&'\\()*+,-./:;<=>?_", "91a!\"%&'()*+,-./:;<=>?_"),
    ("(92)ABCDEFGHIJKLMNOPQRST", "92ABCDEFGHIJKLMNOPQRST"),
    ("(92)abcdefghijklmnopqrst", "92abcdefghijklmnopqrst"),
    ("(93)UVWXYZ0A1B2C3D4E5F", "93UVWXYZ0A1B2C3D4E5F"),
    ("(93)uvwxyzABCDEFGHIJKLMN", "93uvwxyzABCDEFGHIJKLMN"),
    ("(94)6G7H8I9J", "946G7H8I9J"),
    ("(94)OPQRSTUVWXYZa0b1c2d3", "94OPQRSTUVWXYZa0b1c2d3"),
    # Digits after lower case: from code set B to C.
    ("(95)e4f5g6h7i8j91234", "95e4f5g6h7i8j91234"),
    # A separator in code sets A and B.
    ("(91)ABC(92)XYZ", "91ABC" + GS + "92XYZ"),
    ("(91)abc(92)xyz", "91abc" + GS + "92xyz"),
    ("(01)09506000134352(10)abc123(21)xyz", "0109506000134352" "10abc123" + GS + "21xyz"),
] + [(f"({ai}){pairs}", f"{ai}{pairs}")
     for ai, first in zip(range(91, 96), range(0, 100, 20))
     for pairs in ["".join(f"{n:02}" for n in range(first, first + 20))]]


def run(*arguments):
    done = subprocess.run([CLI, "barcode", *arguments], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


# ISO/IEC 16022's ECC 200 square sizes and the data codewords each holds.
DATA_MATRIX_CAPACITY = [(10, 3), (12, 5), (14, 8), (16, 12), (18, 18), (20, 22), (22, 30), (24, 36), (26, 44),
                        (32, 62), (36, 86), (40, 114), (44, 144), (48, 174), (52, 204), (64, 280), (72, 368),
                        (80, 456), (88, 576), (96, 696), (104, 816), (120, 1050), (132, 1304), (144, 1558)]


def data_matrix_side(carrier):
    """The smallest square that holds the carrier data in ASCII encodation:
    FNC1 first, a codeword for each pair of digits and for each other
    character (a GS is an FNC1)."""
    codewords = 1 + sum((len(run) + 1) // 2 if run[0].isdigit() else 1 for run in re.findall(r"\d+|\D", carrier))
    return next(side for side, capacity in DATA_MATRIX_CAPACITY if capacity >= codewords)


def qr_format_word(level, mask):
    """QR's 15 bits of format information: the level (L 01, M 00, Q 11,
    H 10) and the mask, their BCH code by x^10+x^8+x^5+x^4+x^2+x+1, masked
    with 101010000010010."""
    data = {"L": 1, "M": 0, "Q": 3, "H": 2}[level] << 3 | mask
    remainder = data << 10
    for bit in range(14, 9, -1):
        if remainder >> bit & 1:
            remainder ^= 0x537 << (bit - 10)
    return (data << 10 | remainder) ^ 0x5412


def qr_format_bits(modules):
    """Both copies of the format information in a QR code's modules (rows of
    0 and 1), bit 14 first."""
    size = len(modules)
    beside_finder = [modules[8][c] for c in (0, 1, 2, 3, 4, 5, 7, 8)] + [modules[r][8] for r in (7, 5, 4, 3, 2, 1, 0)]
    split = [modules[r][8] for r in range(size - 1, size - 8, -1)] + [modules[8][c] for c in range(size - 8, size)]
    return ["".join(map(str, bits)) for bits in (beside_finder, split)]


def read_qr_level(what, modules):
    """The level that a QR code's format information gives, after checking
    that both copies agree and form a valid code word."""
    first, second = qr_format_bits(modules)
    valid = {f"{qr_format_word(level, mask):015b}": level for level in "LMQH" for mask in range(8)}
    expect(first == second and first in valid, f"{what}: format information {first} and {second}")
    return valid.get(first)


def png_module_grid(pixels, module, side, quiet):
    """A 2D symbol's modules, 1 for dark, sampled at their centres, its top
    left corner where the quiet zone ends (the picture may be wider than
    the symbol for the text under it)."""
    top = quiet * module
    left = numpy.flatnonzero((pixels[top:top + side * module] == 0).any(axis=0))[0]
    centres = numpy.arange(side) * module + module // 2
    return (pixels[numpy.ix_(top + centres, left + centres)] == 0).astype(int).tolist()


def aimed_at_symbol(pixels, symbol_height):
    """The picture with light rows above it, so that the symbol is in the
    middle, as a camera aimed at the symbol sees it: zxing-cpp's Data Matrix
    detector begins in the middle of the image, where text may stand
    instead when it is under a small symbol."""
    rows = pixels.shape[0] - round(symbol_height)
    return numpy.vstack([numpy.full((rows, pixels.shape[1]), 255, dtype=numpy.uint8), pixels]) if rows > 0 else pixels


def check_matrix_png(what, pixels, kind, side, module):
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


def check_matrix_svg(what, root, kind, side, module):
    """Boxes on the module grid in millimetres, the quiet zone all round,
    and a square picture when there is no text under the symbol."""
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
    right = max(x + Decimal(r.get("width")) for x, r in zip(xs, rects))
    bottom = max(y + Decimal(r.get("height")) for y, r in zip(ys, rects))
    expect(right - left == side * module and bottom - top == side * module and right <= width - quiet * module,
           f"{what}: symbol {right - left} x {bottom - top} mm, expected {side} modules of {module} mm a side")
    if not root.findall(f".//{SVG_NS}text"):
        expect(width == (side + 2 * quiet) * module and root.get("height") == root.get("width"),
               f"{what}: {root.get('width')} x {root.get('height')}, expected {(side + 2 * quiet) * module} mm square")


# Code 128: what each symbol character value means in each code set.
CODE_SET_CHANGES = {("A", 99): "C", ("A", 100): "B", ("B", 99): "C", ("B", 101): "A", ("C", 100): "B",
                    ("C", 101): "A"}


def code128_roles(values):
    """The symbol characters of a Code 128 symbol as (code set, value), and
    the data they spell (an FNC1 after the first as GS), or None when the
    check character is wrong. ("start", set) and ("stop",) stand for the
    start and stop characters; SHIFT is taken for the next character."""
    if len(values) < 4 or None in values or not 103 <= values[0] <= 105 or values[-1] != 106 or \
            (values[0] + sum(i * v for i, v in enumerate(values[1:-2], 1))) % 103 != values[-2]:
        return set(), None
    code_set = "ABC"[values[0] - 103]
    roles, data, shifted = {("start", code_set), ("stop",)}, "", None
    for position, value in enumerate(values[1:-2], 1):
        current = shifted or code_set
        roles.add((current, value))
        shifted = None
        if value == 102:
            data += GS if position > 1 else ""
        elif (code_set, value) in CODE_SET_CHANGES:
            code_set = CODE_SET_CHANGES[(code_set, value)]
        elif current == "C" and value < 100:
            data += f"{value:02}"
        elif current != "C" and value < 64:
            data += chr(32 + value)
        elif current == "B" and value < 96:
            data += chr(32 + value)
        elif current != "C" and value == 98:
            shifted = "B" if current == "A" else "A"
        else:
            data += f"<{current}{value}>"  # a control character or FNC2, 3 or 4: no GS1 data has one
    return roles, data


def gs1_128_values(pixels, module):
    """The symbol character values of a GS1-128 picture, read from its bars
    with Code 128's table, and whether every bar and space across them is
    whole modules of `module` pixels."""
    line = pixels[pixels.shape[0] // 3]
    row = line < 128
    dark = numpy.flatnonzero(row)
    row = row[dark[0]:dark[-1] + 1]
    modules = "".join("1" if row[i] else "0" for i in range(0, len(row), module))
    return code128_values(modules), set(runs(line)[1:-1]) <= {module * n for n in range(1, 5)}


class Pictures:
    """The pictures written, checked as they come and read back by the
    decoders a batch at a time (ImageMagick and ZBar in one run each), and
    the Code 128 symbol characters of the GS1-128 symbols that both
    decoders read."""

    def __init__(self, work):
        self.rasters = os.path.join(work, "rasters")
        os.mkdir(self.rasters)
        self.rasterised = 0
        self.pending = []
        self.code128 = set()

    def add(self, what, kind, form, path, module_mm, fields, expected, side=None, title=None):
        """Checks a picture that the command wrote, as far as it can be
        checked without its pixels: the PNG's X-dimension in its text chunk
        and GS1-128's length, the SVG's text, title (the output line's
        message) and boxes on the module grid."""
        if form == "png":
            chunks = dict(png_chunks(path))
            width, _, depth, colour = struct.unpack(">IIBB", chunks["IHDR"][:10])
            module = module_pixels(module_mm, DPI, *RANGES[kind])
            said = re.search(rb"X-dimension [0-9.]+ mm: (\d+) pixels a module at (\d+) dpi", chunks.get("tEXt", b""))
            expect((depth, colour) == (1, 0) and said and int(said.group(1)) == module and int(said.group(2)) == DPI,
                   f"{what}: depth {depth}, colour {colour}, tEXt {chunks.get('tEXt')!r}, expected {module} pixels")
            if kind == "gs1-128":
                expect(width * Decimal("25.4") / DPI <= LONGEST_GS1_128, f"{what}: {width} pixels, over 165.10 mm")
            raster = path
        else:
            root = ET.parse(path).getroot()
            texts = [t.text for t in root.iter(SVG_NS + "text")]
            expect("".join(texts) == "".join(fields), f"{what}: text {texts}, expected {fields}")
            expect(root.find(SVG_NS + "title").text == title, f"{what}: title {root.find(SVG_NS + 'title').text!r}")
            module = float(module_mm) * DPI / 25.4
            if kind == "gs1-128":
                expect(Decimal(root.get("width")[:-2]) <= LONGEST_GS1_128, f"{what}: {root.get('width')} long")
            else:
                check_matrix_svg(what, root, kind, side, Decimal(module_mm))
            self.rasterised += 1
            raster = os.path.join(self.rasters, f"{self.rasterised}.png")
            subprocess.run(["rsvg-convert", "-d", str(DPI), "-p", str(DPI), "-b", "white", "-o", raster, path],
                           check=True)
        self.pending.append((what, kind, form, raster, expected, module, side))
        return len(self.pending) - 1

    def read(self):
        """Checks the pending pictures' pixels (the PNGs' modules of whole
        pixels), reads them with the decoders, and answers the symbol
        character values that each GS1-128 PNG's bars hold (None for the
        others)."""
        all_pixels = grey_pixels_of([p[3] for p in self.pending])
        zbar_read = [p[3] for p in self.pending if p[1] != "datamatrix"]
        by_zbar = dict(zip(zbar_read, zbar_symbols(zbar_read)))
        answers = []
        for (what, kind, form, raster, expected, module, side), pixels in zip(self.pending, all_pixels):
            values = None
            if kind == "gs1-128" and form == "png":
                values, whole = gs1_128_values(pixels, module)
                expect(whole, f"{what}: bars and spaces not of whole modules of {module} pixels")
            elif kind != "gs1-128" and form == "png":
                check_matrix_png(what, pixels, kind, side, module)
            if kind == "datamatrix":
                found = zxing(aimed_at_symbol(pixels, (side + 2 * QUIET_ZONES[kind]) * module))
                wanted = (zxingcpp.BarcodeFormat.DataMatrix, expected, "]d2")
                other = subprocess.run(["dmtxread", "-N1", "-G", "29", raster], capture_output=True, timeout=60).stdout
                other_wanted = (GS + expected).encode()
            else:
                found = zxing(pixels)
                wanted = (zxingcpp.BarcodeFormat.Code128, expected, "]C1") if kind == "gs1-128" else \
                    (zxingcpp.BarcodeFormat.QRCode, expected, "]Q1")
                other = by_zbar[raster]
                other_wanted = [("CODE-128", expected, "GS1") if kind == "gs1-128" else ("QR-Code", expected, "")]
            expect(found == wanted, f"{what}: zxing-cpp read {found!r}, expected {wanted!r}")
            expect(other == other_wanted, f"{what}: {'dmtxread' if kind == 'datamatrix' else 'zbarimg'} read "
                   f"{other!r}, expected {other_wanted!r}")
            if values is not None:
                roles, data = code128_roles(values)
                expect(data == expected, f"{what}: the bars spell {data!r} by Code 128's table, not {expected!r}")
                if found == wanted and other == other_wanted and data == expected:
                    self.code128 |= roles
            answers.append(values)
        self.pending = []
        return answers


def human_form(fields):
    """The element string as check writes it: a "(" in data as "\("."""
    return "".join(re.sub(r"(?<=.)\(", r"\\(", field) for field in fields)


def expected_message(kind, fields, uri, carrier):
    """A pattern of the output line's message, and the Data Matrix's side."""
    if kind == "gs1-128":
        return re.escape(f"GS1-128 {human_form(fields)}"), None
    if kind == "datamatrix":
        side = data_matrix_side(carrier)
        return re.escape(f"GS1 DataMatrix {side}x{side} {human_form(fields)}"), side
    return f"QR Code (\\d+)-M {re.escape(uri)}", None


def first_field(value):
    """A value as the output's first field shows it: a backslash doubled,
    cut after 64 bytes."""
    shown = value[:64].replace("\\", "\\\\")
    return shown if len(value) <= 64 else f"{shown}...[{len(value)} bytes]"


def check_line(what, line, value, path, message):
    """The output line matched against its pattern, or None."""
    matched = re.fullmatch(f"{re.escape(first_field(value))}\t{re.escape(path)}\t{message}", line)
    expect(matched and os.path.exists(path), f"{what}: output line {line!r}, expected {path} {message}")
    return matched if matched and os.path.exists(path) else None


def qr_side(matched):
    """The modules a side of the QR code whose version the line names."""
    return 17 + 4 * int(matched.group(1))


def check_carriers(work, pictures):
    """Every value in every carrier, as PNG and SVG, at each X-dimension and
    without text; no file for a value that a carrier cannot draw. GS1-128
    refuses more than 48 data characters, and at the largest X exactly the
    symbols whose bars, read at the default X, would be longer than 165.10
    mm with their quiet zones."""
    at_default, refused = {}, []
    for kind, (smallest, default, largest) in X_DIMENSIONS.items():
        settings = [(default, True), (smallest, True), (largest, True), (default, False)]
        if smallest == default:
            settings.remove((smallest, True))
        for module, with_text in settings:
            for form in ("png", "svg"):
                label = f"{kind} {form} X={module or 'default'}{'' if with_text else ' no text'}"
                folder = os.path.join(work, re.sub(r"[^A-Za-z0-9.]+", "_", label))
                os.mkdir(folder)
                options = ["-d", folder, "-f", form, "--dpi", str(DPI), "--symbol", kind]
                options += (["--module", module] if module else []) + ([] if with_text else ["--no-text"])
                status, out, err = run(*options, *(value for value, *_ in VALUES))
                lines = out.splitlines()
                expect(len(lines) == len(VALUES) and err == "", f"{label}: {len(lines)} lines, errors {err!r}")
                written = []
                for (value, fields, carrier, uri, name), line in zip(VALUES, lines):
                    what = f"{label} {value[:50]}"
                    if kind == "gs1-128" and len(carrier) > 48:
                        expect(line == f"{first_field(value)}\tinvalid\tGS1-128 holds at most 48 data characters, "
                               f"and this element string needs {len(carrier)}; use --symbol datamatrix",
                               f"{what}: {line!r}")
                        continue
                    if kind == "gs1-128" and module == largest and "\tinvalid\t" in line:
                        refused.append((what, line, value, form))
                        continue
                    path = os.path.join(folder, f"{name}.{form}")
                    message, side = expected_message(kind, fields, uri, carrier)
                    matched = check_line(what, line, value, path, message)
                    if not matched:
                        continue
                    written.append(f"{name}.{form}")
                    index = pictures.add(what, kind, form, path, module or "0.495", fields if with_text else [],
                                         uri if kind == "qr" else carrier, qr_side(matched) if kind == "qr" else side,
                                         line.split("\t")[2])
                    if kind == "gs1-128" and form == "png" and module == default and with_text:
                        at_default[index] = value
                expect(status == (1 if len(written) < len(VALUES) else 0) and sorted(os.listdir(folder)) ==
                       sorted(written), f"{label}: status {status}, files {sorted(os.listdir(folder))}")
    answers = pictures.read()
    # A symbol's modules: 11 a symbol character, 13 the stop character.
    modules_at_default = {value: 11 * len(answers[index]) + 2 for index, value in at_default.items()
                          if answers[index]}
    largest = X_DIMENSIONS["gs1-128"][2]
    expect(len(refused) == 2 * (len(VALUES) - 2), f"refused at the largest X: {[r[2] for r in refused]}")
    for what, line, value, form in refused:
        if "(00)" in value:
            # A logistic unit's: its X-dimensions end at 0.940 mm.
            expect(line == f"{first_field(value)}\tinvalid\tX-dimension {largest} mm is outside the 0.495 to "
                   f"{LOGISTIC_UNIT_LARGEST} mm of GS1-128", f"{what}: {line!r}")
            continue
        modules = modules_at_default.get(value, 0) + 2 * QUIET_ZONES["gs1-128"]
        pixel = Decimal(module_pixels(largest, DPI, *RANGES["gs1-128"])) * Decimal("25.4") / DPI
        x = (pixel if form == "png" else Decimal(largest)).normalize()
        length = str((modules * x).quantize(Decimal("0.01"), ROUND_CEILING)).rstrip("0").rstrip(".")
        fitting = largest_fitting_module(modules, form)
        expect(modules * x > LONGEST_GS1_128 and line == f"{first_field(value)}\tinvalid\tGS1-128 would be {length} mm "
               f"long with its quiet zones at an X-dimension of {x} mm, more than the 165.1 mm GS1 allows; use "
               "--symbol datamatrix" + (f", or --module {fitting} or less" if fitting else ""),
               f"{what}: {line!r}; {modules} modules of {x} mm")


def largest_fitting_module(modules, form):
    """The largest X-dimension, in millimetres to 0.1 micrometre, at which a
    GS1-128 symbol of `modules` modules, quiet zones included, fits 165.10
    mm: in a PNG that of the widest whole pixels, given just below their
    width; None when not even the smallest X fits."""
    step = Decimal("0.0001")
    smallest = Decimal(str(RANGES["gs1-128"][0]))
    fitting = (LONGEST_GS1_128 / modules).quantize(step, ROUND_FLOOR)
    if form == "png":
        width = int(fitting * DPI / Decimal("25.4")) * Decimal("25.4") / DPI
        if width < smallest:
            return None
        fitting = width.quantize(step, ROUND_FLOOR)
    return str(fitting.normalize()) if fitting >= smallest else None


def check_covering_strings(work, pictures):
    """The element strings that bring every Code 128 symbol character into
    a GS1-128 symbol, drawn as PNG at the default X."""
    folder = os.path.join(work, "code128")
    os.mkdir(folder)
    status, out, err = run("-d", folder, "-f", "png", "--dpi", str(DPI), *(value for value, _ in COVERING))
    expect(status == 0 and err == "" and len(out.splitlines()) == len(COVERING),
           f"covering element strings: status {status}, errors {err!r}\n{out}")
    for (value, carrier), line in zip(COVERING, out.splitlines()):
        path = line.split("\t")[1]
        if os.path.exists(path):
            pictures.add(f"GS1-128 {value}", "gs1-128", "png", path, "0.495", [], carrier)
    pictures.read()


def needed_code128_characters():
    """Every Code 128 symbol character that set-82 data can need in a
    GS1-128 symbol with the fewest symbol characters: the start characters,
    each character of set 82 in code set B and all but the lower-case
    letters in code set A, the 100 digit pairs of code set C, FNC1 in each
    code set, the changes from A and B to C and from C to A and B, and the
    stop character. No others: SHIFT and the changes between A and B never
    give the fewest, as code set B holds every character of set 82 that A
    does (a symbol with one of them is a character longer than the same in
    B alone); set 82 has no control character and GS1-128 no FNC2, FNC3 or
    FNC4."""
    return ({("start", s) for s in "ABC"} | {("stop",)}
            | {("A", ord(c) - 32) for c in SET_82 if not c.islower()} | {("B", ord(c) - 32) for c in SET_82}
            | {("C", n) for n in range(100)} | {(s, 102) for s in "ABC"}
            | {("A", 99), ("B", 99), ("C", 100), ("C", 101)})


def check_keys_alone(work, pictures):
    """A GTIN (01), a GSIN (402) and an SSCC (00) in each carrier, named
    after their digits; GS1-128 of an SSCC is the SSCC's own symbol."""
    keys = [("09506000134352", "01"), ("09506000134352619", "402"), ("106141411234567897", "00")]
    for kind in X_DIMENSIONS:
        for form in ("png", "svg"):
            folder = os.path.join(work, f"keys-{kind}-{form}")
            os.mkdir(folder)
            status, out, err = run("-d", folder, "-f", form, "--dpi", str(DPI), "--symbol", kind,
                                   *(key for key, _ in keys))
            expect(status == 0 and err == "", f"keys in {kind}: status {status}, errors {err!r}")
            for (key, ai), line in zip(keys, out.splitlines()):
                fields, uri = [f"({ai}){key}"], f"https://id.gs1.org/{ai}/{key}"
                message, side = expected_message(kind, fields, uri, ai + key)
                title = line.split("\t")[-1]
                if kind == "gs1-128" and ai == "00":
                    message, fields, title = "GS1-128 \\(00\\) SSCC", [f"(00) {key}"], f"GS1-128 {key}"
                what = f"{kind} {form} key {key}"
                path = os.path.join(folder, f"{key}.{form}")
                matched = check_line(what, line, key, path, message)
                if matched:
                    pictures.add(what, kind, form, path, "0.495", fields, uri if kind == "qr" else ai + key,
                                 qr_side(matched) if kind == "qr" else side, title)
    pictures.read()


def check_levels_and_domain(work, pictures):
    """--ecc sets the level that the QR code's format information gives,
    in any case, and a higher level never needs a smaller version;
    --domain begins the URI of an element string, and a URI given is
    carried as it is."""
    folder = os.path.join(work, "levels")
    os.mkdir(folder)
    uri = "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231"
    module = module_pixels("0.495", DPI, *RANGES["qr"])
    versions, drawn = [], []
    for level in "LmQh":
        path = os.path.join(folder, f"{level}.png")
        status, out, err = run("-o", path, "--dpi", str(DPI), "--no-text", "--ecc", level, uri)
        what = f"--ecc {level}"
        matched = check_line(what, out.rstrip("\n"), uri, path, f"QR Code (\\d+)-{level.upper()} {re.escape(uri)}")
        expect(status == 0 and err == "", f"{what}: status {status}, errors {err!r}")
        if not matched:
            continue
        versions.append(int(matched.group(1)))
        drawn.append((what, level.upper(), path, qr_side(matched)))
        pictures.add(what, "qr", "png", path, "0.495", [], uri, qr_side(matched))
    for (what, level, path, side), pixels in zip(drawn, grey_pixels_of([path for _, _, path, _ in drawn])):
        expect(pixels.shape == ((side + 8) * module,) * 2, f"{what}: {pixels.shape} pixels for {side} modules")
        found = read_qr_level(what, png_module_grid(pixels, module, side, QUIET_ZONES["qr"]))
        expect(found == level, f"{what}: the format information gives level {found}")
    expect(len(versions) == 4 and versions == sorted(versions), f"versions {versions} for L, M, Q and H")

    for arguments, value, carried, fields in [
            (["--domain", "https://example.com/shop", "--symbol", "qr"], "(01)09506000134352(10)ABC123",
             "https://example.com/shop/01/09506000134352/10/ABC123", ["(01)09506000134352", "(10)ABC123"]),
            (["--domain=http://example.com:8080/", "--symbol", "QR", "--ecc", "q"], "(00)106141411234567897",
             "http://example.com:8080/00/106141411234567897", ["(00)106141411234567897"]),
            (["--domain", "https://example.com"], "https://id.gs1.org/01/09506000134352?3103=000195",
             "https://id.gs1.org/01/09506000134352?3103=000195", ["(01)09506000134352", "(3103)000195"])]:
        what = f"{' '.join(arguments)} {value}"
        path = os.path.join(folder, f"domain-{len(os.listdir(folder))}.svg")
        status, out, _ = run("-o", path, *arguments, value)
        level = "Q" if "q" in arguments else "M"
        matched = check_line(what, out.rstrip("\n"), value, path, f"QR Code (\\d+)-{level} {re.escape(carried)}")
        expect(status == 0, f"{what}: status {status}")
        if matched:
            pictures.add(what, "qr", "svg", path, "0.495", fields, carried, qr_side(matched), out.split("\t")[2][:-1])
    pictures.read()


def fnv1a64(text):
    value = 0xCBF29CE484222325
    for byte in text.encode():
        value = (value ^ byte) * 0x100000001B3 % 2 ** 64
    return value


def escaped(data):
    """An element's data as a file name has it."""
    return "".join(c if re.fullmatch(r"[A-Z0-9-]", c) else f"%{ord(c):02X}" for c in data)


def check_file_names(work):
    """Data that spells a way out of the folder stays in it, in every
    carrier; a name that would pass 200 characters is cut, ends in ~ and
    the FNV-1a hash of the whole name, so two that differ only past the cut
    get names of their own; without --symbol an element string is drawn
    as GS1-128, a URI as a QR code."""
    top = os.path.join(work, "names")
    folder = os.path.join(top, "inner", "dir")
    os.makedirs(folder)
    value = "(01)09506000134352(10)../../x"
    name = "01_09506000134352_10_%2E%2E%2F%2E%2E%2F%78.svg"
    for kind in X_DIMENSIONS:
        status, out, _ = run("-d", folder, "--symbol", kind, value)
        expect(status == 0 and out.startswith(f"{value}\t{folder}/{name}\t") and
               files_under(top) == [f"inner/dir/{name}"], f"{kind} {value}: {out!r}, files {files_under(top)}")
        os.remove(os.path.join(folder, name))

    folder = os.path.join(work, "long")
    os.mkdir(folder)
    data = "abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRST/0123456789%abcdefghijklmnopqrstuvwxyz_"
    for kind in ("datamatrix", "qr"):
        values = [(f"(01)09506000134352(21)SN/{n}(91){data}{n}", f"SN/{n}", f"{data}{n}") for n in "01"]
        status, out, _ = run("-d", folder, "-f", "png", "--symbol", kind, *(value for value, *_ in values))
        names = [os.path.basename(line.split("\t")[1]) for line in out.splitlines()]
        expect(status == 0 and len(set(names)) == 2 and sorted(os.listdir(folder)) == sorted(names),
               f"{kind} long names: {status} {out!r}")
        for (value, serial, internal), name in zip(values, names):
            whole = f"01_09506000134352_21_{escaped(serial)}_91_{escaped(internal)}"
            cut = name[:-len("~0123456789ABCDEF.png")]
            expect(len(whole) > 200 and len(name) <= 200 and name.endswith(f"~{fnv1a64(whole):016X}.png")
                   and whole.startswith(cut) and len(cut) >= 200 - 21 - 2 and not re.search("%.?$", cut),
                   f"{kind} {value}: name {name!r} for {whole!r}")
            os.remove(os.path.join(folder, name))

    (element_string, fields, *_, element_name), (uri, _, _, _, uri_name) = VALUES[1:3]
    status, out, _ = run("-d", folder, element_string, uri)
    expect(status == 0 and out == f"{element_string}\t{folder}/{element_name}.svg\tGS1-128 {''.join(fields)}\n"
           f"{uri}\t{folder}/{uri_name}.svg\tQR Code 4-M {uri}\n", f"without --symbol: {out!r}")


with tempfile.TemporaryDirectory(prefix="fendrilux-carriers-") as work:
    pictures = Pictures(work)
    check_carriers(work, pictures)
    check_covering_strings(work, pictures)
    check_keys_alone(work, pictures)
    check_levels_and_domain(work, pictures)
    check_file_names(work)
    needed = needed_code128_characters()
    print(f"Code 128 symbol characters in decoded GS1-128 symbols: {len(pictures.code128 & needed)} of {len(needed)}")
    expect(needed <= pictures.code128, f"symbol characters in no decoded symbol: {sorted(needed - pictures.code128)}")
    expect(pictures.code128 <= needed,
           f"symbol characters that set-82 data never needs: {sorted(pictures.code128 - needed)}")

finish()
