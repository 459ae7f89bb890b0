#!/usr/bin/env python3
"""The Data Matrix and QR encoders read back by real decoders: zxing-cpp
for both, dmtxread (libdmtx) for Data Matrix and zbarimg (ZBar) for QR.
Each symbol is drawn with its quiet zone (1 module for Data Matrix, 4 for
QR) at 3 pixels a module.

- Data Matrix: every square size filled to its last data codeword with GS1
  element string data, which zxing-cpp must report as GS1 (]d2) with the
  fields and their GS separators; one codeword more must take the next
  size. A few plain symbols too, bytes above 127 among them.
- QR: every version at every level filled to its last byte, which must
  decode to the text exactly; one byte more must take the next version
  where the count fields widen, and must be refused after version 40.
  Digital Link URIs that mix the byte, numeric and alphanumeric modes. The
  masks chosen must include all eight.

Usage: matrix_decode_test.py MATRIX_SYMBOLS
"""
import os
import subprocess
import sys
import tempfile

import numpy
import zxingcpp

from decoding import expect, finish, zbar_qr, zxing

TOOL = sys.argv[1]
SCALE = 3


class Symbol:
    def __init__(self, line):
        words = line.split(" ", 4)
        self.ok = words[0] == "ok"
        self.error = line[6:] if not self.ok else ""
        if self.ok:
            self.width, self.version, self.mask = int(words[1]), int(words[2]), int(words[3])
            self.modules = words[4]


def encode(requests):
    """The symbols of (kind, option, data bytes) requests, in one run."""
    lines = "".join(f"{kind} {option} {data.hex()}\n" for kind, option, data in requests)
    done = subprocess.run([TOOL], input=lines, capture_output=True, text=True, check=True)
    answers = done.stdout.splitlines()
    assert len(answers) == len(requests), done.stderr
    return [Symbol(answer) for answer in answers]


def picture(symbol, quiet):
    """8-bit grey pixels, dark 0 on light 255, with the quiet zone."""
    grid = numpy.frombuffer(symbol.modules.encode(), dtype=numpy.uint8).reshape(symbol.width, symbol.width) == ord("1")
    grid = numpy.pad(grid, quiet)
    pixels = numpy.where(grid, 0, 255).astype(numpy.uint8)
    return numpy.kron(pixels, numpy.ones((SCALE, SCALE), dtype=numpy.uint8))


def write_pgm(path, pixels):
    with open(path, "wb") as out:
        out.write(b"P5 %d %d 255\n" % (pixels.shape[1], pixels.shape[0]))
        out.write(pixels.tobytes())


# ---------------------------------------------------------------- Data Matrix

# The square ECC 200 sizes and their data codewords.
DATA_MATRIX_SIZES = [(10, 3), (12, 5), (14, 8), (16, 12), (18, 18), (20, 22), (22, 30), (24, 36), (26, 44),
                     (32, 62), (36, 86), (40, 114), (44, 144), (48, 174), (52, 204), (64, 280), (72, 368),
                     (80, 456), (88, 576), (96, 696), (104, 816), (120, 1050), (132, 1304), (144, 1558)]
GS = "\x1d"


def ascii_codewords(data, gs1):
    """The length of the ASCII encodation: FNC1 first, then one codeword for
    a pair of digits or another character, two for a byte above 127."""
    count, i = (1 if gs1 else 0), 0
    while i < len(data):
        pair = data[i].isdigit() and i + 1 < len(data) and data[i + 1].isdigit()
        count += 2 if ord(data[i]) > 127 else 1
        i += 2 if pair else 1
    return count


# Short element strings for the smallest sizes: (20) variant; (11)
# production date; (17) expiry date and (10) batch; (01) GTIN and (10).
SMALL_GS1_DATA = {3: "2012", 5: "11261231", 8: "1726123110AB", 12: "010950600013435210AB",
                  18: "0109506000134352172612311012ABC"}
FIELD_TEXT = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-./"


