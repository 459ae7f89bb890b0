"""Check digits, GS1 element strings and barcodes: libfendrilux's C API.

    >>> import fendrilux
    >>> fendrilux.complete("ean13", "400638133393").text
    '4006381333931'
    >>> result = fendrilux.check("4006381333932")
    >>> result.valid, result.message
    (False, 'wrong check digit: 2, expected 1 (EAN-13)')
    >>> svg = fendrilux.barcode("4006381333931")
    >>> png = fendrilux.barcode("(01)09506000134352(10)ABC", "png", symbol="qr", module=0.5, no_text=True)

Each operation answers as the fendrilux-cli command of its name does for
one value, with the same texts: a Result whose text and message are the
second and third fields of the command's output line. Values are str
(UTF-8) or bytes. The functions may be called from several threads at once.
"""

import ctypes
import enum
import os
import sys
from dataclasses import dataclass

__all__ = [
    "Element", "Fault", "FaultCode", "Invalid", "Kind", "Picture", "Result",
    "barcode", "check", "complete", "convert", "formats", "hyphenate", "kinds", "read_gs1",
]


def _load_library():
    """The shared library beside this module, as a copy of the module with
    its own library has it, or else the one the system's loader finds."""
    name = "fendrilux.dll" if sys.platform == "win32" else "libfendrilux.so.1"
    beside = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    return ctypes.CDLL(beside if os.path.exists(beside) else name)


class _Result(ctypes.Structure):
    """fendrilux_result, which only the library looks into."""


class _Options(ctypes.Structure):
    """fendrilux_options, likewise."""


_library = _load_library()
_result = ctypes.POINTER(_Result)
_options = ctypes.POINTER(_Options)
_text = ctypes.c_void_p  # a char pointer kept as an address: its length is given apart
_size = ctypes.c_size_t
_size_out = ctypes.POINTER(ctypes.c_size_t)
_name = ctypes.c_char_p
_bytes_out = ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))

for _function, _restype, _argtypes in [
    ("fendrilux_version", ctypes.c_char_p, []),
    ("fendrilux_check", _result, [_name, _size, _name]),
    ("fendrilux_complete", _result, [_name, _name, _size]),
    ("fendrilux_convert_with", _result, [_name, _name, _name, _size, _name, _name]),
    ("fendrilux_hyphenate", _result, [_name, _size]),
    ("fendrilux_gs1_read", _result, [_name, _size]),
    ("fendrilux_result_valid", ctypes.c_int, [_result]),
    ("fendrilux_result_text", _text, [_result, _size_out]),
    ("fendrilux_result_message", _text, [_result, _size_out]),
    ("fendrilux_result_book_ean", _text, [_result, _size_out]),
    ("fendrilux_result_fault", ctypes.c_int, [_result, _size_out, _size_out]),
    ("fendrilux_result_element_count", _size, [_result]),
    ("fendrilux_result_element", ctypes.c_char_p,
     [_result, _size, ctypes.POINTER(_text), _size_out, ctypes.POINTER(ctypes.c_char_p)]),
    ("fendrilux_result_free", None, [_result]),
    ("fendrilux_kind", ctypes.c_char_p, [_size, ctypes.POINTER(ctypes.c_char_p), _size_out, _size_out]),
    ("fendrilux_format", ctypes.c_char_p, [_size]),
    ("fendrilux_options_new", _options, []),
    ("fendrilux_options_set", ctypes.c_int, [_options, _name, _name]),
    ("fendrilux_options_message", _text, [_options, _size_out]),
    ("fendrilux_options_free", None, [_options]),
    ("fendrilux_barcode", _result, [_name, _size, _name, _options, _bytes_out, _size_out]),
    ("fendrilux_free", None, [ctypes.c_void_p]),
]:
    getattr(_library, _function).restype = _restype
    getattr(_library, _function).argtypes = _argtypes
del _function, _restype, _argtypes

__version__ = _library.fendrilux_version().decode()


class FaultCode(enum.IntEnum):
    """What is wrong with a value: enum fendrilux_fault of fendrilux.h."""
    NONE = 0
    EMPTY = 1
    CHARACTER = 2
    LENGTH = 3
    CHECK_DIGIT = 4
    FORM = 5
    ADD_ON = 6
    RANGE = 7
    AI = 8
    ASSOCIATION = 9
    URI = 10
    CONVERSION = 11
    SYMBOL = 12
    CAPACITY = 13
    DIMENSION = 14
    OPTION = 15
    NAME = 16
    UNWRITTEN = 17


@dataclass(frozen=True)
class Fault:
    """Where in the value, in bytes of its UTF-8 from 0, and how many bytes
    it takes; a length of 0 says the value as a whole. A code that this
    module does not know yet, from a newer library, stays an int."""
    code: "FaultCode | int"
    position: int
    length: int


@dataclass(frozen=True)
class Element:
    """One element of a GS1 element string: ("01", "09506000134352", "GTIN")."""
    ai: str
    data: str
    title: str


@dataclass(frozen=True)
class Result:
    """What an operation answers for one value. text is None where the
    command's line says "invalid"; message is what the value is or what is
    wrong with it. book_ean is complete isbn's EAN-13, elements those that
    read_gs1 read."""
    valid: bool
    text: "str | None"
    message: str
    fault: Fault
    book_ean: "str | None" = None
    elements: "tuple[Element, ...]" = ()

    def __bool__(self):
        return self.valid


class Picture(bytes):
    """A picture's file, as barcode() gives it: its bytes, and the Result
    that says what it shows (its message) and the name its file takes in a
    folder (its text)."""

    def __new__(cls, data, result):
        picture = super().__new__(cls, data)
        picture.result = result
        return picture

    @property
    def file_name(self):
        """ "4006381333931.svg", "01_09506000134352_10_ABC.png" """
        return self.result.text


