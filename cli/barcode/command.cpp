#include "command.h"

#include "layout.h"
#include "png.h"
#include "svg.h"
#include "symbol.h"
#include "symbology.h"

#include "cli/addon.h"
#include "cli/batch.h"
#include "cli/listing.h"
#include "cli/numberkinds.h"
#include "cli/safefile.h"
#include "cli/standardio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view helpBeforeSymbolOption = R"(fendrilux-cli barcode: a barcode picture of each complete number.

Usage:
  fendrilux-cli barcode [OPTIONS] [NUMBER...]

  -o, --output FILE     one NUMBER: write FILE (its format from the extension,
                        .svg or .png); FILE - is standard output, and the
                        output line then goes to standard error
  -d, --dir DIR         write DIR/NUMBER.svg or DIR/NUMBER.png for each number
                        (default: the current folder)
  -f, --format svg|png  the format when no --output extension says it
                        (default svg); an extension that says otherwise is
                        a usage error
)";

constexpr std::string_view helpBeforeSymbols = R"(                        the symbol, where a number has more than one
                        (default: the first below that draws its kind)
      --module MM       the X-dimension (narrowest bar) in millimetres, instead
                        of the symbology's own
      --dpi N           PNG resolution, 72 to 4800 (default 600)
      --no-text         bars only, no human-readable text
  -h, --help            show this help
  -V, --version         show the version

NUMBER is a complete number with its check digit, read as check reads it
(blanks and hyphens are separators). The kind that check tells by its
length gives the symbol; with --symbol, the number is read as the kind of
its length that the symbol draws:
  NAME      symbol   draws (digits and kind)      X-dimension (allowed)
)";

constexpr std::string_view helpAfterSymbols = R"(A wrong check digit, a bad character or another length writes no file, and
so does a --symbol that does not draw the number. A UPC-A is drawn as UPC-E
only where its zeros can be left out.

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

PNG modules are whole pixels: the X-dimension is the nearest that the
resolution allows within the symbology's range, and the file says which in
a text chunk. Where no whole number of pixels is within the range, the
number is refused with a finer --dpi to use.

Exit status: 0 when every picture was written, 1 when any number was
invalid, 2 for a usage error, 3 when a file, standard input or the output
could not be written or read, whether or not a number was invalid.

Examples:
  $ fendrilux-cli barcode -o box.png 4006381333931
  4006381333931	box.png	EAN-13
  $ fendrilux-cli barcode -o book.svg '978-0-306-40615-7 90000'
  978-0-306-40615-7 90000	book.svg	EAN-13 with the EAN-5 add-on 90000
  $ cut -f 1 articles.tsv | fendrilux-cli barcode -d labels -f png --dpi 300
)";

constexpr std::string_view program = "fendrilux-cli barcode";

constexpr int lowestDpi = 72;
constexpr int highestDpi = 4800;
constexpr int defaultDpi = 600;

// The --output that stands for standard output.
constexpr std::string_view standardOutputName = "-";

enum class Format { svg, png };

std::string_view formatName(Format format)
{
    return format == Format::svg ? "svg" : "png";
}

struct Options {
    std::optional<std::string> output;
    std::optional<std::string> dir;
    std::optional<Format> format;
    std::optional<std::int64_t> module;
    std::optional<int> dpi;
    std::optional<const Symbology*> symbol;
    bool withText = true;
    std::vector<std::string_view> values;
};

struct UsageError {
    std::string reason;
};

std::string lowered(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::optional<Format> formatNamed(std::string_view name)
{
    const std::string lower = lowered(name);
    if (lower == "svg")
        return Format::svg;
    if (lower == "png")
        return Format::png;
    return std::nullopt;
}

std::optional<Format> formatOfFile(std::string_view file)
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || file.find_first_of("/\\", dot) != std::string_view::npos)
        return std::nullopt;
    return formatNamed(file.substr(dot + 1));
}

