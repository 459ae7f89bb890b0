#!/usr/bin/env python3
"""Writes fendrilux-cli's table of GS1 Application Identifiers and the ISO code
lists its checks need.

    python3 tools/gen_gs1_ai_table.py            # rewrite lib/src/gs1/aitable.cpp and lib/src/gs1/isocodes.cpp
    python3 tools/gen_gs1_ai_table.py --output-dir DIR   # write them elsewhere, to compare

The AI table comes from GS1's Barcode Syntax Dictionary, kept in
tools/data/gs1-syntax-dictionary.txt with its licence beside it. The country
and currency codes come from Debian's iso-codes package (its JSON files).
The build never runs this script: rerun it and commit what it writes whenever
either source changes; a test holds the committed files equal to its output.

Only the Python standard library is used.
"""

import argparse
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DICTIONARY = os.path.join(ROOT, "tools", "data", "gs1-syntax-dictionary.txt")
ISO_CODES = "/usr/share/iso-codes/json"

KNOWN_FLAGS = {"*": "predefined_length", "?": "data_attribute"}
CHARACTER_SETS = {"N": "numeric", "X": "set82", "Y": "set39", "Z": "base64url"}
COMPONENT = re.compile(r"^(\[)?([NXYZ])(\d*)(?:\.\.(\d+))?(\])?((?:,[a-z0-9]+)*)$")
AI_PATTERN = re.compile(r"^\d[\dn]{1,3}$")


class DictionaryError(Exception):
    pass


def parse_component(token):
    match = COMPONENT.match(token)
    if not match or bool(match.group(1)) != bool(match.group(5)):
        raise DictionaryError(f"unknown format component {token!r}")
    _, kind, low, high, _, linters = match.groups()
    if high is None:
        if not low:
            raise DictionaryError(f"component {token!r} has no length")
        minimum = maximum = int(low)
    else:
        minimum, maximum = (int(low) if low else 1), int(high)
    return {
        "set": CHARACTER_SETS[kind],
        "min": minimum,
        "max": maximum,
        "optional": bool(match.group(1)),
        "linters": linters[1:] if linters else "",
    }


def check_ai_list(text, what):
    for alternative in re.split(r"[,|+]", text):
        if not AI_PATTERN.match(alternative):
            raise DictionaryError(f"{what} names {alternative!r}, not an AI or pattern")


def parse_line(line):
    body, _, title = line.partition("#")
    tokens = body.split()
    if not tokens:
        return []
    first, rest = tokens[0], tokens[1:]
    if "-" in first:
        low, high = first.split("-")
        if len(low) != len(high) or not (low.isdigit() and high.isdigit()) or int(low) > int(high):
            raise DictionaryError(f"bad AI range {first!r}")
        ais = [str(n).zfill(len(low)) for n in range(int(low), int(high) + 1)]
    else:
        if not first.isdigit() or not 2 <= len(first) <= 4:
            raise DictionaryError(f"bad AI {first!r}")
        ais = [first]
    entry = {"predefined_length": False, "data_attribute": False, "components": [],
             "required": [], "excluded": [], "primary_key": False, "qualifiers": "",
             "title": title.strip()}
    if rest and not rest[0][0].isalnum() and rest[0][0] != "[":
        for flag in rest.pop(0):
            if flag not in KNOWN_FLAGS:
                raise DictionaryError(f"unknown flag {flag!r}")
            entry[KNOWN_FLAGS[flag]] = True
    for token in rest:
        if token == "dlpkey" or token.startswith("dlpkey="):
            entry["primary_key"] = True
            entry["qualifiers"] = token.partition("=")[2]
            if entry["qualifiers"]:
                check_ai_list(entry["qualifiers"], "dlpkey")
        elif token.startswith("req="):
            check_ai_list(token[4:], "req")
            entry["required"].append(token[4:])
        elif token.startswith("ex="):
            check_ai_list(token[3:], "ex")
            entry["excluded"].append(token[3:])
        elif "=" in token:
            raise DictionaryError(f"unknown attribute {token!r}")
        else:
            if entry["required"] or entry["excluded"] or entry["primary_key"]:
                raise DictionaryError(f"format component {token!r} after the attributes")
            entry["components"].append(parse_component(token))
    if not entry["components"]:
        raise DictionaryError("no format")
    seen_optional = False
    for index, component in enumerate(entry["components"]):
        if component["min"] != component["max"] and index != len(entry["components"]) - 1:
            raise DictionaryError("a variable-length component that is not the last")
        if seen_optional and not component["optional"]:
            raise DictionaryError("a mandatory component after an optional one")
        seen_optional = seen_optional or component["optional"]
    return [(ai, entry) for ai in ais]


def read_dictionary(path):
    entries = {}
    notice = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            # The copyright and licence notice: from the first copyright line
            # to the end of the licence's header.
            if line.startswith("# Copyright") or (notice and not notice[-1].startswith("limitations")):
                notice.append(line[2:] if line.startswith("# ") else line[1:])
            if line.startswith("#") or not line.strip():
                continue
            try:
                for ai, entry in parse_line(line):
                    if ai in entries:
                        raise DictionaryError(f"AI {ai} given twice")
                    entries[ai] = entry
            except DictionaryError as error:
                raise SystemExit(f"{path}:{number}: {error}")
    if not notice or not notice[-1].startswith("limitations"):
        raise SystemExit(f"{path}: no copyright and licence notice found")
    return entries, notice


