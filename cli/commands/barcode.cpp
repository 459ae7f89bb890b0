#include "barcode.h"

#include "barcode/elementcarriers.h"
#include "barcodeoptions.h"

#include "barcode/layout/layout.h"
#include "barcode/render/png.h"
#include "barcode/render/svg.h"
#include "barcode/linear/symbol.h"
#include "barcode/symbology.h"

#include "numbers/addonreading.h"
#include "cli/io/batch.h"
#include "cli/commandwords.h"
#include "numbers/conversions.h"
#include "cli/io/echo.h"
#include "cli/helptext.h"
#include "gs1/digitallink.h"
#include "gs1/filename.h"
#include "text/listing.h"
#include "numbers/kinds.h"
#include "cli/io/safefile.h"
#include "cli/io/standardio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fendrilux::cli {

namespace {

constexpr std::string_view helpBeforeSymbolOption = R"(fendrilux-cli barcode: a barcode picture of each complete number, GS1
element string or GS1 Digital Link URI.

Usage:
  fendrilux-cli barcode [OPTIONS] [NUMBER...]

  -o, --output FILE     one NUMBER, given or the one line of standard input:
                        write FILE (its format from the extension, .svg or
                        .png); FILE - is standard output, and the output
                        line then goes to standard error
  -d, --dir DIR         write DIR/NUMBER.svg or DIR/NUMBER.png for each number
                        (default: the current folder)
      --parents         make DIR first, and the folders above it, where they
                        are missing, as mkdir -p does
  -f, --format svg|png  the format when no --output extension says it
                        (default svg); an extension that says otherwise is
                        a usage error
)";

constexpr std::string_view helpBeforeSymbols = R"(                        the symbol, where a number has more than one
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
      --dpi N           PNG resolution, 72 to 4800 (default 600)
      --no-text         bars only, no human-readable text
  -h, --help            show this help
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
stand under each symbol. With --symbol gs1-128, datamatrix or qr, 14 digits
are a GTIN (01), 17 a GSIN (402) and 18 an SSCC (00).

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

PNG modules are whole pixels: the X-dimension is the nearest that the
resolution allows within the symbology's range, and the file says which in
a text chunk. Where no whole number of pixels is within the range, the
number is refused with a finer --dpi to use.

Exit status: 0 when every picture was written, 1 when any number was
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

