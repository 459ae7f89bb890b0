#!/usr/bin/env python3
"""fendrilux-cli barcode, read back by two decoders of real scanners'
software: zbarimg (ZBar) and zxing-cpp. Every symbology is written as PNG
and as SVG (rasterised by rsvg-convert), at the smallest, the default and the
largest X-dimension the command allows, with and without text, and each
picture must decode to the number, as the right symbology. The PNG and SVG
files are also checked for what a decoder does not see: whole-pixel modules,
the resolution and X-dimension they declare, millimetre sizes, nothing
external. A spreadsheet's export drawn from its column, each file named
after the article number. Then the errors: bad values, unwritable folders,
usage. Last, every symbology turned by --rotate, read back and held to its
upright picture.

Element strings and Digital Link URIs have a test of their own
(carrier_decode_test.py).

Usage: barcode_decode_test.py FENDRILUX_CLI
"""
import csv
import io
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import numpy
import zxingcpp

from decoding import (expect, failures, finish, grey_pixels, grey_pixels_of, module_pixels, png_chunks, zbar_qr,
                      zbar_symbols, zxing)

CLI = sys.argv[1]


def run(*arguments, stdin=b""):
    done = subprocess.run([CLI, "barcode", *arguments], input=stdin, capture_output=True)
    return done.returncode, done.stdout.decode(), done.stderr.decode()


# Real numbers per symbol, and the range of its X-dimension; an add-on
# after a "+" in the file's name too.
SYMBOLOGIES = {
    "EAN-13": (["4006381333931", "5901234123457", "9780306406157", "9771234567003"], "0.264", "0.66"),
    "ISBN-10": (["0306406152", "080442957X"], "0.264", "0.66"),
    "EAN-8": (["96385074", "55123457", "73513537"], "0.264", "0.66"),
    "UPC-A": (["036000291452", "012345678905", "725272730706"], "0.264", "0.66"),
    "ITF-14": (["15400141288763", "10012345678902", "00012345678905"], "0.495", "1.016"),
    "GS1-128": (["106141411234567897", "376104250021234569", "340123450000000017"], "0.495", "0.938"),
    # A book's price, a periodical's issue.
    "EAN-13 add-on": (["9780306406157+90000", "9771234567003+05"], "0.264", "0.66"),
    "UPC-A add-on": (["036000291452+12345"], "0.264", "0.66"),
}
ISBN_EAN = {"0306406152": "9780306406157", "080442957X": "9780804429573"}
ZBAR_TYPE = {"EAN-13": "EAN-13", "ISBN-10": "EAN-13", "EAN-8": "EAN-8", "UPC-A": "UPC-A", "ITF-14": "I2/5",
             "GS1-128": "CODE-128", "EAN-13 add-on": "EAN-13", "UPC-A add-on": "UPC-A"}
ZXING_FORMAT = {"EAN-13": zxingcpp.BarcodeFormat.EAN13, "ISBN-10": zxingcpp.BarcodeFormat.EAN13,
                "EAN-8": zxingcpp.BarcodeFormat.EAN8, "UPC-A": zxingcpp.BarcodeFormat.UPCA,
                "ITF-14": zxingcpp.BarcodeFormat.ITF, "GS1-128": zxingcpp.BarcodeFormat.Code128,
                "EAN-13 add-on": zxingcpp.BarcodeFormat.EAN13, "UPC-A add-on": zxingcpp.BarcodeFormat.UPCA}


def carried(kind, number):
    """What a decoder should read of the main symbol: the EAN-13 of an
    ISBN-10, the SSCC with its application identifier 00, the number
    before an add-on."""
    if kind == "ISBN-10":
        return ISBN_EAN[number]
    if kind == "GS1-128":
        return "00" + number
    return number.partition("+")[0]


def zbar(picture):
    """ZBar's symbols as (type, data, modifiers). UPC-A, UPC-E and the
    add-ons are read only when asked."""
    return zbar_symbols([picture], "-Supca.enable", "-Supce.enable", "-Sean2.enable", "-Sean5.enable")[0]


def rasterised(path):
    """An SVG rasterised at 300 dpi on white by rsvg-convert, beside it: the
    PNG's path."""
    picture = path[:-4] + ".rsvg.png"
    subprocess.run(["rsvg-convert", "-d", "300", "-p", "300", "-b", "white", "-o", picture, path], check=True)
    return picture


