#!/usr/bin/env python3
"""Turns the International ISBN Agency's ranges into fendrilux-cli's table.

The source is either the agency's RangeMessage.xml or the same ranges in the
indented text form (isbn-ranges.dat): a prefix (978, 979) on a line of its
own, under it the ranges that give each registration group's length, then
each group with its agency and, one level deeper, its registrant ranges:

    978
     0-5,600-649,65-65,7-7,80-94,950-989,9900-9989,99900-99999
     0 agency="English language"
      00-19,200-227,2280-2289,229-368,...

The table (lib/src/numbers/isbnranges.cpp) cuts the nine digits after 978 and 979 into
stretches, each with its registration group and the length of its
registrants, or what is unassigned there, so that one search finds where the
hyphens go. Only the Python standard library is used.

    python3 tools/gen_isbn_ranges.py SOURCE            # rewrite lib/src/numbers/isbnranges.cpp
    python3 tools/gen_isbn_ranges.py --check SOURCE    # only compare with it

--check exits 1 when the committed table differs from what SOURCE gives,
and 77 (a skipped test) when SOURCE does not exist.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

DIGITS_AFTER_PREFIX = 9  # registration group, registrant and publication
PREFIXES = ("978", "979")  # the table keys each by its last digit
BUCKET_DIGITS = 3  # the index has an entry for each prefix and three digits
NO_AGENCY = 0xFFFF
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUTPUT = os.path.join(ROOT, "lib", "src", "numbers", "isbnranges.cpp")
SKIPPED = 77


class RangeError(Exception):
    pass


class Group:
    def __init__(self, digits, agency, where):
        self.digits = digits
        self.agency = agency
        self.where = where
        self.ranges = []  # (first, last): texts of one length, the registrant's


class Prefix:
    def __init__(self, digits, where):
        self.digits = digits
        self.where = where
        self.group_lengths = []  # (first, last): texts of one length, the group's
        self.groups = []


class RangeMessage:
    def __init__(self):
        self.date = ""
        self.serial = ""
        self.prefixes = []


def parse_range(text, where):
    first, hyphen, last = text.partition("-")
    if not hyphen:
        last = first
    if not (first.isdigit() and last.isdigit() and len(first) == len(last) and first <= last):
        raise RangeError(f"{where}: {text!r} is not a range of two numbers of one length")
    return first, last


def parse_ranges(text, where):
    return [parse_range(item, where) for item in text.split(",") if item]


def read_dat(path):
    message = RangeMessage()
    prefix = group = None
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            where = f"{path}:{number}"
            line = line.rstrip("\n")
            if line.startswith("#"):
                for key in ("date", "serial"):
                    found = re.match(rf"#\s*file {key}\s+(.*\S)", line)
                    if found:
                        setattr(message, key, found.group(1))
                continue
            if not line.strip():
                continue
            text = line.lstrip(" ")
            level = len(line) - len(text)
            words = text.split(None, 1)
            if level == 0:
                if len(words) != 1 or not words[0].isdigit():
                    raise RangeError(f"{where}: a prefix line holds the prefix alone")
                prefix, group = Prefix(words[0], where), None
                message.prefixes.append(prefix)
            elif prefix is None:
                raise RangeError(f"{where}: indented line before the first prefix")
            elif level == 1 and len(words) == 2:
                agency = re.fullmatch(r'agency="([^"]*)"', words[1])
                if not words[0].isdigit() or not agency:
                    raise RangeError(f'{where}: a group line is its digits and agency="NAME"')
                group = Group(words[0], agency.group(1), where)
                prefix.groups.append(group)
            elif level == 1:
                if group is not None:
                    raise RangeError(f"{where}: the group lengths of {prefix.digits} come before its groups")
                prefix.group_lengths += parse_ranges(text, where)
            elif level == 2 and group is not None and len(words) == 1:
                group.ranges += parse_ranges(text, where)
            else:
                raise RangeError(f"{where}: unexpected line")
    return message


def xml_rules(element, where):
    """The rules of a prefix or group as ranges of their length; a rule of
    length 0 is a stretch the agency has not opened."""
    ranges = []
    for rule in element.findall("Rules/Rule"):
        text = rule.findtext("Range", "").strip()
        length = int(rule.findtext("Length", "").strip() or "-1")
        first, last = parse_range(text, where)
        if length < 0 or length > len(first):
            raise RangeError(f"{where}: rule {text} has no valid length")
        if length == 0:
            continue
        if first[length:].strip("0") or last[length:].strip("9"):
            raise RangeError(f"{where}: rule {text} does not fall on {length}-digit boundaries")
        ranges.append((first[:length], last[:length]))
    return ranges


def read_xml(path):
    message = RangeMessage()
    root = ElementTree.parse(path).getroot()
    message.date = (root.findtext("MessageDate") or "").strip()
    message.serial = (root.findtext("MessageSerialNumber") or "").strip()
    prefixes = {}
    for element in root.findall("EAN.UCCPrefixes/EAN.UCC"):
        digits = element.findtext("Prefix", "").strip()
        where = f"{path}: prefix {digits}"
        prefix = Prefix(digits, where)
        prefix.group_lengths = xml_rules(element, where)
        prefixes[digits] = prefix
        message.prefixes.append(prefix)
    for element in root.findall("RegistrationGroups/Group"):
        name = element.findtext("Prefix", "").strip()
        where = f"{path}: group {name}"
        prefix_digits, hyphen, digits = name.partition("-")
        if not hyphen or prefix_digits not in prefixes or not digits.isdigit():
            raise RangeError(f"{where}: not a group of a prefix in the message")
        group = Group(digits, element.findtext("Agency", "").strip(), where)
        group.ranges = xml_rules(element, where)
        prefixes[prefix_digits].groups.append(group)
    return message


def read_message(path):
    with open(path, "rb") as source:
        start = source.read(64).lstrip()
    return read_xml(path) if start.startswith(b"<") else read_dat(path)


def span(first, last, digits):
    """The numbers of `digits` digits whose leading digits lie in first..last."""
    scale = 10 ** (digits - len(first))
    return int(first) * scale, (int(last) + 1) * scale - 1


def sorted_spans(ranges, digits, what, where):
    spans = sorted(span(first, last, digits) + (len(first),) for first, last in ranges)
    for before, after in zip(spans, spans[1:]):
        if after[0] <= before[1]:
            raise RangeError(f"{where}: overlapping {what}")
    return spans


def unassigned_blocks(low, high, covered, digits, length_within):
    """Cuts the unassigned numbers low..high of a `digits`-digit space into
    blocks, each with how many leading digits name it in a message: the
    length that `length_within` gives, or else the fewest digits whose block
    meets nothing in `covered`."""
    blocks = []
    number = low
    while number <= high:
        length = length_within(number)
        if length is None:
            length = next(k for k in range(1, digits + 1)
                          if not any(first <= block_end(number, k, digits) and block_start(number, k, digits) <= last
                                     for first, last, _ in covered))
        end = block_end(number, length, digits)
        blocks.append((number, length))
        number = end + 1
    if number != high + 1:
        raise RangeError("internal: a block ran past its gap")
    return blocks


def block_start(number, length, digits):
    scale = 10 ** (digits - length)
    return number // scale * scale


def block_end(number, length, digits):
    return block_start(number, length, digits) + 10 ** (digits - length) - 1


class Stretch:
    def __init__(self, start, agency, group_length, registrant_length, assigned):
        self.start = start
        self.agency = agency
        self.group_length = group_length
        self.registrant_length = registrant_length
        self.assigned = assigned

    def same_kind(self, other):
        return (self.agency, self.group_length, self.registrant_length, self.assigned) == \
            (other.agency, other.group_length, other.registrant_length, other.assigned)


def prefix_stretches(prefix, agencies):
    """The stretches of the nine digits after one prefix, from 0, relative
    to it."""
    n = DIGITS_AFTER_PREFIX
    length_spans = sorted_spans(prefix.group_lengths, n, "group length ranges", prefix.where)

    def group_length_at(number):
        return next((length for first, last, length in length_spans if first <= number <= last), None)

    groups = []
    for group in prefix.groups:
        if group_length_at(span(group.digits, group.digits, n)[0]) != len(group.digits):
            raise RangeError(f"{group.where}: group {prefix.digits}-{group.digits} does not have the length "
                             f"that the ranges of {prefix.digits} give")
        groups.append((span(group.digits, group.digits, n), group))
    groups.sort(key=lambda item: item[0])
    for (before, group), (after, _) in zip(groups, groups[1:]):
        if after[0] <= before[1]:
            raise RangeError(f"{group.where}: group {prefix.digits}-{group.digits} appears twice")

    stretches = []

    def add_gap(low, high):
        for start, length in unassigned_blocks(low, high, length_spans, n, group_length_at):
            stretches.append(Stretch(start, NO_AGENCY, length, 0, False))

    position = 0
    for (first, last), group in groups:
        if position < first:
            add_gap(position, first - 1)
        stretches += group_stretches(prefix, group, first, agencies)
        position = last + 1
    if position < 10 ** n:
        add_gap(position, 10 ** n - 1)
    return stretches


def group_stretches(prefix, group, group_start, agencies):
    g = len(group.digits)
    rest = DIGITS_AFTER_PREFIX - g
    name = f"{prefix.digits}-{group.digits}"
    for first, _ in group.ranges:
        if g + len(first) >= DIGITS_AFTER_PREFIX:
            raise RangeError(f"{group.where}: registrants of {len(first)} digits leave group {name} "
                             "no digit for the publication")
    spans = sorted_spans(group.ranges, rest, f"registrant ranges in group {name}", group.where)
    agency = agencies.index(group.agency)
    stretches = []

    def add_gap(low, high):
        if not spans:  # a group without ranges: the message names no registrant
            stretches.append(Stretch(group_start + low, agency, g, 0, False))
            return
        for start, length in unassigned_blocks(low, high, spans, rest, lambda number: None):
            stretches.append(Stretch(group_start + start, agency, g, length, False))

    position = 0
    for first, last, length in spans:
        if position < first:
            add_gap(position, first - 1)
        stretches.append(Stretch(group_start + first, agency, g, length, True))
        position = last + 1
    if position < 10 ** rest:
        add_gap(position, 10 ** rest - 1)
    return stretches


def build_table(message):
    by_digits = {prefix.digits: prefix for prefix in message.prefixes}
    unknown = sorted(set(by_digits) - set(PREFIXES))
    if unknown or len(by_digits) != len(message.prefixes):
        raise RangeError(f"the table holds the prefixes {' and '.join(PREFIXES)}, each once; "
                         f"the source has {', '.join(p.digits for p in message.prefixes)}")
    agencies = sorted({group.agency for prefix in message.prefixes for group in prefix.groups})
    stretches = []
    for prefix_digits in PREFIXES:
        base = (int(prefix_digits) - int(PREFIXES[0])) * 10 ** DIGITS_AFTER_PREFIX
        if prefix_digits in by_digits:
            found = prefix_stretches(by_digits[prefix_digits], agencies)
        else:
            found = [Stretch(0, NO_AGENCY, 1, 0, False)]
        for stretch in found:
            stretch.start += base
            if stretches and stretches[-1].same_kind(stretch):
                continue
            stretches.append(stretch)
    if len(stretches) >= NO_AGENCY or len(agencies) >= NO_AGENCY:
        raise RangeError("too many stretches or agencies for the table's 16-bit indexes")
    return agencies, stretches


def bucket_index(stretches):
    """For each bucket of numbers, the stretch that holds its first one; the
    last entry closes the last bucket."""
    size = 10 ** (DIGITS_AFTER_PREFIX - BUCKET_DIGITS)
    count = len(PREFIXES) * 10 ** BUCKET_DIGITS
    index, found = [], 0
    for bucket in range(count + 1):
        while found + 1 < len(stretches) and stretches[found + 1].start <= bucket * size:
            found += 1
        index.append(found)
    return index


def cpp_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    # Written as UTF-8; a hexadecimal escape could swallow a following letter.
    return f'"{escaped}"'


def wrapped(items, indent="    ", width=118):
    lines, line = [], indent
    for item in items:
        if len(line) + len(item) + 1 > width and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += item + ", "
    lines.append(line.rstrip())
    return "\n".join(lines)


def generate(message, source_name):
    agencies, stretches = build_table(message)
    index = bucket_index(stretches)
    serial = f",\n// serial {message.serial}" if message.serial else ""
    return f"""\
