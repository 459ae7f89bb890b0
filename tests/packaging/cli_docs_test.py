#!/usr/bin/env python3
"""fendrilux-cli's man page and bash completion, as the build makes them.

    cli_docs_test.py PROGRAM MANPAGE.1.gz COMPLETION

The man page must render without a warning and hold every word of the
program's help texts in their order; the completion must offer the commands
and kinds that the program itself names in its messages, the options it
accepts, and files or folders where an option wants one.
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

PROGRAM, MANPAGE, COMPLETION = map(os.path.abspath, sys.argv[1:4])


def output_of(*command, env=None):
    return subprocess.run(command, capture_output=True, text=True, check=False, env=env, stdin=subprocess.DEVNULL)


def named_in_usage_error(*arguments):
    """The names a usage error lists: "...: a, b and c" after its last colon."""
    message = output_of(PROGRAM, *arguments).stderr.splitlines()[0]
    listed = re.split(r", | and ", message.rsplit(": ", 1)[1])
    return {name.strip() for name in listed}


def completions(words, directory=None):
    """What _fendrilux_cli offers with the cursor at the end of the last word."""
    script = "\n".join([
        f"source {shlex.quote(COMPLETION)}",
        f"COMP_WORDS=({' '.join(shlex.quote(word) for word in words)})",
        f"COMP_CWORD={len(words) - 1}",
        "_fendrilux_cli",
        'printf "%s\\n" "${COMPREPLY[@]}"',
    ])
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], capture_output=True, text=True,
                            check=False, cwd=directory)
    if result.returncode != 0 or result.stderr:
        raise AssertionError(f"completion of {words} failed: {result.stderr}")
    return set(result.stdout.split())


def rendered_page():
    """The man page as text, wide enough for every synopsis line."""
    env = dict(os.environ, MANWIDTH="100")
    return output_of("man", "-E", "ascii", "-l", MANPAGE, env=env).stdout


class ManPage(unittest.TestCase):
    def test_renders_without_warnings(self):
        # What lintian runs to find errors in a man page.
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        result = output_of("man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", MANPAGE, env=env)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")

    def test_synopsis_is_the_usage_lines(self):
        usage = [line.strip().split("  ")[0] for line in output_of(PROGRAM, "--help").stdout.splitlines()
                 if line.startswith("  fendrilux-cli ")]
        synopsis = rendered_page().split("\nSYNOPSIS\n")[1].split("\nDESCRIPTION\n")[0]
        self.assertEqual([line.strip() for line in synopsis.splitlines() if line.strip()], usage)

    def test_holds_every_help_text_word_in_order(self):
        # Words as letters and digits: the page sets the punctuation of
        # headings and options its own way.
        def words(text):
            return re.findall(r"[a-z0-9]+", text.lower())

        page = words(rendered_page())
        helps = {"--help": output_of(PROGRAM, "--help").stdout}
        for command in named_in_usage_error():
            text = output_of(PROGRAM, command, "--help").stdout
            if text != helps["--help"]:
                helps[command + " --help"] = text
        self.assertIn("barcode --help", helps)
        for name, text in helps.items():
            position = 0
            # A help's "Usage:" is the page's synopsis.
            for word in words(text.replace("\nUsage:\n", "\n")):
                try:
                    position = page.index(word, position) + 1
                except ValueError:
                    self.fail(f'"{word}" of {name} is missing from the man page after word {position}: '
                              f'{" ".join(page[max(0, position - 10):position])}')


class Completion(unittest.TestCase):
    def test_registered_for_the_program(self):
        script = f"source {shlex.quote(COMPLETION)}; complete -p fendrilux-cli"
        result = output_of("bash", "--norc", "--noprofile", "-c", script)
        self.assertIn("-F _fendrilux_cli fendrilux-cli", result.stdout)

    def test_commands_and_kinds_are_the_programs_own(self):
        commands = named_in_usage_error()
        kinds = named_in_usage_error("complete")
        self.assertIn("barcode", commands)
        self.assertIn("isbn13", kinds)
        for words, expected in [
            (["fendrilux-cli", ""], commands),
            (["fendrilux-cli", "complete", ""], kinds),
            (["fendrilux-cli", "-V", "complete", ""], kinds),
            (["fendrilux-cli", "--", "complete", ""], kinds),
            (["fendrilux-cli", "complete", "--", ""], kinds),
        ]:
            with self.subTest(words=words):
                self.assertEqual(completions(words), expected)

    def test_words_at_their_places(self):
        for words, expected in [
            (["fendrilux-cli", "ch"], {"check"}),
            (["fendrilux-cli", "isbn"], {"isbn10", "isbn13"}),
            (["fendrilux-cli", "--v"], {"--version"}),
            (["fendrilux-cli", "complete", "ean1"], {"ean13", "ean14"}),
            # The values after the kind are numbers: nothing to offer.
            (["fendrilux-cli", "complete", "ean13", ""], set()),
            (["fendrilux-cli", "complete", "ean13", "40063", ""], set()),
            (["fendrilux-cli", "check", ""], set()),
            (["fendrilux-cli", "check", "--h"], {"--header", "--help"}),
            (["fendrilux-cli", "check", "--kind", "is"], {"isbn", "isbn13", "issn", "ismn"}),
            (["fendrilux-cli", "check", "--kind", "=", "up"], {"upca", "upce"}),
            (["fendrilux-cli", "check", "--kind", "issn", ""], set()),
            # A column's number or name, and a delimiter, are the user's.
            (["fendrilux-cli", "check", "--column", ""], set()),
            (["fendrilux-cli", "hyphenate", "--delimiter", ""], set()),
            (["fendrilux-cli", "convert", "--variant", ""], set()),
            # TO follows FROM, in any case, wherever the options stand.
            (["fendrilux-cli", "convert", "up"], {"upca", "upce"}),
            (["fendrilux-cli", "convert", "upce", ""], {"upca"}),
            (["fendrilux-cli", "convert", "UPCA", ""], {"upce"}),
            (["fendrilux-cli", "convert", "--variant", "05", "issn", ""], {"ean13"}),
            (["fendrilux-cli", "convert", "--variant", "=", "05", "issn", ""], {"ean13"}),
            (["fendrilux-cli", "convert", "--header", "issn", ""], {"ean13"}),
            (["fendrilux-cli", "convert", "issn", "ean13", ""], set()),
            (["fendrilux-cli", "barcode", "--no"], {"--no-text"}),
            (["fendrilux-cli", "check", "--q"], {"--quiet"}),
            (["fendrilux-cli", "barcode", "--q"], {"--quiet"}),
            (["fendrilux-cli", "barcode", "-f", ""], {"svg", "png"}),
            (["fendrilux-cli", "barcode", "--format", "s"], {"svg"}),
            (["fendrilux-cli", "barcode", "--format", "=", "p"], {"png"}),
            (["fendrilux-cli", "barcode", "--format", "="], {"svg", "png"}),
            (["fendrilux-cli", "barcode", "--dpi", ""], set()),
            (["fendrilux-cli", "barcode", "--rotate", ""], {"90", "180", "270"}),
            (["fendrilux-cli", "barcode", "--name"], {"--name-column"}),
            (["fendrilux-cli", "barcode", "--name-column", ""], set()),
            (["fendrilux-cli", "barcode", "--", "-"], set()),
            # After --, even a word with a hyphen is the command.
            (["fendrilux-cli", "--", "-V", ""], set()),
        ]:
            with self.subTest(words=words):
                self.assertEqual(completions(words), expected)

    def test_conversions_are_the_programs_own(self):
        conversions = [pair.split() for pair in named_in_usage_error("convert")]
        self.assertIn(["upce", "upca"], conversions)
        self.assertEqual(completions(["fendrilux-cli", "convert", ""]), {source for source, _ in conversions})
        for source, target in conversions:
            with self.subTest(conversion=(source, target)):
                self.assertIn(target, completions(["fendrilux-cli", "convert", source, ""]))

    def test_every_commands_options_are_offered_and_accepted(self):
        owned = {"barcode": {"--output", "-o", "--dir", "--format", "--module", "--dpi", "--column", "--header",
                             "--delimiter", "--name-column", "--quiet"},
                 "check": {"--kind", "--column", "--header", "--delimiter", "--quiet"},
                 "convert": {"--variant", "--domain", "--column", "--quiet"},
                 "hyphenate": {"--column", "--header", "--delimiter", "--quiet"},
                 "complete": {"--quiet"}, "isbn10": {"--quiet"}, "isbn13": {"--quiet"}}
        for command in named_in_usage_error():
            offered = completions(["fendrilux-cli", command, "-"])
            with self.subTest(command=command):
                self.assertTrue(owned.get(command, set()) | {"--help", "--version"} <= offered, offered)
            for option in offered:
                with self.subTest(command=command, option=option):
                    # An unknown option is a usage error that names it; a
                    # known one asks for its value or runs.
                    result = output_of(PROGRAM, command, option, "--help")
                    self.assertNotIn("unknown option", result.stderr)
                    self.assertNotIn("does not take", result.stderr)

    def test_files_and_folders_where_an_option_wants_them(self):
        with tempfile.TemporaryDirectory() as directory:
            os.mkdir(os.path.join(directory, "labels"))
            open(os.path.join(directory, "box.png"), "w", encoding="ascii").close()
            for words, expected in [
                (["fendrilux-cli", "barcode", "-o", ""], {"labels", "box.png"}),
                (["fendrilux-cli", "barcode", "--output", "=", "b"], {"box.png"}),
                (["fendrilux-cli", "barcode", "-d", ""], {"labels"}),
                # After the option's value come numbers, not files.
                (["fendrilux-cli", "barcode", "-o", "box.png", ""], set()),
            ]:
                with self.subTest(words=words):
                    self.assertEqual(completions(words, directory), expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
