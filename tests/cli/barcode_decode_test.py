#!/usr/bin/env python3
"""fendrilux-cli barcode, read back by two decoders of real scanners'
software: zbarimg (ZBar) and zxing-cpp. Every symbology is written as PNG
and as SVG (rasterised by rsvg-convert), at the smallest, the default and the
largest X-dimension the command allows, with and without text, and each
picture must decode to the number, as the right symbology. The PNG and SVG
files are also checked for what a decoder does not see: whole-pixel modules,
the resolution and X-dimension they declare, millimetre sizes, nothing
external. Then the errors: bad values, unwritable folders, usage.

GS1-128 symbols of element strings, drawn from their carrier data by a test
program with the command's layout and renderers, are read back too: FNC1
first, each separator where it belongs, the text under the bars; and
together they use every Code 128 symbol character that element strings need.

Usage: barcode_decode_test.py FENDRILUX_CLI GS1_128_PICTURE
"""
import base64
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

import numpy
import zxingcpp

from decoding import expect, finish, grey_pixels, zxing

CLI = sys.argv[1]
GS1_128_PICTURE = sys.argv[2]


def run(*arguments, stdin=b""):
    done = subprocess.run([CLI, "barcode", *arguments], input=stdin, capture_output=True)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


# Real numbers per symbol: (number, what the symbol carries, ZBar's name,
# zxing-cpp's format).
SYMBOLOGIES = {
    "EAN-13": (["4006381333931", "5901234123457", "9780306406157", "9771234567003"], "0.264", "0.66"),
    "ISBN-10": (["0306406152", "080442957X"], "0.264", "0.66"),
    "EAN-8": (["96385074", "55123457", "73513537"], "0.264", "0.66"),
    "UPC-A": (["036000291452", "012345678905", "725272730706"], "0.264", "0.66"),
    "ITF-14": (["15400141288763", "10012345678902", "00012345678905"], "0.495", "1.016"),
    "GS1-128": (["106141411234567897", "376104250021234569", "340123450000000017"], "0.495", "0.938"),
}
ISBN_EAN = {"0306406152": "9780306406157", "080442957X": "9780804429573"}
ZBAR_TYPE = {"EAN-13": "EAN-13", "ISBN-10": "EAN-13", "EAN-8": "EAN-8", "UPC-A": "UPC-A", "ITF-14": "I2/5",
             "GS1-128": "CODE-128"}
ZXING_FORMAT = {"EAN-13": zxingcpp.BarcodeFormat.EAN13, "ISBN-10": zxingcpp.BarcodeFormat.EAN13,
                "EAN-8": zxingcpp.BarcodeFormat.EAN8, "UPC-A": zxingcpp.BarcodeFormat.UPCA,
                "ITF-14": zxingcpp.BarcodeFormat.ITF, "GS1-128": zxingcpp.BarcodeFormat.Code128}


def carried(kind, number):
    """What a decoder should read: the EAN-13 of an ISBN-10, the SSCC with
    its application identifier 00."""
    if kind == "ISBN-10":
        return ISBN_EAN[number]
    if kind == "GS1-128":
        return "00" + number
    return number


def zbar(picture):
    """ZBar's symbols as (type, data, modifiers). UPC-A is read as such only
    when asked; ZBar reports the FNC1 of GS1-128 as the modifier GS1."""
    done = subprocess.run(["zbarimg", "--nodbus", "--xml", "-Supca.enable", picture], capture_output=True, text=True)
    symbols = []
    # Data with a GS, the FNC1 separator, comes in base64.
    for attributes, data_attributes, data in re.findall(
            r"<symbol ([^>]*)><data([^>]*)><!\[CDATA\[(.*?)\]\]>", done.stdout, re.S):
        if "base64" in data_attributes:
            data = base64.b64decode(data).decode("latin-1")
        type_name = re.search(r"type='([^']*)'", attributes).group(1)
        modifiers = re.search(r"modifiers='([^']*)'", attributes)
        symbols.append((type_name, data, modifiers.group(1) if modifiers else ""))
    return symbols


