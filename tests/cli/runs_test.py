#!/usr/bin/env python3
"""fendrilux-cli run as a user runs it, the same cases for every build: the
native program, and each Windows one under Wine. A case is the words of the
command line, the bytes of standard input and the files in the folder it
runs in; what it must give is the output, the exit status, what standard
error says and the files it leaves.

Standard input, output and error are files, not pipes: the services Wine
starts with a prefix's first program keep a pipe open long after it ends.

Usage: runs_test.py FENDRILUX_CLI [EMULATOR...]
"""
import os
import re
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
EMULATOR = sys.argv[2:]
DEADLINE = 120  # seconds, for one run, Wine's start included


class Match:
    """A text that must match a regular expression whole."""

    def __init__(self, pattern):
        self.pattern = re.compile(pattern, re.S)

    def holds(self, text):
        return self.pattern.fullmatch(text) is not None

    def __repr__(self):
        return f"Match({self.pattern.pattern!r})"


class Run:
    """One run of the program.

    out, err: the whole text of standard output and error, or a Match; err
    None leaves it unchecked. files: {name: bytes, a Match of the text, or
    None for a name that must not exist}; before: {name: bytes, or None for
    a folder} made before the run."""

    def __init__(self, name, arguments, stdin=b"", out="", status=0, err="", files=None, before=None):
        self.name, self.arguments, self.stdin = name, arguments, stdin
        self.out, self.status, self.err = out, status, err
        self.files, self.before = files or {}, before or {}


def same(expected, text):
    return expected.holds(text) if isinstance(expected, Match) else expected == text


def title(text):
    """An SVG picture whose title is `text`."""
    return Match(r"<\?xml .*<title>" + re.escape(text) + r"</title>.*</svg>\n")


GTIN = "(01)09506000134352"
GTIN_URI = "https://id.gs1.org/01/09506000134352"
UNWRITTEN = 'fendrilux-cli: not every file could be written; the lines that say "unwritten" tell why\n'


def usage(reason):
    return f"fendrilux-cli barcode: {reason}\nTry 'fendrilux-cli barcode --help'.\n"


TAKERS = ": only EAN-13, UPC-A, UPC-E, ISBN-13, ISMN and ISSN take one"
NOT_ITS_UPCE = "not the UPC-E of its UPC-A: 01200058 stands for 012000000058, whose UPC-E is 01200508"

def utf16(text, order="le"):
    """Text as Notepad and Excel save "Unicode": UTF-16 with its byte-order mark."""
    return ("\ufeff" + text).encode("utf-16-" + order)


# An article's description of more than a MiB, as some exports have them.
LONG_ROW = b'1001,"' + b"x" * 1100000 + b', grey",4006381333931'
UNMARKED_UTF16 = "fendrilux-cli: the input looks like UTF-16; save it as UTF-8 or with a byte-order mark\n"

# A spreadsheet's export for barcode --column: CR LF rows, a byte-order
# mark, a description over two lines, a row cut short, names to escape.
SHEET_LINES = ["\ufeff\"Art.-Nr.\";Bezeichnung;GTIN", '1001;"Schraube; M4";4006381333931',
               "1002;Mutter;4006381333932", 'A-7/2;"Regal\nBuche";96385074', "1004;Winkel",
               "Ü x;Fachbuch;0-306-40615-2"]
SHEET = "\r\n".join(SHEET_LINES).encode() + b"\r\n"