def gs1_data(codewords):
    """GS1 element string data, fields separated by GS, whose encodation
    takes exactly `codewords`: (01), (17) and (10), then company internal
    fields (91) of up to 90 characters."""
    if codewords in SMALL_GS1_DATA:
        return SMALL_GS1_DATA[codewords]
    data = "01095060001343521726123110ABC123"
    left = codewords - ascii_codewords(data, True)
    while left > 0:
        length = min(90, left - 2)  # GS and the AI take a codeword each
        if left - (length + 2) in (1, 2):
            length -= 3  # leave room for one more whole field
        data += GS + "91" + (FIELD_TEXT * 4)[:length]
        left -= length + 2
    return data


def data_matrix_cases():
    """(what, gs1, data, expected size)."""
    cases = []
    for index, (size, capacity) in enumerate(DATA_MATRIX_SIZES):
        data = gs1_data(capacity)
        expect(ascii_codewords(data, True) == capacity, f"fixture for {size}x{size} takes {capacity} codewords")
        cases.append((f"GS1 {size}x{size} full", True, data, size))
        if index + 1 < len(DATA_MATRIX_SIZES):
            cases.append((f"GS1 {size}x{size} plus one", True, data + "X", DATA_MATRIX_SIZES[index + 1][0]))
    cases += [
        ("plain digits", False, "123456", 10),
        ("plain with bytes above 127", False, "Gr\xfc\xdfe aus K\xf6ln", 18),
        ("plain with a GS byte", False, "AB" + GS + "CD", 12),
    ]
    return cases


def check_data_matrix(directory):
    cases = data_matrix_cases()
    symbols = encode([("datamatrix", "gs1" if gs1 else "plain", data.encode("latin-1")) for _, gs1, data, _ in cases])
    for (what, gs1, data, size), symbol in zip(cases, symbols):
        expect(symbol.ok and symbol.width == size, f"Data Matrix {what}: {symbol.error or symbol.width}, expected {size}")
        if not symbol.ok or what.endswith("plus one"):
            continue
        pixels = picture(symbol, 1)
        found = zxing(pixels)
        identifier = "]d2" if gs1 else "]d1"
        expect(found == (zxingcpp.BarcodeFormat.DataMatrix, data, identifier),
               f"Data Matrix {what}: zxing-cpp read {found!r:.200}, expected {identifier} {data!r:.200}")
        # libdmtx 0.7.6 reads 144x144 only with the error correction
        # codewords interleaved as if all ten blocks were of equal length;
        # zxing-cpp, like the scanners of the trade, reads the symbol whose
        # blocks of 155 data codewords begin their error correction a round
        # earlier, which is what the encoder makes.
        if size == 144:
            continue
        # dmtxread writes FNC1 as the character given to -G, the first too.
        path = os.path.join(directory, "datamatrix.pgm")
        write_pgm(path, pixels)
        done = subprocess.run(["dmtxread", "-N1", "-G", "29", path], capture_output=True, timeout=60)
        expected = ((GS if gs1 else "") + data).encode("latin-1")
        expect(done.stdout == expected, f"Data Matrix {what}: dmtxread read {done.stdout!r:.200}, expected {expected!r:.200}")


# ------------------------------------------------------------------------- QR

# The data codewords of each version, 1 to 40, at each level.
QR_DATA_CODEWORDS = {
    "L": [19, 34, 55, 80, 108, 136, 156, 194, 232, 274, 324, 370, 428, 461, 523, 589, 647, 721, 795, 861,
          932, 1006, 1094, 1174, 1276, 1370, 1468, 1531, 1631, 1735, 1843, 1955, 2071, 2191, 2306, 2434, 2566,
          2702, 2812, 2956],
    "M": [16, 28, 44, 64, 86, 108, 124, 154, 182, 216, 254, 290, 334, 365, 415, 453, 507, 563, 627, 669,
          714, 782, 860, 914, 1000, 1062, 1128, 1193, 1267, 1373, 1455, 1541, 1631, 1725, 1812, 1914, 1992,
          2102, 2216, 2334],
    "Q": [13, 22, 34, 48, 62, 76, 88, 110, 132, 154, 180, 206, 244, 261, 295, 325, 367, 397, 445, 485,
          512, 568, 614, 664, 718, 754, 808, 871, 911, 985, 1033, 1115, 1171, 1231, 1286, 1354, 1426, 1502,
          1582, 1666],
    "H": [9, 16, 26, 36, 46, 60, 66, 86, 100, 122, 140, 158, 180, 197, 223, 253, 283, 313, 341, 385, 406,
          442, 464, 514, 538, 596, 628, 661, 701, 745, 793, 845, 901, 961, 986, 1054, 1096, 1142, 1222, 1276],
}