def check_decoders(picture, kind, number, what):
    expected = carried(kind, number)
    symbols = zbar(picture)
    expect(len(symbols) == 1 and symbols[0][0] == ZBAR_TYPE[kind] and symbols[0][1] == expected,
           f"{what}: zbarimg read {symbols}, expected {ZBAR_TYPE[kind]} {expected}")
    if kind == "GS1-128":
        expect(symbols and symbols[0][2] == "GS1", f"{what}: zbarimg saw no FNC1 (GS1) in {symbols}")
    found = zxing(grey_pixels(picture))
    expect(found is not None and found[0] == ZXING_FORMAT[kind] and found[1] == expected,
           f"{what}: zxing-cpp read {found}, expected {ZXING_FORMAT[kind]} {expected}")
    if kind == "GS1-128" and found:
        expect(found[2] == "]C1", f"{what}: zxing-cpp symbology identifier {found[2]}, expected ]C1 (FNC1 first)")


def png_chunks(path):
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


def module_pixels(kind, module_mm, dpi):
    """The whole number of pixels nearest to the X-dimension among those
    within the symbology's range."""
    smallest, largest = (float(limit) for limit in SYMBOLOGIES[kind][1:])
    pixel = 25.4 / dpi
    inside = [n for n in range(1, 1000) if smallest - 1e-9 <= n * pixel <= largest + 1e-9]
    return min(inside, key=lambda n: (abs(n * pixel - module_mm), -n))


