#include "layout.h"

#include <string_view>

namespace {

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

    // Draws the elements of `part` from `x`, bars from `top` down by
    // `height`, the extended ones by `extension` more; answers where they end.
    std::int64_t elements(const SymbolPart& part, std::int64_t x, std::int64_t top, std::int64_t height,
                          std::int64_t extension)
    {
        bool bar = true;
        for (const SymbolElement& element : part.elements) {
            const std::int64_t width = element.wide ? scale_.wide : modules(element.modules);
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

// The digits of an EAN/UPC symbol from `x0`, its first bar, to `end`: some in
// the quiet zones, the others centred under their seven-module symbol
// characters, those after the centre guard beyond its five modules.
void layOutDigitsUnderCharacters(const SymbolPart& part, std::int64_t x0, std::int64_t end, std::int64_t baseline,
                                 Painter& painter)
{
    const Symbology& symbology = *part.symbology;
    const EanDigits& places = symbology.eanDigits;
    const std::string_view digits = part.data;
    const std::int64_t fontSize = painter.modules(symbology.textSize);
    const std::int64_t outsideSize = painter.modules(places.outsideTextSize);
    const auto outsideLeft = static_cast<std::size_t>(places.outsideLeft);
    const auto outsideRight = static_cast<std::size_t>(places.outsideRight);
    for (std::size_t i = 0; i < outsideLeft; ++i)
        painter.text(digits.substr(i, 1), x0 - painter.modules(4), baseline, outsideSize);
    for (std::size_t i = digits.size() - outsideRight; i < digits.size(); ++i)
        painter.text(digits.substr(i, 1), end + painter.modules(4), baseline, outsideSize);
    for (std::size_t i = outsideLeft; i + outsideRight < digits.size(); ++i) {
        const auto character = static_cast<std::int64_t>(i - outsideLeft) + places.firstCharacter;
        const std::int64_t start = 3 + 7 * character + (character >= places.leftCharacters ? 5 : 0);
        painter.text(digits.substr(i, 1), x0 + painter.halfModules(2 * start + 7), baseline, fontSize);
    }
}

// The symbol, its quiet zones and any frame of bearer bars, then its text.
void layOutSymbol(const Symbol& symbol, const Scale& scale, bool withText, Painter& painter)
{
    const SymbolPart& main = symbol.main;
    const Symbology& symbology = *main.symbology;
    const std::int64_t bearer = scale.length(symbology.bearerBars);
    const std::int64_t barHeight = symbology.height.growsWithModule
                                       ? symbology.height.nanometres * scale.module / symbology.modules.defaultModule
                                       : scale.length(symbology.height.nanometres);
    const std::int64_t extension = painter.modules(symbology.height.guardExtension);
    const std::int64_t x0 = bearer + painter.modules(symbology.quiet.left);
    const std::int64_t end = painter.elements(main, x0, bearer, barHeight, extension);
    const std::int64_t width = end + painter.modules(symbology.quiet.right) + bearer;
    if (bearer > 0) {
        painter.box(0, 0, width, bearer);
        painter.box(0, bearer + barHeight, width, bearer);
        painter.box(0, bearer, bearer, barHeight);
        painter.box(width - bearer, bearer, bearer, barHeight);
    }
    const std::int64_t bottom = 2 * bearer + barHeight + extension;
    if (!withText) {
        painter.size(width, bottom);
        return;
    }
    const std::int64_t fontSize = painter.modules(symbology.textSize);
    switch (symbology.text) {
    case TextLayout::underCharacters: {
        const std::int64_t baseline = barHeight + painter.modules(9);
        layOutDigitsUnderCharacters(main, x0, end, baseline, painter);
        painter.size(width, baseline + painter.modules(1));
        break;
    }
    case TextLayout::lineBelow: {
        const std::int64_t baseline = bottom + painter.modules(1) + fontSize * 7 / 10;
        painter.text(std::string(symbology.textPrefix) + main.data, width / 2, baseline, fontSize);
        painter.size(width, baseline + painter.modules(1));
        break;
    }
    }
}

} // namespace

std::int64_t Scale::length(std::int64_t nanometres) const noexcept
{
    return roundedQuotient(nanometres * numerator, denominator);
}

Scale nanometreScale(std::int64_t module)
{
    return {module, module * 5 / 2, 1, 1};
}

std::optional<Scale> pixelScale(std::int64_t module, int dpi, const ModuleRange& range)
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

std::optional<int> finerDpiFor(const ModuleRange& range, int dpi, int highestDpi)
{
    for (int finer = dpi + 1; finer <= highestDpi; ++finer)
        if (pixelScale(range.smallestModule, finer, range))
            return finer;
    return std::nullopt;
}

void layOut(const Symbol& symbol, const Scale& scale, bool withText, Drawing& drawing)
{
    Painter painter(scale, drawing);
    layOutSymbol(symbol, scale, withText, painter);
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
