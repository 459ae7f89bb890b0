// fendrilux-cli: the engine's check digits for lists of numbers, from the
// command line or a pipe.
#include "cli/commands/barcode.h"
#include "cli/io/batch.h"
#include "cli/io/columnrun.h"
#include "commandwords.h"
#include "cli/commands/convertoptions.h"
#include "numbers/conversions.h"
#include "helptext.h"
#include "numbers/hyphenate.h"
#include "cli/io/interruption.h"
#include "numbers/kinds.h"
#include "cli/io/standardio.h"
#include "cli/io/utf8path.h"
#include "numbers/valueprocessor.h"

#include <filesystem>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#ifdef _WIN32
#include "cli/io/utf16.h"
#endif

namespace fendrilux::cli {

namespace {

constexpr std::string_view summary = "check digits and barcodes of EAN-8, UPC-A, UPC-E, EAN-13, EAN-14, GSIN, "
                                     "SSCC, GLN, ISBN, ISSN and ISMN numbers, and of GS1 element strings "
                                     "and Digital Link URIs.";

constexpr std::string_view kindsHeading =
    "KIND, in any case (ean13, EAN13), and the digits a value has before its check digit:";

constexpr std::string_view conversionsHeading = "FROM TO, in any case, and what the conversion gives:";

constexpr std::string_view conversionsText =
    "Each value is checked as the kind FROM names first, as check --kind checks it, and then converted; the "
    "message is the kind of the result, or why there is none.";

constexpr std::string_view hyphenateText =
    "hyphenate splits an ISBN-10 or ISBN-13 into prefix, registration group, registrant, publication and check "
    "digit by the ranges of the International ISBN Agency, and gives the group's name as the agency has it "
    "(English language); an ISMN by its publisher ranges, 979-0-2600-0043-8 or M-2306-7118-7, and an ISSN as "
    "0317-8471. 8 characters are an ISSN, 10 an ISBN-10, 13 an ISBN-13 or an ISMN (979-0), and a value that "
    "begins with M an ISMN. A number in no assigned range is invalid, with the reason.";

constexpr std::string_view addOnText =
    "check reads an EAN-13, UPC-A, UPC-E (--kind upce) or ISSN with its add-on (2 or 5 digits, a book's price or a "
    "periodical's issue) after a +, or after a blank when the digits before it are a valid EAN-13 or UPC-A: "
    "9780306406157+90000 and \"978-0-306-40615-7 90000\" give 9780306406157+90000, \"valid EAN-13 with the add-on "
    "90000\". When the digits before the last blank are a valid number and all the digits together make none, the "
    "last group is read as an add-on all the same, and the value is invalid with the reason: \"96385074 05\", no "
    "add-on can follow EAN-8; \"9780306406157 9000\", an add-on has 2 or 5 digits.";

constexpr std::string_view gs1Text = R"(check also takes GS1 element strings, (01)09506000134352(17)261231(10)ABC,
with a "(" inside data written \(, and GS1 Digital Link URIs,
https://id.gs1.org/01/09506000134352/10/ABC?17=261231. It gives the element
string and the AIs' titles, or the AI and what is wrong: its data (length,
characters, a blank among them, check digit, date, ...), an AI given twice
with other data, an AI another needs or excludes, a URI's path or its
percent-encoding.
)";

constexpr std::string_view commonText = R"(Values: digits only, X as the last character of an ISBN-10 or ISSN, M as
the first of an old-form ISMN, and a + before an add-on. Blanks and hyphens
are separators and are dropped, as in 978-0-306-40615-7; any other
character makes the value invalid, and so does a blank in an element
string.

Input: the values on the command line, or, when there are none, standard
input, one value a line. A value - stands for the lines of standard input
at its place. Files are read as standard input: fendrilux-cli check < FILE.
Standard input is UTF-8, or UTF-16 with a byte-order mark, as Notepad and
Excel save "Unicode" text; UTF-16 without one is refused. A UTF-8
byte-order mark before the first line is left out. Lines may end in LF or
CR LF; a line longer than 1048576 bytes is reported as too long.

Options: a command's own follow its name, anywhere among the values, as
--name VALUE or --name=VALUE; --help and --version stand anywhere. Any
other word that begins with a hyphen is refused. After --, every word is a
value or the command, even one that begins with a hyphen. Each command's
--help lists its own options.
)";