def check_png(path, kind, module_mm, dpi):
    chunks = dict(png_chunks(path))
    width, height, depth, colour = struct.unpack(">IIBB", chunks["IHDR"][:10])
    expect((depth, colour) == (1, 0), f"{path}: 1-bit greyscale, not depth {depth} colour type {colour}")
    metre = round(dpi / 0.0254)
    expect(chunks.get("pHYs") == struct.pack(">IIB", metre, metre, 1), f"{path}: pHYs for {dpi} dpi")
    pixels = module_pixels(kind, module_mm, dpi)
    keyword, _, comment = chunks.get("tEXt", b"").partition(b"\0")
    resulting = pixels * 25.4 / dpi
    said = re.search(rb"X-dimension ([0-9.]+) mm: (\d+) pixels a module at (\d+) dpi", comment)
    expect(keyword == b"Comment" and said and abs(float(said.group(1)) - resulting) < 1e-6
           and int(said.group(2)) == pixels and int(said.group(3)) == dpi,
           f"{path}: tEXt {comment!r}, expected {resulting:.6f} mm, {pixels} pixels at {dpi} dpi")
    # Every bar and space across the middle of the bars is whole modules
    # (in ITF-14, a narrow or a wide element).
    rows = grey_pixels(path)
    middle = rows[height // 3 if kind != "ITF-14" else height // 4]
    edges = numpy.flatnonzero(numpy.diff(middle.astype(int))) + 1
    runs = numpy.diff(edges)
    if kind == "ITF-14":
        runs = runs[1:-1]  # the quiet zones, between the bars and the bearer frame
    allowed = {pixels, int(pixels * 2.5 + 0.5)} if kind == "ITF-14" else {pixels * n for n in range(1, 5)}
    expect(len(runs) > 20 and set(runs.tolist()) <= allowed,
           f"{path}: element widths {sorted(set(runs.tolist()))} in pixels, allowed {sorted(allowed)}")


def check_svg(path):
    text = open(path, encoding="utf-8").read()
    root = ET.fromstring(text)
    ns = "{http://www.w3.org/2000/svg}"
    width, height = root.get("width"), root.get("height")
    expect(width.endswith("mm") and height.endswith("mm")
           and root.get("viewBox") == f"0 0 {width[:-2]} {height[:-2]}",
           f"{path}: size {width} x {height} in millimetres, viewBox {root.get('viewBox')}")
    expect("href" not in text and "url(" not in text and "@import" not in text,
           f"{path}: references something outside")
    bars = [g for g in root.iter(ns + "g") if g.get("shape-rendering") == "crispEdges"]
    expect(len(bars) == 1 and len(bars[0].findall(ns + "rect")) > 20, f"{path}: bars as crisp rectangles")
    for group in root.iter(ns + "g"):
        if group.findall(ns + "text"):
            expect("OCR-B" in group.get("font-family") and "monospace" in group.get("font-family"),
                   f"{path}: font {group.get('font-family')}")


def decode_everything(work):
    dpi = 600
    for kind, (numbers, smallest, largest) in SYMBOLOGIES.items():
        settings = [(module, True) for module in (smallest, None, largest)] + [(None, False)]
        for module, with_text in settings:
            for form in ("png", "svg"):
                label = f"{kind} {form} X={module or 'default'}{'' if with_text else ' no text'}"
                folder = os.path.join(work, re.sub(r"[^A-Za-z0-9.]+", "_", label))
                os.mkdir(folder)
                options = ["-d", folder, "-f", form] + (["--module", module] if module else [])
                options += [] if with_text else ["--no-text"]
                status, out, err = run(*options, *numbers)
                expect(status == 0 and err == "", f"{label}: status {status}, errors {err!r}")
                lines = out.splitlines()
                expect(len(lines) == len(numbers), f"{label}: {len(lines)} output lines for {len(numbers)} numbers")
                for number, line in zip(numbers, lines):
                    path = os.path.join(folder, number + "." + form)
                    fields = line.split("\t")
                    expect(fields[:2] == [number, path], f"{label}: output line {line!r}")
                    if not os.path.exists(path):
                        expect(False, f"{label}: {path} not written")
                        continue
                    default_module = {"ITF-14": 1.016, "GS1-128": 0.495}.get(kind, 0.33)
                    if form == "png":
                        check_png(path, kind, float(module) if module else default_module, dpi)
                        picture = path
                    else:
                        check_svg(path)
                        picture = path[:-4] + ".rsvg.png"
                        subprocess.run(["rsvg-convert", "-d", "300", "-p", "300", "-b", "white", "-o", picture, path],
                                       check=True)
                    check_decoders(picture, kind, number, f"{label} {number}")


def rounded_into_range(work):
    """Where rounding to whole pixels would leave a symbology's range, the
    nearest X-dimension within it is taken: at 72 dpi 0.938 mm would round
    to 3 pixels, 1.058 mm, and an SSCC symbol of 186 mm."""
    folder = os.path.join(work, "rounded")
    os.mkdir(folder)
    for kind, number, module, dpi in [("GS1-128", "106141411234567897", "0.938", 72),
                                      ("GS1-128", "106141411234567897", "0.495", 72),
                                      ("ITF-14", "15400141288763", "1.016", 72),
                                      ("EAN-13", "4006381333931", "0.264", 300)]:
        label = f"{kind} X={module} at {dpi} dpi"
        status, out, err = run("-d", folder, "-f", "png", "--dpi", str(dpi), "--module", module, number)
        path = os.path.join(folder, number + ".png")
        expect(status == 0 and out.startswith(f"{number}\t{path}\t"), f"{label}: status {status} {out!r} {err!r}")
        check_png(path, kind, float(module), dpi)
        check_decoders(path, kind, number, label)
        width = struct.unpack(">I", dict(png_chunks(path))["IHDR"][:4])[0]
        expect(kind != "GS1-128" or width * 25.4 / dpi <= 165.10,
               f"{label}: {width * 25.4 / dpi:.2f} mm long, more than GS1-128's 165.10 mm")


def check_errors(work):
    folder = os.path.join(work, "errors")
    os.mkdir(folder)
    # Bad values write nothing and get the very line `check` gives them.
    for value in ["4006381333932", "40063813A3931", "978-0-306-40615-8", " - ", ""]:
        status, out, err = run("-d", folder, value)
        checked = subprocess.run([CLI, "check", value], capture_output=True, text=True).stdout
        expect(status == 1 and out == checked and err == "",
               f"bad value {value!r}: status {status}, output {out!r}, expected {checked!r}")
    # Lengths without a symbol, a GSIN among them, whatever their check digit.
    for value in ["06141411234567890", "06141411234567891", "1234567", "12345678901"]:
        status, out, _ = run("-d", folder, value)
        digits = len(value)
        expect(status == 1 and out == f"{value}\tinvalid\twrong length: {digits} digits, expected 8 (EAN-8), "
               "10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (ITF-14) or 18 (SSCC) for a barcode\n",
               f"length {digits}: status {status}, output {out!r}")
    # An X-dimension outside a symbology's range is that value's error.
    status, out, _ = run("-d", folder, "--module", "0.3", "15400141288763", "4006381333931")
    expect(status == 1 and out == "15400141288763\tinvalid\tX-dimension 0.3 mm is outside the 0.495 to 1.016 mm "
           f"of ITF-14\n4006381333931\t{folder}/4006381333931.svg\tEAN-13\n", f"--module 0.3: {status} {out!r}")
    os.remove(os.path.join(folder, "4006381333931.svg"))
    expect(os.listdir(folder) == [], f"files written for bad values: {os.listdir(folder)}")

    # A folder that cannot be written: each valid number is "unwritten" with
    # the reason, an invalid one stays "invalid", the run goes on, and the
    # status is 3.
    plain_file = os.path.join(work, "plain-file")
    open(plain_file, "w").close()
    for unwritable, reason in [(os.path.join(work, "no-such-folder"), "No such file or directory"),
                               (plain_file, "Not a directory")]:
        status, out, err = run("-d", unwritable, "4006381333931", "96385074", "4006381333932")
        expect(status == 3 and out == f"4006381333931\tunwritten\tcannot write {unwritable}/4006381333931.svg: "
               f"{reason}\n96385074\tunwritten\tcannot write {unwritable}/96385074.svg: {reason}\n"
               "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n"
               and "unwritten" in err,
               f"unwritable {unwritable}: status {status}, output {out!r}, errors {err!r}")

    # Standard input, CR LF lines, separators in the value, a file
    # overwritten, --output with its format from the extension.
    target = os.path.join(work, "stdin")
    os.mkdir(target)
    open(os.path.join(target, "4006381333931.png"), "w").write("old")
    status, out, _ = run("-d", target + "/", "-f", "PNG", stdin=b"4006-3813 33931\r\n\r\n96385074")
    expect(status == 1 and out == f"4006-3813 33931\t{target}/4006381333931.png\tEAN-13\n\tinvalid\tempty value\n"
           f"96385074\t{target}/96385074.png\tEAN-8\n", f"standard input: {status} {out!r}")
    expect(open(os.path.join(target, "4006381333931.png"), "rb").read(4) == b"\x89PNG", "existing file overwritten")
    # As with the other commands: "-" among the numbers stands for the lines
    # of standard input at its place, and after "--" every word is a number,
    # even one that begins with a hyphen; a "--" before the command counts
    # for its words too.
    status, out, _ = run("-d", target, "73513537", "-", "--", "-036000291452", "--no-text", stdin=b"55123457\n")
    expect(status == 1 and out == f"73513537\t{target}/73513537.svg\tEAN-8\n"
           f"55123457\t{target}/55123457.svg\tEAN-8\n-036000291452\t{target}/036000291452.svg\tUPC-A\n"
           "--no-text\tinvalid\tinvalid character \"n\" at position 3\n",
           f"hyphen and --: {status} {out!r}")
    done = subprocess.run([CLI, "--", "barcode", "-d", target], capture_output=True, text=True)
    expect(done.returncode == 1 and done.stdout == "-d\tinvalid\tinvalid character \"d\" at position 2\n"
           f"{target}\tinvalid\tinvalid character \"{target[0]}\" at position 1\n",
           f"-- before barcode: {done.returncode} {done.stdout!r}")
    single = os.path.join(work, "single.SVG")
    status, out, _ = run("--dpi", "300", "--output=" + single, "-f", "svg", "106141411234567897")
    expect(status == 0 and out == f"106141411234567897\t{single}\tGS1-128 (00) SSCC\n"
           and open(single).read().startswith("<?xml"), f"--output {single}: {status} {out!r}")

    # Usage errors: nothing on standard output, the reason on standard error.
    for arguments, reason in [
        (["-o", "a.svg", "4006381333931", "96385074"], "--output takes exactly one NUMBER"),
        (["-o", "a.svg"], "--output takes exactly one NUMBER"),
        (["-o", "a.gif", "4006381333931"], "cannot tell the format"),
        (["-o", "a.svg", "-d", work, "4006381333931"], "cannot go together"),
        (["--format", "gif", "4006381333931"], "unknown format \"gif\""),
        (["--module", "0.2", "4006381333931"], "--module needs a width in millimetres from 0.264 to 1.016"),
        (["--module", "1.1", "4006381333931"], "--module needs"),
        (["--module", "0,33", "4006381333931"], "--module needs"),
        (["--dpi", "71", "4006381333931"], "--dpi needs a whole number from 72 to 4800"),
        (["--dpi", "4801", "4006381333931"], "--dpi needs"),
        (["--dpi"], "--dpi needs a value"),
        (["--colour", "red", "4006381333931"], "unknown option \"--colour\""),
        (["-x", "4006381333931"], "unknown option \"-x\"; a NUMBER that begins with a hyphen goes after --"),
        (["-o", "a.svg", "-"], "--output takes exactly one NUMBER"),
        # Options that contradict each other.
        (["-o", "a.svg", "-f", "png", "4006381333931"], "--output \"a.svg\" ends in .svg, but --format says png"),
        (["--format=svg", "--output", "a.PNG", "4006381333931"], "ends in .png, but --format says svg"),
        (["--dpi", "300", "--dpi=600", "4006381333931"], "--dpi is given twice, with different values"),
        (["-d", "a", "--dir", "b", "4006381333931"], "--dir is given twice"),
        (["-f", "svg", "-f", "png", "4006381333931"], "-f is given twice"),
        (["--module", "0.33", "--module", "0.3301", "4006381333931"], "--module is given twice"),
        (["-o", "a.svg", "-o", "b.svg", "4006381333931"], "-o is given twice"),
    ]:
        status, out, err = run(*arguments)
        expect(status == 2 and out == "" and reason in err, f"usage {arguments}: {status} {out!r} {err!r}")
    # The same value twice is no contradiction.
    status, out, _ = run("-d", target, "--dpi", "300", "--dpi=300", "-f", "png", "--format", "PNG", "96385074")
    expect(status == 0 and out == f"96385074\t{target}/96385074.png\tEAN-8\n", f"an option repeated: {status} {out!r}")
    status, out, _ = run("4006381333931", "--help")
    expect(status == 0 and "--no-text" in out and "ITF-14" in out, "barcode --help")
    version = subprocess.run([CLI, "--version"], capture_output=True, text=True).stdout
    status, out, _ = run("-V")
    expect(status == 0 and out == version and out.startswith("fendrilux-cli "), f"barcode -V: {status} {out!r}")


GS = "\x1d"
SET_82 = "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz"
# Element strings in their human form and their carrier data, GS for each
# FNC1 separator: GS1's examples, FNC1 after a field in each code set, what
# XML must escape, and strings that bring every set-82 character into code
# sets A (all but lowercase) and B and every digit pair into C.
ELEMENT_STRINGS = [
    ("(01)09506000134352(17)261231(10)ABC123", "010950600013435217261231" "10ABC123"),
    ("(01)09506000134352(10)ABC123(17)261231", "0109506000134352" "10ABC123" + GS + "17261231"),
    ("(00)106141411234567897", "00106141411234567897"),
    ("(01)09506000134352(10)abc123(21)xyz", "0109506000134352" "10abc123" + GS + "21xyz"),
    ("(10)ABC(21)XYZ", "10ABC" + GS + "21XYZ"),
    ("(10)ab(3103)000123", "10ab" + GS + "3103000123"),
    ("(10)AB&<>\"'(21)1", "10AB&<>\"'" + GS + "211"),
    ("(10)!\"%&'()*+,-./:;<=>?_", "10!\"%&'()*+,-./:;<=>?_"),
    ("(21)ABCDEFGHIJKLMNOPQRST", "21ABCDEFGHIJKLMNOPQRST"),
    ("(90)UVWXYZ0A1B2C3D4E5F6G7H8I9J", "90UVWXYZ0A1B2C3D4E5F6G7H8I9J"),
    ("(10)a!\"%&'()*+,-./:;<=>?_", "10a!\"%&'()*+,-./:;<=>?_"),
    ("(21)abcdefghijklmnopqrst", "21abcdefghijklmnopqrst"),
    ("(91)uvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", "91uvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
    ("(92)a0b1c2d3e4f5g6h7i8j9", "92a0b1c2d3e4f5g6h7i8j9"),
] + [(f"({ai}){pairs}", f"{ai}{pairs}")
     for ai, first in zip(range(91, 96), range(0, 100, 20))
     for pairs in ["".join(f"{n:02}" for n in range(first, first + 20))]]


def roles(values):
    """What each symbol character of a GS1-128 symbol is, as a reader takes
    it: ("start", set), ("A" or "B", character), ("C", digit pair),
    ("FNC1", set), ("change", from, to), ("shift", set), ("stop",); the
    check character is left out."""
    code_set = "ABC"[values[0] - 103]
    found = {("start", code_set)}
    for value in values[1:-2]:
        if value == 102:
            found.add(("FNC1", code_set))
        elif code_set == "C" and value < 100:
            found.add(("C", f"{value:02}"))
        elif code_set != "C" and value < (64 if code_set == "A" else 96):
            found.add((code_set, chr(32 + value)))
        elif code_set != "C" and value == 98:
            found.add(("shift", code_set))
        else:
            target = {99: "C", 100: "B", 101: "A"}[value]
            found.add(("change", code_set, target))
            code_set = target
    found.add(("stop",) if values[-1] == 106 else ("no stop",))
    return found


def check_gs1_128_decoders(picture, carrier, what):
    """True when both decoders read the carrier data with FNC1 first."""
    symbols = zbar(picture)
    by_zbar = symbols == [("CODE-128", carrier, "GS1")]
    expect(by_zbar, f"{what}: zbarimg read {symbols}, expected GS1 {carrier!r}")
    found = zxing(grey_pixels(picture))
    by_zxing = found == (zxingcpp.BarcodeFormat.Code128, carrier, "]C1")
    expect(by_zxing, f"{what}: zxing-cpp read {found}, expected ]C1 {carrier!r}")
    return by_zbar and by_zxing


def check_element_strings(work):
    """GS1's examples (the first seven) as PNG and SVG at 0.495 mm and at
    the largest X-dimension within 165.10 mm, the SVG's text the element
    string; the others as PNG at 0.495 mm. The symbol characters of them
    all together cover every one that element strings can need."""
    folder = os.path.join(work, "gs1-128")
    os.mkdir(folder)
    seen, values_used = set(), set()
    for index, (element_string, carrier) in enumerate(ELEMENT_STRINGS):
        modules = None
        example = index < 7
        for module_nm in [495_000, "largest"] if example else [495_000]:
            if module_nm == "largest":
                # 11 modules a character, 2 more for the stop, 10 X of quiet zone each side.
                module_nm = 165_100_000 // (modules + 20) // 1000 * 1000
            for form in ("png", "svg") if example else ("png",):
                what = f"GS1-128 {element_string} {form} X={module_nm} nm"
                path = os.path.join(folder, f"{index}-{module_nm}.{form}")
                done = subprocess.run([GS1_128_PICTURE, form, path, str(module_nm), "300", carrier, element_string],
                                      capture_output=True, text=True)
                expect(done.returncode == 0, f"{what}: status {done.returncode}, {done.stderr}")
                if done.returncode != 0:
                    continue
                values = [int(v) for v in done.stdout.split()]
                modules = 11 * len(values) + 2
                if form == "png":
                    check_png(path, "GS1-128", module_nm / 1e6, 300)
                    picture = path
                else:
                    check_svg(path)
                    root = ET.parse(path).getroot()
                    ns = "{http://www.w3.org/2000/svg}"
                    texts = [t.text for t in root.iter(ns + "text")]
                    expect(texts == [element_string] and root.find(ns + "title").text == "GS1-128 " + element_string,
                           f"{what}: SVG text {texts}, title {root.find(ns + 'title').text!r}")
                    picture = path[:-4] + ".rsvg.png"
                    subprocess.run(["rsvg-convert", "-d", "300", "-p", "300", "-b", "white", "-o", picture, path],
                                   check=True)
                if check_gs1_128_decoders(picture, carrier, what):
                    seen |= roles(values)
                    values_used |= set(values[:-2] + values[-1:])
    needed = ({("start", s) for s in "ABC"} | {("FNC1", s) for s in "ABC"} | {("stop",)}
              | {("A", c) for c in SET_82 if not c.islower()} | {("B", c) for c in SET_82}
              | {("C", f"{n:02}") for n in range(100)}
              | {("change", "C", "A"), ("change", "C", "B"), ("change", "A", "C"), ("change", "B", "C")})
    expect(needed <= seen, f"symbol characters in no decoded symbol: {sorted(needed - seen)}")
    # Every value, the pairs 98 to 101 of set C standing in for SHIFT and
    # the changes that the fewest characters never need for set 82 (set B
    # holds all that set A does, so SHIFT and a change from A to B or back
    # always cost one character more than code set B alone).
    expect(values_used == set(range(107)), f"values in no decoded symbol: {sorted(set(range(107)) - values_used)}")
    expect(not any(role[0] == "shift" for role in seen), f"SHIFT in a symbol: {sorted(seen)}")


with tempfile.TemporaryDirectory(prefix="fendrilux-barcode-") as work:
    decode_everything(work)
    rounded_into_range(work)
    check_errors(work)
    check_element_strings(work)

finish()