// Millimetres with up to four decimals, as nanometres.
std::optional<std::int64_t> millimetresIn(std::string_view text)
{
    std::int64_t value = 0;
    int decimals = -1;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && decimals < 4 && value < 1'000'000) {
            value = value * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (text.empty() || text == ".")
        return std::nullopt;
    for (int i = decimals < 0 ? 0 : decimals; i < 6; ++i)
        value *= 10;
    return value;
}

std::optional<int> wholeNumberIn(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > 100'000)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return text.empty() ? std::nullopt : std::optional<int>(value);
}

std::string millimetres(std::int64_t nanometres)
{
    std::string text;
    appendMillimetres(text, nanometres);
    return text;
}

// Sets an option that takes a value. Given twice it must say the same:
// which of two folders or resolutions was meant cannot be guessed.
template <typename Value>
void setOnce(std::optional<Value>& option, Value value, std::string_view word)
{
    if (option && *option != value)
        throw UsageError{std::string(word) + " is given twice, with different values"};
    option = std::move(value);
}

enum class Request { run, help, version };

// Reads the options and the values: a word that begins with a hyphen is an
// option, except "-" and every word after "--".
Request readOptions(std::span<const std::string_view> arguments, Options& options)
{
    bool valuesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        if (valuesOnly || word == standardInputValue || !word.starts_with('-')) {
            options.values.push_back(word);
            continue;
        }
        if (word == "--") {
            valuesOnly = true;
            continue;
        }
        if (word == "-h" || word == "--help")
            return Request::help;
        if (word == "-V" || word == "--version")
            return Request::version;
        if (word == "--no-text") {
            options.withText = false;
            continue;
        }
        // The options that take a value: "--dpi 300" or "--dpi=300".
        std::optional<std::string_view> value;
        if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos) {
            value = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (value)
                return *value;
            if (i + 1 == arguments.size())
                throw UsageError{std::string(word) + " needs a value"};
            return arguments[++i];
        };
        if (word == "-o" || word == "--output") {
            setOnce(options.output, std::string(takeValue()), word);
        } else if (word == "-d" || word == "--dir") {
            setOnce(options.dir, std::string(takeValue()), word);
        } else if (word == "-f" || word == "--format") {
            const std::string_view name = takeValue();
            const std::optional<Format> format = formatNamed(name);
            if (!format)
                throw UsageError{"unknown format \"" + std::string(name) + "\"; the formats are svg and png"};
            setOnce(options.format, *format, word);
        } else if (word == "--module") {
            const std::string_view text = takeValue();
            const std::optional<std::int64_t> module = millimetresIn(text);
            const ModuleRange limits = moduleLimits();
            if (!module || *module < limits.smallestModule || *module > limits.largestModule)
                throw UsageError{"--module needs a width in millimetres from " + millimetres(limits.smallestModule)
                                 + " to " + millimetres(limits.largestModule) + ", not \"" + std::string(text) + "\""};
            setOnce(options.module, *module, word);
        } else if (word == "--symbol") {
            const std::string_view name = takeValue();
            const Symbology* symbology = symbologyNamed(name);
            if (symbology == nullptr)
                throw UsageError{"unknown symbol \"" + std::string(name) + "\"; the symbols are " + symbologyNames()};
            setOnce(options.symbol, symbology, word);
        } else if (word == "--dpi") {
            const std::string_view text = takeValue();
            const std::optional<int> dpi = wholeNumberIn(text);
            if (!dpi || *dpi < lowestDpi || *dpi > highestDpi)
                throw UsageError{"--dpi needs a whole number from " + std::to_string(lowestDpi) + " to "
                                 + std::to_string(highestDpi) + ", not \"" + std::string(text) + "\""};
            setOnce(options.dpi, *dpi, word);
        } else {
            throw UsageError{"unknown option \"" + std::string(arguments[i])
                             + "\"; a NUMBER that begins with a hyphen goes after --"};
        }
    }
    if (options.output) {
        if (options.dir)
            throw UsageError{"--output and --dir cannot go together"};
        if (options.values.size() != 1 || options.values.front() == standardInputValue)
            throw UsageError{"--output takes exactly one NUMBER; --dir takes several"};
        const std::optional<Format> extension = formatOfFile(*options.output);
        if (extension && options.format && extension != options.format)
            throw UsageError{"--output \"" + *options.output + "\" ends in ." + std::string(formatName(*extension))
                             + ", but --format says " + std::string(formatName(*options.format))};
        if (extension)
            options.format = extension;
        else if (!options.format && *options.output != standardOutputName)
            throw UsageError{"cannot tell the format of \"" + *options.output
                             + "\": end it in .svg or .png, or give --format"};
    }
    return Request::run;
}