constexpr std::string_view outputText = R"(Output: one line per value, in order, ending in LF on every system, with
three fields separated by tabs (four for complete isbn):
  1. the value as given; a backslash, tab, CR and any byte that is not
     printable ASCII are shown as \\, \t, \r and \xHH, and a value longer
     than 64 bytes is cut there and followed by ...[N bytes]
  2. the completed, valid, converted or hyphenated number, or "invalid"; for
     complete isbn the ISBN-10, and the 978 EAN-13 in a field of its own
     after it
  3. the kind of number, or what is wrong: the invalid character and its
     position (counted in bytes from 1, separators included), a character
     beyond ASCII as itself and its code point (U+FF10 for a full-width 0),
     the wrong length and the lengths there are, or the wrong check digit
     and the one expected
)";

constexpr std::string_view columnText = R"(Each row is written as it came, byte for byte, its own line end kept,
followed by the delimiter and the output's fields 2 and 3 (complete isbn:
2, 3 and 4). Fields are read and written as RFC 4180 has them: a field in
quotes may hold the delimiter, line breaks and doubled quotes; an appended
field is quoted when it holds one of them. A byte-order mark stays at the
start, as UTF-8's. A row without the column, one longer than 67108864
bytes (64 MiB, copied through as it comes) and one left inside quotes at
the end of the input (its quote closed) are invalid, and the run goes on.
No VALUE but a single - is taken. A NAME that the header row does not
have, or has twice, is a usage error.
)";

constexpr std::string_view exitText = R"(Exit status: 0 when every value was completed, valid or converted, 1 when
any was invalid, 2 for a usage error (the reason on standard error), 3 when
standard input could not be read or the output could not be written. A run
stopped by SIGINT or Ctrl+C, SIGTERM or Ctrl+Break, SIGHUP or the console
closed ends between two values, after the lines of those done, with 130,
143 or 129.
)";

constexpr std::string_view examplesText = R"(Examples:
  $ fendrilux-cli complete ean13 400638133393
  400638133393	4006381333931	EAN-13
  $ fendrilux-cli complete isbn 0-306-40615
  0-306-40615	0306406152	9780306406157	ISBN-10 and its EAN-13
  $ fendrilux-cli check 4006381333932 96385074 0317-8471
  4006381333932	invalid	wrong check digit: 2, expected 1 (EAN-13)
  96385074	96385074	valid EAN-8
  0317-8471	invalid	wrong check digit: 1, expected 8 (EAN-8)
  $ fendrilux-cli check --kind issn 0317-8471
  0317-8471	03178471	valid ISSN
  $ fendrilux-cli check '(01)09506000134352(17)261331'
  (01)09506000134352(17)261331	invalid	(17) impossible date 261331 (YYMMDD)
  $ fendrilux-cli convert upca upce 042100005264
  042100005264	04252614	UPC-E
  $ fendrilux-cli convert issn ean13 --variant 05 0317-8471
  0317-8471	9770317847056	EAN-13
  $ fendrilux-cli hyphenate 9780306406157 M230671187
  9780306406157	978-0-306-40615-7	English language
  M230671187	M-2306-7118-7	ISMN
  $ fendrilux-cli isbn10 979-10-90636-07-1
  979-10-90636-07-1	invalid	a 979 ISBN-13 has no ISBN-10; only 978 ones have one
  $ cut -f 1 articles.tsv | fendrilux-cli check > checked.tsv
  $ fendrilux-cli check --column GTIN --header --delimiter , < export.csv
)";

using Operands = std::span<const std::string_view>;

constexpr std::string_view program = "fendrilux-cli";

// A file name given where a number belongs is a common slip: say how a
// file is read. Only for values that are not numbers anyway.
void hintAtFiles(const ProcessValue& process, Operands values)
{
    for (const std::string_view value : values) {
        std::error_code error;
        const std::filesystem::path path = pathFromUtf8(value);
        if (value == standardInputValue || !std::filesystem::exists(path, error)
            || std::filesystem::is_directory(path, error) || process(value).valid)
            continue;
        const std::string name(value);
        writeStandardError("fendrilux-cli: \"" + name
                           + "\" is a file, not a number; to read the numbers in it, give it as standard input: < "
                           + name + "\n");
    }
}

// The values of the command line and standard input, or with --column the
// rows of standard input, which a "-" may stand for, each through
// `processor`: a ValueProcessor, a Converter or a Hyphenator.
template <typename Processor>
int processNumbers(Processor& processor, bool withBookEan, const CommandWords& words, Operands values)
{
    const ProcessValue process = [&processor](std::string_view value) -> const Outcome& {
        return processor.process(value);
    };
    if (const std::optional<ColumnChoice> column = columnChoiceOf(words)) {
        for (const std::string_view value : values)
            if (value != standardInputValue)
                throw UsageError{"with --column the rows come from standard input (< FILE), not from \""
                                 + std::string(value) + "\""};
        if (values.size() > 1)
            throw UsageError{"with --column, - stands for standard input, which is read once"};
        return exitStatusOf(processColumn(*column, process, withBookEan, readStandardInput, writeStandardOutput));
    }
    hintAtFiles(process, values);
    const Operands valuesOrInput = values.empty() ? Operands(&standardInputValue, 1) : values;
    if constexpr (std::is_same_v<Processor, ValueProcessor>)
        return exitStatusOf(processValues(processor, valuesOrInput, readStandardInput, writeStandardOutput));
    else
        return exitStatusOf(processValuesOf(processor, valuesOrInput, readStandardInput, writeStandardOutput));
}

