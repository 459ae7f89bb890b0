// fendrilux-cli barcode: a picture of each complete number, element string
// or Digital Link URI, in a format of the table of picture formats.
#include "barcodeoptions.h"
#include "commands.h"

#include "cli/helptext.h"
#include "cli/io/batch.h"
#include "cli/io/columnrun.h"
#include "cli/io/echo.h"
#include "cli/io/safefile.h"
#include "cli/io/standardio.h"

#include "barcode/pictureformat.h"
#include "barcode/picturemaker.h"
#include "barcode/symbology.h"
#include "gs1/filename.h"
#include "numbers/kinds.h"
#include "text/listing.h"
#include "text/quoting.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fendrilux::cli {

namespace {

constexpr std::string_view helpBeforeOptions = R"(fendrilux-cli barcode: a barcode picture of each complete number, GS1
element string or GS1 Digital Link URI.

Usage:
  fendrilux-cli barcode [OPTIONS] [NUMBER...]

)";

constexpr std::string_view helpOfParents = R"(      --parents         make DIR first, and the folders above it, where they
                        are missing, as mkdir -p does
)";

constexpr std::string_view helpOfSymbolOption = R"(                        the symbol, where a number has more than one
                        (default: the first below that draws its kind)
      --ecc L|M|Q|H     the QR code's error correction level (default M);
                        without --symbol it asks for the QR code
      --domain URL      the start of the Digital Link URI that a QR code of an
                        element string carries (default https://id.gs1.org);
                        without --symbol it asks for the QR code
      --variant NN      an ISSN's EAN-13: the two digits after its seven, 00
                        to 99, such as an issue's number (default 00)
      --module MM       the X-dimension (narrowest bar) in millimetres, to 4
                        decimals, instead of the symbology's own
)";

constexpr std::string_view helpOfRotate = R"(      --rotate 90|180|270
                        turn the whole picture clockwise by so many degrees,
                        quiet zones and text with it (default 0, upright); a
                        quarter turn swaps its width and height
)";

constexpr std::string_view helpOfNoText = R"(      --no-text         bars only, no human-readable text
      --marks           the quiet zones' marks beside the digits, to keep
                        artwork out: > after an EAN-13 (after its add-on,
                        where one follows), < and > around an EAN-8
      --quiet           show no progress line on standard error (a terminal
                        gets one when a run takes more than a second)
)";

constexpr std::string_view helpOfHeader =
    "the first row names the columns; it gets the names \"file\" and \"message\" appended";

constexpr std::string_view helpOfNameColumn =
    "with --column: name each file after this column's field, such as an article number, written as an element "
    "string's name is, not after the value";

constexpr std::string_view helpAfterOptions = R"(  -h, --help            show this help
  -V, --version         show the version

NUMBER is a complete number with its check digit, read as check reads it
(blanks and hyphens are separators). The kind that check tells by its
length gives the symbol; with --symbol, the number is read as the kind of
its length that the symbol draws. Eight digits are an EAN-8, but an ISSN
when they end in X, are given with --variant, or are a valid ISSN and
followed by an add-on, the issue (0317-8471+05, "0317-8471 05"), or not a
valid EAN-8: an ISSN is drawn as its serial's EAN-13, 977, its seven
digits and the variant, with its ISSN line.
)";

constexpr std::string_view helpBeforeCarriers = R"(
A GS1 element string, (01)09506000134352(17)261231(10)ABC123, or a GS1
Digital Link URI, https://id.gs1.org/01/09506000134352/10/ABC123?17=261231,
is read and checked as check reads it, and drawn as GS1-128 (an element
string) or as the QR code of its URI (a URI) unless --symbol says, or
--ecc or --domain asks for the QR code:
)";