// Generated by tools/gen_isbn_ranges.py from the International ISBN Agency's
// ranges ({source_name}) of {message.date}{serial}.
// Do not edit: bring in a newer range file as the README says.
#include "isbnranges.h"

namespace fendrilux {{

namespace {{

constexpr std::string_view agencies[] = {{
{wrapped(cpp_string(agency) for agency in agencies)}
}};

constexpr std::uint32_t starts[] = {{
{wrapped(str(stretch.start) for stretch in stretches)}
}};

constexpr IsbnStretch stretches[] = {{
{wrapped("{%s, %d, %d, %s}" % ("isbnNoAgency" if s.agency == NO_AGENCY else s.agency, s.group_length,
                               s.registrant_length, "true" if s.assigned else "false") for s in stretches)}
}};

constexpr std::uint16_t buckets[] = {{
{wrapped(str(first) for first in index)}
}};

}} // namespace

const IsbnRangeTable isbnRangeTable = {{
    agencies, starts, stretches, buckets,
}};

}} // namespace fendrilux
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source", help="isbn-ranges.dat or RangeMessage.xml")
    parser.add_argument("-o", "--output", default=DEFAULT_OUTPUT, help="the table (default: lib/src/numbers/isbnranges.cpp)")
    parser.add_argument("--check", action="store_true", help="compare the table with what SOURCE gives")
    arguments = parser.parse_args()
    if arguments.check and not os.path.exists(arguments.source):
        print(f"{arguments.source} not found: the table is not compared", file=sys.stderr)
        return SKIPPED
    try:
        text = generate(read_message(arguments.source), os.path.basename(arguments.source))
    except (RangeError, OSError, ElementTree.ParseError) as error:
        print(f"gen_isbn_ranges.py: {error}", file=sys.stderr)
        return 2
    if arguments.check:
        try:
            with open(arguments.output, encoding="utf-8") as table:
                committed = table.read()
        except OSError as error:
            print(f"gen_isbn_ranges.py: {error}", file=sys.stderr)
            return 2
        if committed != text:
            print(f"{arguments.output} is not what {arguments.source} gives: run\n"
                  f"  python3 tools/gen_isbn_ranges.py {arguments.source}", file=sys.stderr)
            return 1
        return 0
    with open(arguments.output, "w", encoding="utf-8", newline="\n") as table:
        table.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