def check_decoders(picture, kind, number, what):
    """ZBar and zxing-cpp each read the main symbol and its add-on, if any:
    ZBar as two symbols, zxing-cpp as one text with a blank between them and
    the symbology identifier of EAN/UPC with an add-on, ]E3."""
    expected = carried(kind, number)
    add_on = number.partition("+")[2]
    wanted = sorted([(ZBAR_TYPE[kind], expected)] + ([(f"EAN-{len(add_on)}", add_on)] if add_on else []))
    symbols = zbar(picture)
    expect(sorted(symbol[:2] for symbol in symbols) == wanted, f"{what}: zbarimg read {symbols}, expected {wanted}")
    if kind == "GS1-128":
        expect(symbols and symbols[0][2] == "GS1", f"{what}: zbarimg saw no FNC1 (GS1) in {symbols}")
    found = zxing(grey_pixels(picture), add_on=bool(add_on))
    read = f"{expected} {add_on}" if add_on else expected
    expect(found is not None and found[0] == ZXING_FORMAT[kind] and found[1] == read,
           f"{what}: zxing-cpp read {found}, expected {ZXING_FORMAT[kind]} {read}")
    if add_on and found:
        expect(found[2] == "]E3", f"{what}: zxing-cpp symbology identifier {found[2]}, expected ]E3 (an add-on)")
    if kind == "GS1-128" and found:
        expect(found[2] == "]C1", f"{what}: zxing-cpp symbology identifier {found[2]}, expected ]C1 (FNC1 first)")