const NumberKind& kindOfWord(std::string_view word)
{
    const NumberKind* kind = kindNamed(word);
    if (kind == nullptr)
        throw UsageError{"unknown KIND \"" + std::string(word) + "\"; the kinds are " + kindNames()};
    return *kind;
}

int complete(const CommandWords& words)
{
    const Operands operands(words.operands);
    if (operands.empty())
        throw UsageError{"complete needs a KIND: " + kindNames()};
    const NumberKind& kind = kindOfWord(operands.front());
    if (checkCharacterCount(kind) == 0)
        throw UsageError{withArticle(kind.label) + " has no check character to append; check --kind " + std::string(kind.name)
                         + " checks one as its AI's data"};
    ValueProcessor processor(Command::complete, &kind);
    return processNumbers(processor, processor.givesBookEan(), words, operands.subspan(1));
}

constexpr DeclaredOption kindOption{"--kind", "", true, "KIND",
                                    "check each number as this KIND (see the table of kinds), not by its length"};

int check(const CommandWords& words)
{
    const GivenOption* kind = words.find(kindOption.name);
    ValueProcessor processor(Command::check, kind != nullptr ? &kindOfWord(kind->value) : nullptr);
    return processNumbers(processor, false, words, words.operands);
}

int runConversion(const Conversion& conversion, const CommandWords& words, Operands values)
{
    Converter converter(conversion, conversionSettings(conversion, words));
    return processNumbers(converter, false, words, values);
}

int convert(const CommandWords& words)
{
    const Operands operands(words.operands);
    if (operands.size() < 2)
        throw UsageError{"convert needs FROM and TO: " + conversionNames()};
    const Conversion* conversion = conversionNamed(operands[0], operands[1]);
    if (conversion == nullptr)
        throw UsageError{"no conversion from \"" + std::string(operands[0]) + "\" to \"" + std::string(operands[1])
                         + "\"; the conversions are " + conversionNames()};
    return runConversion(*conversion, words, operands.subspan(2));
}

int hyphenate(const CommandWords& words)
{
    Hyphenator hyphenator;
    return processNumbers(hyphenator, false, words, words.operands);
}

int toIsbn10(const CommandWords& words)
{
    return runConversion(*conversionNamed("isbn13", "isbn10"), words, words.operands);
}

int toIsbn13(const CommandWords& words)
{
    return runConversion(*conversionNamed("isbn10", "isbn13"), words, words.operands);
}

std::string kindsParagraph()
{
    return wrapped(kindsHeading) + kindsTable();
}

std::string checkParagraphs()
{
    return wrapped(kindsTellingText()) + "\n" + wrapped(addOnText) + "\n" + std::string(gs1Text) + "\n" + kindsParagraph();
}

std::string conversionsParagraph()
{
    return wrapped(conversionsHeading) + conversionsTable() + wrapped(conversionsText);
}

std::string hyphenateParagraph()
{
    return wrapped(hyphenateText);
}

constexpr DeclaredOption checkOptions[] = {kindOption, columnOptions[0], columnOptions[1], columnOptions[2]};
constexpr DeclaredOption convertOptions[] = {variantOption, domainOption, columnOptions[0], columnOptions[1],
                                             columnOptions[2]};

struct CommandEntry {
    std::string_view name;
    std::string_view operands; // after the name in its usage line
    std::string_view summary;  // what it does, in the usage lines
    int (*run)(const CommandWords& words) = nullptr;
    std::span<const DeclaredOption> options{};
    // The paragraphs of its own help between its usage line and its options.
    std::string (*paragraphs)() = nullptr;
    // A command that reads its own options, and has its own help, is given
    // every word after its name, options included, instead.
    int (*runReadingOwnOptions)(Operands words) = nullptr;
};

