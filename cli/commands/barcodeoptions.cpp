#include "barcodeoptions.h"

#include "cli/io/batch.h"
#include "numbers/conversions.h"
#include "text/quoting.h"
#include "gs1/digitallink.h"
#include "text/listing.h"

#include <algorithm>
#include <utility>

namespace fendrilux::cli {

std::string_view formatName(Format format)
{
    return format == Format::svg ? "svg" : "png";
}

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

namespace {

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

// The finest X-dimension --module takes: 0.1 µm, four decimals of a
// millimetre. No printer holds a finer one, and rounding it silently would
// give another X than the one asked for.
constexpr int moduleDecimals = 4;

// Millimetres as nanometres: the digits, and the number of decimals given,
// which may be more than moduleDecimals; nothing when it is no number.
struct GivenMillimetres {
    std::int64_t nanometres;
    int decimals;
};

std::optional<GivenMillimetres> millimetresIn(std::string_view text)
{
    std::int64_t value = 0;
    int decimals = -1;
    for (const char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9' && value < 1'000'000) {
            if (decimals < 6)
                value = value * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (text.empty() || text == ".")
        return std::nullopt;
    for (int i = std::max(decimals, 0); i < 6; ++i)
        value *= 10;
    return GivenMillimetres{value, std::max(decimals, 0)};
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

// The smallest and largest X-dimension of the ranges `choose` picks among
// every row of numbers and of element strings.
template <typename Choose>
ModuleRange widestRange(Choose choose)
{
    std::optional<ModuleRange> limits;
    const auto widen = [&limits](const ModuleRange& range) {
        if (!limits)
            limits = range;
        limits->smallestModule = std::min(limits->smallestModule, range.smallestModule);
        limits->largestModule = std::max(limits->largestModule, range.largestModule);
    };
    for (const Symbology& symbology : symbologies())
        if (choose(symbology.name))
            widen(symbology.modules);
    for (const ElementCarrier& carrier : elementCarriers())
        if (choose(carrier.name)) {
            widen(carrier.modules);
            widen(carrier.logisticUnitModules);
        }
    return *limits;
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

// The --symbol that a choice stands for.
SymbolChoice symbolChoiceNamed(std::string_view name)
{
    const Symbology* numbers = symbologyNamed(name);
    const ElementCarrier* elements = elementCarrierNamed(name);
    return {numbers != nullptr ? numbers->name : elements->name, numbers, elements};
}

// The X-dimension asked for must be one that the symbol asked for, or
// any symbol, can have; each value is held to its own symbol's range too.
void checkModuleRange(const BarcodeOptions& options, std::string_view given)
{
    const std::string_view symbol = options.symbol ? options.symbol->name : std::string_view();
    const ModuleRange range = widestRange([symbol](std::string_view name) { return symbol.empty() || name == symbol; });
    if (*options.module >= range.smallestModule && *options.module <= range.largestModule)
        return;
    const std::string span = millimetres(range.smallestModule) + " to " + millimetres(range.largestModule) + " mm";
    throw UsageError{"--module " + std::string(given) + " is outside the " + span
                     + (symbol.empty() ? " of every symbol" : " that " + options.chosenBy + " takes")};
}

// Reads the options and the values: a word that begins with a hyphen is an
// option, except "-" and every word after "--".
} // namespace

BarcodeRequest readBarcodeOptions(std::span<const std::string_view> arguments, BarcodeOptions& options)
{
    // Each option that takes a value, by its long name, with the text it
    // was first given, for saying so when it is given again with another.
    std::vector<std::pair<std::string_view, std::string_view>> given;
    const auto setOnce = [&given]<typename Value>(std::optional<Value>& option, Value value, std::string_view name,
                                                  std::string_view text) {
        const auto earlier = std::find_if(given.begin(), given.end(), [name](const auto& g) { return g.first == name; });
        if (option && *option != value)
            throw UsageError{givenTwice(name, earlier->second, text)};
        if (earlier == given.end())
            given.emplace_back(name, text);
        option = std::move(value);
    };
    std::string_view moduleText;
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
            return BarcodeRequest::help;
        if (word == "-V" || word == "--version")
            return BarcodeRequest::version;
        if (word == "--no-text") {
            options.withText = false;
            continue;
        }
        if (word == "--parents") {
            options.parents = true;
            continue;
        }
        // The options that take a value: "--dpi 300" or "--dpi=300".
        std::optional<std::string_view> attached;
        if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos) {
            attached = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (attached)
                return *attached;
            if (i + 1 == arguments.size())
                throw UsageError{std::string(word) + " needs a value"};
            return arguments[++i];
        };
        if (word == "-o" || word == "--output") {
            const std::string_view value = takeValue();
            setOnce(options.output, std::string(value), "--output", value);
        } else if (word == "-d" || word == "--dir") {
            const std::string_view value = takeValue();
            setOnce(options.dir, std::string(value), "--dir", value);
        } else if (word == "-f" || word == "--format") {
            const std::string_view name = takeValue();
            const std::optional<Format> format = formatNamed(name);
            if (!format)
                throw UsageError{"unknown format \"" + std::string(name) + "\"; the formats are svg and png"};
            setOnce(options.format, *format, "--format", name);
        } else if (word == "--module") {
            const std::string_view text = takeValue();
            const std::optional<GivenMillimetres> module = millimetresIn(text);
            if (!module || module->nanometres == 0)
                throw UsageError{"--module needs a width in millimetres, such as 0.33, not " + quotedForMessage(text)};
            if (module->decimals > moduleDecimals)
                throw UsageError{"--module is given to 0.1 µm at most, " + std::to_string(moduleDecimals)
                                 + " decimals of a millimetre, not " + quotedForMessage(text)};
            setOnce(options.module, module->nanometres, "--module", text);
            moduleText = text;
        } else if (word == "--symbol") {
            const std::string_view name = takeValue();
            if (symbologyNamed(name) == nullptr && elementCarrierNamed(name) == nullptr)
                throw UsageError{"unknown symbol \"" + std::string(name) + "\"; the symbols are " + symbolNames()};
            setOnce(options.symbol, symbolChoiceNamed(name), "--symbol", name);
        } else if (word == "--ecc") {
            const std::string_view name = takeValue();
            const std::optional<QrErrorCorrection> level = qrLevelNamed(name);
            if (!level)
                throw UsageError{"--ecc needs a QR code's error correction level, L, M, Q or H, not \""
                                 + std::string(name) + "\""};
            setOnce(options.ecc, *level, "--ecc", name);
        } else if (word == "--domain") {
            const std::string_view domain = takeValue();
            if (const std::string error = gs1::domainError(domain); !error.empty())
                throw UsageError{"--domain: " + error};
            setOnce(options.domain, std::string(domain), "--domain", domain);
        } else if (word == "--variant") {
            const std::string_view variant = takeValue();
            if (std::string fault = variantFault(variant); !fault.empty())
                throw UsageError{std::move(fault)};
            setOnce(options.variant, std::string(variant), "--variant", variant);
        } else if (word == "--dpi") {
            const std::string_view text = takeValue();
            const std::optional<int> dpi = wholeNumberIn(text);
            if (!dpi || *dpi < lowestDpi || *dpi > highestDpi)
                throw UsageError{"--dpi needs a whole number from " + std::to_string(lowestDpi) + " to "
                                 + std::to_string(highestDpi) + ", not \"" + std::string(text) + "\""};
            setOnce(options.dpi, *dpi, "--dpi", text);
        } else {
            throw UsageError{"unknown option \"" + std::string(arguments[i])
                             + "\"; a NUMBER that begins with a hyphen goes after --"};
        }
    }
    if (options.symbol) {
        options.chosenBy = "--symbol " + std::string(options.symbol->name);
        // The QR code's settings with another symbol asked for would be lost.
        for (const auto& [isGiven, option] : {std::pair{options.ecc.has_value(), "--ecc"},
                                              std::pair{options.domain.has_value(), "--domain"}})
            if (isGiven && options.symbol->name != "qr")
                throw UsageError{std::string(option) + " sets the QR code of a Digital Link URI, but --symbol says "
                                 + std::string(options.symbol->name)};
        if (options.variant && options.symbol->name != "ean13")
            throw UsageError{"--variant sets the EAN-13 of an ISSN, but --symbol says "
                             + std::string(options.symbol->name)};
    } else if (options.ecc || options.domain) {
        // The QR code's settings ask for the QR code.
        const std::string option = options.ecc ? "--ecc" : "--domain";
        if (options.variant)
            throw UsageError{"--variant sets the EAN-13 of an ISSN, but " + option + " asks for the QR code"};
        options.symbol = symbolChoiceNamed("qr");
        options.chosenBy = "the QR code (" + option + ")";
    }
    if (options.module)
        checkModuleRange(options, moduleText);
    if (options.output) {
        if (options.dir)
            throw UsageError{"--output and --dir cannot go together"};
        if (options.parents)
            throw UsageError{"--parents makes the --dir, which --output does not take"};
        options.outputOfInput = options.values.empty()
                                || (options.values.size() == 1 && options.values.front() == standardInputValue);
        if (options.values.size() > 1)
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
    return BarcodeRequest::run;
}

} // namespace fendrilux::cli
