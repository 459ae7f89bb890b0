#!/usr/bin/env python3
"""Makes fendrilux-cli's man page and bash completion from its help texts.

    cli_docs.py PROGRAM MANPAGE.1.gz COMPLETION

The built program is asked for its --help, its --version and each command's
--help; a command whose help differs from the program's has a help of its
own and gets a section of the man page. Nothing of the text is kept here, so
a new command, kind or option in the program's help appears in both files at
the next build.

How the help texts are read:
  - paragraphs are separated by blank lines; the first one is
    "PROGRAM: what it does.";
  - "Usage:" heads the lines "  PROGRAM COMMAND OPERANDS  what it does"
    (a deeper indented line continues the one above); a word after PROGRAM
    that begins with a hyphen is an option of the program;
  - a paragraph that begins "Label:" or "Two words:" is a subsection;
  - indented lines that begin with a hyphen are an option table:
    "  -o, --output FILE  what it does"; an argument FILE is completed with
    file names, DIR with folders, "a|b" with its words, a name in capitals
    with that name's values as an operand's (KIND), and anything else, a
    number or "N|NAME", with nothing;
  - the values of a command's leading operands in capitals (KIND, or FROM
    TO) are the first words of the rows of the indented table in the
    paragraph that begins with those operands' names, one word each
    ("  isbn10 isbn13  text"); the command's own help is looked in first,
    then the program's; the second operand is completed with the words
    that follow the first one's in the rows;
  - any other indented lines are shown as they are.
"""

import gzip
import re
import subprocess
import sys

# "  -o, --output FILE  text": the names, then the argument if any.
OPTION_ROW = re.compile(r"^\s+(-[^\s,]+(?:, --\S+)?)(?: ([^\s-]\S*))?(?:\s{2,}.*)?$")
LABEL = re.compile(r"^([A-Z][a-z]+(?: [a-z]+)?):(?: (.*))?$")
TABLE_ROW = re.compile(r"^\s+([a-z0-9][\w-]*(?: [a-z0-9][\w-]*)*)\s{2,}\S")
OPERAND = re.compile(r"[A-Z][A-Z0-9-]*")


def run(program, *arguments):
    result = subprocess.run([program, *arguments], capture_output=True, text=True, check=False)
    if result.returncode != 0:
        sys.exit(f"cli_docs.py: {program} {' '.join(arguments)} ended with status {result.returncode}: "
                 f"{result.stderr.strip()}")
    return result.stdout


def paragraphs(text):
    blocks, block = [], []
    for line in text.rstrip("\n").split("\n"):
        if line.strip():
            block.append(line.rstrip())
        elif block:
            blocks.append(block)
            block = []
    if block:
        blocks.append(block)
    return blocks


def rows(lines, starts_row):
    """Two-column rows: [term, text]; a line that does not start a row
    continues the text of the row above."""
    result = []
    for line in lines:
        if starts_row(line) or not result:
            term, _, text = line.strip().partition("  ")
            result.append([term.strip(), text.strip()])
        else:
            result[-1][1] = (result[-1][1] + " " + line.strip()).strip()
    return result


class Help:
    """One help text: its summary, its usage rows and its other paragraphs."""

    def __init__(self, text, program):
        blocks = paragraphs(text)
        self.summary = " ".join(blocks[0]).partition(": ")[2]
        self.usage, self.paragraphs = [], []
        for block in blocks[1:]:
            if block[0] == "Usage:":
                self.usage = rows(block[1:], lambda line: line.strip().startswith(program + " "))
            else:
                self.paragraphs.append(block)

    def commands(self, program):
        """The usage rows' command names, in order, without the options."""
        names = []
        for synopsis, _ in self.usage:
            words = synopsis.split()
            if len(words) > 1 and words[0] == program and not words[1].startswith("-") and words[1] not in names:
                names.append(words[1])
        return names

    def program_options(self, program):
        """The options of usage rows such as "PROGRAM --help | -h"."""
        options = []
        for synopsis, _ in self.usage:
            words = synopsis.split()
            if len(words) > 1 and words[0] == program and words[1].startswith("-"):
                options += [word for word in words[1:] if word.startswith("-")]
        return options

    def leading_operands(self, program, command):
        """The operands in capitals that the command's usage begins with."""
        for synopsis, _ in self.usage:
            words = synopsis.split()
            if words[:2] == [program, command]:
                operands = []
                for word in words[2:]:
                    if not OPERAND.fullmatch(word):
                        break
                    operands.append(word)
                return operands
        return []

    def operand_rows(self, operands):
        """The rows of the table in the paragraph about `operands`, each the
        list of its words for them."""
        head = " ".join(operands)
        for block in self.paragraphs:
            if re.match(re.escape(head) + r"\b", block[0]):
                return [match.group(1).split()[:len(operands)] for match in map(TABLE_ROW.match, block) if match]
        return []

    def options(self):
        """(names, argument) of each option table row."""
        found = []
        for block in self.paragraphs:
            for line in block:
                match = OPTION_ROW.match(line)
                if match:
                    names = [name.strip() for name in match.group(1).split(",")]
                    found.append((names, match.group(2)))
        return found