def byte_capacity(version, level):
    """The most bytes in one byte-mode segment: the mode indicator and
    count (8 bits to version 9, 16 after) come first."""
    header = 4 + (8 if version <= 9 else 16)
    return (QR_DATA_CODEWORDS[level][version - 1] * 8 - header) // 8


def uri_of_length(length):
    """A URI of lowercase letters and punctuation only, so one byte-mode
    segment is the best encoding."""
    head = "https://example.com/products?batch="
    return (head + "abcdefghijklmnopqrstuvwxyz-" * 120)[:length]


# Digital Link URIs: bytes with numeric runs (the GTIN, dates); upper case
# URIs that are alphanumeric with numeric runs; a long one.
DIGITAL_LINKS = [
    ("M", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231"),
    ("L", "https://id.gs1.org/01/09506000134352"),
    ("Q", "https://example.com/01/09506000134352/21/12345678901234567890?17=261231&3103=000189"),
    ("H", "HTTPS://ID.GS1.ORG/01/09506000134352/10/ABC123/21/XYZ-0001"),
    ("M", "HTTPS://ID.GS1.ORG/01/09506000134352/10/ABC123?17=261231"),
    ("L", "https://brand.example.com/gtin/01/09506000134352/10/" + "LOT" * 150 + "?17=261231&99=" + "x" * 900),
    ("H", "09506000134352"),
]


def qr_cases():
    """(what, level, text, expected version or None)."""
    cases = []
    for level in "LMQH":
        for version in range(1, 41):
            text = uri_of_length(byte_capacity(version, level))
            cases.append((f"{level} version {version} full", level, text, version))
            # Where the count fields widen, and past the largest symbol.
            if version in (1, 9, 26, 40):
                cases.append((f"{level} version {version} plus one", level, text + "x",
                              version + 1 if version < 40 else None))
    cases += [(f"{level} {text[:60]}", level, text, 0) for level, text in DIGITAL_LINKS]
    return cases


def check_qr(directory):
    cases = qr_cases()
    symbols = encode([("qr", level, text.encode("latin-1")) for _, level, text, _ in cases])
    masks = set()
    zbar_cases = []
    for index, ((what, level, text, version), symbol) in enumerate(zip(cases, symbols)):
        if version is None:
            expect(not symbol.ok and symbol.error.startswith(f"too long for a QR code at level {level}"),
                   f"QR {what}: {symbol.error or 'made a symbol'}, expected too long")
            continue
        expect(symbol.ok and (version == 0 or symbol.version == version),
               f"QR {what}: {symbol.error or symbol.version}, expected version {version}")
        if not symbol.ok or what.endswith("plus one"):
            continue
        expect(symbol.width == 17 + 4 * symbol.version, f"QR {what}: width {symbol.width}")
        masks.add(symbol.mask)
        pixels = picture(symbol, 4)
        found = zxing(pixels)
        expect(found == (zxingcpp.BarcodeFormat.QRCode, text, "]Q1"),
               f"QR {what}: zxing-cpp read {found!r:.200}")
        # ZBar is slower: the Digital Links, and at each level the ends of
        # the three version ranges.
        if version in (0, 1, 9, 10, 26, 27, 40):
            path = os.path.join(directory, f"qr{index}.pgm")
            write_pgm(path, pixels)
            zbar_cases.append((what, text, path))
    for (what, text, path), found in zip(zbar_cases, zbar_qr([path for _, _, path in zbar_cases])):
        expect(found == text, f"QR {what}: zbarimg read {found!r:.200}")
    expect(masks == set(range(8)), f"QR masks chosen: {sorted(masks)}, expected all eight")


with tempfile.TemporaryDirectory() as work:
    check_data_matrix(work)
    check_qr(work)

finish()