CASES = [
    # Barcode files and options
    Run("two values, one file: the second is not written over the first", ["barcode", "-d", "out", GTIN, GTIN_URI, GTIN],
        before={"out": None}, status=3, err=UNWRITTEN,
        out=f"{GTIN}\tout/01_09506000134352.svg\tGS1-128 {GTIN}\n"
            f"{GTIN_URI}\tunwritten\tcannot write out/01_09506000134352.svg: line 1, \"{GTIN}\" wrote another "
            "picture to it in this run\n"
            f"{GTIN}\tout/01_09506000134352.svg\tGS1-128 {GTIN}\n",
        files={"out/01_09506000134352.svg": title(f"GS1-128 {GTIN}")}),
    Run("the same number twice, with separators: the same picture", ["barcode", "-d", ".", "-"],
        stdin=b"4006381333931\n4006-3813-33931\n",
        out="4006381333931\t./4006381333931.svg\tEAN-13\n4006-3813-33931\t./4006381333931.svg\tEAN-13\n",
        files={"4006381333931.svg": title("EAN-13 4006381333931")}),
    Run("--ecc asks for the QR code", ["barcode", "--ecc", "H", "-o", "x.svg", GTIN],
        out=f"{GTIN}\tx.svg\tQR Code 4-H {GTIN_URI}\n", files={"x.svg": title(f"QR Code 4-H {GTIN_URI}")}),
    Run("--domain asks for the QR code", ["barcode", "--domain", "https://example.com", "-o", "x.svg", "09506000134352"],
        out="09506000134352\tx.svg\tQR Code 3-M https://example.com/01/09506000134352\n",
        files={"x.svg": title("QR Code 3-M https://example.com/01/09506000134352")}),
    Run("--ecc and a number that has no QR code", ["barcode", "--ecc", "H", "-o", "x.svg", "4006381333931"], status=1,
        out="4006381333931\tinvalid\tthe QR code (--ecc) draws element strings, Digital Link URIs and keys of 14 "
            "(GTIN), 17 (GSIN) or 18 (SSCC) digits, not 13 digits\n", files={"x.svg": None}),
    Run("a missing folder: said once, before any value", ["barcode", "-d", "missing", "-"],
        stdin=b"4006381333931\n96385074\n", status=3,
        # The reason in the system's words.
        err=Match(r'fendrilux-cli barcode: cannot write into the folder "missing": [^\n]+ '
                  r'\(--parents makes a missing one\)\n'), files={"missing": None}),
    Run("--parents makes the folder", ["barcode", "--parents", "-d", "new/labels", "96385074"],
        out="96385074\tnew/labels/96385074.svg\tEAN-8\n", files={"new/labels/96385074.svg": title("EAN-8 96385074")}),
    Run("--output and one line of standard input", ["barcode", "-o", "s.svg"], stdin=b"4006381333931\r\n",
        out="4006381333931\ts.svg\tEAN-13\n", files={"s.svg": title("EAN-13 4006381333931")}),
    Run("--output and two lines of standard input", ["barcode", "-o", "s.svg", "-"], stdin=b"4006381333931\n96385074\n",
        status=2, out="", files={"s.svg": None},
        err=usage("--output takes exactly one NUMBER, and standard input holds more than one line; --dir takes "
                  "several")),
    Run("--output and nothing on standard input", ["barcode", "-o", "s.svg"], status=2, files={"s.svg": None},
        err=usage("--output takes exactly one NUMBER, and standard input holds no NUMBER; --dir takes several")),
    Run("an option again with its value", ["barcode", "--dpi", "300", "-f", "png", "--dpi=300", "-o", "a.png",
                                           "96385074"], out="96385074\ta.png\tEAN-8\n"),
    Run("an option again with another value", ["barcode", "--dpi", "300", "--dpi=600", "-o", "a.png", "96385074"],
        status=2, err=usage('--dpi is given twice, as "300" and "600"'), files={"a.png": None}),
    Run("check: an option again with its value", ["check", "--kind", "ean8", "--kind", "ean8", "96385074"],
        out="96385074\t96385074\tvalid EAN-8\n"),
    Run("check: an option again with another value", ["check", "--kind", "ean8", "--kind=issn", "96385074"], status=2,
        err="fendrilux-cli check: --kind is given twice, as \"ean8\" and \"issn\"\nTry 'fendrilux-cli check --help'.\n"),
    Run("--module finer than 0.1 µm", ["barcode", "--module", "0.33015", "-o", "a.svg", "4006381333931"], status=2,
        err=usage('--module is given to 0.1 µm at most, 4 decimals of a millimetre, not "0.33015"')),
    Run("--module outside the symbol's range", ["barcode", "--symbol", "ean13", "--module", "0.7", "-o", "a.svg",
                                                "4006381333931"], status=2,
        err=usage("--module 0.7 is outside the 0.264 to 0.66 mm that --symbol ean13 takes")),
    Run("an ISSN and its issue", ["barcode", "-o", "p.svg", "0317-8471+05"],
        out="0317-8471+05\tp.svg\tEAN-13 9770317847001 of the ISSN with the EAN-2 add-on 05\n",
        files={"p.svg": Match(r".*<title>EAN-13 9770317847001\+05</title>.*>ISSN 0317-8471<.*")}),
    Run("an ISSN with --variant", ["barcode", "--variant", "03", "-o", "p.svg", "0317-8471"],
        out="0317-8471\tp.svg\tEAN-13 9770317847032 of the ISSN\n",
        files={"p.svg": title("EAN-13 9770317847032")}),
    Run("--variant and no ISSN", ["barcode", "--variant", "03", "-o", "p.svg", "4006381333931"], status=1,
        out="4006381333931\tinvalid\t--variant sets the EAN-13 of an ISSN, and this is an EAN-13\n",
        files={"p.svg": None}),
    Run("an SSCC has one X-dimension range as a number and as an element string",
        ["barcode", "-d", ".", "--module", "0.94", "106141411234567897", "(00)106141411234567897"], status=1,
        out="".join(f"{value}\tinvalid\tGS1-128 would be 165.44 mm long with its quiet zones at an X-dimension of "
                    "0.94 mm, more than the 165.1 mm GS1 allows; use --symbol datamatrix, or --module 0.938 or less\n"
                    for value in ("106141411234567897", "(00)106141411234567897"))),
    # Numbers and their messages
    Run("a UPC-E that is not its UPC-A's", ["check", "--kind", "upce", "01200058", "01200508"],
        out=f"01200058\tinvalid\t{NOT_ITS_UPCE}\n01200508\t01200508\tvalid UPC-E\n", status=1),
    Run("convert refuses a UPC-E that is not its UPC-A's", ["convert", "upce", "upca", "01200058"],
        out=f"01200058\tinvalid\t{NOT_ITS_UPCE}\n", status=1),
    Run("barcode refuses a UPC-E that is not its UPC-A's", ["barcode", "--symbol", "upce", "01200058"],
        out=f"01200058\tinvalid\t{NOT_ITS_UPCE}\n", status=1, files={"01200058.svg": None}),
    Run("a blank in an element string", ["check", "(01) 09506000134352"],
        out="(01) 09506000134352\tinvalid\t(01) invalid character \" \" at position 1 "
            "(a blank is not allowed in an element string)\n", status=1),
    Run("an add-on of 4 digits", ["check", "9780306406157 9000"],
        out="9780306406157 9000\tinvalid\tan add-on has 2 or 5 digits, not 4\n", status=1),
    Run("an add-on after an EAN-8", ["check", "96385074 05"],
        out=f"96385074 05\tinvalid\tno add-on can follow EAN-8{TAKERS}\n", status=1),
    Run("an add-on after an ISBN-10", ["check", "0-306-40615-2 05"],
        out=f"0-306-40615-2 05\tinvalid\tno add-on can follow ISBN-10{TAKERS}\n", status=1),
    Run("no number before the +", ["check", "+4006381333931"],
        out="+4006381333931\tinvalid\tno number before the +\n", status=1),
    Run("a character beyond ASCII in GS1 data", ["check", "(01)09506000134352(10)\u00c4BC"],
        out="(01)09506000134352(10)\\xC3\\x84BC\tinvalid\t(10) invalid character \"\u00c4\" (U+00C4) at position 1 "
            "(not in GS1 character set 82)\n", status=1),
    Run("a blank inside a valid number", ["check", "400638133393 1"],
        out="400638133393 1\t4006381333931\tvalid EAN-13\n"),
    Run("barcode refuses an add-on after an EAN-8 and writes nothing", ["barcode", "-o", "x.svg", "96385074 05"],
        out=f"96385074 05\tinvalid\tno add-on can follow EAN-8{TAKERS}\n", status=1, files={"x.svg": None}),
    Run("barcode refuses an add-on of 4 digits", ["barcode", "9780306406157 9000"],
        out="9780306406157 9000\tinvalid\tan add-on has 2 or 5 digits, not 4\n", status=1,
        files={"9780306406157.svg": None, "97803064061579000.svg": None}),
    Run("barcode draws a UPC-E's add-on after a blank", ["barcode", "--symbol", "upce", "04252614 05"],
        out="04252614 05\t./04252614+05.svg\tUPC-E with the EAN-2 add-on 05\n",
        files={"04252614+05.svg": Match(r"<\?xml.*</svg>\n?")}),
    # The help's first line: what the program is for, barcodes and GS1 data
    # besides the check digits.
    Run("--help names check digits, barcodes and GS1 element strings", ["--help"],
        out=Match(r"fendrilux-cli: check digits and barcodes of EAN-8, .*? ISMN\s+numbers, and\s+of\s+GS1\s+"
                  r"element\s+strings\s+and\s+Digital\s+Link\s+URIs\.\n\nUsage:\n.*")),
    # Kinds of numbers: the GS1 keys of the AI table, and values read once
    Run("complete and check a GTIN of any of its lengths", ["complete", "gtin", "9638507", "0950600013435"],
        out="9638507\t96385074\tGTIN\n0950600013435\t09506000134352\tGTIN\n"),
    Run("a GRAI with its serial, checked as its AI's data", ["check", "--kind", "grai", "09506000134352ABC-1",
                                                            "09506000134353ABC-1"], status=1,
        out="09506000134352ABC-1\t09506000134352ABC-1\tvalid GRAI\n"
            "09506000134353ABC-1\tinvalid\t(8003) wrong check digit: 3, expected 2\n"),
    Run("a GMN's two check characters", ["complete", "gmn", "1987654Ad4X4bL5ttr2310c"],
        out="1987654Ad4X4bL5ttr2310c\t1987654Ad4X4bL5ttr2310c2K\tGMN\n"),
    Run("a GIAI has no check character to complete", ["complete", "giai", "9506000ABC"], status=2,
        err="fendrilux-cli complete: a GIAI has no check character to append; check --kind giai checks one as its "
            "AI's data\nTry 'fendrilux-cli complete --help'.\n"),
    Run("a value after a number of digits alone is shown escaped", ["check"],
        b"4006381333931\n(01)0950600013435\t2\n", status=1,
        out="4006381333931\t4006381333931\tvalid EAN-13\n"
            "(01)0950600013435\\t2\tinvalid\t(01) invalid character \"\\t\" at position 14 (digits only)\n"),
    # Input and interruption
    Run("a UTF-8 byte-order mark before the first line", ["check"], b"\xef\xbb\xbf4006381333931\r\n96385074\r\n",
        "4006381333931\t4006381333931\tvalid EAN-13\n96385074\t96385074\tvalid EAN-8\n"),
    Run("lines in UTF-16 LE with a mark", ["check"], utf16("4006381333931\r\n4006381333932\r\n"),
        "4006381333931\t4006381333931\tvalid EAN-13\n"
        "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n", 1),
    Run("lines in UTF-16 BE with a mark, beyond ASCII", ["check"], utf16("96385074\n４\n", "be"),
        "96385074\t96385074\tvalid EAN-8\n\\xEF\\xBC\\x94\tinvalid\tinvalid character \"４\" (U+FF14) at position 1\n", 1),
    Run("UTF-16: a surrogate without its other half and an odd last byte are U+FFFD", ["check"],
        utf16("4") + b"\x3d\xd8\n\x00" + "96385074\n".encode("utf-16-le") + b"5",
        "4\\xEF\\xBF\\xBD\tinvalid\tinvalid character \"\ufffd\" (U+FFFD) at position 2\n"
        "96385074\t96385074\tvalid EAN-8\n"
        "\\xEF\\xBF\\xBD\tinvalid\tinvalid character \"\ufffd\" (U+FFFD) at position 1\n", 1),
    Run("Excel's Unicode text: UTF-16 LE, tabs, a header", ["check", "--column", "GTIN", "--header"],
        utf16("Art.-Nr.\tGTIN\r\n1001\t4006381333931\r\n"),
        "\ufeffArt.-Nr.\tGTIN\tresult\tmessage\r\n1001\t4006381333931\t4006381333931\tvalid EAN-13\r\n"),
    Run("a CSV file in UTF-16 BE", ["hyphenate", "--column", "ISBN", "--header", "--delimiter", ";"],
        utf16('"Titel; Band";ISBN\n"Über ""Zahlen""";9780306406157\n', "be"),
        '\ufeff"Titel; Band";ISBN;result;message\n"Über ""Zahlen""";9780306406157;978-0-306-40615-7;English language\n'),
    Run("UTF-16 without a mark is refused before any value", ["check"], "4006381333931\r\n".encode("utf-16-le"),
        "", 3, UNMARKED_UTF16),
    Run("UTF-16 BE without a mark, for a barcode: no file", ["barcode", "-d", "labels"],
        "4006381333931\n".encode("utf-16-be"), "", 3, UNMARKED_UTF16, files={"labels/4006381333931.svg": None},
        before={"labels": None}),
    Run("UTF-16 without a mark, for a column", ["check", "--column", "1"], "96385074\n".encode("utf-16-le"),
        "", 3, UNMARKED_UTF16),
    Run("a row of more than a MiB comes back whole", ["check", "--column", "3", "--delimiter", ","],
        b"1000,a,96385074\r\n" + LONG_ROW + b"\r\n",
        "1000,a,96385074,96385074,valid EAN-8\r\n" + LONG_ROW.decode() + ",4006381333931,valid EAN-13\r\n"),
    Run("a quoted field left open at the end of the input is closed", ["check", "--column", "1", "--delimiter", ","],
        b'96385074,"open\nto the end', '96385074,"open\nto the end",invalid,the input ends inside a quoted field\n', 1),

    # Barcodes from a spreadsheet
    Run("an ERP export: a file per row, named after the article number", ["barcode", "--column", "GTIN", "--header",
                                                                         "--delimiter", ";", "--name-column",
                                                                         "Art.-Nr.", "-d", "labels"],
        SHEET, SHEET_LINES[0] + ";file;message\r\n"
        + SHEET_LINES[1] + ";labels/1001.svg;EAN-13\r\n"
        + SHEET_LINES[2] + ";invalid;wrong check digit: 2, expected 1 (EAN-13)\r\n"
        + SHEET_LINES[3] + ";labels/A-7%2F2.svg;EAN-8\r\n"
        + SHEET_LINES[4] + ";invalid;no column 3: the row has 2 fields\r\n"
        + SHEET_LINES[5] + ";labels/%C3%9C%20%78.svg;EAN-13 9780306406157 of the ISBN-10\r\n", 1,
        before={"labels": None},
        files={"labels/1001.svg": title("EAN-13 4006381333931"), "labels/A-7%2F2.svg": title("EAN-8 96385074"),
               "labels/%C3%9C%20%78.svg": title("EAN-13 9780306406157"), "labels/1002.svg": None,
               "labels/1003.svg": None, "labels/4006381333931.svg": None}),
    Run("without --name-column, each file is named after its value", ["barcode", "--column", "2", "-"],
        b"a\t96385074\nb\t4006-3813-33931\n",
        "a\t96385074\t./96385074.svg\tEAN-8\nb\t4006-3813-33931\t./4006381333931.svg\tEAN-13\n",
        files={"96385074.svg": title("EAN-8 96385074"), "4006381333931.svg": title("EAN-13 4006381333931")}),
    Run("a name that is empty or only blanks writes no file", ["barcode", "--column", "2", "--name-column", "1",
                                                               "-d", "out", "--parents"],
        b"\t96385074\n \t4006381333931\n 12 \t036000291452\n",
        "\t96385074\tunwritten\tcannot name the file after column 1: it is empty in this row\n"
        " \t4006381333931\tunwritten\tcannot name the file after column 1: it holds only blanks in this row\n"
        " 12 \t036000291452\tout/12.svg\tUPC-A\n", 3, UNWRITTEN,
        files={"out/12.svg": title("UPC-A 036000291452"), "out/.svg": None, "out/96385074.svg": None}),
    Run("two rows of one name: the same picture again, another one unwritten",
        ["barcode", "--column", "2", "--header", "--name-column", "Nr", "--delimiter", ",", "-d", "."],
        b"Nr,GTIN\nK-1,4006381333931\nK-1,4006 3813 33931\nK-1,96385074\n",
        "Nr,GTIN,file,message\nK-1,4006381333931,./K-1.svg,EAN-13\nK-1,4006 3813 33931,./K-1.svg,EAN-13\n"
        'K-1,96385074,unwritten,"cannot write ./K-1.svg: row 2, ""4006381333931"" wrote another picture to it in '
        'this run"\n', 3, UNWRITTEN, files={"K-1.svg": title("EAN-13 4006381333931")}),
    Run("a name that spells a Windows device is a file all the same", ["barcode", "--column", "2", "--name-column",
                                                                       "1", "-d", "."],
        b"CON\t96385074\nnul\t4006381333931\nCOM1\t036000291452\n",
        "CON\t96385074\t./%43ON.svg\tEAN-8\nnul\t4006381333931\t./%6E%75%6C.svg\tEAN-13\n"
        "COM1\t036000291452\t./%43OM1.svg\tUPC-A\n",
        files={"%43ON.svg": title("EAN-8 96385074"), "%6E%75%6C.svg": title("EAN-13 4006381333931"),
               "%43OM1.svg": title("UPC-A 036000291452")}),
    Run("a row without the name's column is invalid", ["barcode", "--column", "1", "--name-column", "3", "-d", "."],
        b"96385074\tx\n", "96385074\tx\tinvalid\tno column 3: the row has 2 fields\n", 1,
        files={"96385074.svg": None}),
    Run("--name-column without --column", ["barcode", "--name-column", "1", "-d", ".", "96385074"], status=2,
        err=usage("--name-column goes with --column, which says which column holds the values"),
        files={"96385074.svg": None}),
    Run("--output with --column", ["barcode", "--column", "1", "-o", "x.svg"], b"96385074\n", status=2,
        err=usage("--output takes exactly one NUMBER, and --column reads one from each row; --dir takes several"),
        files={"x.svg": None}),
    Run("a value beside --column", ["barcode", "--column", "1", "96385074"], status=2,
        err=usage('with --column the rows come from standard input (< FILE), not from "96385074"')),
    Run("a --name-column that the header row lacks: nothing written", ["barcode", "--column", "1", "--header",
                                                                      "--name-column", "SKU"],
        b"GTIN\tNr\n96385074\t1\n", status=2,
        err=usage('the header row has no column "SKU"; its columns are "GTIN", "Nr"'), files={"1.svg": None}),
    Run("a --name-column NAME needs --header", ["barcode", "--column", "1", "--name-column", "Nr"], status=2,
        err=usage("--name-column Nr names a column: give --header too, for the first row has the names")),
    Run("a missing --dir with --column: said once, before any row", ["barcode", "--column", "1", "-d", "missing"],
        b"96385074\n4006381333931\n", status=3,
        err=Match(r'fendrilux-cli barcode: cannot write into the folder "missing": [^\n]+ '
                  r'\(--parents makes a missing one\)\n'), files={"missing": None}),

    # --rotate: the angles it takes, and the same one given twice
    *(Run(f"--rotate {angle}", ["barcode", "--rotate", angle, "-o", "a.png", "96385074"], status=2,
          err=usage("--rotate needs the degrees to turn the picture clockwise, 0, 90, 180 or 270, not "
                    f"\"{angle}\""), files={"a.png": None})
      for angle in ["45", "-90", "360", "90.0", "", "ninety"]),
    Run("--rotate again with another angle", ["barcode", "--rotate", "90", "--rotate=270", "-o", "a.svg", "96385074"],
        status=2, err=usage('--rotate is given twice, as "90" and "270"'), files={"a.svg": None}),
    Run("--rotate 0 and then a turn", ["barcode", "--rotate=0", "--rotate", "180", "-o", "a.svg", "96385074"],
        status=2, err=usage('--rotate is given twice, as "0" and "180"'), files={"a.svg": None}),
    Run("--rotate again with the same angle", ["barcode", "--rotate", "90", "--rotate=90", "-o", "a.svg", "96385074"],
        out="96385074\ta.svg\tEAN-8\n",
        files={"a.svg": Match(r'<\?xml .* width="21.6125mm" height="26.73mm" viewBox="0 0 21.6125 26.73">\n'
                              r'<title>EAN-8 96385074</title>.*<g transform="translate\(21.6125 0\) rotate\(90\)">.*')}),
    Run("--rotate needs a value", ["barcode", "-o", "a.svg", "96385074", "--rotate"], status=2,
        err=usage("--rotate needs a value"), files={"a.svg": None}),
    # Quiet zone marks: --marks, beside the digits of an EAN-13 or EAN-8
    Run("--marks: a > after an EAN-13", ["barcode", "--marks", "-o", "m.svg", "4006381333931"],
        out="4006381333931\tm.svg\tEAN-13\n",
        files={"m.svg": Match(r"(?!.*&lt;).*<text [^>]*>&gt;</text>\n</g>\n</svg>\n")}),
    Run("--marks: the > after the add-on", ["barcode", "--marks", "-o", "m.svg", "9780306406157+90000"],
        out="9780306406157+90000\tm.svg\tEAN-13 with the EAN-5 add-on 90000\n",
        files={"m.svg": Match(r'.* width="55.638mm".*<text x="54.549" [^>]*>&gt;</text>\n</g>\n</svg>\n')}),
    Run("--marks: < and > around an EAN-8", ["barcode", "--marks", "-o", "m.svg", "96385074"],
        out="96385074\tm.svg\tEAN-8\n",
        files={"m.svg": Match(r'.*<text x="1.089" [^>]*>&lt;</text>\n<text x="25.641" [^>]*>&gt;</text>\n</g>.*')}),
    Run("--marks and a value whose symbol has none: drawn without", ["barcode", "--marks", "-d", ".",
                                                                     "036000291452", GTIN],
        out=f"036000291452\t./036000291452.svg\tUPC-A\n{GTIN}\t./01_09506000134352.svg\tGS1-128 {GTIN}\n",
        files={"036000291452.svg": Match(r"(?!.*&[lg]t;).*"), "01_09506000134352.svg": Match(r"(?!.*&[lg]t;).*")}),
    Run("--marks and a --symbol without marks", ["barcode", "--marks", "--symbol", "upca", "-o", "u.svg",
                                                 "036000291452"], status=2,
        err=usage("--marks marks the quiet zones of ean13 and ean8, and --symbol says upca"), files={"u.svg": None}),
    Run("--marks and --no-text", ["barcode", "--no-text", "--marks", "-o", "m.svg", "96385074"], status=2,
        err=usage("--marks stands beside the human-readable digits, which --no-text leaves out"),
        files={"m.svg": None}),
    Run("--marks takes no value", ["barcode", "--marks=yes", "-o", "m.svg", "96385074"], status=2,
        err=usage('unknown option "--marks=yes"; a NUMBER that begins with a hyphen goes after --'),
        files={"m.svg": None}),

    # The progress line: --quiet, which every command takes, changes nothing
    # where standard error is no terminal.
    Run("check --quiet over standard input", ["check", "--quiet"], b"4006381333931\n96385074\n",
        "4006381333931\t4006381333931\tvalid EAN-13\n96385074\t96385074\tvalid EAN-8\n"),
    Run("complete --quiet with values", ["complete", "--quiet", "ean13", "400638133393"], b"",
        "400638133393\t4006381333931\tEAN-13\n"),
    Run("hyphenate --quiet over a column", ["hyphenate", "--column", "1", "--quiet"], b"9780306406157\tx\n",
        "9780306406157\tx\t978-0-306-40615-7\tEnglish language\n"),
    Run("barcode --quiet", ["barcode", "--quiet", "-d", "labels", "4006381333931"],
        out="4006381333931\tlabels/4006381333931.svg\tEAN-13\n", before={"labels": None},
        files={"labels/4006381333931.svg": title("EAN-13 4006381333931")}),
    Run("--quiet takes no value", ["check", "--quiet=yes", "4006381333931"], status=2,
        err="fendrilux-cli check: --quiet takes no value\nTry 'fendrilux-cli check --help'.\n"),
]


