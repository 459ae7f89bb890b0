#include "command.h"

#include "elementcarriers.h"

#include "layout.h"
#include "png.h"
#include "svg.h"
#include "symbol.h"
#include "symbology.h"

#include "cli/addon.h"
#include "cli/batch.h"
#include "cli/gs1/digitallink.h"
#include "cli/gs1/filename.h"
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

constexpr std::string_view helpBeforeSymbolOption = R"(fendrilux-cli barcode: a barcode picture of each complete number, GS1
element string or GS1 Digital Link URI.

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
      --ecc L|M|Q|H     the QR code's error correction level (default M)
      --domain URL      the start of the Digital Link URI that a QR code of an
                        element string carries (default https://id.gs1.org)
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

constexpr std::string_view helpBeforeCarriers = R"(
A GS1 element string, (01)09506000134352(17)261231(10)ABC123, or a GS1
Digital Link URI, https://id.gs1.org/01/09506000134352/10/ABC123?17=261231,
is read and checked as check reads it, and drawn as GS1-128 (an element
string) or as the QR code of its URI (a URI) unless --symbol says:
  NAME        symbol          X-dimension (allowed)
)";

constexpr std::string_view helpAfterCarriers = R"(GS1-128 has FNC1 first and after each field of variable length that is not
last, and the fewest symbol characters; an element string of more than 48
data characters, or whose symbol would be longer than 165.1 mm with its
quiet zones, writes no file, and the message suggests --symbol datamatrix.
GS1 DataMatrix is ECC 200 with FNC1 first, in the smallest square that
holds the data, with a quiet zone of 1 module. The QR code carries the URI
as given, or the URI of an element string under --domain, in the smallest
version that holds it at the --ecc level, with the mask the standard's
penalty rules choose and a quiet zone of 4 modules. The AIs and their data
stand under each symbol. With --symbol gs1-128, datamatrix or qr, 14 digits
are a GTIN (01), 17 a GSIN (402) and 18 an SSCC (00).

With --dir, the file of an element string or URI is named after its AIs and
data, 01_09506000134352_10_ABC123.svg: every character but A to Z, 0 to 9
and - is written %XX, so that no two element strings share a name and none
leads out of DIR, and a name longer than 200 characters is cut and ends in
~ and a hash of the whole.

A wrong check digit, a bad character or another length writes no file, and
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

// What --symbol names: a symbology of numbers, a carrier of element
// strings, or both (gs1-128).
struct SymbolChoice {
    std::string_view name;
    const Symbology* numbers = nullptr;
    const ElementCarrier* elements = nullptr;

    bool operator==(const SymbolChoice&) const = default;
};