constexpr std::string_view helpAfterCarriers = R"(GS1-128 has FNC1 first and after each field of variable length that is not
last, and the fewest symbol characters; an element string of more than 48
data characters, or whose symbol would be longer than 165.1 mm with its
quiet zones, writes no file, and the message suggests --symbol datamatrix,
or the largest --module at which it fits where there is one. The
GS1-128 of a logistic unit, an SSCC given as a number or in an element
string, has the X-dimensions of a logistic unit either way.
GS1 DataMatrix is ECC 200 with FNC1 first, in the smallest square that
holds the data, with a quiet zone of 1 module. The QR code carries the URI
as given, or the URI of an element string under --domain, in the smallest
version that holds it at the --ecc level, with the mask the standard's
penalty rules choose and a quiet zone of 4 modules. The AIs and their data
stand under each symbol.)";

constexpr std::string_view helpOfFileNames = R"(
With --dir, the file of an element string or URI is named after its AIs and
data, 01_09506000134352_10_ABC123.svg: every character but A to Z, 0 to 9
and - is written %XX, so that no two element strings share a name and none
leads out of DIR, and a name longer than 200 characters is cut and ends in
~ and a hash of the whole.

A wrong check digit, a bad character or another length writes no file, and
so does a --symbol that does not draw the number. A UPC-A is drawn as UPC-E
only where its zeros can be left out. A file is never written twice in one
run with different pictures: a value whose picture would go to a file that
an earlier value's took (the GS1-128 and the QR code of the same GTIN) is
"unwritten", and the message names that value and its line; the same
picture again is harmless. A --dir that is missing or cannot be written is
said once, with exit status 3, before any value is read.

An EAN-13 or UPC-A number (or a UPC-E, with --symbol upce) may be followed
by its add-on, 2 or 5 digits: after a +, or after a blank as books and
periodicals print it (9780306406157+90000, "978-0-306-40615-7 90000"). It is
drawn as an EAN-2 or EAN-5 symbol to the right of the main one, and the
file is named NUMBER+ADDON. An add-on after any other number, or of another
length, writes no file.

Above the bars of an EAN-13 that begins with 978 or 979 (an ISBN) stands
its ISBN line, as on a book's cover: ISBN 978-0-306-40615-7; one that begins
with 9790 (an ISMN) gets ISMN 979-0-2600-0043-8, and 977 (an ISSN) ISSN
0317-8471. An ISBN in a range that the agency has not assigned stands there
without hyphens, and the output line says so. --no-text drops it too.

The numbers come from the command line or, when there are none, from
standard input, one a line; a NUMBER - stands for the lines of standard
input at its place. Any other word that begins with a hyphen is an option
(one given twice with different values is a usage error); after --, every
word is a NUMBER. Each gives one output line: the number as given, the file
written, "invalid" or "unwritten", and the symbol or what is wrong,
separated by tabs. "unwritten" is a valid number whose file could not be
written; the third field says why.

A file is written whole to a temporary .NAME.<unique>.tmp beside it, then
renamed over it: a failed write leaves the file that was there as it was,
and no file under its name is ever partly written. A symbolic link is
followed, and the file it leads to replaced; a device or a FIFO (/dev/null,
NUL) is written as it is, never replaced.

)";

constexpr std::string_view columnText =
    "With --column, the values are the fields of that column of a CSV or TSV file on standard input (< FILE), read "
    "as check --column reads them: each row is written as it came, followed by the delimiter, the file written, "
    "\"invalid\" or \"unwritten\", and the message. A row without the column, or without the --name-column, is "
    "invalid. --name-column names each file after its field, the blanks around it left out and every character "
    "but A to Z, 0 to 9 and - written %XX, as the name of an element string is: DIR/10001-7.svg. A row whose field "
    "there is empty, or only blanks, writes no file and is \"unwritten\"; so is a row whose name an earlier row's "
    "file took with another picture, and the message names that row, counted from 1 with the header. --output "
    "does not go with --column.";

constexpr std::string_view helpAfterFormats = R"(Exit status: 0 when every picture was written, 1 when any number was
invalid, 2 for a usage error, 3 when a file, standard input or the output
could not be written or read, whether or not a number was invalid. A run
stopped by SIGINT or Ctrl+C, SIGTERM or Ctrl+Break, SIGHUP or the console
closed ends after the picture being written, with a line for every file
written, and 130, 143 or 129.