# The man page.

def escaped(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text.startswith((".", "'")) else text


def marked_up(synopsis):
    """Literal words in bold, the uppercase names of operands in italics."""
    pieces = re.split(r"((?<![\w-])-{1,2}[A-Za-z][\w-]*|(?<![\w-])[a-z][\w.-]*|\b[A-Z][A-Z0-9-]*)", synopsis)
    out = []
    for index, piece in enumerate(pieces):
        if index % 2 == 0:
            out.append(escaped(piece) if piece else "")
        elif piece[0].isupper():  # an operand's name
            out.append(f"\\fI{escaped(piece)}\\fR")
        else:
            out.append(f"\\fB{escaped(piece)}\\fR")
    return "".join(out)


def text_lines(lines):
    """A paragraph's lines: running text filled, indented rows kept."""
    out, index = [], 0
    while index < len(lines):
        line = lines[index]
        if not line.startswith(" "):
            if index > 0 and lines[index - 1].startswith(" "):
                out.append(".PP")
            out.append(escaped(line.strip()))
            index += 1
            continue
        block = []
        while index < len(lines) and lines[index].startswith(" "):
            block.append(lines[index])
            index += 1
        if OPTION_ROW.match(block[0]):
            for term, text in rows(block, lambda row: row.lstrip().startswith("-")):
                out += [".TP", marked_up(term), escaped(text)]
        else:
            indent = min(len(row) - len(row.lstrip()) for row in block)
            out += [".RS 2", ".nf"] + [escaped(row[indent:]) for row in block] + [".fi", ".RE"]
    return out


def body(help_text):
    out = []
    for block in help_text.paragraphs:
        label = LABEL.match(block[0])
        if label:
            out.append(f'.SS "{escaped(label.group(1))}"')
            # "Values: digits only" reads as a heading and its text.
            rest = label.group(2)
            block = ([rest[0].upper() + rest[1:]] if rest else []) + block[1:]
        out.append(".PP")
        out += text_lines(block)
    return out


def manpage(program, version, program_help, command_helps):
    out = [f'.TH {program.upper()} 1 "" "{escaped(version)}" "User Commands"',
           ".\\\" Made from the program's help texts when it is built.",
           ".nh", ".ad l",
           ".SH NAME", f"{escaped(program)} \\- {escaped(program_help.summary)}",
           ".SH SYNOPSIS", ".nf"]
    out += [marked_up(synopsis) for synopsis, _ in program_help.usage]
    out += [".fi", ".SH DESCRIPTION"]
    for synopsis, text in program_help.usage:
        out += [".TP", marked_up(synopsis), escaped(text)]
    out += body(program_help)
    for command, command_help in command_helps.items():
        summary = command_help.summary
        out += [f'.SH "{escaped((program + " " + command).upper())}"',
                ".PP", escaped(summary[:1].upper() + summary[1:]), ".PP", ".nf"]
        out += [marked_up(synopsis) for synopsis, _ in command_help.usage]
        out += [".fi"]
        for synopsis, text in command_help.usage:
            if text:
                out += [".PP", escaped(text)]
        out += body(command_help)
    return "\n".join(out) + "\n"


# The bash completion.

def words(names):
    return " ".join(names)


def offer(names):
    return f'mapfile -t COMPREPLY < <(compgen -W "{words(names)}" -- "$current")'


def unique(names):
    return list(dict.fromkeys(names))


def operand_rows(operands, *helps):
    """The rows about `operands` in the first of `helps` that has them."""
    for help_text in helps:
        rows = help_text.operand_rows(operands) if help_text else []
        if rows:
            return rows
    return []


def argument_completion(argument, *helps):
    if argument == "FILE":
        return 'mapfile -t COMPREPLY < <(compgen -f -- "$current"); compopt -o filenames 2>/dev/null'
    if argument == "DIR":
        return 'mapfile -t COMPREPLY < <(compgen -d -- "$current"); compopt -o filenames 2>/dev/null'
    if re.fullmatch(r"[a-z0-9-]+(?:\|[a-z0-9-]+)+", argument):
        return offer(argument.split("|"))
    if OPERAND.fullmatch(argument):
        values = [row[0] for row in operand_rows([argument], *helps)]
        if values:
            return offer(values)
    return ":"  # a number, a measure or a name of the user's: nothing to offer


def completion(program, program_help, command_helps):
    function = "_" + re.sub(r"\W", "_", program)
    commands = program_help.commands(program)
    program_options = words(program_help.program_options(program))
    # Whatever the command, so that an option's value is not counted as an operand.
    options_with_values = unique(name for command_help in command_helps.values()
                                 for names, argument in command_help.options() if argument for name in names)
    lines = [
        f"# Bash completion of {program}: its commands, the values of their first",
        "# operand and their options. Made from the program's help texts when it is",
        "# built.",
        f"{function}()",
        "{",
        '    local current=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD-1]}',
        '    local command="" operands=0 first="" ended="" valueNext="" word index',
        "    # --output=FILE: bash gives \"--output\", \"=\" and what follows.",
        '    if [[ $current == = ]]; then',
        '        current=""',
        '    elif [[ $previous == = && COMP_CWORD -gt 2 ]]; then',
        '        previous=${COMP_WORDS[COMP_CWORD-2]}',
        '    fi',
        "    for ((index = 1; index < COMP_CWORD; index++)); do",
        "        word=${COMP_WORDS[index]}",
        '        if [[ -n $valueNext ]]; then',
        "            # An option's value, after the \"=\" that bash makes a word of.",
        '            [[ $word == = ]] || valueNext=""',
        '        elif [[ -z $ended && $word == -- ]]; then',
        "            ended=1",
        '        elif [[ -z $ended && $word == -?* ]]; then',
        f'            case $word in {"|".join(options_with_values)}) valueNext=1 ;; esac',
        '        elif [[ -z $command ]]; then',
        "            command=$word",
        "        else",
        "            ((operands == 0)) && first=${word,,}",
        "            ((operands++))",
        "        fi",
        "    done",
        "    COMPREPLY=()",
        "    case $command in",
        '    "")',
        '        if [[ -z $ended && $current == -* ]]; then',
        f'            mapfile -t COMPREPLY < <(compgen -W "{program_options}" -- "$current")',
        "        else",
        f'            mapfile -t COMPREPLY < <(compgen -W "{words(commands)}" -- "$current")',
        "        fi",
        "        ;;",
    ]
    for command in commands:
        command_help = command_helps.get(command)
        lines.append(f"    {command})")
        options = program_options
        if command_help:
            options = words(name for names, _ in command_help.options() for name in names)
            lines.append("        if [[ -z $ended ]]; then")
            lines.append("            case $previous in")
            for names, argument in command_help.options():
                if argument:
                    completion_text = argument_completion(argument, command_help, program_help)
                    lines.append(f"            {'|'.join(names)}) {completion_text}; return ;;")
            lines += ["            esac", "        fi"]
        lines += [
            '        if [[ -z $ended && $current == -* ]]; then',
            f'            mapfile -t COMPREPLY < <(compgen -W "{options}" -- "$current")',
        ]
        operands = program_help.leading_operands(program, command)
        rows = operand_rows(operands, command_help, program_help) if operands else []
        if rows:
            lines += ["        elif ((operands == 0)); then", f"            {offer(unique(row[0] for row in rows))}"]
        if rows and len(operands) > 1:
            lines += ["        elif ((operands == 1)); then", '            case $first in']
            for first in unique(row[0] for row in rows):
                following = unique(row[1] for row in rows if row[0] == first)
                lines.append(f"            {first}) {offer(following)} ;;")
            lines.append("            esac")
        lines += ["        fi", "        ;;"]
    lines += [
        "    esac",
        "}",
        f"complete -F {function} {program}",
    ]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: cli_docs.py PROGRAM MANPAGE.1.gz COMPLETION")
    executable, manpage_path, completion_path = sys.argv[1:]
    main_text = run(executable, "--help")
    program = main_text.partition(":")[0]
    version = run(executable, "--version").strip()
    main_help = Help(main_text, program)
    command_helps = {}
    for command in main_help.commands(program):
        text = run(executable, command, "--help")
        if text != main_text:
            command_helps[command] = Help(text, program)
    # Compressed as Debian wants it: the most, and no time stamp or name.
    with open(manpage_path, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", compresslevel=9,
                                                        filename="", mtime=0) as page:
        page.write(manpage(program, version, main_help, command_helps).encode())
    with open(completion_path, "w", encoding="utf-8") as script:
        script.write(completion(program, main_help, command_helps))


if __name__ == "__main__":
    main()
