#!/usr/bin/env python3
"""tools/gen_isbn_ranges.py on small range files: the agency's XML and the
indented text form give the same table, faults in a range file are refused
with where they are, and --check tells a stale table from a current one."""

import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOL = os.path.join(ROOT, "tools", "gen_isbn_ranges.py")
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(TOOL))
import gen_isbn_ranges as gen

DAT = """\
# file serial 0000-test
# file date Mon, 5 Jan 2026 10:00:00 GMT
978
 0-5,600-649,7-7,80-94
 0 agency="English language"
  00-19,200-699,7000-8499,85000-89999,900000-949999,9500000-9999999
 600 agency="Iran"
 80 agency="Norway"
  00-19,200-689
979
 10-12
 10 agency="France"
  00-19,200-699
"""

XML = """\
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE ISBNRangeMessage [
<!ELEMENT ISBNRangeMessage (MessageSource?, MessageSerialNumber?, MessageDate, EAN.UCCPrefixes, RegistrationGroups) >
<!ELEMENT MessageSource (#PCDATA) >
<!ELEMENT MessageSerialNumber (#PCDATA) >
<!ELEMENT MessageDate (#PCDATA) >
<!ELEMENT EAN.UCCPrefixes (EAN.UCC+) >
<!ELEMENT RegistrationGroups (Group+) >
<!ELEMENT EAN.UCC (Prefix, Agency, Rules) >
<!ELEMENT Group (Prefix, Agency, Rules) >
<!ELEMENT Rules (Rule+) >
<!ELEMENT Rule (Range, Length) >
<!ELEMENT Prefix (#PCDATA) >
<!ELEMENT Agency (#PCDATA) >
<!ELEMENT Range (#PCDATA) >
<!ELEMENT Length (#PCDATA) >
]>
<ISBNRangeMessage>
  <MessageSource>International ISBN Agency</MessageSource>
  <MessageSerialNumber>0000-test</MessageSerialNumber>
  <MessageDate>Mon, 5 Jan 2026 10:00:00 GMT</MessageDate>
  <EAN.UCCPrefixes>
    <EAN.UCC><Prefix>978</Prefix><Agency>International ISBN Agency</Agency><Rules>
      <Rule><Range>0000000-5999999</Range><Length>1</Length></Rule>
      <Rule><Range>6000000-6499999</Range><Length>3</Length></Rule>
      <Rule><Range>6500000-6999999</Range><Length>0</Length></Rule>
      <Rule><Range>7000000-7999999</Range><Length>1</Length></Rule>
      <Rule><Range>8000000-9499999</Range><Length>2</Length></Rule>
      <Rule><Range>9500000-9999999</Range><Length>0</Length></Rule>
    </Rules></EAN.UCC>
    <EAN.UCC><Prefix>979</Prefix><Agency>International ISBN Agency</Agency><Rules>
      <Rule><Range>0000000-0999999</Range><Length>0</Length></Rule>
      <Rule><Range>1000000-1299999</Range><Length>2</Length></Rule>
      <Rule><Range>1300000-9999999</Range><Length>0</Length></Rule>
    </Rules></EAN.UCC>
  </EAN.UCCPrefixes>
  <RegistrationGroups>
    <Group><Prefix>978-0</Prefix><Agency>English language</Agency><Rules>
      <Rule><Range>0000000-1999999</Range><Length>2</Length></Rule>
      <Rule><Range>2000000-6999999</Range><Length>3</Length></Rule>
      <Rule><Range>7000000-8499999</Range><Length>4</Length></Rule>
      <Rule><Range>8500000-8999999</Range><Length>5</Length></Rule>
      <Rule><Range>9000000-9499999</Range><Length>6</Length></Rule>
      <Rule><Range>9500000-9999999</Range><Length>7</Length></Rule>
    </Rules></Group>
    <Group><Prefix>978-600</Prefix><Agency>Iran</Agency><Rules>
      <Rule><Range>0000000-9999999</Range><Length>0</Length></Rule>
    </Rules></Group>
    <Group><Prefix>978-80</Prefix><Agency>Norway</Agency><Rules>
      <Rule><Range>0000000-1999999</Range><Length>2</Length></Rule>
      <Rule><Range>2000000-6899999</Range><Length>3</Length></Rule>
      <Rule><Range>6900000-9999999</Range><Length>0</Length></Rule>
    </Rules></Group>
    <Group><Prefix>979-10</Prefix><Agency>France</Agency><Rules>
      <Rule><Range>0000000-1999999</Range><Length>2</Length></Rule>
      <Rule><Range>2000000-6999999</Range><Length>3</Length></Rule>
      <Rule><Range>7000000-9999999</Range><Length>0</Length></Rule>
    </Rules></Group>
  </RegistrationGroups>
</ISBNRangeMessage>
"""


