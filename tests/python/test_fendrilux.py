"""The Python module fendrilux, as a program that imports it has it.

Run by pytest with the module on the path: the build tree's copy, beside
its copy of the shared library, or the installed one. The environment
names what the module must be held to:
  FENDRILUX_CLI      the fendrilux-cli whose output lines the results must match
  FENDRILUX_HEADER   the fendrilux.h whose fault codes FaultCode must have
  FENDRILUX_LIBRARY  the shared library the module must have loaded
"""

import concurrent.futures
import os
import pathlib
import re
import subprocess

import pytest

import fendrilux
from fendrilux import Element, FaultCode, Invalid

CLI = os.environ["FENDRILUX_CLI"]


def command_lines(arguments, values):
    """The output lines' fields after the first, for each value (str or bytes)."""
    lines = b"".join((v if isinstance(v, bytes) else v.encode()) + b"\n" for v in values)
    run = subprocess.run([CLI, *arguments], input=lines, capture_output=True, timeout=60, check=False)
    return [line.split("\t")[1:] for line in run.stdout.decode(errors="surrogateescape").splitlines()]


def fields(result, with_book_ean=False):
    shown = [result.text if result.valid else "invalid"]
    if with_book_ean:
        shown.append(result.book_ean if result.valid else "invalid")
    return shown + [result.message]


def test_loads_the_library_it_is_tested_with():
    with open("/proc/self/maps", encoding="utf-8") as maps:
        loaded = {line.split()[-1] for line in maps if "libfendrilux" in line}
    assert {os.path.realpath(path) for path in loaded} == {os.path.realpath(os.environ["FENDRILUX_LIBRARY"])}


def test_version_is_the_commands():
    run = subprocess.run([CLI, "--version"], capture_output=True, timeout=60, check=True)
    assert run.stdout.decode() == f"fendrilux-cli {fendrilux.__version__}\n"


VALUES = [
    "4006381333931", "4006381333932", "978-0-306-40615-7 90000", "96385074 05", "0317-8471", "1050-124X",
    "M-2306-7118-7", "４００６３８１３３３９３１", "40063813\u201333931", "12345", "", "(01)09506000134352(17)261331",
    "(01)09506000134352(10)ABC123", "https://id.gs1.org/01/09506000134352/10/ABC?17=261231", "9786600000008",
]


@pytest.mark.parametrize("arguments, operation", [
    (["check"], fendrilux.check),
    (["check", "--kind", "issn"], lambda value: fendrilux.check(value, "issn")),
    (["complete", "ean13"], lambda value: fendrilux.complete("ean13", value)),
    (["convert", "upca", "upce"], lambda value: fendrilux.convert("upca", "upce", value)),
    (["convert", "issn", "ean13", "--variant", "05"], lambda value: fendrilux.convert("issn", "ean13", value,
                                                                                        variant="05")),
    (["convert", "element", "dl", "--domain", "https://example.com/p"],
     lambda value: fendrilux.convert("element", "dl", value, domain="https://example.com/p")),
    (["hyphenate"], fendrilux.hyphenate),
])
def test_results_are_the_commands_lines(arguments, operation):
    values = VALUES + ["042100005264", "012000000058", "9780306406157", "979-10-90636-07-1"]
    assert [fields(operation(value)) for value in values] == command_lines(arguments, values)


def test_complete_isbn_gives_its_ean_13_apart():
    values = ["0-306-40615", "030640615X", "12"]
    results = [fendrilux.complete("isbn", value) for value in values]
    assert [fields(result, True) for result in results] == command_lines(["complete", "isbn"], values)
    assert results[0].book_ean == "9780306406157"
    assert fendrilux.complete("ean13", "400638133393").book_ean is None


def test_a_result_says_whether_it_is_valid_and_why_not():
    valid = fendrilux.check("4006381333931")
    assert valid and valid.valid and valid.text == "4006381333931" and valid.message == "valid EAN-13"
    assert valid.fault == fendrilux.Fault(FaultCode.NONE, 0, 0)
    invalid = fendrilux.check("4006381333932")
    assert not invalid and invalid.text is None
    assert invalid.message == "wrong check digit: 2, expected 1 (EAN-13)"
    assert isinstance(invalid.fault.code, int)
    unknown = fendrilux.complete("ean99", "1")
    assert unknown.fault.code is FaultCode.NAME and unknown.message.startswith('unknown KIND "ean99"')
    assert fendrilux.convert("upca", "ean99", "1").fault.code is FaultCode.NAME
    assert fendrilux.convert("issn", "ean13", "0317-8471", variant="5").fault.code is FaultCode.OPTION
    # A setting is refused as convert's option is, before any value is read.
    refused = fendrilux.convert("element", "dl", "(01)09506000134352", domain="ftp://example.com")
    assert refused.fault.code is FaultCode.OPTION
    run = subprocess.run([CLI, "convert", "element", "dl", "--domain", "ftp://example.com", "(01)09506000134352"],
                         capture_output=True, timeout=60, check=False)
    assert run.stderr.decode().splitlines()[0] == "fendrilux-cli convert: " + refused.message
    # A conversion uses only its own.
    assert fendrilux.convert("upca", "upce", "042100005264", domain="ftp://example.com", variant="zz").valid