def check_png(path, kind, module_mm, dpi):
    chunks = dict(png_chunks(path))
    width, height, depth, colour = struct.unpack(">IIBB", chunks["IHDR"][:10])
    expect((depth, colour) == (1, 0), f"{path}: 1-bit greyscale, not depth {depth} colour type {colour}")
    metre = round(dpi / 0.0254)
    expect(chunks.get("pHYs") == struct.pack(">IIB", metre, metre, 1), f"{path}: pHYs for {dpi} dpi")
    pixels = module_pixels(module_mm, dpi, *SYMBOLOGIES[kind][1:])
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
    if "add-on" in kind:
        allowed.add(pixels * 9)  # between the main symbol and the add-on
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
                        picture = rasterised(path)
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
    # Bad values write nothing and get the very line `check` gives them;
    # so do bad add-ons, and add-ons after numbers that take none, after a
    # blank too where all the digits make no number.
    for value in ["4006381333932", "40063813A3931", "978-0-306-40615-8", " - ", "", "9780306406157+123",
                  "9780306406157+9O000", "9780306406158 90000", "96385074+12", "15400141288763+12",
                  "106141411234567897+12345", "0306406152+90000", "+12", "4006381333931 123",
                  "15400141288763 12"]:
        status, out, err = run("-d", folder, value)
        checked = subprocess.run([CLI, "check", value], capture_output=True, text=True).stdout
        expect(status == 1 and out == checked and err == "",
               f"bad value {value!r}: status {status}, output {out!r}, expected {checked!r}")
    # Lengths without a symbol, a GSIN among them, whatever their check digit.
    # A last group after digits that are no valid number is no add-on: the
    # digits are one number.
    for value in ["06141411234567890", "06141411234567891", "1234567", "12345678901", "4006381333932 123"]:
        status, out, _ = run("-d", folder, value)
        digits = len(value.replace(" ", ""))
        expect(status == 1 and out == f"{value}\tinvalid\twrong length: {digits} digits, expected 8 (EAN-8), "
               "10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (EAN-14) or 18 (SSCC) for a barcode\n",
               f"length {digits}: status {status}, output {out!r}")
    # A --symbol that does not draw the number, whatever else is wrong with it.
    for value, symbol, reason in [
            ("4006381333931", "ean8", "--symbol ean8 draws 8 (EAN-8), not 13 digits"),
            ("4006381333932", "ean8", "--symbol ean8 draws 8 (EAN-8), not 13 digits"),
            ("036000291452", "ean13", "--symbol ean13 draws 13 (EAN-13), 10 (ISBN-10) or 8 (ISSN), not 12 digits"),
            ("0306406152", "upca", "--symbol upca draws 12 (UPC-A), not 10 digits"),
            ("9780306406157+90000", "itf14", "--symbol itf14 draws 14 (EAN-14), not 13 digits"),
            ("4006381333931", "gs1-128", "--symbol gs1-128 draws element strings, Digital Link URIs and keys of "
             "14 (GTIN), 17 (GSIN) or 18 (SSCC) digits, not 13 digits"),
            ("4006381333932", "datamatrix", "--symbol datamatrix draws element strings, Digital Link URIs and keys "
             "of 14 (GTIN), 17 (GSIN) or 18 (SSCC) digits, not 13 digits")]:
        status, out, err = run("-d", folder, "--symbol", symbol, value)
        expect(status == 1 and out == f"{value}\tinvalid\t{reason}\n" and err == "",
               f"--symbol {symbol} {value}: status {status}, output {out!r}")
    # An X-dimension outside a symbology's range is that value's error.
    status, out, _ = run("-d", folder, "--module", "0.3", "15400141288763", "4006381333931")
    expect(status == 1 and out == "15400141288763\tinvalid\tX-dimension 0.3 mm is outside the 0.495 to 1.016 mm "
           f"of ITF-14\n4006381333931\t{folder}/4006381333931.svg\tEAN-13\n", f"--module 0.3: {status} {out!r}")
    os.remove(os.path.join(folder, "4006381333931.svg"))
    expect(os.listdir(folder) == [], f"files written for bad values: {os.listdir(folder)}")

    # A folder that cannot be written is said once, before any value, with
    # status 3; --parents makes a missing one and those above it.
    plain_file = os.path.join(work, "plain-file")
    open(plain_file, "w").close()
    missing = os.path.join(work, "no-such-folder")
    for unwritable, reason in [(missing, "No such file or directory (--parents makes a missing one)"),
                               (plain_file, "it is not a folder (--parents makes a missing one)"),
                               (os.path.join(plain_file, "below"), "Not a directory (--parents makes a missing one)")]:
        status, out, err = run("-d", unwritable, "4006381333931", "96385074", "4006381333932")
        expect(status == 3 and out == "" and err == f"fendrilux-cli barcode: cannot write into the folder "
               f"\"{unwritable}\": {reason}\n",
               f"unwritable {unwritable}: status {status}, output {out!r}, errors {err!r}")
    nested = os.path.join(missing, "a", "b")
    status, out, err = run("-d", nested, "--parents", "96385074")
    expect(status == 0 and out == f"96385074\t{nested}/96385074.svg\tEAN-8\n" and os.path.isfile(f"{nested}/96385074.svg"),
           f"--parents: status {status}, output {out!r}, errors {err!r}")
    status, out, err = run("-d", os.path.join(plain_file, "below"), "--parents", "96385074")
    expect(status == 3 and out == "" and err.startswith("fendrilux-cli barcode: cannot make the folder "),
           f"--parents below a file: status {status}, output {out!r}, errors {err!r}")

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
        (["--module", "0.2", "4006381333931"], "--module 0.2 is outside the 0.264 to 1.016 mm of every symbol"),
        (["--module", "1.1", "4006381333931"], "--module 1.1 is outside"),
        (["--module", "0,33", "4006381333931"], "--module needs a width in millimetres, such as 0.33, not \"0,33\""),
        (["--module", "0.33015", "4006381333931"], "--module is given to 0.1 µm at most, 4 decimals"),
        (["--module", "0.7", "--symbol", "ean8", "4006381333931"],
         "--module 0.7 is outside the 0.264 to 0.66 mm that --symbol ean8 takes"),
        (["--dpi", "71", "4006381333931"], "--dpi needs a whole number from 72 to 4800"),
        (["--dpi", "4801", "4006381333931"], "--dpi needs"),
        (["--dpi"], "--dpi needs a value"),
        (["--colour", "red", "4006381333931"], "unknown option \"--colour\""),
        (["--symbol", "ean-13", "4006381333931"],
         "unknown symbol \"ean-13\"; the symbols are ean13, ean8, upca, upce, itf14, gs1-128, datamatrix and "
         "qr"),
        (["--symbol", "ean13", "--symbol=EAN8", "4006381333931"], "--symbol is given twice, as \"ean13\" and \"EAN8\""),
        (["--symbol"], "--symbol needs a value"),
        (["-x", "4006381333931"], "unknown option \"-x\"; a NUMBER that begins with a hyphen goes after --"),
        (["-o", "a.svg", "-"], "--output takes exactly one NUMBER"),
        # Options that contradict each other.
        (["-o", "a.svg", "-f", "png", "4006381333931"], "--output \"a.svg\" ends in .svg, but --format says png"),
        (["--format=svg", "--output", "a.PNG", "4006381333931"], "ends in .png, but --format says svg"),
        (["--dpi", "300", "--dpi=600", "4006381333931"], "--dpi is given twice, as \"300\" and \"600\""),
        (["-d", "a", "--dir", "b", "4006381333931"], "--dir is given twice, as \"a\" and \"b\""),
        (["-f", "svg", "-f", "png", "4006381333931"], "--format is given twice, as \"svg\" and \"png\""),
        (["--module", "0.33", "--module", "0.3301", "4006381333931"], "--module is given twice"),
        (["-o", "a.svg", "-o", "b.svg", "4006381333931"], "--output is given twice, as \"a.svg\" and \"b.svg\""),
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


