// fendrilux-cli: the engine's check digits for lists of numbers, from the
// command line or a pipe.
#include "barcode/command.h"
#include "batch.h"
#include "columnrun.h"
#include "commandwords.h"
#include "numberkinds.h"
#include "standardio.h"
#include "utf8path.h"
#include "valueprocessor.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "utf16.h"
#endif

namespace {

constexpr std::string_view helpText = R"(fendrilux-cli: check digits of EAN-8, UPC-A, EAN-13, EAN-14, GSIN, SSCC, GLN
and ISBN numbers.

Usage:
  fendrilux-cli complete KIND [VALUE...]  append the check digit to each value
  fendrilux-cli check [NUMBER...]         verify complete numbers, GS1 element
                                          strings and Digital Link URIs
  fendrilux-cli isbn10 [ISBN-13...]       convert ISBN-13s (978) to ISBN-10s
  fendrilux-cli isbn13 [ISBN-10...]       convert ISBN-10s to ISBN-13s
  fendrilux-cli barcode [OPTIONS] [NUMBER...]
                                          write barcode pictures, SVG or PNG
                                          (fendrilux-cli barcode --help)
  fendrilux-cli --help | -h               show this help
  fendrilux-cli --version | -V            show the version

KIND, in any case (ean13, EAN13), and the digits a value has before its
check digit:
  ean8     7  EAN-8
  upca    11  UPC-A
  ean13   12  EAN-13
  ean14   13  EAN-14
  sscc    17  SSCC
  gsin    16  GSIN
  gln     12  GLN
  isbn     9  ISBN-10, given with its 978 EAN-13 (the ISBN-13)
  isbn13  12  ISBN-13, beginning with 978 or 979

check tells the kind by the length: 8 digits EAN-8, 10 characters ISBN-10
(the last may be X), 12 UPC-A, 13 EAN-13, 14 EAN-14, 17 GSIN, 18 SSCC.
A 979 ISBN-13 has no ISBN-10.

check also takes GS1 element strings, (01)09506000134352(17)261231(10)ABC,
with a "(" inside data written \(, and GS1 Digital Link URIs,
https://id.gs1.org/01/09506000134352/10/ABC?17=261231. It gives the element
string and the AIs' titles, or the AI and what is wrong: its data (length,
characters, check digit, date, ...), an AI given twice with other data, an
AI another needs or excludes, a URI's path or its percent-encoding.

Values: digits only, and X as the last character of an ISBN-10. Blanks and
hyphens are separators and are dropped, as in 978-0-306-40615-7; any other
character makes the value invalid.

Input: the values on the command line, or, when there are none, standard
input, one value a line. A value - stands for the lines of standard input
at its place. Files are read as standard input: fendrilux-cli check < FILE.
Lines may end in LF or CR LF; a line longer than 1048576 bytes is reported
as too long.

Options: a command's own follow its name, anywhere among the values, as
--name VALUE or --name=VALUE; --help and --version stand anywhere. Any
other word that begins with a hyphen is refused. After --, every word is a
value or the command, even one that begins with a hyphen.

Output: one line per value, in order, ending in LF on every system, with
three fields separated by tabs (four for complete isbn):
  1. the value as given; a backslash, tab, CR and any byte that is not
     printable ASCII are shown as \\, \t, \r and \xHH, and a value longer
     than 64 bytes is cut there and followed by ...[N bytes]
  2. the completed, valid or converted number, or "invalid"; for complete
     isbn the ISBN-10, and the 978 EAN-13 in a field of its own after it
  3. the kind of number, or what is wrong: the invalid character and its
     position (counted in bytes from 1, separators included), a character
     beyond ASCII as itself and its code point (U+FF10 for a full-width 0),
     the wrong length and the lengths there are, or the wrong check digit
     and the one expected

A column of a CSV or TSV file on standard input, with complete, check,
isbn10 and isbn13:
  --column N|NAME  the values are in this column, counted from 1, or in the
                   one the header row names so (exactly; a NAME of digits
                   only is taken as a number)
  --header         the first row names the columns; it gets the names
                   "result" and "message" appended ("result", "EAN-13" and
                   "message" for complete isbn)
  --delimiter C    the character between fields: tab (the default, also
                   written tab or \t) or another, such as , or ;
Each row is written as it came, its own line end kept, followed by the
delimiter and the output's fields 2 and 3 (complete isbn: 2, 3 and 4).
Fields are read and written as RFC 4180 has them: a field in quotes may
hold the delimiter, line breaks and doubled quotes; an appended field is
quoted when it holds one of them. A UTF-8 byte-order mark stays at the
start. A row without the column, one longer than 1048576 bytes (written
as empty fields) and one left inside quotes at the end of the input are
invalid, and the run goes on. No VALUE but a single - is taken. A NAME
that the header row does not have, or has twice, is a usage error.

Exit status: 0 when every value was completed, valid or converted, 1 when
any was invalid, 2 for a usage error (the reason on standard error), 3 when
standard input could not be read or the output could not be written.

Examples:
  $ fendrilux-cli complete ean13 400638133393
  400638133393	4006381333931	EAN-13
  $ fendrilux-cli complete isbn 0-306-40615
  0-306-40615	0306406152	9780306406157	ISBN-10 and its EAN-13
  $ fendrilux-cli check 4006381333932 96385074
  4006381333932	invalid	wrong check digit: 2, expected 1 (EAN-13)
  96385074	96385074	valid EAN-8
  $ fendrilux-cli check '(01)09506000134352(17)261331'
  (01)09506000134352(17)261331	invalid	(17) impossible date 261331 (YYMMDD)
  $ fendrilux-cli isbn10 979-10-90636-07-1
  979-10-90636-07-1	invalid	a 979 ISBN-13 has no ISBN-10; only 978 ones have one
  $ cut -f 1 articles.tsv | fendrilux-cli check > checked.tsv
  $ fendrilux-cli check --column GTIN --header --delimiter , < export.csv
)";