struct Options {
    std::optional<std::string> output;
    std::optional<std::string> dir;
    std::optional<Format> format;
    std::optional<std::int64_t> module;
    std::optional<int> dpi;
    std::optional<SymbolChoice> symbol;
    std::optional<QrErrorCorrection> ecc;
    std::optional<std::string> domain;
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

// Sets an option that takes a value. Given twice it must say the same:
// which of two folders or resolutions was meant cannot be guessed.
template <typename Value>
void setOnce(std::optional<Value>& option, Value value, std::string_view word)
{
    if (option && *option != value)
        throw UsageError{std::string(word) + " is given twice, with different values"};
    option = std::move(value);
}

// The smallest and largest X-dimension of any symbol, numbers' or element
// strings'.
ModuleRange everyModuleLimit() noexcept
{
    ModuleRange limits = symbologies().front().modules;
    const auto widen = [&limits](const ModuleRange& range) {
        limits.smallestModule = std::min(limits.smallestModule, range.smallestModule);
        limits.largestModule = std::max(limits.largestModule, range.largestModule);
    };
    for (const Symbology& symbology : symbologies())
        widen(symbology.modules);
    for (const ElementCarrier& carrier : elementCarriers())
        widen(carrier.modules);
    return limits;
}

// Every name --symbol takes, each once: "ean13|ean8|...|qr".
std::vector<std::string_view> symbolNameList()
{
    std::vector<std::string_view> names;
    for (const Symbology& symbology : symbologies())
        names.push_back(symbology.name);
    for (const ElementCarrier& carrier : elementCarriers())
        if (std::find(names.begin(), names.end(), carrier.name) == names.end())
            names.push_back(carrier.name);
    return names;
}

// "ean13, ean8, ... and qr" for messages.
const std::string& symbolNames()
{
    static const std::string names = [] {
        const std::vector<std::string_view> list = symbolNameList();
        return listed(std::vector<std::string>(list.begin(), list.end()), "and");
    }();
    return names;
}

// "gs1-128, datamatrix or qr": the symbols of element strings.
const std::string& carrierNames()
{
    static const std::string names = [] {
        std::vector<std::string> list;
        for (const ElementCarrier& carrier : elementCarriers())
            list.emplace_back(carrier.name);
        return listed(list, "or");
    }();
    return names;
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
            const ModuleRange limits = everyModuleLimit();
            if (!module || *module < limits.smallestModule || *module > limits.largestModule)
                throw UsageError{"--module needs a width in millimetres from " + millimetres(limits.smallestModule)
                                 + " to " + millimetres(limits.largestModule) + ", not \"" + std::string(text) + "\""};
            setOnce(options.module, *module, word);
        } else if (word == "--symbol") {
            const std::string_view name = takeValue();
            const SymbolChoice choice{name, symbologyNamed(name), elementCarrierNamed(name)};
            if (choice.numbers == nullptr && choice.elements == nullptr)
                throw UsageError{"unknown symbol \"" + std::string(name) + "\"; the symbols are " + symbolNames()};
            setOnce(options.symbol,
                    SymbolChoice{choice.numbers ? choice.numbers->name : choice.elements->name, choice.numbers,
                                 choice.elements},
                    word);
        } else if (word == "--ecc") {
            const std::string_view name = takeValue();
            const std::optional<QrErrorCorrection> level = qrLevelNamed(name);
            if (!level)
                throw UsageError{"--ecc needs a QR code's error correction level, L, M, Q or H, not \""
                                 + std::string(name) + "\""};
            setOnce(options.ecc, *level, word);
        } else if (word == "--domain") {
            const std::string_view domain = takeValue();
            if (const std::string error = gs1::domainError(domain); !error.empty())
                throw UsageError{"--domain: " + error};
            setOnce(options.domain, std::string(domain), word);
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
    // The QR code's settings with another symbol asked for would be lost.
    if (options.symbol && options.symbol->name != "qr") {
        for (const auto& [given, option] : {std::pair{options.ecc.has_value(), "--ecc"},
                                            std::pair{options.domain.has_value(), "--domain"}})
            if (given)
                throw UsageError{std::string(option) + " sets the QR code of a Digital Link URI, but --symbol says "
                                 + std::string(options.symbol->name)};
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
        const std::vector<std::string_view> names = symbolNameList();
        for (const std::string_view name : names)
            help += std::string(name == names.front() ? "" : "|") + std::string(name);
        help += '\n';
        help += helpBeforeSymbols;
        for (const Symbology& symbology : symbologies()) {
            const ModuleRange& range = symbology.modules;
            help += "  " + padded(std::string(symbology.name), 10) + padded(std::string(symbology.label), 9)
                    + padded(numbersDrawnBy(symbology), 29)
                    + micrometres(range.defaultModule) + " mm (" + micrometres(range.smallestModule) + " to "
                    + micrometres(range.largestModule) + ")\n";
        }
        help += helpBeforeCarriers;
        for (const ElementCarrier& carrier : elementCarriers()) {
            const ModuleRange& range = carrier.modules;
            help += "  " + padded(std::string(carrier.name), 12) + padded(std::string(carrier.label), 16)
                    + micrometres(range.defaultModule) + " mm (" + micrometres(range.smallestModule) + " to "
                    + micrometres(range.largestModule) + ")\n";
        }
        return help + std::string(helpAfterCarriers);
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

// The keys that stand for their AI when a carrier of element strings is
// asked for: the kinds of number they are checked as, whose lengths tell
// them apart, and their names as GS1 keys.
struct KeyKind {
    std::string_view kind;
    std::string_view label;

    std::size_t length() const { return kindNamed(kind)->bodyLength + 1; }
};
constexpr KeyKind keyKinds[] = {{"ean14", "GTIN"}, {"gsin", "GSIN"}, {"sscc", "SSCC"}};

class BarcodeMaker {
public:
    explicit BarcodeMaker(const Options& options) : options_(options), checker_(Command::check, nullptr) {}

    const Outcome& process(std::string_view value)
    {
        outcome_ = Outcome{};
        if (gs1::looksLikeGs1Value(value))
            return drawElements(value, gs1::readGs1Value(value), {});
        if (options_.symbol && options_.symbol->numbers == nullptr)
            return drawKey(value);
        const std::optional<AddOnReading> addOnReading = readAddOn(value);
        ValueProcessor* checker = &checker_;
        // A length without a symbol is said before the check digit is
        // looked at.
        if (const std::optional<std::size_t> length = digitCountOf(addOnReading ? addOnReading->number : value)) {
            if (!drawnOfLength(*length))
                return options_.symbol && options_.symbol->elements ? drawKey(value) : fail(lengthRefusal(*length));
            // The symbol asked for tells the kind where a length has more
            // than one: 8 digits for UPC-E are a UPC-E, not an EAN-8.
            if (options_.symbol)
                checker = &checkerOf(*kindDrawnAs(*options_.symbol->numbers, *length));
        }
        const Outcome& checked = checker->process(value);
        if (!checked.valid)
            return checked;
        const NumberKind& kind = *checker->checkedKind();
        const std::string_view number = checked.result.substr(0, checked.result.find('+'));
        const KindSymbol* chosen =
            options_.symbol ? symbolOf(kind.name, *options_.symbol->numbers) : defaultSymbolOf(kind.name);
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
        if (!choosePictureScale(symbology.modules, symbology.label))
            return outcome_;
        layOut(symbol_, scale_, options_.withText, drawing_);
        if (!writePicture(symbolTitle(symbol_), std::string(checked.result) + fileExtension()))
            return outcome_;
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
    // An element string or Digital Link URI as `read`, drawn in the carrier
    // --symbol names or else its default; a file of `number`'s name when it
    // was given as a key alone.
    const Outcome& drawElements(std::string_view value, gs1::ReadResult read, std::string_view number)
    {
        if (!read.valid())
            return fail(std::move(read.error));
        const bool digitalLink = gs1::looksLikeDigitalLink(value);
        if (options_.symbol && options_.symbol->elements == nullptr)
            return fail("--symbol " + std::string(options_.symbol->name) + " draws numbers, not "
                        + (digitalLink ? "Digital Link URIs" : "element strings") + ": " + carrierNames()
                        + " draw them");
        const ElementCarrier& carrier = options_.symbol ? *options_.symbol->elements : defaultCarrierOf(digitalLink);
        element_.elements = std::move(read.elements);
        element_.uri = digitalLink ? value : std::string_view();
        if (!choosePictureScale(carrier.modules, carrier.label))
            return outcome_;
        const CarrierSettings settings{pictureModule_, options_.ecc.value_or(QrErrorCorrection::medium),
                                       options_.domain ? std::string_view(*options_.domain) : gs1::defaultDomain};
        if (std::string error = carrier.encode(element_, settings, carrierWork_); !error.empty())
            return fail(std::move(error));
        carrier.layOut(carrierWork_, scale_, options_.withText, drawing_);
        const std::string extension = fileExtension();
        if (!writePicture(carrierWork_.title, number.empty() ? gs1::fileName(element_.elements, extension)
                                                             : std::string(number) + extension))
            return outcome_;
        outcome_.message = carrierWork_.title;
        return outcome_;
    }

    // A key alone for a carrier of element strings: its digits, checked as
    // the kind of that length, stand for the key's AI.
    const Outcome& drawKey(std::string_view value)
    {
        const std::optional<std::size_t> length = digitCountOf(value);
        const auto key = std::find_if(std::begin(keyKinds), std::end(keyKinds),
                                      [&](const KeyKind& row) { return length && row.length() == *length; });
        if (key == std::end(keyKinds))
            return fail(keyRefusal(length));
        ValueProcessor& checker = checkerOf(*kindNamed(key->kind));
        const Outcome& checked = checker.process(value);
        if (!checked.valid)
            return checked;
        number_ = checked.result;
        return drawElements(value, gs1::readElementString(number_), number_);
    }

    std::string keyRefusal(std::optional<std::size_t> length) const
    {
        std::vector<std::string> keys;
        for (const KeyKind& row : keyKinds)
            keys.push_back(std::to_string(row.length()) + " (" + std::string(row.label) + ")");
        return "--symbol " + std::string(options_.symbol->name)
               + " draws element strings, Digital Link URIs and keys of " + listed(keys, "or") + " digits, not "
               + (length ? digitCount(*length) : std::string("this value"));
    }

    // The X-dimension asked for or `range`'s own, and the picture's scale
    // at it: false, having failed, when it is outside the range or no whole
    // number of pixels is within it.
    bool choosePictureScale(const ModuleRange& range, std::string_view label)
    {
        const std::int64_t module = options_.module.value_or(range.defaultModule);
        if (module < range.smallestModule || module > range.largestModule) {
            fail("X-dimension " + millimetres(module) + " mm is outside the " + millimetres(range.smallestModule)
                 + " to " + millimetres(range.largestModule) + " mm of " + std::string(label));
            return false;
        }
        if (format() == Format::svg) {
            scale_ = nanometreScale(module);
            pictureModule_ = module;
            return true;
        }
        const int dpi = options_.dpi.value_or(defaultDpi);
        const std::optional<Scale> scale = pixelScale(module, dpi, range);
        if (!scale) {
            std::string message = "no whole number of pixels at " + std::to_string(dpi)
                                  + " dpi gives an X-dimension within the " + millimetres(range.smallestModule) + " to "
                                  + millimetres(range.largestModule) + " mm of " + std::string(label)
                                  + "; give a finer --dpi";
            if (const std::optional<int> finer = finerDpiFor(range, dpi, highestDpi))
                message += ", such as " + std::to_string(*finer);
            fail(std::move(message));
            return false;
        }
        scale_ = *scale;
        // The whole pixels' width, rounded up, for the limits on length.
        pictureModule_ = (scale->module * scale->denominator + scale->numerator - 1) / scale->numerator;
        return true;
    }

    // Writes the laid-out drawing to the --output or to `nameInDir` in the
    // --dir; false, having failed, when it could not be written.
    bool writePicture(std::string_view title, std::string_view nameInDir)
    {
        if (format() == Format::svg)
            renderSvg(drawing_, title, picture_);
        else
            png_.render(drawing_, title, scale_, options_.dpi.value_or(defaultDpi), picture_);
        path_ = options_.output ? *options_.output : dirPath(nameInDir);
        const std::optional<std::string> failure = path_ == standardOutputName
                                                       ? writePictureToStandardOutput(picture_)
                                                       : writeWholeFile(path_, picture_);
        outcome_.valid = true;
        outcome_.result = path_;
        if (failure) {
            outcome_.unwritten = true;
            outcome_.result = {};
            fail("cannot write " + (path_ == standardOutputName ? "standard output" : path_) + ": " + *failure);
            return false;
        }
        return true;
    }

    Format format() const noexcept
    {
        return options_.format.value_or(Format::svg);
    }

    std::string fileExtension() const
    {
        return format() == Format::svg ? ".svg" : ".png";
    }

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
    // tells by the length has a symbol (17 digits, a GSIN, have none but
    // the carriers of element strings).
    bool drawnOfLength(std::size_t length) const
    {
        if (!options_.symbol)
            return defaultSymbolOfLength(length) != nullptr;
        return std::any_of(kindSymbols().begin(), kindSymbols().end(), [&](const KindSymbol& row) {
            return row.symbology == options_.symbol->numbers && kindNamed(row.kind)->bodyLength + 1 == length;
        });
    }

    std::string lengthRefusal(std::size_t length) const
    {
        if (!options_.symbol)
            return "wrong length: " + digitCount(length) + ", expected " + lengthsWithSymbol() + " for a barcode";
        const Symbology& symbology = *options_.symbol->numbers;
        return "--symbol " + std::string(symbology.name) + " draws " + numbersDrawnBy(symbology) + ", not "
               + digitCount(length);
    }

    // A file in the --dir. Its name is a number's digits alone or an element
    // string's name (gs1::fileName), so that no value can lead it out of
    // the folder.
    std::string dirPath(std::string_view name) const
    {
        std::string path = options_.dir.value_or(".");
        if (!path.empty() && !path.ends_with('/') && !path.ends_with('\\'))
            path += '/';
        return path += name;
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
    std::string number_;
    Symbol symbol_;
    ElementValue element_;
    CarrierWork carrierWork_;
    Scale scale_{};
    std::int64_t pictureModule_ = 0;
    Drawing drawing_;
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
