#include "pictureoptions.h"

#include "layout/layout.h"

#include "gs1/digitallink.h"
#include "numbers/conversions.h"
#include "numbers/digits.h"
#include "text/listing.h"
#include "text/names.h"
#include "text/quoting.h"

#include <algorithm>
#include <utility>

namespace fendrilux {

namespace {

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
        } else if (isDigit(c) && value < 1'000'000) {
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

// The smallest and largest X-dimension of `symbology`, or of every one:
// of its symbols of logistic units and of the others.
ModuleRange widestRange(const Symbology* symbology)
{
    std::optional<ModuleRange> limits;
    for (const Symbology& row : symbologies()) {
        if (symbology != nullptr && &row != symbology)
            continue;
        for (const bool logisticUnit : {false, true}) {
            const ModuleRange& range = row.modulesOf(logisticUnit);
            if (!limits)
                limits = range;
            limits->smallestModule = std::min(limits->smallestModule, range.smallestModule);
            limits->largestModule = std::max(limits->largestModule, range.largestModule);
        }
    }
    return *limits;
}

// "ean13, ean8, ... and qr" for messages.
const std::string& symbolNames()
{
    static const std::string names = [] {
        std::vector<std::string> list;
        for (const Symbology& symbology : symbologies())
            list.emplace_back(symbology.name);
        return listed(list, "and");
    }();
    return names;
}

// "ean13 and ean8": the symbols whose quiet zones --marks marks.
const std::string& markedSymbolNames()
{
    static const std::string names = [] {
        std::vector<std::string> list;
        for (const Symbology& symbology : symbologies())
            if (symbology.marks.any())
                list.emplace_back(symbology.name);
        return listed(list, "and");
    }();
    return names;
}

Fault optionFault(std::string message)
{
    return Fault{FaultCode::option, 0, 0, std::move(message)};
}

// Sets an option that takes a value (an optional one, or a pointer to a
// row). Given again, it must say the same: which of two resolutions was
// meant cannot be guessed.
template <typename Option, typename Value>
std::optional<Fault> setOnce(PictureOptions& options, Option& option, Value value, std::string_view name,
                             std::string_view text)
{
    const auto earlier = std::find_if(options.given.begin(), options.given.end(),
                                      [name](const auto& given) { return given.first == name; });
    if (option != Option{} && option != Option{value})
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
    const ModuleRange range = widestRange(options.symbol);
    if (*options.module >= range.smallestModule && *options.module <= range.largestModule)
        return std::nullopt;
    const auto given = std::find_if(options.given.begin(), options.given.end(),
                                    [](const auto& option) { return option.first == "module"; });
    const std::string span = millimetres(range.smallestModule) + " to " + millimetres(range.largestModule) + " mm";
    return optionFault("--module " + given->second + " is outside the " + span
                       + (options.symbol == nullptr ? " of every symbol" : " that " + options.chosenBy + " takes"));
}

// The turns --rotate takes, in degrees clockwise; 0 leaves the picture
// upright, so that a script may always give one.
constexpr Rotation rotations[] = {Rotation::none, Rotation::by90, Rotation::by180, Rotation::by270};

std::optional<Rotation> rotationNamed(std::string_view text)
{
    for (const Rotation rotation : rotations)
        if (text == std::to_string(static_cast<int>(rotation)))
            return rotation;
    return std::nullopt;
}

constexpr std::string_view valueOptions[] = {"format", "module", "dpi", "symbol", "ecc", "domain", "variant", "rotate"};

} // namespace

bool pictureOptionTakesValue(std::string_view name) noexcept
{
    return std::find(std::begin(valueOptions), std::end(valueOptions), name) != std::end(valueOptions);
}

bool isPictureOption(std::string_view name) noexcept
{
    return name == "no-text" || name == "marks" || pictureOptionTakesValue(name);
}

std::optional<Fault> setPictureOption(PictureOptions& options, std::string_view name, std::string_view text)
{
    if (name == "no-text") {
        options.withText = false;
        return std::nullopt;
    }
    if (name == "marks") {
        options.withMarks = true;
        return std::nullopt;
    }
    if (name == "format") {
        const PictureFormat* format = pictureFormatNamed(text);
        if (format == nullptr)
            return Fault{FaultCode::name, 0, 0,
                         "unknown format \"" + std::string(text) + "\"; the formats are " + pictureFormatNames("and")};
        return setOnce(options, options.format, format, name, text);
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
        const Symbology* symbology = symbologyNamed(text);
        if (symbology == nullptr)
            return Fault{FaultCode::name, 0, 0,
                         "unknown symbol \"" + std::string(text) + "\"; the symbols are " + symbolNames()};
        return setOnce(options, options.symbol, symbology, name, text);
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
    if (name == "rotate") {
        const std::optional<Rotation> rotation = rotationNamed(text);
        if (!rotation)
            return optionFault("--rotate needs the degrees to turn the picture clockwise, 0, 90, 180 or 270, not "
                               + quotedForMessage(text));
        return setOnce(options, options.rotation, *rotation, name, text);
    }
    return Fault{FaultCode::name, 0, 0, "unknown option \"" + std::string(name) + "\""};
}

std::optional<Fault> settlePictureOptions(PictureOptions& options)
{
    // The marks stand beside the digits, and point to where the quiet zone
    // ends; without the digits they would point from nowhere.
    if (options.withMarks && !options.withText)
        return optionFault("--marks stands beside the human-readable digits, which --no-text leaves out");
    // Asked for by name, a symbol without marks would silently lack them;
    // a value's own symbol without marks (a UPC-A, an element string's) is
    // drawn as it is.
    if (options.withMarks && options.symbol && !options.symbol->marks.any())
        return optionFault("--marks marks the quiet zones of " + markedSymbolNames() + ", and --symbol says "
                           + std::string(options.symbol->name));
    if (options.symbol) {
        options.chosenBy = "--symbol " + std::string(options.symbol->name);
        // The QR code's settings with another symbol asked for would be lost.
        for (const auto& [isGiven, option] : {std::pair{options.ecc.has_value(), "--ecc"},
                                              std::pair{options.domain.has_value(), "--domain"}})
            if (isGiven && options.symbol->gs1 != Gs1Data::digitalLinkUri)
                return optionFault(std::string(option) + " sets the QR code of a Digital Link URI, but --symbol says "
                                   + std::string(options.symbol->name));
        if (options.variant && symbolOf("issn", *options.symbol) == nullptr)
            return optionFault("--variant sets the EAN-13 of an ISSN, but --symbol says "
                               + std::string(options.symbol->name));
    } else if (options.ecc || options.domain) {
        // The QR code's settings ask for the QR code.
        const std::string option = options.ecc ? "--ecc" : "--domain";
        if (options.variant)
            return optionFault("--variant sets the EAN-13 of an ISSN, but " + option + " asks for the QR code");
        options.symbol = &defaultSymbolOf(Gs1Data::digitalLinkUri);
        options.chosenBy = "the QR code (" + option + ")";
    }
    if (options.module)
        return moduleRangeFault(options);
    return std::nullopt;
}

} // namespace fendrilux