using Operands = std::span<const std::string_view>;

constexpr std::string_view program = "fendrilux-cli";

// A file name given where a number belongs is a common slip: say how a
// file is read. Only for values that are not numbers anyway.
void hintAtFiles(Command command, const NumberKind* kind, Operands values)
{
    ValueProcessor processor(command, kind);
    for (const std::string_view value : values) {
        std::error_code error;
        const std::filesystem::path path = pathFromUtf8(value);
        if (value == standardInputValue || !std::filesystem::exists(path, error)
            || std::filesystem::is_directory(path, error) || processor.process(value).valid)
            continue;
        const std::string name(value);
        writeStandardError("fendrilux-cli: \"" + name
                           + "\" is a file, not a number; to read the numbers in it, give it as standard input: < "
                           + name + "\n");
    }
}

// The values of the command line and standard input, or with --column the
// rows of standard input, which a "-" may stand for.
int processNumbers(Command command, const NumberKind* kind, const CommandWords& words, Operands values)
{
    ValueProcessor processor(command, kind);
    if (const std::optional<ColumnChoice> column = columnChoiceOf(words)) {
        for (const std::string_view value : values)
            if (value != standardInputValue)
                throw UsageError{"with --column the rows come from standard input (< FILE), not from \""
                                 + std::string(value) + "\""};
        if (values.size() > 1)
            throw UsageError{"with --column, - stands for standard input, which is read once"};
        const ProcessValue process = [&processor](std::string_view value) -> const Outcome& {
            return processor.process(value);
        };
        return exitStatusOf(processColumn(*column, process, processor.givesBookEan(), readStandardInput,
                                          writeStandardOutput));
    }
    hintAtFiles(command, kind, values);
    return exitStatusOf(processValues(processor, values.empty() ? Operands(&standardInputValue, 1) : values,
                                      readStandardInput, writeStandardOutput));
}

int complete(const CommandWords& words)
{
    const Operands operands(words.operands);
    if (operands.empty())
        throw UsageError{"complete needs a KIND: " + kindNames()};
    const NumberKind* kind = kindNamed(operands.front());
    if (kind == nullptr)
        throw UsageError{"unknown KIND \"" + std::string(operands.front()) + "\"; the kinds are " + kindNames()};
    return processNumbers(Command::complete, kind, words, operands.subspan(1));
}

int check(const CommandWords& words)
{
    return processNumbers(Command::check, nullptr, words, words.operands);
}

int toIsbn10(const CommandWords& words)
{
    return processNumbers(Command::toIsbn10, nullptr, words, words.operands);
}