def check_agency_lines(work):
    """The line above a book's or a score's EAN-13 in the SVG, as the text
    the SVG holds, and what the output line says of it."""
    folder = os.path.join(work, "agency-lines")
    os.mkdir(folder)
    ns = "{http://www.w3.org/2000/svg}"
    for value, line, message in [
            ("9780306406157+90000", "ISBN 978-0-306-40615-7", "EAN-13 with the EAN-5 add-on 90000"),
            ("0-306-40615-2", "ISBN 978-0-306-40615-7", "EAN-13 9780306406157 of the ISBN-10"),
            ("9791090636071", "ISBN 979-10-90636-07-1", "EAN-13"),
            ("9790260000438", "ISMN 979-0-2600-0043-8", "EAN-13"),
            ("M-2600-0043-8", "ISMN 979-0-2600-0043-8", "EAN-13 9790260000438 of the ISMN"),
            ("9770317847001+05", "ISSN 0317-8471", "EAN-13 with the EAN-2 add-on 05"),
            ("9786660000000", "ISBN 9786660000000",
             "EAN-13; the ISBN line has no hyphens: no registration group 978-66 is assigned"),
            ("4006381333931", None, "EAN-13")]:
        status, out, err = run("-d", folder, value)
        fields = out.rstrip("\n").split("\t")
        expect(status == 0 and fields[2:] == [message], f"{value}: status {status}, output {out!r} {err!r}")
        if status != 0:
            continue
        texts = [text.text for text in ET.parse(fields[1]).getroot().iter(ns + "text")]
        expect((texts[0] if line else None) == line and len(texts) == 13 + (line is not None) + len(value.partition("+")[2]),
               f"{value}: texts {texts}, expected the line {line!r}")
        # Without text, no line either.
        status, out, _ = run("-d", folder, "--no-text", value)
        expect(status == 0 and "<text" not in open(out.split("\t")[1]).read(), f"{value} --no-text: {out!r}")


# The EAN/UPC number sets as GS1 gives them, seven modules a character, 1
# for dark: set A, set C its complement, set B set C backwards.
SET_A = ["0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011", "0110111",
         "0001011"]
NUMBER_SETS = {("A", d): pattern for d, pattern in enumerate(SET_A)}
NUMBER_SETS.update({("C", d): pattern.translate(str.maketrans("01", "10")) for d, pattern in enumerate(SET_A)})
NUMBER_SETS.update({("B", d): NUMBER_SETS[("C", d)][::-1] for d in range(10)})
CHARACTERS = {pattern: entry for entry, pattern in NUMBER_SETS.items()}
# The sets of an EAN-13's left half by its first digit; of a UPC-E's six
# characters by its check digit in number system 0 (system 1 the other way
# round); of an EAN-2 by its value modulo 4; of an EAN-5 by its check value.
EAN13_SETS = ["AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"]
UPCE_SETS = ["BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA", "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"]
EAN2_SETS = ["AA", "AB", "BA", "BB"]
EAN5_SETS = ["BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"]