// Answers the reason the picture could not be written to standard output.
std::optional<std::string> writePictureToStandardOutput(std::string_view picture)
{
    if (writeStandardOutput(picture))
        return std::nullopt;
    return std::strerror(errno);
}

// "13 (EAN-13)": a complete number's length and kind.
std::string lengthAndLabel(const NumberKind& kind)
{
    return std::to_string(kind.bodyLength + 1) + " (" + std::string(kind.label) + ")";
}

// "13 (EAN-13) or 10 (ISBN-10)": the complete numbers that `symbology`
// draws, by their length and kind.
std::string numbersDrawnBy(const Symbology& symbology)
{
    // The first kind of a length is the one the symbol takes a number of
    // that length for.
    std::vector<std::string> numbers;
    std::vector<std::size_t> lengths;
    for (const KindSymbol& row : kindSymbols()) {
        const NumberKind& kind = *kindNamed(row.kind);
        if (row.symbology == &symbology && std::find(lengths.begin(), lengths.end(), kind.bodyLength) == lengths.end()) {
            lengths.push_back(kind.bodyLength);
            numbers.push_back(lengthAndLabel(kind));
        }
    }
    return listed(numbers, "or");
}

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

const std::string& helpText()
{
    static const std::string text = [] {
        std::string help(helpBeforeSymbolOption);
        help += "      --symbol ";
        for (const Symbology& symbology : symbologies())
            help += std::string(&symbology == symbologies().data() ? "" : "|") + std::string(symbology.name);
        help += '\n';
        help += helpBeforeSymbols;
        for (const Symbology& symbology : symbologies()) {
            const ModuleRange& range = symbology.modules;
            help += "  " + padded(std::string(symbology.name), 10) + padded(std::string(symbology.label), 9)
                    + padded(numbersDrawnBy(symbology), 29)
                    + micrometres(range.defaultModule) + " mm (" + micrometres(range.smallestModule) + " to "
                    + micrometres(range.largestModule) + ")\n";
        }
        return help + std::string(helpAfterSymbols);
    }();
    return text;
}

std::string digitCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " digit" : " digits");
}

// The kind `check` tells by the length of a complete number, when a symbol
// draws it.
const KindSymbol* defaultSymbolOfLength(std::size_t length)
{
    const NumberKind* kind = kindOfLength(length);
    return kind == nullptr ? nullptr : defaultSymbolOf(kind->name);
}

