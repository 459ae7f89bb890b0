#include "command.h"

#include "layout.h"
#include "png.h"
#include "svg.h"
#include "symbol.h"

#include "cli/batch.h"
#include "cli/safefile.h"
#include "cli/standardio.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view helpText = R"(fendrilux-cli barcode: a barcode picture of each complete number.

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
      --module MM       the X-dimension (narrowest bar) in millimetres, instead
                        of the symbology's own
      --dpi N           PNG resolution, 72 to 4800 (default 600)
      --no-text         bars only, no human-readable digits
  -h, --help            show this help
  -V, --version         show the version

NUMBER is a complete number with its check digit, read as check reads it
(blanks and hyphens are separators). Its length gives the symbol:
   8  EAN-8                            X 0.330 mm (0.264 to 0.660)
  10  ISBN-10: the book's EAN-13 (978)  X 0.330 mm (0.264 to 0.660)
  12  UPC-A                            X 0.330 mm (0.264 to 0.660)
  13  EAN-13 (an ISBN-13 too)          X 0.330 mm (0.264 to 0.660)
  14  ITF-14 with bearer bars          X 1.016 mm (0.495 to 1.016)
  18  GS1-128 with (00), the SSCC      X 0.495 mm (0.495 to 0.938)
A wrong check digit, a bad character or another length writes no file.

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
  $ cut -f 1 articles.tsv | fendrilux-cli barcode -d labels -f png --dpi 300
)";

constexpr std::string_view program = "fendrilux-cli barcode";

constexpr std::int64_t smallestModule = 264'000; // over all symbologies, in nanometres
constexpr std::int64_t largestModule = 1'016'000;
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
            if (!module || *module < smallestModule || *module > largestModule)
                throw UsageError{"--module needs a width in millimetres from " + millimetres(smallestModule) + " to "
                                 + millimetres(largestModule) + ", not \"" + std::string(text) + "\""};
            setOnce(options.module, *module, word);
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

class BarcodeMaker {
public:
    explicit BarcodeMaker(const Options& options) : options_(options), checker_(Command::check, nullptr) {}

    const Outcome& process(std::string_view value)
    {
        outcome_ = Outcome{};
        if (const std::optional<std::size_t> length = lengthWithoutSymbol(value)) {
            message_ = "wrong length: " + std::to_string(*length) + (*length == 1 ? " digit" : " digits")
                               + ", expected 8 (EAN-8), 10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (ITF-14) or 18 "
                                 "(SSCC) for a barcode";
            outcome_.message = message_;
            return outcome_;
        }
        const Outcome& checked = checker_.process(value);
        if (!checked.valid)
            return checked;
        symbol_ = encodeSymbol(checked.result);
        const SymbologyGeometry& geometry = geometryOf(symbol_.symbology);
        const std::int64_t module = options_.module.value_or(geometry.defaultModule);
        if (module < geometry.smallestModule || module > geometry.largestModule) {
            message_ = "X-dimension " + millimetres(module) + " mm is outside the "
                               + millimetres(geometry.smallestModule) + " to " + millimetres(geometry.largestModule)
                               + " mm of " + std::string(symbologyName(symbol_.symbology));
            outcome_.message = message_;
            return outcome_;
        }
        const Format format = options_.format.value_or(Format::svg);
        if (format == Format::svg) {
            renderSvg(symbol_, module, options_.withText, picture_);
        } else {
            const int dpi = options_.dpi.value_or(defaultDpi);
            const std::optional<Scale> scale = pixelScale(module, dpi, geometry);
            if (!scale) {
                message_ = "no whole number of pixels at " + std::to_string(dpi) + " dpi gives an X-dimension within "
                           "the " + millimetres(geometry.smallestModule) + " to " + millimetres(geometry.largestModule)
                           + " mm of " + std::string(symbologyName(symbol_.symbology)) + "; give a finer --dpi";
                if (const std::optional<int> finer = finerDpiFor(geometry, dpi, highestDpi))
                    message_ += ", such as " + std::to_string(*finer);
                outcome_.message = message_;
                return outcome_;
            }
            png_.render(symbol_, *scale, dpi, options_.withText, picture_);
        }
        path_ = options_.output ? *options_.output : pathInDir(checked.result, format);
        const std::optional<std::string> failure = path_ == standardOutputName
                                                       ? writePictureToStandardOutput(picture_)
                                                       : writeWholeFile(path_, picture_);
        outcome_.valid = true;
        if (failure) {
            message_ = "cannot write " + (path_ == standardOutputName ? "standard output" : path_) + ": " + *failure;
            outcome_.unwritten = true;
            outcome_.message = message_;
            return outcome_;
        }
        message_ = symbologyName(symbol_.symbology);
        if (checked.result.size() == 10)
            message_ += " " + symbol_.number + " of the ISBN-10";
        else if (symbol_.symbology == Symbology::gs1_128)
            message_ += " (00) SSCC";
        outcome_.result = path_;
        outcome_.message = message_;
        return outcome_;
    }

private:
    // The digit count of a value that holds only digits and separators
    // when no symbol has that length (17, a GSIN, among them): that is
    // said before its check digit is looked at. Anything else is left to
    // the checker.
    static std::optional<std::size_t> lengthWithoutSymbol(std::string_view value)
    {
        std::size_t digits = 0;
        for (const char c : value) {
            if (c >= '0' && c <= '9')
                ++digits;
            else if (c != ' ' && c != '-')
                return std::nullopt;
        }
        return digits == 0 || hasSymbol(digits) ? std::nullopt : std::optional<std::size_t>(digits);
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
    Outcome outcome_; // its texts are the two below
    std::string path_;
    std::string message_;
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
        case Request::help: return showText(helpText);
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