def run_case(case, folder):
    for name, content in case.before.items():
        path = os.path.join(folder, name)
        if content is None:
            os.makedirs(path, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(content)
    streams = {name: os.path.join(folder, "." + name) for name in ("in", "out", "err")}
    with open(streams["in"], "wb") as file:
        file.write(case.stdin)
    with open(streams["in"], "rb") as stdin, open(streams["out"], "wb") as stdout, \
            open(streams["err"], "wb") as stderr:
        try:
            status = subprocess.run([*EMULATOR, PROGRAM, *case.arguments], stdin=stdin, stdout=stdout,
                                    stderr=stderr, cwd=folder, timeout=DEADLINE).returncode
        except subprocess.TimeoutExpired:
            return [f"still running after {DEADLINE} s"]
    out, err = (open(streams[name], "rb").read().decode("utf-8", "backslashreplace") for name in ("out", "err"))
    failures = []
    if status != case.status:
        failures.append(f"exit status {status}, expected {case.status}")
    if not same(case.out, out):
        failures.append(f"output {out!r}, expected {case.out!r}")
    if case.err is not None and not same(case.err, err):
        failures.append(f"standard error {err!r}, expected {case.err!r}")
    for name, expected in case.files.items():
        path = os.path.join(folder, name)
        if expected is None:
            if os.path.lexists(path):
                failures.append(f"{name} exists")
        elif not os.path.isfile(path):
            failures.append(f"{name} was not written")
        else:
            content = open(path, "rb").read()
            if not same(expected, content if isinstance(expected, bytes) else content.decode("utf-8", "replace")):
                failures.append(f"{name} holds {content[:200]!r}, expected {expected!r}")
    return failures


def main():
    failed = 0
    for case in CASES:
        with tempfile.TemporaryDirectory(prefix="fendrilux-runs-") as folder:
            failures = run_case(case, folder)
        for failure in failures:
            print(f"FAIL: {case.name}: {failure}", flush=True)
        failed += bool(failures)
    print(f"{len(CASES) - failed} of {len(CASES)} runs as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