def write(directory, name, text):
    path = os.path.join(directory, name)
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    return path


def run_tool(*arguments):
    return subprocess.run([sys.executable, TOOL, *arguments], capture_output=True, text=True)


class Formats(unittest.TestCase):
    def test_xml_and_text_form_give_the_same_table(self):
        with tempfile.TemporaryDirectory() as directory:
            dat = gen.generate(gen.read_message(write(directory, "ranges.dat", DAT)), "x")
            xml = gen.generate(gen.read_message(write(directory, "RangeMessage.xml", XML)), "x")
        self.assertEqual(dat, xml)
        self.assertIn("Mon, 5 Jan 2026 10:00:00 GMT,\n// serial 0000-test.", dat)
        self.assertIn('"English language", "France", "Iran", "Norway",', dat)


class Faults(unittest.TestCase):
    CASES = [
        ("978\n 0-9\n 0 agency=\"A\"\n  00-19,15-29\n", "ranges.dat:3: overlapping registrant ranges in group 978-0"),
        ("978\n 0-9\n 00 agency=\"A\"\n  0-9\n", "ranges.dat:3: group 978-00 does not have the length"),
        ("978\n 00-99\n 00 agency=\"A\"\n  0000000-9999999\n",
         "ranges.dat:3: registrants of 7 digits leave group 978-00 no digit for the publication"),
        ("978\n 0-9\n 0 agency=\"A\"\n  00-199\n", "ranges.dat:4: '00-199' is not a range of two numbers of one length"),
        ("978\n 0-9\n 0 agency=\"A\"\n 0 agency=\"B\"\n", "ranges.dat:3: group 978-0 appears twice"),
        ("978\n 0-9\n 0 agency=A\n", "ranges.dat:3: a group line is its digits and agency=\"NAME\""),
        (" 0-9\n", "ranges.dat:1: indented line before the first prefix"),
        ("977\n 0-9\n", "the table holds the prefixes 978 and 979, each once; the source has 977"),
    ]

    def test_faults_are_refused_with_their_place(self):
        with tempfile.TemporaryDirectory() as directory:
            for text, message in self.CASES:
                path = write(directory, "ranges.dat", text)
                with self.subTest(text=text):
                    with self.assertRaises(gen.RangeError) as raised:
                        gen.generate(gen.read_message(path), "x")
                    self.assertIn(message, str(raised.exception))

    def test_an_xml_rule_off_its_boundaries_is_refused(self):
        xml = XML.replace("<Range>2000000-6999999</Range><Length>3</Length>",
                          "<Range>2000000-6999998</Range><Length>3</Length>", 1)
        with tempfile.TemporaryDirectory() as directory:
            with self.assertRaises(gen.RangeError) as raised:
                gen.read_message(write(directory, "RangeMessage.xml", xml))
        self.assertIn("group 978-0: rule 2000000-6999998 does not fall on 3-digit boundaries", str(raised.exception))


class Check(unittest.TestCase):
    def test_check_tells_a_stale_table_and_skips_without_a_source(self):
        with tempfile.TemporaryDirectory() as directory:
            source = write(directory, "ranges.dat", DAT)
            table = os.path.join(directory, "isbnranges.cpp")
            self.assertEqual(run_tool(source, "-o", table).returncode, 0)
            self.assertEqual(run_tool("--check", source, "-o", table).returncode, 0)
            write(directory, "ranges.dat", DAT.replace("00-19,200-689", "00-19,200-699"))
            stale = run_tool("--check", source, "-o", table)
            self.assertEqual(stale.returncode, 1)
            self.assertIn("is not what", stale.stderr)
            missing = run_tool("--check", os.path.join(directory, "missing.dat"), "-o", table)
            self.assertEqual(missing.returncode, gen.SKIPPED)


if __name__ == "__main__":
    unittest.main()