class Invalid(ValueError):
    """A value, or an option, that the library does not take; result says
    why."""

    def __init__(self, result):
        super().__init__(result.message)
        self.result = result


@dataclass(frozen=True)
class Kind:
    """A kind of number, as check's kind and complete name it."""
    name: str
    label: str
    digits: int  # before the check characters, the most it may have
    check_characters: int  # 1; 2 for a GMN; 0 for a key without one, which complete refuses


def _encoded(text):
    if text is None:
        return None
    return text if isinstance(text, bytes) else text.encode()


def _decoded(address, length):
    # surrogateescape keeps any byte, so that nothing the library says is lost.
    return ctypes.string_at(address, length).decode("utf-8", "surrogateescape")


def _text_of(getter, owner):
    length = _size()
    address = getter(owner, ctypes.byref(length))
    return None if address is None else _decoded(address, length.value)


def _fault_code(code):
    try:
        return FaultCode(code)
    except ValueError:
        return code


def _taken(made, read_elements=False):
    """The Result of a fendrilux_result, which is freed."""
    if not made:
        raise MemoryError("libfendrilux: out of memory")
    try:
        position, length = _size(), _size()
        code = _library.fendrilux_result_fault(made, ctypes.byref(position), ctypes.byref(length))
        elements = []
        if read_elements:
            for index in range(_library.fendrilux_result_element_count(made)):
                data, size, title = _text(), _size(), ctypes.c_char_p()
                ai = _library.fendrilux_result_element(made, index, ctypes.byref(data), ctypes.byref(size),
                                                       ctypes.byref(title))
                elements.append(Element(ai.decode(), _decoded(data.value, size.value), title.value.decode()))
        return Result(
            valid=bool(_library.fendrilux_result_valid(made)),
            text=_text_of(_library.fendrilux_result_text, made),
            message=_text_of(_library.fendrilux_result_message, made),
            fault=Fault(_fault_code(code), position.value, length.value),
            book_ean=_text_of(_library.fendrilux_result_book_ean, made),
            elements=tuple(elements),
        )
    finally:
        _library.fendrilux_result_free(made)


def check(value, kind=None):
    """check: a complete number of the kind `kind` names ("ean13", "issn"),
    or, without one, of the kind its length and form tell, or a GS1 element
    string or Digital Link URI."""
    value = _encoded(value)
    return _taken(_library.fendrilux_check(value, len(value), _encoded(kind)))


def complete(kind, value):
    """complete: the number without its check character, followed by it."""
    value = _encoded(value)
    return _taken(_library.fendrilux_complete(_encoded(kind), value, len(value)))


def convert(from_, to, value, variant=None, domain=None):
    """convert: the value checked as the kind from_ names, converted to to
    ("upca", "upce"; "element", "dl"). variant is issn ean13's two digits
    ("00" when not given), domain element dl's start of the URI
    ("https://id.gs1.org")."""
    value = _encoded(value)
    return _taken(_library.fendrilux_convert_with(_encoded(from_), _encoded(to), value, len(value),
                                                  _encoded(variant), _encoded(domain)))


def hyphenate(value):
    """hyphenate: an ISBN, ISMN or ISSN with its hyphens."""
    value = _encoded(value)
    return _taken(_library.fendrilux_hyphenate(value, len(value)))


def read_gs1(value):
    """A GS1 element string or Digital Link URI read and checked: check's
    Result, with its elements."""
    value = _encoded(value)
    return _taken(_library.fendrilux_gs1_read(value, len(value)), read_elements=True)


def barcode(value, format="svg", **options):
    """The barcode picture of a value, its file's bytes, in a format of
    formats(): a Picture, bytes with their Result. The options are those of
    fendrilux-cli barcode by their long names, "_" for "-": symbol="qr",
    module=0.4, dpi=300, ecc="H", rotate=90, no_text=True. Raises Invalid
    for a value or an option it does not take."""
    made_options = _library.fendrilux_options_new()
    if not made_options:
        raise MemoryError("libfendrilux: out of memory")
    try:
        for name, setting in options.items():
            if setting is None or setting is False:
                continue
            name = name.replace("_", "-")
            code = _library.fendrilux_options_set(made_options, name.encode(),
                                                  b"" if setting is True else _encoded(str(setting)))
            if code < 0:
                raise MemoryError("libfendrilux: out of memory")
            if code:
                message = _text_of(_library.fendrilux_options_message, made_options)
                raise Invalid(Result(False, None, message, Fault(_fault_code(code), 0, 0)))
        value = _encoded(value)
        data, size = ctypes.POINTER(ctypes.c_ubyte)(), _size()
        made = _library.fendrilux_barcode(value, len(value), _encoded(format), made_options, ctypes.byref(data),
                                          ctypes.byref(size))
    finally:
        _library.fendrilux_options_free(made_options)
    try:
        result = _taken(made)
        if not result.valid:
            raise Invalid(result)
        return Picture(ctypes.string_at(data, size.value), result)
    finally:
        _library.fendrilux_free(data)


def kinds():
    """The kinds of number, in the order of the help."""
    found = []
    label, digits, check_characters = ctypes.c_char_p(), _size(), _size()
    while (name := _library.fendrilux_kind(len(found), ctypes.byref(label), ctypes.byref(digits),
                                           ctypes.byref(check_characters))) is not None:
        found.append(Kind(name.decode(), label.value.decode(), digits.value, check_characters.value))
    return found


def formats():
    """The picture formats: "svg", "png"."""
    found = []
    while (name := _library.fendrilux_format(len(found))) is not None:
        found.append(name.decode())
    return found
