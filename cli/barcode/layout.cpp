#include "layout.h"

#include <algorithm>
#include <string_view>

namespace {

// EAN/UPC at 100 %: X = 0.330 mm, allowed from 80 % to 200 %; their bar
// heights grow with the X-dimension.
constexpr std::int64_t eanModule = 330'000;
constexpr std::int64_t ean13BarHeight = 22'850'000;
constexpr std::int64_t ean8BarHeight = 18'230'000;
// Logistic symbols keep their bar height whatever the X-dimension: it is the
// least the general-distribution scanners need.
constexpr std::int64_t logisticBarHeight = 31'750'000;
// ITF-14's bearer bars as printed with plates: a frame this thick.
constexpr std::int64_t bearerBarWidth = 4'830'000;

constexpr SymbologyGeometry eanUpcGeometry{eanModule, 264'000, 660'000};
constexpr SymbologyGeometry itf14Geometry{1'016'000, 495'000, 1'016'000};
// GS1-128 for an SSCC on a logistic label; at most 0.938 mm so that the
// 176 modules of an SSCC symbol, quiet zones included, stay within the
// 165.10 mm a GS1-128 symbol may have.
constexpr SymbologyGeometry gs1_128Geometry{495'000, 495'000, 938'000};

constexpr std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    return (numerator + denominator / 2) / denominator;
}

// Builds the drawing left to right.
class Painter {
public:
    Painter(const Scale& scale, Drawing& drawing) : scale_(scale), drawing_(drawing)
    {
        drawing_.boxes.clear();
        drawing_.texts.clear();
    }

    std::int64_t modules(std::int64_t count) const noexcept { return count * scale_.module; }
    // Half modules, for characters centred on 7-module symbol characters.
    std::int64_t halfModules(std::int64_t count) const noexcept { return count * scale_.module / 2; }

    // Draws the elements from `x`, bars from `top` down by `height`, the
    // extended ones by `extension` more; answers where they end.
    std::int64_t elements(const Symbol& symbol, std::int64_t x, std::int64_t top, std::int64_t height,
                          std::int64_t extension)
    {
        bool bar = true;
        for (const SymbolElement& element : symbol.elements) {
            const std::int64_t width = symbol.symbology == Symbology::itf14 && element.width == 2
                                           ? scale_.wide
                                           : modules(element.width);
            if (bar)
                drawing_.boxes.push_back({x, top, width, height + (element.extended ? extension : 0)});
            x += width;
            bar = !bar;
        }
        return x;
    }

    void box(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
    {
        drawing_.boxes.push_back({x, y, width, height});
    }

    void text(std::string_view text, std::int64_t centreX, std::int64_t baseline, std::int64_t fontSize)
    {
        drawing_.texts.push_back({std::string(text), centreX, baseline, fontSize});
    }

    void size(std::int64_t width, std::int64_t height)
    {
        drawing_.width = width;
        drawing_.height = height;
    }

private:
    const Scale& scale_;
    Drawing& drawing_;
};

// EAN-13, EAN-8 and UPC-A: the digits under their symbol characters, the
// guard bars reaching down between them, an EAN-13's first digit and
// UPC-A's first and last left and right of the bars.
void layOutEanUpc(const Symbol& symbol, const Scale& scale, bool withText, Painter& painter)
{
    const std::string_view digits = symbol.number;
    const bool ean8 = symbol.symbology == Symbology::ean8;
    const bool upcA = symbol.symbology == Symbology::upcA;
    const std::int64_t leftQuiet = ean8 ? 7 : upcA ? 9 : 11;
    const std::int64_t rightQuiet = ean8 ? 7 : upcA ? 9 : 7;
    const std::int64_t barHeight = (ean8 ? ean8BarHeight : ean13BarHeight) * scale.module / eanModule;
    const std::int64_t x0 = painter.modules(leftQuiet);
    const std::int64_t end = painter.elements(symbol, x0, 0, barHeight, painter.modules(5));
    const std::int64_t width = end + painter.modules(rightQuiet);
    if (!withText) {
        painter.size(width, barHeight + painter.modules(5));
        return;
    }
    const std::int64_t fontSize = painter.modules(11);
    const std::int64_t outsideSize = upcA ? painter.modules(8) : fontSize;
    const std::int64_t baseline = barHeight + painter.modules(9);
    const std::int64_t halfCharacters = ean8 ? 4 : 6;
    const std::size_t firstInside = upcA || symbol.symbology == Symbology::ean13 ? 1 : 0;
    const std::size_t lastInside = upcA ? digits.size() - 2 : digits.size() - 1;
    // EAN-13's first digit, and UPC-A's first and last, stand outside the bars.
    if (firstInside != 0)
        painter.text(digits.substr(0, 1), x0 - painter.modules(4), baseline, outsideSize);
    if (upcA)
        painter.text(digits.substr(digits.size() - 1), end + painter.modules(4), baseline, outsideSize);
    // The others are centred under their seven-module characters, the
    // right half's beyond the five modules of the centre guard.
    const std::size_t firstCharacter = symbol.symbology == Symbology::ean13 ? 1 : 0;
    for (std::size_t i = firstInside; i <= lastInside; ++i) {
        const auto character = static_cast<std::int64_t>(i - firstCharacter);
        const std::int64_t start = 3 + 7 * character + (character >= halfCharacters ? 5 : 0);
        painter.text(digits.substr(i, 1), x0 + painter.halfModules(2 * start + 7), baseline, fontSize);
    }
    painter.size(width, baseline + painter.modules(1));
}

// A line of text one module below `top`; answers where the picture ends.
std::int64_t layOutLogisticText(std::string_view text, std::int64_t width, std::int64_t top, std::int64_t fontSize,
                                Painter& painter)
{
    const std::int64_t baseline = top + painter.modules(1) + fontSize * 7 / 10;
    painter.text(text, width / 2, baseline, fontSize);
    return baseline + painter.modules(1);
}

// ITF-14 in a frame of bearer bars that butts against the bars, the quiet
// zones inside it; the digits under the frame.
void layOutItf14(const Symbol& symbol, const Scale& scale, bool withText, Painter& painter)
{
    const std::int64_t bearer = scale.length(bearerBarWidth);
    const std::int64_t barHeight = scale.length(logisticBarHeight);
    const std::int64_t end = painter.elements(symbol, bearer + painter.modules(10), bearer, barHeight, 0);
    const std::int64_t width = end + painter.modules(10) + bearer;
    const std::int64_t frameHeight = 2 * bearer + barHeight;
    painter.box(0, 0, width, bearer);
    painter.box(0, bearer + barHeight, width, bearer);
    painter.box(0, bearer, bearer, barHeight);
    painter.box(width - bearer, bearer, bearer, barHeight);
    const std::int64_t height =
        withText ? layOutLogisticText(symbol.number, width, frameHeight, painter.modules(6), painter) : frameHeight;
    painter.size(width, height);
}

// GS1-128 with its element string under the bars, 9 X high as a font
// size, or smaller when a long one would reach past them.
void layOutGs1_128(const Symbol& symbol, const Scale& scale, bool withText, Painter& painter)
{
    const std::int64_t barHeight = scale.length(logisticBarHeight);
    const std::int64_t quietZone = painter.modules(gs1_128QuietZone);
    const std::int64_t end = painter.elements(symbol, quietZone, 0, barHeight, 0);
    const std::int64_t width = end + quietZone;
    if (!withText || symbol.text.empty()) {
        painter.size(width, barHeight);
        return;
    }
    const auto characters = static_cast<std::int64_t>(symbol.text.size());
    const std::int64_t fontSize = std::min(painter.modules(9), (end - quietZone) * 10 / (6 * characters));
    painter.size(width, layOutLogisticText(symbol.text, width, barHeight, fontSize, painter));
}

} // namespace

const SymbologyGeometry& geometryOf(Symbology symbology) noexcept
{
    switch (symbology) {
    case Symbology::itf14: return itf14Geometry;
    case Symbology::gs1_128: return gs1_128Geometry;
    case Symbology::ean8:
    case Symbology::ean13:
    case Symbology::upcA: break;
    }
    return eanUpcGeometry;
}

std::int64_t symbolLength(const Symbol& symbol, std::int64_t module)
{
    Drawing drawing;
    layOut(symbol, nanometreScale(module), false, drawing);
    return drawing.width;
}

std::int64_t Scale::length(std::int64_t nanometres) const noexcept
{
    return roundedQuotient(nanometres * numerator, denominator);
}

Scale nanometreScale(std::int64_t module)
{
    return {module, module * 5 / 2, 1, 1};
}

std::optional<Scale> pixelScale(std::int64_t module, int dpi, const SymbologyGeometry& range)
{
    // Compared as pixels * inch against nanometres * dpi, so that no
    // rounding of the pixel's width decides.
    constexpr std::int64_t inch = 25'400'000;
    const std::int64_t smallest = range.smallestModule * dpi, largest = range.largestModule * dpi;
    std::int64_t pixels = roundedQuotient(module * dpi, inch);
    if (pixels * inch > largest)
        pixels = largest / inch;
    if (pixels * inch < smallest)
        pixels = (smallest + inch - 1) / inch;
    if (pixels < 1 || pixels * inch > largest)
        return std::nullopt;
    return Scale{pixels, roundedQuotient(pixels * 5, 2), dpi, inch};
}

std::optional<int> finerDpiFor(const SymbologyGeometry& range, int dpi, int highestDpi)
{
    for (int finer = dpi + 1; finer <= highestDpi; ++finer)
        if (pixelScale(range.smallestModule, finer, range))
            return finer;
    return std::nullopt;
}

void layOut(const Symbol& symbol, const Scale& scale, bool withText, Drawing& drawing)
{
    Painter painter(scale, drawing);
    switch (symbol.symbology) {
    case Symbology::ean8:
    case Symbology::ean13:
    case Symbology::upcA: layOutEanUpc(symbol, scale, withText, painter); break;
    case Symbology::itf14: layOutItf14(symbol, scale, withText, painter); break;
    case Symbology::gs1_128: layOutGs1_128(symbol, scale, withText, painter); break;
    }
}

void appendMillimetres(std::string& out, std::int64_t nanometres)
{
    out += std::to_string(nanometres / 1'000'000);
    std::int64_t fraction = nanometres % 1'000'000;
    if (fraction == 0)
        return;
    std::string digits(6, '0');
    for (std::size_t i = 6; i-- > 0; fraction /= 10)
        digits[i] = static_cast<char>('0' + fraction % 10);
    out += '.';
    out.append(digits, 0, digits.find_last_not_of('0') + 1);
}