constexpr CommandEntry commands[] = {
    {"complete", "KIND [VALUE...]", "append the check digit to each value", complete, columnOptions, kindsParagraph},
    {"check", "[NUMBER...]", "verify complete numbers, GS1 element strings and Digital Link URIs", check,
     checkOptions, checkParagraphs},
    {"convert", "FROM TO [VALUE...]", "convert numbers to another kind or form, and GS1 element strings to Digital "
     "Link URIs and back", convert, convertOptions, conversionsParagraph},
    {"hyphenate", "[NUMBER...]", "write ISBNs, ISMNs and ISSNs with their hyphens", hyphenate, columnOptions,
     hyphenateParagraph},
    {"isbn10", "[ISBN-13...]", "convert ISBN-13s (978) to ISBN-10s, as convert isbn13 isbn10", toIsbn10,
     columnOptions},
    {"isbn13", "[ISBN-10...]", "convert ISBN-10s to ISBN-13s, as convert isbn10 isbn13", toIsbn13, columnOptions},
    {"barcode", "[OPTIONS] [NUMBER...]", "write barcode pictures, SVG or PNG (fendrilux-cli barcode --help)",
     nullptr, {}, nullptr, runBarcodeCommand},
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

std::string usageLine(const CommandEntry& command)
{
    return std::string(program) + " " + std::string(command.name) + " " + std::string(command.operands);
}

const std::string& generalHelp()
{
    static const std::string text = [] {
        std::vector<HelpRow> usage;
        for (const CommandEntry& command : commands)
            usage.push_back({usageLine(command), command.summary});
        usage.push_back({"fendrilux-cli --help | -h", "show this help; fendrilux-cli COMMAND --help shows a "
                                                      "command's own, with its options"});
        usage.push_back({"fendrilux-cli --version | -V", "show the version"});
        const DeclaredOption ownOptions[] = {kindOption, variantOption, domainOption};
        std::string columns = "A column of a CSV or TSV file on standard input, with ";
        columns += commandsTaking(columnOptions[0].name);
        columns += ':';
        // Paragraphs, each ending in a line end, with a blank line between two.
        const std::string paragraphs[] = {
            wrapped(std::string(program) + ": " + std::string(summary)),
            "Usage:\n" + helpTable(usage),
            kindsParagraph(),
            wrapped(kindsTellingText()),
            conversionsParagraph(),
            hyphenateParagraph(),
            wrapped(addOnText),
            std::string(gs1Text),
            std::string(commonText),
            wrapped("Options of check and convert:") + optionsTable(ownOptions),
            std::string(outputText),
            wrapped(columns) + optionsTable(columnOptions) + std::string(columnText),
            std::string(exitText),
            std::string(examplesText),
        };
        std::string help;
        for (const std::string& paragraph : paragraphs) {
            if (!help.empty())
                help += '\n';
            help += paragraph;
        }
        return help;
    }();
    return text;
}

// A command's own help: its usage, its paragraphs and its options.
std::string commandHelp(const CommandEntry& command)
{
    std::string text = wrapped(std::string(program) + " " + std::string(command.name) + ": "
                               + std::string(command.summary) + ".");
    text += "\nUsage:\n  ";
    text += usageLine(command);
    text += '\n';
    if (command.paragraphs != nullptr) {
        text += '\n';
        text += command.paragraphs();
    }
    std::vector<DeclaredOption> options(command.options.begin(), command.options.end());
    options.insert(options.end(), std::begin(commonOptions), std::end(commonOptions));
    text += "\nOptions:\n";
    text += optionsTable(options);
    text += '\n';
    text += wrapped("Values, input, output and exit status are as " + std::string(program)
                    + " --help describes them.");
    return text;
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
        case CommandWords::Request::help: return showText(command != nullptr ? commandHelp(*command) : generalHelp());
        case CommandWords::Request::version: return showVersion();
        case CommandWords::Request::run: break;
        }
        if (command != nullptr)
            return command->run(read);
    } catch (const UsageError& error) {
        // Pointed to the command's own help, which has its options.
        if (command != nullptr)
            return usageError(std::string(program) + " " + std::string(name), error.reason);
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
            return showText(generalHelp());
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

} // namespace fendrilux::cli

#ifdef _WIN32
// The arguments as Windows has them, in UTF-16: the narrow ones would be in
// the ANSI code page, which holds few of the names a user can give.
int wmain(int argc, wchar_t** argv)
{
    fendrilux::cli::catchInterruptions();
    std::vector<std::string> utf8;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument = argv[i];
        utf8.push_back(fendrilux::cli::utf8FromUtf16(std::u16string(argument.begin(), argument.end())));
    }
    return fendrilux::cli::runCommandLine(std::vector<std::string_view>(utf8.begin(), utf8.end()));
}
#else
int main(int argc, char** argv)
{
    fendrilux::cli::catchInterruptions();
    return fendrilux::cli::runCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
}
#endif