def cpp_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    if any(ord(c) > 126 for c in escaped):
        escaped = "".join(c if ord(c) < 127 else "".join(f"\\x{b:02x}" for b in c.encode("utf-8"))
                          for c in escaped)
        # A hexadecimal escape would swallow a following hex digit: split the literal there.
        escaped = re.sub(r"(\\x[0-9a-f]{2})(?=[0-9a-fA-F])", r'\1" "', escaped)
    return f'"{escaped}"'


def component_text(component):
    return "{CharacterSet::%s, %d, %d, %s, %s}" % (
        component["set"], component["min"], component["max"],
        "true" if component["optional"] else "false", cpp_string(component["linters"]))


def write_ai_table(entries, notice, dictionary_name):
    formats = {}
    for entry in entries.values():
        key = tuple(component_text(c) for c in entry["components"])
        formats.setdefault(key, f"format{len(formats)}")
    lines = [
        "// Generated by tools/gen_gs1_ai_table.py from " + dictionary_name + "; do not edit.",
        "//",
        "// The data comes from GS1's Barcode Syntax Dictionary:",
        "//",
    ]
    lines += [("// " + line).rstrip() for line in notice]
    lines += [
        "//",
        "// The full licence is in tools/data/gs1-syntax-dictionary.LICENSE.",
        '#include "aitable.h"',
        "",
        "#include <algorithm>",
        "#include <iterator>",
        "",
        "namespace fendrilux::gs1 {",
        "namespace {",
        "",
    ]
    for key, name in formats.items():
        lines.append(f"constexpr DataComponent {name}[] = {{{', '.join(key)}}};")
    lines += ["", "constexpr AiEntry entries[] = {"]
    for ai in sorted(entries):
        entry = entries[ai]
        name = formats[tuple(component_text(c) for c in entry["components"])]
        fields = [
            cpp_string(ai), name,
            "true" if entry["predefined_length"] else "false",
            "true" if entry["data_attribute"] else "false",
            "true" if entry["primary_key"] else "false",
            cpp_string(entry["qualifiers"]),
            cpp_string(" ".join(entry["required"])),
            cpp_string(" ".join(entry["excluded"])),
            cpp_string(entry["title"]),
        ]
        lines.append("    {" + ", ".join(fields) + "},")
    lines += [
        "};",
        "",
        "} // namespace",
        "",
        "std::span<const AiEntry> aiTable() noexcept",
        "{",
        "    return entries;",
        "}",
        "",
        "const AiEntry* findAi(std::string_view ai) noexcept",
        "{",
        "    const auto* found = std::lower_bound(std::begin(entries), std::end(entries), ai,",
        "                                         [](const AiEntry& entry, std::string_view key) { return entry.ai < key; });",
        "    return found != std::end(entries) && found->ai == ai ? found : nullptr;",
        "}",
        "",
        "} // namespace fendrilux::gs1",
    ]
    return "\n".join(lines) + "\n"


def read_iso_codes(directory):
    with open(os.path.join(directory, "iso_3166-1.json"), encoding="utf-8") as source:
        countries = json.load(source)["3166-1"]
    with open(os.path.join(directory, "iso_4217.json"), encoding="utf-8") as source:
        currencies = json.load(source)["4217"]
    return (sorted(c["numeric"] for c in countries), sorted(c["alpha_2"] for c in countries),
            sorted(c["numeric"] for c in currencies if "numeric" in c))


def code_array(name, codes):
    lines = [f"constexpr std::string_view {name}[] = {{"]
    row = []
    for code in codes:
        row.append(cpp_string(code))
        if len(row) == 16:
            lines.append("    " + ", ".join(row) + ",")
            row = []
    if row:
        lines.append("    " + ", ".join(row) + ",")
    lines.append("};")
    return lines


def write_iso_codes(country_numeric, country_alpha2, currency_numeric):
    lines = [
        "// Generated by tools/gen_gs1_ai_table.py from Debian's iso-codes (ISO 3166-1 and",
        "// ISO 4217); do not edit.",
        '#include "isocodes.h"',
        "",
        "namespace fendrilux::gs1 {",
        "namespace {",
        "",
    ]
    lines += code_array("countryNumeric", country_numeric) + [""]
    lines += code_array("countryAlpha2", country_alpha2) + [""]
    lines += code_array("currencyNumeric", currency_numeric)
    lines += [
        "",
        "} // namespace",
        "",
        "std::span<const std::string_view> countryNumericCodes() noexcept",
        "{",
        "    return countryNumeric;",
        "}",
        "",
        "std::span<const std::string_view> countryAlpha2Codes() noexcept",
        "{",
        "    return countryAlpha2;",
        "}",
        "",
        "std::span<const std::string_view> currencyNumericCodes() noexcept",
        "{",
        "    return currencyNumeric;",
        "}",
        "",
        "} // namespace fendrilux::gs1",
    ]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dictionary", default=DICTIONARY, help="the GS1 Barcode Syntax Dictionary")
    parser.add_argument("--iso-codes", default=ISO_CODES, help="the folder of iso-codes' JSON files")
    parser.add_argument("--output-dir", default=os.path.join(ROOT, "lib", "src", "gs1"), help="where to write")
    arguments = parser.parse_args()

    entries, notice = read_dictionary(arguments.dictionary)
    outputs = {
        "aitable.cpp": write_ai_table(entries, notice, "tools/data/" + os.path.basename(arguments.dictionary)),
        "isocodes.cpp": write_iso_codes(*read_iso_codes(arguments.iso_codes)),
    }
    os.makedirs(arguments.output_dir, exist_ok=True)
    for name, text in outputs.items():
        with open(os.path.join(arguments.output_dir, name), "w", encoding="utf-8", newline="\n") as target:
            target.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
