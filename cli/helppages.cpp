#include "helppages.h"

#include "helptext.h"

#include "cli/commands/convertoptions.h"
#include "cli/commands/numbercommands.h"
#include "cli/io/columnrun.h"

#include <iterator>
#include <string_view>
#include <vector>

namespace fendrilux::cli {

namespace {

constexpr std::string_view summary = "check digits and barcodes of EAN-8, UPC-A, UPC-E, EAN-13, EAN-14, GSIN, "
                                     "SSCC, GLN, ISBN, ISSN and ISMN numbers, and of GS1 element strings "
                                     "and Digital Link URIs.";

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
have, or has twice, is a usage error. barcode appends the file written,
"invalid" or "unwritten", and the message ("file" and "message" in the
header row), and --name-column N|NAME names each file after that column.
)";

constexpr std::string_view progressText = R"(Progress: a run that takes more than a second shows one line on standard
error when that is a terminal or a console (and the values are not typed
there): the values done, their rate and, for values on the command line or
a file as standard input, the time left. It is erased at the end and before
any other text on the terminal; a pipe or a file never gets it, and
--quiet, which every command takes, leaves it out.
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

std::string usageLine(const CommandEntry& command)
{
    return std::string(programName) + " " + std::string(command.name) + " " + std::string(command.operands);
}

} // namespace

const std::string& generalHelp()
{
    static const std::string text = [] {
        std::vector<HelpRow> usage;
        for (const CommandEntry* command : commandTable())
            usage.push_back({usageLine(*command), command->summary});
        usage.push_back({"fendrilux-cli --help | -h", "show this help; fendrilux-cli COMMAND --help shows a "
                                                      "command's own, with its options"});
        usage.push_back({"fendrilux-cli --version | -V", "show the version"});
        const DeclaredOption ownOptions[] = {kindOption, variantOption, domainOption};
        std::string columns = "A column of a CSV or TSV file on standard input, with ";
        columns += commandsTaking(columnOptions[0].name);
        columns += ':';
        // Paragraphs, each ending in a line end, with a blank line between two.
        const std::string paragraphs[] = {
            wrapped(std::string(programName) + ": " + std::string(summary)),
            "Usage:\n" + helpTable(usage),
            kindsParagraph(),
            kindsTellingParagraph(),
            conversionsParagraph(),
            hyphenateParagraph(),
            addOnParagraph(),
            gs1Paragraph(),
            std::string(commonText),
            wrapped("Options of check and convert:") + optionsTable(ownOptions),
            std::string(outputText),
            wrapped(columns) + optionsTable(columnOptions) + std::string(columnText),
            std::string(progressText),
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

std::string commandHelp(const CommandEntry& command)
{
    std::string text = wrapped(std::string(programName) + " " + std::string(command.name) + ": "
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
    text += wrapped("Values, input, output and exit status are as " + std::string(programName)
                    + " --help describes them.");
    return text;
}

} // namespace fendrilux::cli