// "0.330 mm (0.264 to 0.660)": the default X-dimension and the range.
std::string rangeText(const ModuleRange& range)
{
    return micrometres(range.defaultModule) + " mm (" + micrometres(range.smallestModule) + " to "
           + micrometres(range.largestModule) + ")";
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
        // The name, the symbol and the X-dimensions in columns, and what
        // it draws wrapped beside them.
        std::vector<std::string> drawn;
        for (const Symbology& symbology : symbologies())
            drawn.push_back(numbersDrawnBy(symbology));
        std::vector<HelpRow> rows{{padded("NAME", 10) + padded("symbol", 9) + padded("X-dimension (allowed)", 26),
                                   "draws (digits and kind)"}};
        for (std::size_t i = 0; i < symbologies().size(); ++i) {
            const Symbology& symbology = symbologies()[i];
            rows.push_back({padded(std::string(symbology.name), 10) + padded(std::string(symbology.label), 9)
                                + padded(rangeText(symbology.modules), 26),
                            drawn[i]});
        }
        help += helpTable(rows, helpWidth);
        help += helpBeforeCarriers;
        help += "  " + padded("NAME", 12) + padded("symbol", 16) + "X-dimension (allowed)\n";
        for (const ElementCarrier& carrier : elementCarriers()) {
            help += "  " + padded(std::string(carrier.name), 12) + padded(std::string(carrier.label), 16)
                    + rangeText(carrier.modules) + "\n";
            if (rangeText(carrier.logisticUnitModules) != rangeText(carrier.modules))
                help += "  " + padded("", 12) + padded("with (00)", 16) + rangeText(carrier.logisticUnitModules)
                        + ", a logistic unit's\n";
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

class BarcodeMaker {
public:
    explicit BarcodeMaker(const BarcodeOptions& options) : options_(options), checker_(Command::check, nullptr) {}

    // `line` is the output line the value gets, for naming it to a later
    // value whose picture would take its file.
    const Outcome& process(std::string_view value, std::size_t line)
    {
        outcome_ = Outcome{};
        value_ = value;
        line_ = line;
        if (gs1::looksLikeGs1Value(value)) {
            if (options_.variant)
                return fail(variantRefusal(gs1::looksLikeDigitalLink(value) ? "a Digital Link URI" : "an element string"));
            return drawElements(value, gs1::readGs1Value(value), {});
        }
        if (options_.symbol && options_.symbol->numbers == nullptr)
            return drawKey(value);
        const std::optional<AddOnReading> addOnReading = readAddOn(value);
        // An ISSN's add-on after a blank is read as after a +.
        const bool issnAddOn = drawsIssns() && issnAddOnAfterBlank(value);
        const std::string_view mainNumber =
            issnAddOn ? value.substr(0, value.rfind(' ')) : addOnReading ? addOnReading->number : value;
        ValueProcessor* checker = &checker_;
        issnValue_.clear();
        if (issnAddOn) {
            issnValue_ = value;
            issnValue_[value.rfind(' ')] = '+';
        }
        // A length without a symbol is said before the check digit is
        // looked at.
        if (const std::optional<std::size_t> length = digitCountOf(mainNumber)) {
            if (!drawnOfLength(*length))
                return options_.symbol && options_.symbol->elements ? drawKey(value) : fail(lengthRefusal(*length));
            // The symbol asked for tells the kind where a length has more
            // than one: 8 digits for UPC-E are a UPC-E, not an EAN-8.
            if (options_.symbol)
                checker = &checkerOf(*kindDrawnAs(*options_.symbol->numbers, *length));
            else if (*length == issnKind().bodyLength + 1)
                checker = &checkerOfEightDigits(value, addOnReading || issnAddOn);
        }
        const Outcome& checked = checker->process(issnValue_.empty() ? value : std::string_view(issnValue_));
        if (!checked.valid)
            return checked;
        const NumberKind& kind = *checker->checkedKind();
        if (options_.variant && &kind != &issnKind())
            return fail(variantRefusal("an " + std::string(kind.label)));
        const std::string_view number = checked.result.substr(0, checked.result.find('+'));
        const KindSymbol* chosen =
            options_.symbol ? symbolOf(kind.name, *options_.symbol->numbers) : defaultSymbolOf(kind.name);
        if (chosen == nullptr)
            return fail(lengthRefusal(number.size()));
        const KindSymbol& drawn = *chosen;
        const Symbology& symbology = *drawn.symbology;
        data_ = number;
        const CarrySettings carrySettings{options_.variant ? std::string_view(*options_.variant) : defaultVariant};
        if (drawn.carry != nullptr && !drawn.carry(number, carrySettings, data_, message_))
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
        if (!choosePictureScale(symbology.modules, symbology.label)
            || !withinLongest(symbol_, symbology.longestSymbol, symbology.modules, symbology.label))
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
    static const NumberKind& issnKind() { return *kindNamed("issn"); }

    // Whether the symbol asked for, if any, draws ISSNs.
    bool drawsIssns() const
    {
        return !options_.symbol || (options_.symbol->numbers && symbolOf("issn", *options_.symbol->numbers));
    }

    // Eight digits without a --symbol are an EAN-8, as check reads them,
    // unless they are an ISSN: given with --variant, or valid as an ISSN
    // and followed by an add-on, the periodical's issue, which no EAN-8
    // takes, or not valid as an EAN-8.
    ValueProcessor& checkerOfEightDigits(std::string_view value, bool withAddOn)
    {
        ValueProcessor& issn = checkerOf(issnKind());
        if (options_.variant)
            return issn;
        if ((withAddOn || !checker_.process(value).valid)
            && issn.process(issnValue_.empty() ? value : std::string_view(issnValue_)).valid)
            return issn;
        issnValue_.clear();
        return checker_;
    }

    // "0317-8471 05": an ISSN's eight digits, a blank and 2 or 5 digits.
    static bool issnAddOnAfterBlank(std::string_view value)
    {
        const std::size_t blank = value.rfind(' ');
        if (blank == std::string_view::npos)
            return false;
        const std::string_view group = value.substr(blank + 1);
        return (group.size() == 2 || group.size() == 5) && digitCountOf(group) == group.size()
               && digitCountOf(value.substr(0, blank)) == issnKind().bodyLength + 1;
    }

    std::string variantRefusal(const std::string& what) const
    {
        return "--variant sets the EAN-13 of an ISSN, and this is " + what;
    }

    // An element string or Digital Link URI as `read`, drawn in the carrier
    // --symbol names or else its default; a file of `number`'s name when it
    // was given as a key alone.
    const Outcome& drawElements(std::string_view value, gs1::ReadResult read, std::string_view number)
    {
        if (!read.valid())
            return fail(std::move(read.error));
        const bool digitalLink = gs1::looksLikeDigitalLink(value);
        if (options_.symbol && options_.symbol->elements == nullptr)
            return fail(options_.chosenBy + " draws numbers, not "
                        + (digitalLink ? "Digital Link URIs" : "element strings") + ": " + carrierNames()
                        + " draw them");
        const ElementCarrier& carrier = options_.symbol ? *options_.symbol->elements : defaultCarrierOf(digitalLink);
        element_.elements = std::move(read.elements);
        element_.uri = digitalLink ? value : std::string_view();
        // A logistic unit's symbol has the same X-dimensions however its
        // SSCC is given.
        const bool logisticUnit = std::any_of(element_.elements.begin(), element_.elements.end(),
                                              [](const gs1::Element& element) { return element.entry->ai == "00"; });
        const ModuleRange& range = logisticUnit ? carrier.logisticUnitModules : carrier.modules;
        if (!choosePictureScale(range, carrier.label))
            return outcome_;
        const CarrierSettings settings{options_.ecc.value_or(QrErrorCorrection::medium),
                                       options_.domain ? std::string_view(*options_.domain) : gs1::defaultDomain};
        if (std::string error = carrier.encode(element_, settings, carrierWork_); !error.empty())
            return fail(std::move(error));
        if (!withinLongest(carrierWork_.linear, carrier.longestSymbol, range, carrier.label))
            return outcome_;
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
        if (options_.variant)
            return fail(variantRefusal("a " + std::string(key->label)));
        number_ = checked.result;
        return drawElements(value, gs1::readElementString(number_), number_);
    }

    std::string keyRefusal(std::optional<std::size_t> length) const
    {
        std::vector<std::string> keys;
        for (const KeyKind& row : keyKinds)
            keys.push_back(std::to_string(row.length()) + " (" + std::string(row.label) + ")");
        return options_.chosenBy + " draws element strings, Digital Link URIs and keys of " + listed(keys, "or")
               + " digits, not " + (length ? digitCount(*length) : std::string("this value"));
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
        pictureModule_ = pixelWidth(scale->module, dpi);
        return true;
    }

    // The width of `pixels` pixels in nanometres, rounded up: the limits on
    // length hold for the picture as drawn.
    static std::int64_t pixelWidth(std::int64_t pixels, int dpi)
    {
        constexpr std::int64_t inch = 25'400'000;
        return (pixels * inch + dpi - 1) / dpi;
    }

    // False, having failed, when `symbol` at the picture's X-dimension is
    // longer than `longest` (0: no limit). The message says which
    // X-dimension of `range` would do, where one would.
    bool withinLongest(const Symbol& symbol, std::int64_t longest, const ModuleRange& range, std::string_view label)
    {
        if (longest == 0)
            return true;
        const std::int64_t length = symbolLength(symbol, pictureModule_);
        if (length <= longest)
            return true;
        // Rounded up to the hundredth, and the X-dimension to the micrometre:
        // a PNG's X is a whole number of pixels, rarely of micrometres.
        std::string message = std::string(label) + " would be " + millimetres((length + 9'999) / 10'000 * 10'000)
                              + " mm long with its quiet zones at an X-dimension of "
                              + millimetres((pictureModule_ + 500) / 1'000 * 1'000) + " mm, more than the "
                              + millimetres(longest) + " mm GS1 allows; use --symbol datamatrix";
        if (const std::optional<std::int64_t> fitting = largestFittingModule(symbol, longest, range))
            message += ", or --module " + millimetres(*fitting) + " or less";
        fail(std::move(message));
        return false;
    }

    // The largest X-dimension of `range` that --module can give (to 0.1 µm,
    // and in a PNG as whole pixels) at which `symbol` is no longer than
    // `longest`, or nothing when even the smallest is too long.
    std::optional<std::int64_t> largestFittingModule(const Symbol& symbol, std::int64_t longest,
                                                     const ModuleRange& range) const
    {
        constexpr std::int64_t step = 100; // nanometres: --module's finest
        std::int64_t low = (range.smallestModule + step - 1) / step, high = pictureModule_ / step;
        if (symbolLength(symbol, low * step) > longest)
            return std::nullopt;
        while (low < high) {
            const std::int64_t middle = (low + high + 1) / 2;
            if (symbolLength(symbol, middle * step) <= longest)
                low = middle;
            else
                high = middle - 1;
        }
        std::int64_t fitting = low * step;
        if (format() == Format::png) {
            // The widest whole pixels within it, given to 0.1 µm below them:
            // the nearest pixel count to that is theirs.
            constexpr std::int64_t inch = 25'400'000;
            const int dpi = options_.dpi.value_or(defaultDpi);
            const std::int64_t pixels = fitting * dpi / inch;
            if (pixels == 0 || pixelWidth(pixels, dpi) < range.smallestModule)
                return std::nullopt;
            fitting = pixels * inch / dpi / step * step;
        }
        return fitting;
    }

    // Writes the laid-out drawing to the --output or to `nameInDir` in the
    // --dir; false, having failed, when it could not be written, or when
    // this run wrote another picture to the same file.
    bool writePicture(std::string_view title, std::string_view nameInDir)
    {
        if (format() == Format::svg)
            renderSvg(drawing_, title, picture_);
        else
            png_.render(drawing_, title, scale_, options_.dpi.value_or(defaultDpi), picture_);
        path_ = options_.output ? *options_.output : dirPath(nameInDir);
        outcome_.valid = true;
        // Standard input may hold more than the one value --output takes
        // only behind a line too long to keep.
        if (options_.output && line_ > 1)
            return failUnwritten("--output takes exactly one NUMBER, and this is another");
        outcome_.result = path_;
        if (path_ == standardOutputName) {
            if (!writeStandardOutput(picture_))
                return failUnwritten("cannot write standard output: " + std::string(std::strerror(errno)));
            return true;
        }
        const WrittenFiles::Earlier* earlier = written_.find(path_);
        if (earlier != nullptr) {
            // The same picture again is harmless; another would replace one
            // that this run has reported as written.
            if (fileHolds(path_, picture_))
                return true;
            return failUnwritten("cannot write " + path_ + ": line " + std::to_string(earlier->line) + ", "
                                 + "\"" + earlier->value + "\" wrote another picture to it in this run");
        }
        if (const std::optional<std::string> failure = writeWholeFile(path_, picture_))
            return failUnwritten("cannot write " + path_ + ": " + *failure);
        written_.add(path_, line_, value_);
        return true;
    }

    bool failUnwritten(std::string message)
    {
        outcome_.unwritten = true;
        outcome_.result = {};
        fail(std::move(message));
        return false;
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
        return options_.chosenBy + " draws " + numbersDrawnBy(symbology) + ", not " + digitCount(length);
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

    const BarcodeOptions& options_;
    ValueProcessor checker_;
    std::unique_ptr<ValueProcessor> kindChecker_;
    const NumberKind* kindChecked_ = nullptr;
    Outcome outcome_; // its texts are the two below
    std::string path_;
    std::string message_;
    std::string_view value_; // the value being drawn, and its line
    std::size_t line_ = 0;
    std::string issnValue_; // an ISSN's value with "+" for a blank before its add-on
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

} // namespace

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
    BarcodeMaker maker(options);
    const ProcessValueOnLine process = [&maker](std::string_view value, std::size_t line) -> const Outcome& {
        return maker.process(value, line);
    };
    // Standard output carries the picture alone when it is the --output.
    const WriteText writeLines = options.output == standardOutputName ? writeStandardError : writeStandardOutput;
    return exitStatusOf(processValues(process, values, read, writeLines));
}

} // namespace fendrilux::cli