Examples:
  $ fendrilux-cli barcode -o box.png 4006381333931
  4006381333931	box.png	EAN-13
  $ fendrilux-cli barcode -o book.svg '978-0-306-40615-7 90000'
  978-0-306-40615-7 90000	book.svg	EAN-13 with the EAN-5 add-on 90000
  $ cut -f 1 articles.tsv | fendrilux-cli barcode -d labels -f png --dpi 300
)";

constexpr std::string_view program = "fendrilux-cli barcode";

// The column of the options' texts, which are wrapped by hand.
constexpr std::size_t optionTextColumn = 24;

std::string padded(std::string text, std::size_t width)
{
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

// Millimetres to the micrometre, as GS1 gives them: "0.330".
std::string micrometres(std::int64_t nanometres)
{
    const std::string thousandths = std::to_string(1000 + nanometres % 1'000'000 / 1000);
    return std::to_string(nanometres / 1'000'000) + "." + thousandths.substr(1);
}

// "0.330 mm (0.264 to 0.660)": the default X-dimension and the range.
std::string rangeText(const ModuleRange& range)
{
    return micrometres(range.defaultModule) + " mm (" + micrometres(range.smallestModule) + " to "
           + micrometres(range.largestModule) + ")";
}

// "svg|png": the names of the rows of a table.
template <typename Row>
std::string alternatives(std::span<const Row> rows)
{
    std::string names;
    for (const Row& row : rows)
        names += std::string(names.empty() ? "" : "|") + std::string(row.name);
    return names;
}

// The options that name the picture formats, from their table: --output,
// --dir and --format.
std::string formatOptionsHelp()
{
    const std::string indent(optionTextColumn, ' ');
    std::vector<std::string> files;
    for (const PictureFormat& format : pictureFormatTable())
        files.push_back("DIR/NUMBER" + std::string(format.extension));
    // The last extension begins a line of its own.
    return padded("  -o, --output FILE", optionTextColumn) + "one NUMBER, given or the one line of standard input:\n"
           + indent + "write FILE (its format from the extension, " + pictureFormatExtensions("or\n" + indent.substr(1))
           + "); FILE - is standard output, and the output\n" + indent + "line then goes to standard error\n"
           + padded("  -d, --dir DIR", optionTextColumn) + "write " + listed(files, "or") + " for each number\n"
           + indent + "(default: the current folder)\n" + std::string(helpOfParents)
           + padded("  -f, --format " + alternatives(pictureFormatTable()), optionTextColumn)
           + "the format when no --output extension says it\n" + indent + "(default "
           + std::string(defaultPictureFormat().name) + "); an extension that says otherwise is\n" + indent
           + "a usage error\n";
}

// --dpi, the resolution of the formats whose modules are whole pixels.
std::string dpiOptionHelp()
{
    std::vector<std::string> labels;
    for (const PictureFormat& format : pictureFormatTable())
        if (format.wholePixels)
            labels.emplace_back(format.label);
    return padded("      --dpi N", optionTextColumn) + listed(labels, "and") + " resolution, "
           + std::to_string(lowestDpi) + " to " + std::to_string(highestDpi) + " (default "
           + std::to_string(defaultDpi) + ")\n";
}

// --column, --header, --delimiter and --name-column, in the column of the
// other options' texts.
std::string columnOptionsHelp()
{
    const std::string indent = "    ";
    const HelpRow rows[] = {
        {padded(indent + std::string(columnOptions[0].name) + " " + std::string(columnOptions[0].valueName),
                optionTextColumn - 4),
         columnOptions[0].help},
        {indent + std::string(columnOptions[1].name), helpOfHeader},
        {indent + std::string(columnOptions[2].name) + " " + std::string(columnOptions[2].valueName),
         columnOptions[2].help},
        {indent + std::string(nameColumnOption.name) + " " + std::string(nameColumnOption.valueName),
         helpOfNameColumn},
    };
    return helpTable(rows, optionTextColumn - 4);
}

// "With --symbol gs1-128, datamatrix or qr, 14 digits are a GTIN (01),
// ...": the GS1 keys that the symbols of GS1 data draw a number as.
std::string keysOfGs1SymbolsText()
{
    std::vector<std::string> keys;
    for (const NumberKind* key : keyKinds())
        keys.push_back(std::to_string(key->bodyLength + 1) + (keys.empty() ? " digits are " : " ")
                       + withArticle(keyName(*key)) + " (" + std::string(key->ais.front()) + ")");
    return "With --symbol " + gs1SymbolNames() + ", " + listed(keys, "and") + ".";
}

const std::string& helpText()
{
    static const std::string text = [] {
        std::string help(helpBeforeOptions);
        help += formatOptionsHelp();
        help += "      --symbol " + alternatives(symbologies()) + "\n";
        help += helpOfSymbolOption;
        help += dpiOptionHelp();
        help += helpOfRotate;
        help += helpOfNoText;
        help += columnOptionsHelp();
        help += helpAfterOptions;
        // The symbols of numbers: the name, the symbol and the X-dimensions
        // in columns, and what it draws wrapped beside them.
        std::vector<std::string> drawn;
        for (const Symbology& symbology : symbologies())
            drawn.push_back(numbersDrawnBy(symbology));
        std::vector<HelpRow> rows{{padded("NAME", 10) + padded("symbol", 9) + padded("X-dimension (allowed)", 26),
                                   "draws (digits and kind)"}};
        for (std::size_t i = 0; i < symbologies().size(); ++i) {
            const Symbology& symbology = symbologies()[i];
            if (!symbology.kinds.empty())
                rows.push_back({padded(std::string(symbology.name), 10) + padded(std::string(symbology.label), 9)
                                    + padded(rangeText(symbology.numberModules()), 26),
                                drawn[i]});
        }
        help += helpTable(rows, helpWidth);
        help += helpBeforeCarriers;
        // The symbols of GS1 data, and their X-dimensions of a logistic
        // unit where they have their own.
        help += "  " + padded("NAME", 12) + padded("symbol", 16) + "X-dimension (allowed)\n";
        for (const Symbology& symbology : symbologies()) {
            if (symbology.gs1 == Gs1Data::none)
                continue;
            help += "  " + padded(std::string(symbology.name), 12) + padded(std::string(symbology.label), 16)
                    + rangeText(symbology.modules) + "\n";
            if (rangeText(symbology.modulesOf(true)) != rangeText(symbology.modules))
                help += "  " + padded("", 12) + padded("with (00)", 16) + rangeText(symbology.modulesOf(true))
                        + ", a logistic unit's\n";
        }
        help += helpAfterCarriers;
        appendWrappedOn(help, keysOfGs1SymbolsText());
        help += helpOfFileNames;
        help += wrapped(columnText) + "\n";
        for (const PictureFormat& format : pictureFormatTable())
            if (!format.help.empty())
                help += std::string(format.help) + "\n";
        return help + std::string(helpAfterFormats);
    }();
    return text;
}

// The files a run has written, by name, each with the line and value it
// was written for: a later value whose picture would go to the same file
// is told which one took it.
class WrittenFiles {
public:
    struct Earlier {
        std::size_t line;
        std::string value; // as the output line shows it
    };

    const Earlier* find(const std::string& path) const
    {
        const auto found = files_.find(path);
        return found == files_.end() ? nullptr : &found->second;
    }

    void add(const std::string& path, std::size_t line, std::string_view value)
    {
        char echo[maxEchoSize];
        files_.emplace(path, Earlier{line, std::string(echo, writeEcho(echo, value, value.size()))});
    }

private:
    std::unordered_map<std::string, Earlier> files_;
};

// Reads standard input whole into `input` while it holds no more than one
// line; answers the empty text when it holds one, what it holds when that
// is none or more ("no NUMBER", "more than one line"), or nothing when it
// could not be read. A line longer than the program keeps is left partly
// unread, to be read on, and reported, as such a line always is.
std::optional<std::string> readOneLine(const ReadBlock& read, std::string& input)
{
    const auto block = std::make_unique_for_overwrite<char[]>(readBlockSize);
    for (;;) {
        const std::size_t end = input.find('\n');
        if (end != std::string::npos && end + 1 < input.size())
            return "more than one line";
        if (end == std::string::npos && input.size() > maxLineLength + 1)
            return "";
        const std::ptrdiff_t size = read(block.get(), readBlockSize);
        if (size < 0)
            return std::nullopt;
        if (size == 0)
            return input.empty() ? "no NUMBER" : "";
        input.append(block.get(), static_cast<std::size_t>(size));
    }
}

// A reading of standard input that gives `taken` first, the bytes read
// from it already.
ReadBlock replaying(const std::string& taken)
{
    return [rest = std::string_view(taken)](char* buffer, std::size_t capacity) mutable -> std::ptrdiff_t {
        if (rest.empty())
            return readStandardInput(buffer, capacity);
        const std::size_t size = rest.copy(buffer, capacity);
        rest.remove_prefix(size);
        return static_cast<std::ptrdiff_t>(size);
    };
}

// Draws each value with the library's picture maker and writes its file:
// to the --output, or under its name in the --dir, never over a file that
// this run wrote with another picture.
class BarcodeMaker {
public:
    explicit BarcodeMaker(const BarcodeOptions& options) : options_(options), pictures_(options.picture) {}

    // `line` is the output line the value gets (with --column, its row),
    // for naming it to a later value whose picture would take its file.
    // `name`, with --name-column, is the field its file is named after.
    const Outcome& process(std::string_view value, std::size_t line, std::optional<std::string_view> name = {})
    {
        const Outcome& made = pictures_.make(value);
        if (!made.valid)
            return made;
        outcome_ = made;
        if (name) {
            const std::string_view trimmed = withoutBlanks(*name);
            if (trimmed.empty())
                return failUnwritten("cannot name the file after column " + nameColumnText() + ": it "
                                     + (name->empty() ? "is empty" : "holds only blanks") + " in this row");
            path_ = dirPath(gs1::fileNameOfText(trimmed, options_.picture.formatOrDefault().extension));
        } else {
            path_ = options_.output ? *options_.output : dirPath(made.result);
        }
        outcome_.result = path_;
        // Standard input may hold more than the one value --output takes
        // only behind a line too long to keep.
        if (options_.output && line > 1)
            return failUnwritten("--output takes exactly one NUMBER, and this is another");
        const std::string_view picture = pictures_.picture();
        if (path_ == standardOutputName) {
            if (!writeStandardOutput(picture))
                return failUnwritten("cannot write standard output: " + std::string(std::strerror(errno)));
            return outcome_;
        }
        if (const WrittenFiles::Earlier* earlier = written_.find(path_)) {
            // The same picture again is harmless; another would replace one
            // that this run has reported as written.
            if (fileHolds(path_, picture))
                return outcome_;
            return failUnwritten("cannot write " + path_ + ": " + (options_.column ? "row " : "line ")
                                 + std::to_string(earlier->line) + ", \"" + earlier->value
                                 + "\" wrote another picture to it in this run");
        }
        if (const std::optional<std::string> failure = writeWholeFile(path_, picture))
            return failUnwritten("cannot write " + path_ + ": " + *failure);
        written_.add(path_, line, value);
        return outcome_;
    }

private:
    const Outcome& failUnwritten(std::string message)
    {
        outcome_.unwritten = true;
        outcome_.result = {};
        outcome_.fault = FaultCode::unwritten;
        message_ = std::move(message);
        outcome_.message = message_;
        return outcome_;
    }

    // A name's field without the blanks around it, which a spreadsheet's
    // cell does not show.
    static std::string_view withoutBlanks(std::string_view field)
    {
        const std::size_t start = field.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            return {};
        return field.substr(start, field.find_last_not_of(" \t") - start + 1);
    }

    // --name-column's column as it was given: 2, or "Artikelnr.".
    std::string nameColumnText() const
    {
        const ColumnPlace& place = *options_.column->beside;
        return place.name.empty() ? std::to_string(place.number) : quotedForMessage(place.name);
    }

    // A file in the --dir. Its name is a number's digits alone, an element
    // string's name (gs1::fileName) or a --name-column field written so too,
    // so that no value can lead it out of the folder.
    std::string dirPath(std::string_view name) const
    {
        std::string path = options_.dir.value_or(".");
        if (!path.empty() && !path.ends_with('/') && !path.ends_with('\\'))
            path += '/';
        return path += name;
    }

    const BarcodeOptions& options_;
    PictureMaker pictures_;
    Outcome outcome_; // its texts are the two below, or the picture maker's
    std::string path_;
    std::string message_;
    WrittenFiles written_;
};

// Where the pictures go, made or checked before any value is read: a
// folder that cannot take them would give every value the same failure.
std::optional<std::string> folderFault(const BarcodeOptions& options)
{
    if (options.output)
        return std::nullopt;
    const std::string folder = options.dir.value_or(".");
    if (options.parents)
        if (const std::optional<std::string> failure = makeFolders(folder))
            return "cannot make the folder \"" + folder + "\": " + *failure;
    if (const std::optional<std::string> failure = folderUnwritable(folder))
        return "cannot write into the folder \"" + folder + "\": " + *failure
               + (options.parents || options.dir == std::nullopt ? "" : " (--parents makes a missing one)");
    return std::nullopt;
}

// Runs the command with the arguments that follow its name, its options
// among them; answers the exit status.
int runBarcodeCommand(std::span<const std::string_view> arguments)
{
    BarcodeOptions options;
    try {
        switch (readBarcodeOptions(arguments, options)) {
        case BarcodeRequest::run: break;
        case BarcodeRequest::help: return showText(helpText());
        case BarcodeRequest::version: return showVersion();
        }
    } catch (const UsageError& error) {
        return usageError(program, error.reason);
    }
    if (const std::optional<std::string> fault = folderFault(options)) {
        writeStandardError(std::string(program) + ": " + *fault + "\n");
        return exitInputOutput;
    }
    const std::span<const std::string_view> values =
        options.values.empty() ? std::span(&standardInputValue, 1) : std::span<const std::string_view>(options.values);
    // --output's one value from standard input is read whole first: a
    // second line is a usage error before any file is written.
    ReadBlock read = readStandardInput;
    std::string input;
    if (options.outputOfInput) {
        const std::optional<std::string> fault = readOneLine(readStandardInput, input);
        if (fault == std::nullopt)
            return exitStatusOf(BatchResult::readFailed);
        if (!fault->empty())
            return usageError(program, "--output takes exactly one NUMBER, and standard input holds " + *fault
                                           + "; --dir takes several");
        read = replaying(input);
    }
    const ShownProgress progress(values, options.quiet);
    BarcodeMaker maker(options);
    if (options.column) {
        const bool named = options.column->beside.has_value();
        const ProcessRow processRow = [&maker, named](const ColumnRow& row) -> const Outcome& {
            return maker.process(row.value, row.number, named ? std::optional(row.beside) : std::nullopt);
        };
        try {
            return exitStatusOf(
                processColumn(*options.column, processRow, "file", readStandardInput, writeStandardOutput));
        } catch (const UsageError& error) {
            return usageError(program, error.reason);
        }
    }
    const ProcessValueOnLine process = [&maker](std::string_view value, std::size_t line) -> const Outcome& {
        return maker.process(value, line);
    };
    // Standard output carries the picture alone when it is the --output.
    const WriteText writeLines = options.output == standardOutputName ? writeStandardError : writeStandardOutput;
    return exitStatusOf(processValues(process, values, read, writeLines));
}

// Its usage line's text, with the formats of the table. Made before the
// row, whose text it is: both are made as the program starts, in this
// order, from the table of formats, which is constant.
const std::string summary =
    "write barcode pictures, " + pictureFormatLabels("or") + " (" + std::string(program) + " --help)";

// The options it shares with the commands over numbers, and the one that
// goes with them, for the program's help and for naming it where another
// command is given one of them; it reads them itself.
constexpr DeclaredOption sharedOptions[] = {columnOptions[0], columnOptions[1], columnOptions[2], nameColumnOption};

} // namespace

const CommandEntry barcodeCommand{
    "barcode", "[OPTIONS] [NUMBER...]", summary, nullptr, sharedOptions, nullptr, runBarcodeCommand};

} // namespace fendrilux::cli