def test_values_may_be_bytes_of_any_kind():
    assert fendrilux.check(b"4006381333931") == fendrilux.check("4006381333931")
    odd = [b"400\xff6381333931", "\u00c4".encode("latin-1"), b"(10)\xc3\x84"]
    assert [fields(fendrilux.check(value)) for value in odd] == command_lines(["check"], odd)


def test_read_gs1_gives_the_elements():
    read = fendrilux.read_gs1("https://id.gs1.org/01/09506000134352/10/ABC%2F1?17=261231")
    assert read.valid and read.text == "(01)09506000134352(10)ABC/1(17)261231"
    assert read.message == fendrilux.check("https://id.gs1.org/01/09506000134352/10/ABC%2F1?17=261231").message
    assert [(e.ai, e.data) for e in read.elements] == [("01", "09506000134352"), ("10", "ABC/1"), ("17", "261231")]
    assert all(isinstance(e, Element) and e.title for e in read.elements)
    for value in ["4006381333931", "(17)261331", ""]:
        refused = fendrilux.read_gs1(value)
        assert not refused.valid and refused.elements == () and refused.message


def test_barcode_gives_the_files_bytes_the_command_writes(tmp_path):
    cases = [
        ("4006381333931", "svg", {}, []),
        ("978-0-306-40615-7 90000", "png", {"dpi": 300}, ["-f", "png", "--dpi", "300"]),
        ("(01)09506000134352(10)ABC", "png", {"symbol": "qr", "module": 0.5, "no_text": True, "ecc": "H"},
         ["-f", "png", "--symbol", "qr", "--module", "0.5", "--no-text", "--ecc", "H"]),
        ("0317-8471", "svg", {"variant": "05"}, ["--variant", "05"]),
        ("4006381333931", "svg", {"no_text": False}, []),
        ("(01)09506000134352(10)ABC", "png", {"symbol": "datamatrix", "rotate": 270},
         ["-f", "png", "--symbol", "datamatrix", "--rotate", "270"]),
        ("978-0-306-40615-7 90000", "png", {"marks": True}, ["-f", "png", "--marks"]),
    ]
    for number, (value, picture_format, options, arguments) in enumerate(cases):
        folder = tmp_path / str(number)
        folder.mkdir()
        run = subprocess.run([CLI, "barcode", "-d", str(folder), *arguments, value], capture_output=True,
                             timeout=60, check=True)
        _, written, message = run.stdout.decode().rstrip("\n").split("\t")
        picture = fendrilux.barcode(value, picture_format, **options)
        assert picture == pathlib.Path(written).read_bytes()
        assert isinstance(picture, bytes) and picture.file_name == pathlib.Path(written).name
        assert picture.result.valid and picture.result.message == message


@pytest.mark.parametrize("value, options, code", [
    ("4006381333932", {}, None),
    ("4006381333931", {"dpi": 7}, FaultCode.OPTION),
    ("4006381333931", {"symbol": "ean99"}, FaultCode.NAME),
    ("4006381333931", {"colour": "red"}, FaultCode.NAME),
    ("4006381333931", {"symbol": "ean8", "ecc": "H"}, FaultCode.OPTION),
    ("036000291452", {"symbol": "upca", "marks": True}, FaultCode.OPTION),
])
def test_barcode_raises_invalid_with_the_result(value, options, code):
    with pytest.raises(Invalid) as raised:
        fendrilux.barcode(value, **options)
    result = raised.value.result
    assert not result.valid and result.text is None and str(raised.value) == result.message
    if code is not None:
        assert result.fault.code is code
    else:
        assert result.message == fendrilux.check(value).message


def test_an_option_refused_says_what_the_command_says():
    with pytest.raises(Invalid) as raised:
        fendrilux.barcode("4006381333931", dpi=7)
    run = subprocess.run([CLI, "barcode", "--dpi", "7", "4006381333931"], capture_output=True, timeout=60,
                         check=False)
    assert run.stderr.decode().splitlines()[0] == "fendrilux-cli barcode: " + raised.value.result.message


def test_fault_codes_are_the_headers():
    with open(os.environ["FENDRILUX_HEADER"], encoding="utf-8") as header:
        declared = dict(re.findall(r"FENDRILUX_FAULT_([A-Z_]+) = (\d+)", header.read()))
    assert {code.name: code.value for code in FaultCode} == {name: int(value) for name, value in declared.items()}


def test_kinds_and_formats():
    kinds = fendrilux.kinds()
    assert kinds[0] == fendrilux.Kind("ean8", "EAN-8", 7, 1)
    assert fendrilux.Kind("gmn", "GMN", 23, 2) in kinds
    for kind in kinds:
        completed = fendrilux.complete(kind.name, "0" * kind.digits)
        # A key without a check character is checked as it is, never completed.
        assert (completed.fault.code is FaultCode.NAME) == (kind.check_characters == 0), kind
    assert fendrilux.formats() == ["svg", "png"]
    assert fendrilux.barcode("96385074", "png").startswith(b"\x89PNG\r\n\x1a\n")


def test_calls_from_several_threads_answer_as_from_one():
    values = VALUES * 20
    alone = [(fendrilux.check(value), fendrilux.hyphenate(value)) for value in values]
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        together = list(pool.map(lambda value: (fendrilux.check(value), fendrilux.hyphenate(value)), values))
    assert together == alone