def modules_across(path):
    """The modules of a PNG across the middle of its bars, 1 for dark, from
    the first bar to the last (the add-on's, if any)."""
    chunks = dict(png_chunks(path))
    pixels = int(re.search(rb"(\d+) pixels a module", chunks["tEXt"]).group(1))
    rows = grey_pixels(path)
    row = rows[rows.shape[0] * 55 // 100] < 128
    dark = numpy.flatnonzero(row)
    row = row[dark[0]:dark[-1] + 1]
    return "".join("1" if row[i] else "0" for i in range(0, len(row), pixels))


def characters(modules, count, gap):
    """`count` characters of seven modules, `gap` modules between each two;
    each as (set, digit), or None for a pattern of no set."""
    return [CHARACTERS.get(modules[i * (7 + gap):i * (7 + gap) + 7]) for i in range(count)]


def table_entries(modules, main):
    """The rows of the encoding tables that a symbol's modules use, and the
    digits they spell: its characters in their number sets, and the row of
    the sets' table that the choice of sets stands for."""
    used, digits = set(), ""
    if main == "EAN-13":
        found = characters(modules[3:], 6, 0) + characters(modules[50:], 6, 0)
        sets = "".join(entry[0] for entry in found[:6] if entry)
        if sets in EAN13_SETS:
            used.add(("EAN-13 first digit", EAN13_SETS.index(sets)))
            digits = str(EAN13_SETS.index(sets))
        end = 95
    elif main == "UPC-E":
        found = characters(modules[3:], 6, 0)
        sets = "".join(entry[0] for entry in found if entry)
        flipped = sets.translate(str.maketrans("AB", "BA"))
        system, check = (0, UPCE_SETS.index(sets)) if sets in UPCE_SETS else (1, UPCE_SETS.index(flipped)) \
            if flipped in UPCE_SETS else (None, None)
        if system is not None:
            used.add(("UPC-E sets", system, check))
        end = 51
    else:  # UPC-A
        found = characters(modules[3:], 6, 0) + characters(modules[50:], 6, 0)
        end = 95
    used |= {entry for entry in found if entry}
    digits += "".join(str(entry[1]) if entry else "?" for entry in found)
    rest = modules[end:].lstrip("0")
    if rest:
        count = (len(rest) - 4 + 2) // 9
        add_on = characters(rest[4:], count, 2)
        used |= {entry for entry in add_on if entry}
        sets = "".join(entry[0] for entry in add_on if entry)
        table = EAN2_SETS if count == 2 else EAN5_SETS
        if sets in table:
            used.add((f"EAN-{count} sets", table.index(sets)))
        digits += "+" + "".join(str(entry[1]) if entry else "?" for entry in add_on)
    return used, digits


def upce_check_digit(system, six):
    """The check digit of the UPC-A that a UPC-E's digits stand for, by
    GS1's zero suppression: the last of the six says where the zeros go."""
    last = int(six[5])
    if last <= 2:
        upca = six[:2] + six[5] + "0000" + six[2:5]
    elif last == 3:
        upca = six[:3] + "00000" + six[3:5]
    elif last == 4:
        upca = six[:4] + "00000" + six[4]
    else:
        upca = six[:5] + "0000" + six[5]
    digits = [int(d) for d in str(system) + upca]
    return (10 - (3 * sum(digits[0::2]) + sum(digits[1::2])) % 10) % 10


def ean13(twelve):
    digits = [int(d) for d in twelve]
    return twelve + str((10 - (sum(digits[0::2]) + 3 * sum(digits[1::2])) % 10) % 10)


def check_every_table_entry(work):
    """Every row of the EAN/UPC encoding tables in a symbol that ZBar and
    zxing-cpp read: each digit in number sets A, B and C, each of the ten
    choices of sets that carry an EAN-13's first digit, each of UPC-E's
    twenty (number system 0 and 1, check digit 0 to 9), and EAN-2's four and
    EAN-5's ten. The rows are found in the bars of the PNGs written, read
    against GS1's tables here, so that a wrong entry in the program's
    tables shows as a symbol that does not decode, or as a row not used."""
    folder = os.path.join(work, "table-entries")
    os.mkdir(folder)
    # EAN-13s of every first digit, the other digits turning, with EAN-5s
    # of every check value (00000 to 00009: 3 x d) and EAN-2s of every
    # value modulo 4.
    numbers = [("EAN-13", [], ean13(str(d) + ("0123456789" * 2)[d:d + 11]) + "+" + add_on)
               for d, add_on in enumerate([f"0000{d}" for d in range(6)] + ["12", "05", "34", "35"])]
    numbers += [("EAN-13", [], ean13(str(d) + ("9876543210" * 2)[d:d + 11]) + f"+0000{d}") for d in range(6, 10)]
    numbers += [("UPC-A", [], "036000291452+12345")]
    used = set()
    for main, options, number in numbers:
        path = os.path.join(folder, number + ".png")
        status, out, err = run("-d", folder, "-f", "png", "--dpi", "300", *options, number)
        expect(status == 0 and out.startswith(f"{number}\t{path}\t"), f"{number}: {status} {out!r} {err!r}")
        if status != 0:
            continue
        before = len(failures)
        # An EAN-13 that begins with 0 is a UPC-A to the decoders.
        if main == "EAN-13" and number.startswith("0"):
            check_decoders(path, "UPC-A add-on", number[1:], f"table entries {number}")
        else:
            check_decoders(path, main + " add-on", number, f"table entries {number}")
        found, digits = table_entries(modules_across(path), main)
        spelt = number if main == "EAN-13" else number[1:7] + number[8:] if main == "UPC-E" else number
        expect(digits == spelt, f"{number}: the bars spell {digits} by GS1's tables, not {spelt}")
        if len(failures) == before:
            used |= found
    needed = {(s, d) for s in "ABC" for d in range(10)} | {("EAN-13 first digit", d) for d in range(10)} \
        | {("EAN-2 sets", m) for m in range(4)} | {("EAN-5 sets", v) for v in range(10)}
    print(f"EAN/UPC table entries in decoded symbols: {len(used & needed)} of {len(needed)}")
    expect(needed <= used, f"table entries in no decoded symbol: {sorted(needed - used)}")


def check_spreadsheet(work):
    """A spreadsheet's CSV export drawn with --column, each file named after
    the row's article number (--name-column): each valid row's picture is
    its own GTIN, read back by both decoders; every row comes back with its
    fields, and an invalid row writes no file."""
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")
    export = open(os.path.join(data, "erp-export.csv"), "rb").read()
    rows = list(csv.reader(io.StringIO(export.decode("utf-8-sig"), newline="")))
    checked = list(csv.reader(open(os.path.join(data, "erp-export-checked.csv"), encoding="utf-8-sig", newline="")))
    for form in ("png", "svg"):
        folder = os.path.join(work, "sheet-" + form)
        status, out, err = run("--column", "GTIN", "--header", "--delimiter", ",", "--name-column", "Artikelnr.",
                               "-d", folder, "--parents", "-f", form, stdin=export)
        label = f"the export as {form}"
        expect(status == 1 and err == "", f"{label}: status {status}, errors {err!r}")
        written = list(csv.reader(io.StringIO(out.removeprefix("\ufeff"), newline="")))
        expect(len(written) == len(rows) and written[0] == rows[0] + ["file", "message"],
               f"{label}: {len(written)} rows for {len(rows)}, header {written[:1]}")
        files = set()
        for row, line, check in zip(rows[1:], written[1:], checked[1:]):
            expect(line[:-2] == row, f"{label}: row {row} came back as {line[:-2]}")
            if check[-2] == "invalid":
                expect(line[-2] == "invalid", f"{label}: {row} gave {line[-2:]}, not invalid")
                continue
            path = os.path.join(folder, row[0] + "." + form)
            kind = check[-1].removeprefix("valid ")
            expect(line[-2:] == [path, kind], f"{label}: {row} gave {line[-2:]}, expected {[path, kind]}")
            files.add(row[0] + "." + form)
            picture = path
            if form == "svg":
                picture = rasterised(path)
            check_decoders(picture, kind, check[-2], f"{label}: {row[0]}")
        there = {name for name in os.listdir(folder) if not name.endswith(".rsvg.png")}
        expect(there == files, f"{label}: the folder holds {sorted(there)}, expected {sorted(files)}")


# The 2D symbols' values for --rotate, with the text zxing-cpp reads (the
# element string without its parentheses) and whether ZBar reads it too.
MATRIX_ROTATED = {
    "GS1 DataMatrix": (["--symbol", "datamatrix"], "(01)09506000134352(10)ABC123",
                       zxingcpp.BarcodeFormat.DataMatrix, "010950600013435210ABC123", False),
    "QR Code": ([], "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231", zxingcpp.BarcodeFormat.QRCode,
                "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231", True),
}


def svg_size(path):
    root = ET.parse(path).getroot()
    return root.get("width"), root.get("height"), root.get("viewBox")


def dark_apart(pixels, other):
    """The share of the pixels that are dark in one raster and have no dark
    pixel within one pixel of them in the other."""
    def near(dark):
        grown = dark.copy()
        for shift in ((0, 1), (0, -1), (1, 0), (-1, 0), (1, 1), (1, -1), (-1, 1), (-1, -1)):
            grown |= numpy.roll(dark, shift, axis=(0, 1))
        return grown
    dark, other_dark = pixels < 128, other < 128
    return ((dark & ~near(other_dark)) | (other_dark & ~near(dark))).mean()


def check_rotations(work):
    """--rotate turns the whole picture clockwise, text and quiet zones with
    it: each PNG is the upright one's pixels turned (numpy.rot90 turns
    anticlockwise), with the same resolution and X-dimension chunks, each
    SVG has the upright one's size, swapped by a quarter turn; and the
    decoders read every one, as they read the upright pictures."""
    cases = {kind: ([], numbers[0]) for kind, (numbers, _, _) in SYMBOLOGIES.items()}
    cases.update({kind: (options, value) for kind, (options, value, *_) in MATRIX_ROTATED.items()})
    for kind, (options, value) in cases.items():
        folder = os.path.join(work, "rotated-" + re.sub(r"[^A-Za-z0-9]+", "_", kind))
        os.mkdir(folder)
        upright = {}
        for angle in (None, "0", "90", "180", "270"):
            for form in ("png", "svg"):
                label = f"{kind} {form} --rotate {angle or '(none)'}"
                path = os.path.join(folder, f"{angle or 'upright'}.{form}")
                status, out, err = run("-o", path, "-f", form, *options, *(["--rotate", angle] if angle else []),
                                       value)
                expect(status == 0 and err == "" and out.startswith(f"{value}\t{path}\t"),
                       f"{label}: status {status}, output {out!r}, errors {err!r}")
                if status != 0:
                    continue
                if angle is None:
                    upright[form] = path
                    if form == "svg":
                        upright_raster = rasterised(path)
                    continue
                if angle == "0":
                    expect(open(path, "rb").read() == open(upright[form], "rb").read(),
                           f"{label}: not the upright picture")
                    continue
                quarter_turns = int(angle) // 90
                if form == "png":
                    turned = numpy.rot90(grey_pixels(upright["png"]), k=-quarter_turns)
                    expect(numpy.array_equal(grey_pixels(path), turned), f"{label}: not the upright pixels turned")
                    chunks, upright_chunks = dict(png_chunks(path)), dict(png_chunks(upright["png"]))
                    expect(all(chunks.get(name) == upright_chunks[name] for name in ("pHYs", "tEXt")),
                           f"{label}: pHYs or tEXt differ from the upright picture's")
                    picture = path
                else:
                    width, height, _ = svg_size(upright["svg"])
                    swapped = (height, width) if quarter_turns % 2 else (width, height)
                    expected = (*swapped, f"0 0 {swapped[0][:-2]} {swapped[1][:-2]}")
                    expect(svg_size(path) == expected, f"{label}: size {svg_size(path)}, expected {expected}")
                    picture = rasterised(path)
                    # Turned the right way: the upright raster turned, but for
                    # the edges that rasterising rounds the other way.
                    pixels, upright_pixels = grey_pixels_of([picture, upright_raster])
                    turned = numpy.rot90(upright_pixels, k=-quarter_turns)
                    differing = dark_apart(pixels, turned) if pixels.shape == turned.shape else 1
                    expect(differing < 0.002, f"{label}: {differing:.2%} of the pixels differ from the upright turned")
                if kind in MATRIX_ROTATED:
                    _, _, symbology, text, zbar_reads = MATRIX_ROTATED[kind]
                    found = zxing(grey_pixels(picture))
                    expect(found is not None and found[:2] == (symbology, text),
                           f"{label}: zxing-cpp read {found}, expected {symbology} {text}")
                    if zbar_reads:
                        read = zbar_qr([picture])[0]
                        expect(read == text, f"{label}: zbarimg read {read!r}, expected {text!r}")
                else:
                    check_decoders(picture, kind, value, label)
def check_quiet_zone_marks(work):
    """--marks: in the SVG each mark's character cell lies within its quiet
    zone, in the digits' size on the baseline of the digits beside it; in
    the PNG the mark's pixels are only added, outside the bars; the symbols
    still decode. A picture without an add-on is otherwise the one without
    --marks, byte for byte."""
    folder = os.path.join(work, "marks")
    os.mkdir(folder)
    ns = "{http://www.w3.org/2000/svg}"
    for value, kind, marks in [("4006381333931", "EAN-13", ">"), ("9780306406157+90000", "EAN-13 add-on", ">"),
                               ("96385074", "EAN-8", "<>")]:
        paths = {}
        for form, marked in [(form, marked) for form in ("svg", "png") for marked in (False, True)]:
            paths[form, marked] = os.path.join(folder, f"{value}{'-marked' if marked else ''}.{form}")
            status, out, err = run("-o", paths[form, marked], "-f", form, *(["--marks"] if marked else []), value)
            expect(status == 0 and err == "", f"{value} {form} marks={marked}: status {status} {out!r} {err!r}")
        if not all(os.path.exists(path) for path in paths.values()):
            continue
        root = ET.parse(paths["svg", True]).getroot()
        width = float(root.get("width")[:-2])
        bars = [(float(r.get("x")), float(r.get("x")) + float(r.get("width")))
                for g in root.iter(ns + "g") if g.get("shape-rendering") == "crispEdges" for r in g.iter(ns + "rect")]
        first, last = min(bar[0] for bar in bars), max(bar[1] for bar in bars)
        texts = [(t.text, float(t.get("x")), float(t.get("y")), float(t.get("font-size"))) for t in root.iter(ns + "text")]
        found = [t for t in texts if t[0] in ("<", ">")]
        digits = [t for t in texts if t[0].isdigit()]
        expect("".join(t[0] for t in found) == marks, f"{value}: marks {found}, expected {marks}")
        for mark, x, y, size in found:
            cell = (x - 0.3 * size, x + 0.3 * size)
            zone = (0, first) if mark == "<" else (last, width)
            beside = min(digits, key=lambda digit: abs(digit[1] - x))
            expect(zone[0] - 1e-6 <= cell[0] and cell[1] <= zone[1] + 1e-6
                   and abs((cell[0] if mark == "<" else cell[1]) - (0 if mark == "<" else width)) < 1e-6,
                   f"{value}: {mark}'s cell {cell} is not within the quiet zone {zone}, at its outer edge")
            expect((y, size) == beside[2:], f"{value}: {mark} at y {y}, size {size}; the digit beside it {beside}")
        if "add-on" not in kind:
            plain = open(paths["svg", False]).read()
            without = re.sub(r"<text [^>]*>&[lg]t;</text>\n", "", open(paths["svg", True]).read())
            expect(without == plain, f"{value}: the marked SVG is more than the plain one and its marks")
        # The PNG: the marked picture is the plain one (widened by light
        # columns after an add-on) with dark pixels added only in the quiet
        # zones, each mark on its side of the bars.
        plain, marked = grey_pixels(paths["png", False]) < 128, grey_pixels(paths["png", True]) < 128
        widened = numpy.zeros_like(marked)
        widened[:, :plain.shape[1]] = plain
        expect(not (widened & ~marked).any(), f"{value}: the marks took pixels of the plain PNG away")
        columns = numpy.flatnonzero((marked & ~widened).any(axis=0))
        bar_columns = numpy.flatnonzero(plain[plain.shape[0] * 55 // 100])
        sides = {"<": columns[columns < bar_columns[0]].size > 0, ">": columns[columns > bar_columns[-1]].size > 0}
        expect(columns.size > 0 and ((columns < bar_columns[0]) | (columns > bar_columns[-1])).all()
               and "".join(mark for mark, there in sides.items() if there) == marks,
               f"{value}: the marks' pixels in columns {columns.min() if columns.size else None} to "
               f"{columns.max() if columns.size else None}, the bars from {bar_columns[0]} to {bar_columns[-1]}")
        check_decoders(paths["png", True], kind, value, f"{value} --marks png")
        check_decoders(rasterised(paths["svg", True]), kind, value, f"{value} --marks svg")


with tempfile.TemporaryDirectory(prefix="fendrilux-barcode-") as work:
    check_spreadsheet(work)
    decode_everything(work)
    rounded_into_range(work)
    check_errors(work)
    check_agency_lines(work)
    check_quiet_zone_marks(work)
    check_every_table_entry(work)
    check_rotations(work)

finish()
