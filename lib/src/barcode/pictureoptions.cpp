#include "pictureoptions.h"

#include "layout/layout.h"

#include "gs1/digitallink.h"
#include "numbers/conversions.h"
#include "text/listing.h"
#include "text/names.h"
#include "text/quoting.h"

#include <algorithm>
#include <utility>

namespace fendrilux {

namespace {

std::optional<Format> formatNamed(std::string_view name)
{
    if (namesInAnyCase(name, "svg"))
        return Format::svg;
    if (namesInAnyCase(name, "png"))
        return Format::png;
    return std::nullopt;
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

Fault optionFault(std::string message)
{
    return Fault{FaultCode::option, 0, 0, std::move(message)};
}

// Sets an option that takes a value. Given again, it must say the same:
// which of two resolutions was meant cannot be guessed.
template <typename Value>
std::optional<Fault> setOnce(PictureOptions& options, std::optional<Value>& option, Value value,
                             std::string_view name, std::string_view text)
{
    const auto earlier = std::find_if(options.given.begin(), options.given.end(),
                                      [name](const auto& given) { return given.first == name; });
    if (option && *option != value)
        return optionFault(givenTwice("--" + std::string(name), earlier->second, text));
    if (earlier == options.given.end())
        options.given.emplace_back(name, text);
    option = std::move(value);
    return std::nullopt;
}

// The X-dimension asked for must be one that the symbol asked for, or
// any symbol, can have; each value is held to its own symbol's range too.
std::optional<Fault> moduleRangeFault(const PictureOptions& options)
{
    const std::string_view symbol = options.symbol ? options.symbol->name : std::string_view();
    const ModuleRange range = widestRange([symbol](std::string_view name) { return symbol.empty() || name == symbol; });
    if (*options.module >= range.smallestModule && *options.module <= range.largestModule)
        return std::nullopt;
    const auto given = std::find_if(options.given.begin(), options.given.end(),
                                    [](const auto& option) { return option.first == "module"; });
    const std::string span = millimetres(range.smallestModule) + " to " + millimetres(range.largestModule) + " mm";
    return optionFault("--module " + given->second + " is outside the " + span
                       + (symbol.empty() ? " of every symbol" : " that " + options.chosenBy + " takes"));
}

constexpr std::string_view valueOptions[] = {"format", "module", "dpi", "symbol", "ecc", "domain", "variant"};

} // namespace

std::string_view formatName(Format format)
{
    return format == Format::svg ? "svg" : "png";
}

std::optional<Format> formatOfFile(std::string_view file)
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || file.find_first_of("/\\", dot) != std::string_view::npos)
        return std::nullopt;
    return formatNamed(file.substr(dot + 1));
}

bool pictureOptionTakesValue(std::string_view name) noexcept
{
    return std::find(std::begin(valueOptions), std::end(valueOptions), name) != std::end(valueOptions);
}

bool isPictureOption(std::string_view name) noexcept
{
    return name == "no-text" || pictureOptionTakesValue(name);
}

std::optional<Fault> setPictureOption(PictureOptions& options, std::string_view name, std::string_view text)
{
    if (name == "no-text") {
        options.withText = false;
        return std::nullopt;
    }
    if (name == "format") {
        const std::optional<Format> format = formatNamed(text);
        if (!format)
            return optionFault("unknown format \"" + std::string(text) + "\"; the formats are svg and png");
        return setOnce(options, options.format, *format, name, text);
    }
    if (name == "module") {
        const std::optional<GivenMillimetres> module = millimetresIn(text);
        if (!module || module->nanometres == 0)
            return optionFault("--module needs a width in millimetres, such as 0.33, not " + quotedForMessage(text));
        if (module->decimals > moduleDecimals)
            return optionFault("--module is given to 0.1 µm at most, " + std::to_string(moduleDecimals)
                               + " decimals of a millimetre, not " + quotedForMessage(text));
        return setOnce(options, options.module, module->nanometres, name, text);
    }
    if (name == "symbol") {
        if (symbologyNamed(text) == nullptr && elementCarrierNamed(text) == nullptr)
            return Fault{FaultCode::name, 0, 0,
                         "unknown symbol \"" + std::string(text) + "\"; the symbols are " + symbolNames()};
        return setOnce(options, options.symbol, symbolChoiceNamed(text), name, text);
    }
    if (name == "ecc") {
        const std::optional<QrErrorCorrection> level = qrLevelNamed(text);
        if (!level)
            return optionFault("--ecc needs a QR code's error correction level, L, M, Q or H, not \""
                               + std::string(text) + "\"");
        return setOnce(options, options.ecc, *level, name, text);
    }
    if (name == "domain") {
        if (const std::string error = gs1::domainError(text); !error.empty())
            return optionFault("--domain: " + error);
        return setOnce(options, options.domain, std::string(text), name, text);
    }
    if (name == "variant") {
        if (std::string fault = variantFault(text); !fault.empty())
            return optionFault(std::move(fault));
        return setOnce(options, options.variant, std::string(text), name, text);
    }
    if (name == "dpi") {
        const std::optional<int> dpi = wholeNumberIn(text);
        if (!dpi || *dpi < lowestDpi || *dpi > highestDpi)
            return optionFault("--dpi needs a whole number from " + std::to_string(lowestDpi) + " to "
                               + std::to_string(highestDpi) + ", not \"" + std::string(text) + "\"");
        return setOnce(options, options.dpi, *dpi, name, text);
    }
    return Fault{FaultCode::name, 0, 0, "unknown option \"" + std::string(name) + "\""};
}

std::optional<Fault> settlePictureOptions(PictureOptions& options)
{
    if (options.symbol) {
        options.chosenBy = "--symbol " + std::string(options.symbol->name);
        // The QR code's settings with another symbol asked for would be lost.
        for (const auto& [isGiven, option] : {std::pair{options.ecc.has_value(), "--ecc"},
                                              std::pair{options.domain.has_value(), "--domain"}})
            if (isGiven && options.symbol->name != "qr")
                return optionFault(std::string(option) + " sets the QR code of a Digital Link URI, but --symbol says "
                                   + std::string(options.symbol->name));
        if (options.variant && options.symbol->name != "ean13")
            return optionFault("--variant sets the EAN-13 of an ISSN, but --symbol says "
                               + std::string(options.symbol->name));
    } else if (options.ecc || options.domain) {
        // The QR code's settings ask for the QR code.
        const std::string option = options.ecc ? "--ecc" : "--domain";
        if (options.variant)
            return optionFault("--variant sets the EAN-13 of an ISSN, but " + option + " asks for the QR code");
        options.symbol = symbolChoiceNamed("qr");
        options.chosenBy = "the QR code (" + option + ")";
    }
    if (options.module)
        return moduleRangeFault(options);
    return std::nullopt;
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

} // namespace fendrilux