int toIsbn13(const CommandWords& words)
{
    return processNumbers(Command::toIsbn13, nullptr, words, words.operands);
}

struct CommandEntry {
    std::string_view name;
    int (*run)(const CommandWords& words) = nullptr;
    std::span<const DeclaredOption> options{};
    // A command that reads its own options is given every word after its
    // name, options included, instead.
    int (*runReadingOwnOptions)(Operands words) = nullptr;
};

constexpr CommandEntry commands[] = {
    {"complete", complete, columnOptions},
    {"check", check, columnOptions},
    {"isbn10", toIsbn10, columnOptions},
    {"isbn13", toIsbn13, columnOptions},
    {"barcode", nullptr, {}, runBarcodeCommand},
};

const CommandEntry* commandNamed(std::string_view name)
{
    for (const CommandEntry& command : commands)
        if (command.name == name)
            return &command;
    return nullptr;
}

// "a, b and c", of the commands that `chosen` picks.
template <typename Chosen>
std::string commandNames(Chosen chosen)
{
    std::vector<std::string_view> names;
    for (const CommandEntry& command : commands)
        if (chosen(command))
            names.push_back(command.name);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    return list;
}

std::string commandNames()
{
    return commandNames([](const CommandEntry&) { return true; });
}

// The commands that take an option, for saying so when another is given it.
std::string commandsTaking(std::string_view option)
{
    return commandNames([option](const CommandEntry& command) {
        return optionNamed(command.options, option) != nullptr;
    });
}

// Reads the words after the command's name and runs it; help and version
// are given even after a command that does not exist.
int runCommand(std::string_view name, Operands words)
{
    const CommandEntry* command = commandNamed(name);
    if (command != nullptr && command->runReadingOwnOptions != nullptr)
        return command->runReadingOwnOptions(words);
    try {
        const CommandWords read = readCommandWords(
            name, words, command != nullptr ? command->options : std::span<const DeclaredOption>(), commandsTaking);
        switch (read.request) {
        case CommandWords::Request::help: return showText(helpText);
        case CommandWords::Request::version: return showVersion();
        case CommandWords::Request::run: break;
        }
        if (command != nullptr)
            return command->run(read);
    } catch (const UsageError& error) {
        if (command != nullptr)
            return usageError(program, error.reason);
    }
    return usageError(program, "unknown command \"" + std::string(name) + "\"; the commands are " + commandNames());
}

// The words of the command line after the program's name, in UTF-8.
int runCommandLine(const std::vector<std::string_view>& arguments)
{
    // Before the command's name only --help, --version and "--" may stand;
    // the command's own options follow its name.
    bool optionsEnded = false;
    std::size_t first = 0;
    for (; first < arguments.size(); ++first) {
        const std::string_view word = arguments[first];
        if (optionsEnded || word == standardInputValue || !word.starts_with('-'))
            break;
        if (word == "--")
            optionsEnded = true;
        else if (word == "--help" || word == "-h")
            return showText(helpText);
        else if (word == "--version" || word == "-V")
            return showVersion();
        else if (const std::string_view name = word.substr(0, word.find('=')); !commandsTaking(name).empty())
            return usageError(program, std::string(name) + " goes after the command's name");
        else
            return usageError(program, "unknown option \"" + std::string(word)
                                           + "\"; a value that begins with a hyphen goes after --");
    }
    if (first == arguments.size())
        return usageError(program, "no command: " + commandNames());
    // What follows a "--" before the command is operands only for it too.
    std::vector<std::string_view> words(optionsEnded ? 1 : 0, "--");
    words.insert(words.end(), arguments.begin() + static_cast<std::ptrdiff_t>(first) + 1, arguments.end());
    return runCommand(arguments[first], words);
}

} // namespace

#ifdef _WIN32
// The arguments as Windows has them, in UTF-16: the narrow ones would be in
// the ANSI code page, which holds few of the names a user can give.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> utf8;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument = argv[i];
        utf8.push_back(utf8FromUtf16(std::u16string(argument.begin(), argument.end())));
    }
    return runCommandLine(std::vector<std::string_view>(utf8.begin(), utf8.end()));
}
#else
int main(int argc, char** argv)
{
    return runCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
}
#endif
