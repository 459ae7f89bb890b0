"""What the decoder tests share: their checks and tally, a picture's grey
pixels and a PNG's chunks, whether a PNG is whole, zxing-cpp's and ZBar's
reading of them, the whole pixels of a module, Code 128's table of symbol
characters, and EAN-13 numbers to draw."""
import base64
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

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


def zxing(pixels, add_on=False):
    """(format, text, symbology identifier) of the symbol zxing-cpp reads in
    8-bit grey pixels, or None. With add_on, only an EAN or UPC symbol with
    its EAN-2 or EAN-5 add-on counts: the text is both, "9780306406157
    90000"."""
    # read_barcode, not read_barcodes: the latter trips an assertion of
    # zxing-cpp 1.4 when it merges the lines of one symbol.
    add_on_symbol = zxingcpp.EanAddOnSymbol.Require if add_on else zxingcpp.EanAddOnSymbol.Ignore
    found = zxingcpp.read_barcode(pixels, ean_add_on_symbol=add_on_symbol)
    return (found.format, found.text, found.symbology_identifier) if found else None


def grey_pixels(picture):
    """The picture as 8-bit grey rows."""
    return grey_pixels_of([picture])[0]


def grey_pixels_of(pictures):
    """Each picture as 8-bit grey rows, transparency on white: ImageMagick
    reads them all in one run (its start takes longer than reading a
    picture), both the 1-bit PNGs and rsvg-convert's RGBA."""
    with tempfile.TemporaryDirectory(prefix="fendrilux-grey-") as work:
        # Names of their own, as mogrify writes each beside its picture.
        links = [os.path.join(work, f"{index}.png") for index in range(len(pictures))]
        for picture, link in zip(pictures, links):
            os.symlink(os.path.abspath(picture), link)
        if links:
            subprocess.run(["mogrify", "-format", "pgm", "-background", "white", "-alpha", "remove", "-colorspace",
                            "gray", "-depth", "8", "-strip", *links], capture_output=True, check=True)
        return [read_pgm(link[:-4] + ".pgm") for link in links]


def read_pgm(path):
    """A binary PGM: P5, the width, the height and the largest value, each
    followed by one blank, then the rows."""
    data = open(path, "rb").read()
    header = re.match(rb"P5\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header.group(1)), int(header.group(2))
    return numpy.frombuffer(data, dtype=numpy.uint8, offset=header.end()).reshape(height, width)


def zbar_symbols(paths, *options):
    """ZBar's symbols in each picture, as (type, data, modifiers), in one run
    of zbarimg. Data with a byte that XML cannot hold, such as the GS of
    GS1-128's FNC1 separator, comes in base64; ZBar reports the FNC1 that
    makes GS1-128 as the modifier GS1."""
    done = subprocess.run(["zbarimg", "--nodbus", "--xml", "-q", *options, *paths], capture_output=True, text=True,
                          timeout=120)
    found = {}
    for path, body in re.findall(r"<source href='([^']*)'>(.*?)</source>", done.stdout, re.S):
        symbols = []
        for attributes, data_attributes, data in re.findall(
                r"<symbol ([^>]*)><data([^>]*)><!\[CDATA\[(.*?)\]\]></data>", body, re.S):
            if "base64" in data_attributes:
                data = base64.b64decode(data).decode("latin-1")
            modifiers = re.search(r"modifiers='([^']*)'", attributes)
            symbols.append((re.search(r"type='([^']*)'", attributes).group(1), data,
                            modifiers.group(1) if modifiers else ""))
        found[path] = symbols
    return [found.get(path, []) for path in paths]


def zbar_qr(paths):
    """ZBar's QR text for each picture, None where it found none or more."""
    texts = [[data for kind, data, _ in symbols if kind == "QR-Code"] for symbols in zbar_symbols(paths)]
    return [found[0] if len(found) == 1 else None for found in texts]


def png_chunks(path):
    """A PNG's chunks as (type, body), its signature and CRCs checked."""
    data = open(path, "rb").read()
    expect(data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: PNG signature")
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        expect(crc == zlib.crc32(kind + body), f"{path}: CRC of {kind}")
        chunks.append((kind.decode(), body))
        at += 12 + length
    return chunks


def module_pixels(module_mm, dpi, smallest, largest):
    """The whole number of pixels nearest to the X-dimension among those
    within a symbology's range (millimetres)."""
    pixel = 25.4 / dpi
    inside = [n for n in range(1, 1000) if float(smallest) - 1e-9 <= n * pixel <= float(largest) + 1e-9]
    return min(inside, key=lambda n: (abs(n * pixel - float(module_mm)), -n))


def runs(line):
    """Lengths of the runs of equal pixels along a line of pixels."""
    edges = numpy.flatnonzero(numpy.diff(line.astype(int))) + 1
    return numpy.diff(numpy.concatenate(([0], edges, [len(line)]))).tolist()


# Code 128's symbol characters by value, as the widths of their bars and
# spaces in modules, bar first; 103 to 105 the start characters A, B and C,
# 106 the stop character with its final bar.
CODE128_WIDTHS = """
    212222 222122 222221 121223 121322 131222 122213 122312 132212 221213 221312 231212 112232 122132 122231 113222
    123122 123221 223211 221132 221231 213212 223112 312131 311222 321122 321221 312212 322112 322211 212123 212321
    232121 111323 131123 131321 112313 132113 132311 211313 231113 231311 112133 112331 132131 113123 113321 133121
    313121 211331 231131 213113 213311 213131 311123 311321 331121 312113 312311 332111 314111 221411 431111 111224
    111422 121124 121421 141122 141221 112214 112412 122114 122411 142112 142211 241211 221114 413111 241112 134111
    111242 121142 121241 114212 124112 124211 411212 421112 421211 212141 214121 412121 111143 111341 131141 114113
    114311 411113 411311 113141 114131 311141 411131 211412 211214 211232 2331112""".split()
CODE128_VALUES = {"".join("10"[i % 2] * int(w) for i, w in enumerate(widths)): value
                  for value, widths in enumerate(CODE128_WIDTHS)}


def code128_values(modules):
    """The symbol character values of a Code 128 symbol's modules ("1" dark),
    from its start character to its stop character; None for a pattern that
    is no symbol character."""
    return [CODE128_VALUES.get(modules[at:at + 11]) for at in range(0, len(modules) - 13, 11)] + \
        [CODE128_VALUES.get(modules[-13:])]


def ean13(body):
    total = sum(int(digit) * (3 if i % 2 == 0 else 1) for i, digit in enumerate(reversed(body)))
    return body + str(-total % 10)


def numbers(count, start=400000000000):
    return [ean13(str(start + 7 * i)) for i in range(count)]


def png_is_complete(path):
    """Whether the file is a whole PNG: the signature, chunks whose CRCs
    hold up to IEND, and image data that inflates to its end."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    at, image = 8, b""
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or data[at + 8 + length:at + 12 + length] != struct.pack(">I", zlib.crc32(kind + body)):
            return False
        if kind == b"IDAT":
            image += body
        if kind == b"IEND":
            decompressor = zlib.decompressobj()
            decompressor.decompress(image)
            return at + 12 == len(data) and decompressor.eof
        at += 12 + length
    return False


def finish():
    """The tally, and the exit status: 1 if any check failed."""
    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)