// "8 (EAN-8), 10 (ISBN-10), ... or 18 (SSCC)": the lengths that have a
// symbol.
const std::string& lengthsWithSymbol()
{
    static const std::string lengths = [] {
        std::vector<std::size_t> found;
        for (const KindSymbol& row : kindSymbols()) {
            const std::size_t length = kindNamed(row.kind)->bodyLength + 1;
            if (defaultSymbolOfLength(length) == &row)
                found.push_back(length);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> kinds;
        for (const std::size_t length : found)
            kinds.push_back(lengthAndLabel(*kindOfLength(length)));
        return listed(kinds, "or");
    }();
    return lengths;
}

class BarcodeMaker {
public:
    explicit BarcodeMaker(const Options& options) : options_(options), checker_(Command::check, nullptr) {}

    const Outcome& process(std::string_view value)
    {
        outcome_ = Outcome{};
        const std::optional<AddOnReading> addOnReading = readAddOn(value);
        ValueProcessor* checker = &checker_;
        // A length without a symbol is said before the check digit is
        // looked at.
        if (const std::optional<std::size_t> length = digitCountOf(addOnReading ? addOnReading->number : value)) {
            if (!drawnOfLength(*length))
                return fail(lengthRefusal(*length));
            // The symbol asked for tells the kind where a length has more
            // than one: 8 digits for UPC-E are a UPC-E, not an EAN-8.
            if (options_.symbol)
                checker = &checkerOf(*kindDrawnAs(**options_.symbol, *length));
        }
        const Outcome& checked = checker->process(value);
        if (!checked.valid)
            return checked;
        const NumberKind& kind = *checker->checkedKind();
        const std::string_view number = checked.result.substr(0, checked.result.find('+'));
        const KindSymbol* chosen =
            options_.symbol ? symbolOf(kind.name, **options_.symbol) : defaultSymbolOf(kind.name);
        if (chosen == nullptr)
            return fail(lengthRefusal(number.size()));
        const KindSymbol& drawn = *chosen;
        const Symbology& symbology = *drawn.symbology;
        data_ = number;
        if (drawn.carry != nullptr && !drawn.carry(number, data_, message_))
            return fail(std::move(message_));
        encodeSymbol(symbology, data_, symbol_);
        note_.clear();
        if (symbology.lineAbove != nullptr)
            symbology.lineAbove(data_, symbol_.lineAbove, note_);
        if (!checked.addOn.empty()) {
            if (!symbology.takesAddOn)
                return fail("no add-on can follow " + std::string(symbology.label));
            encodePart(*addOnOfLength(checked.addOn.size()), checked.addOn, symbol_.addOn);
        }
        const ModuleRange& range = symbology.modules;
        const std::int64_t module = options_.module.value_or(range.defaultModule);
        if (module < range.smallestModule || module > range.largestModule)
            return fail("X-dimension " + millimetres(module) + " mm is outside the " + millimetres(range.smallestModule)
                        + " to " + millimetres(range.largestModule) + " mm of " + std::string(symbology.label));
        const Format format = options_.format.value_or(Format::svg);
        if (format == Format::svg) {
            renderSvg(symbol_, module, options_.withText, picture_);
        } else {
            const int dpi = options_.dpi.value_or(defaultDpi);
            const std::optional<Scale> scale = pixelScale(module, dpi, range);
            if (!scale) {
                std::string message = "no whole number of pixels at " + std::to_string(dpi)
                                      + " dpi gives an X-dimension within the " + millimetres(range.smallestModule)
                                      + " to " + millimetres(range.largestModule) + " mm of "
                                      + std::string(symbology.label) + "; give a finer --dpi";
                if (const std::optional<int> finer = finerDpiFor(range, dpi, highestDpi))
                    message += ", such as " + std::to_string(*finer);
                return fail(std::move(message));
            }
            png_.render(symbol_, *scale, dpi, options_.withText, picture_);
        }
        path_ = options_.output ? *options_.output : pathInDir(checked.result, format);
        const std::optional<std::string> failure = path_ == standardOutputName
                                                       ? writePictureToStandardOutput(picture_)
                                                       : writeWholeFile(path_, picture_);
        outcome_.valid = true;
        if (failure) {
            outcome_.unwritten = true;
            return fail("cannot write " + (path_ == standardOutputName ? "standard output" : path_) + ": " + *failure);
        }
        message_ = symbology.label;
        if (data_ != number)
            message_ += " " + data_ + " of the " + std::string(kind.label);
        if (!symbology.textPrefix.empty())
            message_ += " " + std::string(symbology.textPrefix) + std::string(kind.label);
        if (symbol_.addOn.symbology != nullptr)
            message_ += " with the " + std::string(symbol_.addOn.symbology->label) + " add-on " + symbol_.addOn.data;
        if (!note_.empty())
            message_ += "; " + note_;
        outcome_.result = path_;
        outcome_.message = message_;
        return outcome_;
    }

private:
    const Outcome& fail(std::string message)
    {
        message_ = std::move(message);
        outcome_.message = message_;
        return outcome_;
    }

    // The digit count of a value that holds only digits and separators;
    // anything else is left to the checker.
    static std::optional<std::size_t> digitCountOf(std::string_view value)
    {
        std::size_t digits = 0;
        for (const char c : value) {
            if (c >= '0' && c <= '9')
                ++digits;
            else if (c != ' ' && c != '-')
                return std::nullopt;
        }
        return digits == 0 ? std::nullopt : std::optional<std::size_t>(digits);
    }

    // The first kind of `length` digits that `symbology` draws; there is
    // one once drawnOfLength has said so.
    static const NumberKind* kindDrawnAs(const Symbology& symbology, std::size_t length)
    {
        for (const KindSymbol& row : kindSymbols())
            if (row.symbology == &symbology && kindNamed(row.kind)->bodyLength + 1 == length)
                return kindNamed(row.kind);
        return nullptr;
    }

    // A checker of numbers of `kind` alone, as check --kind checks them.
    ValueProcessor& checkerOf(const NumberKind& kind)
    {
        if (kindChecker_ == nullptr || kindChecked_ != &kind) {
            kindChecker_ = std::make_unique<ValueProcessor>(Command::check, &kind);
            kindChecked_ = &kind;
        }
        return *kindChecker_;
    }

    // Whether a number of `length` digits has a symbol: the --symbol given
    // draws a kind of that length, or, without one, the kind that check
    // tells by the length has a symbol (17 digits, a GSIN, have none).
    bool drawnOfLength(std::size_t length) const
    {
        if (!options_.symbol)
            return defaultSymbolOfLength(length) != nullptr;
        return std::any_of(kindSymbols().begin(), kindSymbols().end(), [&](const KindSymbol& row) {
            return row.symbology == *options_.symbol && kindNamed(row.kind)->bodyLength + 1 == length;
        });
    }

    std::string lengthRefusal(std::size_t length) const
    {
        if (!options_.symbol)
            return "wrong length: " + digitCount(length) + ", expected " + lengthsWithSymbol() + " for a barcode";
        const Symbology& symbology = **options_.symbol;
        return "--symbol " + std::string(symbology.name) + " draws " + numbersDrawnBy(symbology) + ", not "
               + digitCount(length);
    }

    // The file is named after the number's digits alone, so that no value
    // can lead it out of the folder.
    std::string pathInDir(std::string_view number, Format format) const
    {
        std::string path = options_.dir.value_or(".");
        if (!path.empty() && !path.ends_with('/') && !path.ends_with('\\'))
            path += '/';
        path += number;
        return path + (format == Format::svg ? ".svg" : ".png");
    }

    const Options& options_;
    ValueProcessor checker_;
    std::unique_ptr<ValueProcessor> kindChecker_;
    const NumberKind* kindChecked_ = nullptr;
    Outcome outcome_; // its texts are the two below
    std::string path_;
    std::string message_;
    std::string data_;
    std::string note_;
    Symbol symbol_;
    PngRenderer png_;
    std::string picture_;
};

} // namespace

int runBarcodeCommand(std::span<const std::string_view> arguments)
{
    Options options;
    try {
        switch (readOptions(arguments, options)) {
        case Request::run: break;
        case Request::help: return showText(helpText());
        case Request::version: return showVersion();
        }
    } catch (const UsageError& error) {
        return usageError(program, error.reason);
    }
    BarcodeMaker maker(options);
    const ProcessValue process = [&maker](std::string_view value) -> const Outcome& { return maker.process(value); };
    const std::span<const std::string_view> values =
        options.values.empty() ? std::span(&standardInputValue, 1) : std::span<const std::string_view>(options.values);
    // Standard output carries the picture alone when it is the --output.
    const WriteText writeLines = options.output == standardOutputName ? writeStandardError : writeStandardOutput;
    return exitStatusOf(processValues(process, values, readStandardInput, writeLines));
}
