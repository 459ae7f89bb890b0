#include "layout.h"

#include <algorithm>
#include <string_view>

namespace fendrilux {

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
        drawing_.width = 0;
        drawing_.height = 0;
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
            const std::int64_t width = widthOf(element);
            if (bar)
                drawing_.boxes.push_back({x, top, width, height + (element.extended ? extension : 0)});
            x += width;
            bar = !bar;
        }
        return x;
    }

    std::int64_t widthOf(const SymbolElement& element) const noexcept
    {
        return element.wide ? scale_.wide : modules(element.modules);
    }

    std::int64_t widthOf(const SymbolPart& part) const noexcept
    {
        std::int64_t width = 0;
        for (const SymbolElement& element : part.elements)
            width += widthOf(element);
        return width;
    }

    void box(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
    {
        drawing_.boxes.push_back({x, y, width, height});
    }

    void text(std::string_view text, std::int64_t centreX, std::int64_t baseline, std::int64_t fontSize)
    {
        drawing_.texts.push_back({std::string(text), centreX, baseline, fontSize});
    }

    void setWidth(std::int64_t width) { drawing_.width = width; }
    // Makes the drawing reach down to `y` at least.
    void extendDown(std::int64_t y) { drawing_.height = std::max(drawing_.height, y); }
    std::int64_t height() const noexcept { return drawing_.height; }

private:
    const Scale& scale_;
    Drawing& drawing_;
};

// How far the human-readable text stands from the bars, in modules: GS1's
// EAN/UPC figures have the digits' tops a module below the bars (22.85 mm
// of bars and 2.75 mm of digits in 25.93 mm at 100 %).
constexpr int textClearance = 1;

std::int64_t barHeightOf(const Symbology& symbology, const Scale& scale)
{
    const BarHeight& height = symbology.height;
    return height.growsWithModule ? height.nanometres * scale.module / symbology.modules.defaultModule
                                  : scale.length(height.nanometres);
}

// The baseline of text whose top stands at `top`.
std::int64_t baselineBelow(std::int64_t top, std::int64_t fontSize)
{
    return top + textAscent(fontSize);
}

// A symbol's part as placed: where its bars begin and end, left to right,
// and where the bars begin and the normal ones end, top to bottom.
struct Placed {
    std::int64_t x0, end;
    std::int64_t top, bottom;
};

// Centred on symbol character `index`, seven modules wide, of a part that
// begins at `x0`.
std::int64_t characterCentre(const Symbology& symbology, int index, std::int64_t x0, const Painter& painter)
{
    return x0 + painter.halfModules(2 * symbology.characterStart(index) + 7);
}

// An EAN/UPC symbol's digits: some in the quiet zones, the others centred
// under their symbol characters. Answers their baseline.
std::int64_t layOutDigitsUnder(const SymbolPart& part, const Placed& placed, Painter& painter)
{
    const Symbology& symbology = *part.symbology;
    const EanDigits& places = symbology.eanDigits;
    const std::string_view digits = part.data;
    const std::int64_t fontSize = painter.modules(symbology.textSize);
    const std::int64_t outsideSize = painter.modules(places.outsideTextSize);
    const std::int64_t top = placed.bottom + painter.modules(textClearance);
    const std::int64_t baseline = baselineBelow(top, fontSize);
    const auto outsideLeft = static_cast<std::size_t>(places.outsideLeft);
    const auto outsideRight = static_cast<std::size_t>(places.outsideRight);
    // The outside digits stand on the same baseline, 4 modules out from
    // the bars.
    for (std::size_t i = 0; i < outsideLeft; ++i)
        painter.text(digits.substr(i, 1), placed.x0 - painter.modules(4), baseline, outsideSize);
    for (std::size_t i = digits.size() - outsideRight; i < digits.size(); ++i)
        painter.text(digits.substr(i, 1), placed.end + painter.modules(4), baseline, outsideSize);
    for (std::size_t i = outsideLeft; i + outsideRight < digits.size(); ++i) {
        const int character = static_cast<int>(i - outsideLeft) + places.firstCharacter;
        painter.text(digits.substr(i, 1), characterCentre(symbology, character, placed.x0, painter), baseline,
                     fontSize);
    }
    painter.extendDown(baseline + painter.modules(textClearance));
    return baseline;
}

// An add-on's digits, above its characters, their tops level with `top`.
void layOutDigitsAbove(const SymbolPart& part, std::int64_t x0, std::int64_t top, Painter& painter)
{
    const std::int64_t fontSize = painter.modules(part.symbology->textSize);
    const std::int64_t baseline = baselineBelow(top, fontSize);
    for (std::size_t i = 0; i < part.data.size(); ++i)
        painter.text(std::string_view(part.data).substr(i, 1),
                     characterCentre(*part.symbology, static_cast<int>(i), x0, painter), baseline, fontSize);
}

// An add-on after the main symbol: its bars begin below its digits, whose
// tops are level with the main symbol's bars, and end as low as its guard
// bars. Its digits' place stays empty without text, so that the bars are
// as GS1 draws them either way. Answers where its bars end.
std::int64_t layOutAddOn(const SymbolPart& addOn, const Placed& main, bool withText, const Scale& scale,
                         Painter& painter)
{
    const Symbology& symbology = *addOn.symbology;
    const std::int64_t x0 = main.end + painter.modules(symbology.quiet.left);
    const std::int64_t top =
        baselineBelow(main.top, painter.modules(symbology.textSize)) + painter.modules(textClearance);
    const std::int64_t bottom =
        main.top + barHeightOf(symbology, scale) + painter.modules(symbology.height.guardExtension);
    const std::int64_t end = painter.elements(addOn, x0, top, bottom - top, 0);
    if (withText)
        layOutDigitsAbove(addOn, x0, main.top, painter);
    return end;
}

// The quiet zone marks of an EAN symbol, as GS1 draws them beside the
// human-readable digits: a "<" whose character cell begins at the left
// quiet zone's outer edge and a ">" whose cell ends at the right one's
// (the add-on's, where one follows), so that each points to where artwork
// may begin; in the digits' size, on the baseline of the digits beside
// them (an add-on's above its bars, or else the symbol's below). The cell
// lies within the quiet zone: after an add-on, whose quiet zone is
// narrower than the cell, the picture widens to hold it. The picture
// begins and ends with the quiet zones.
void layOutMarks(const QuietZoneMarks& marks, std::int64_t pictureWidth, std::int64_t leftBaseline,
                 std::int64_t rightBaseline, std::int64_t fontSize, Painter& painter)
{
    // Centred as the renderers centre a character: its cell begins half
    // the cell, rounded down, before the centre.
    const std::int64_t cell = characterWidth(fontSize);
    if (marks.left)
        painter.text("<", cell / 2, leftBaseline, fontSize);
    if (marks.right)
        painter.text(">", pictureWidth - cell + cell / 2, rightBaseline, fontSize);
}

// A line of text centred on the bars from `x0` to `end`, its top at `top`:
// `fontSize`, or smaller where a long line would reach past the bars.
// Answers where it ends below.
std::int64_t layOutLine(std::string_view text, std::int64_t x0, std::int64_t end, std::int64_t top,
                        std::int64_t fontSize, Painter& painter)
{
    const auto characters = static_cast<std::int64_t>(text.size());
    const std::int64_t size = std::min(fontSize, (end - x0) * 10 / (6 * characters));
    const std::int64_t baseline = baselineBelow(top, size);
    painter.text(text, (x0 + end) / 2, baseline, size);
    return baseline + painter.modules(textClearance);
}

// The symbol, its quiet zones and any frame of bearer bars, its add-on,
// then the text and the quiet zones' marks.
void layOutSymbol(const Symbol& symbol, const Scale& scale, bool withText, bool withMarks, Painter& painter)
{
    const SymbolPart& main = symbol.main;
    const Symbology& symbology = *main.symbology;
    const std::int64_t bearer = scale.length(symbology.bearerBars);
    const std::int64_t barHeight = barHeightOf(symbology, scale);
    const std::int64_t extension = painter.modules(symbology.height.guardExtension);
    const std::int64_t fontSize = painter.modules(symbology.textSize);
    const std::int64_t x0 = bearer + painter.modules(symbology.quiet.left);
    // Text above the bars, a line or an add-on's digits, is kept clear of
    // the picture's edge too, whatever the height of a face's digits.
    std::int64_t y0 = 0;
    if (withText && !symbol.lineAbove.empty())
        y0 = layOutLine(symbol.lineAbove, x0, x0 + painter.widthOf(main), painter.modules(textClearance), fontSize,
                        painter);
    else if (withText && symbol.addOn.symbology != nullptr)
        y0 = painter.modules(textClearance);
    const Placed placed{x0, painter.elements(main, x0, y0 + bearer, barHeight, extension), y0 + bearer,
                        y0 + bearer + barHeight};
    std::int64_t width = placed.end + painter.modules(symbology.quiet.right) + bearer;
    if (bearer > 0) {
        painter.box(0, y0, width, bearer);
        painter.box(0, placed.bottom, width, bearer);
        painter.box(0, placed.top, bearer, barHeight);
        painter.box(width - bearer, placed.top, bearer, barHeight);
    }
    painter.extendDown(placed.bottom + bearer + extension);
    const bool marked = withText && withMarks && symbology.marks.any();
    std::optional<std::int64_t> addOnBaseline;
    if (symbol.addOn.symbology != nullptr) {
        const std::int64_t end = layOutAddOn(symbol.addOn, placed, withText, scale, painter);
        width = end + painter.modules(symbol.addOn.symbology->quiet.right);
        if (marked)
            width = std::max(width, end + characterWidth(painter.modules(symbol.addOn.symbology->textSize)));
        addOnBaseline = baselineBelow(placed.top, painter.modules(symbol.addOn.symbology->textSize));
    }
    painter.setWidth(width);
    if (!withText)
        return;
    switch (symbology.text) {
    case TextLayout::underCharacters: {
        const std::int64_t baseline = layOutDigitsUnder(main, placed, painter);
        if (marked)
            layOutMarks(symbology.marks, width, baseline, addOnBaseline.value_or(baseline), fontSize, painter);
        break;
    }
    case TextLayout::lineBelow:
        if (!symbol.lineBelow.empty())
            painter.extendDown(layOutLine(symbol.lineBelow, placed.x0, placed.end,
                                          painter.height() + painter.modules(textClearance), fontSize, painter));
        break;
    case TextLayout::aboveCharacters: break; // only add-ons, laid out with the symbol they follow
    }
}

} // namespace

std::int64_t symbolLength(const Symbol& symbol, std::int64_t module)
{
    Drawing drawing;
    layOut(symbol, nanometreScale(module), false, false, drawing);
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

void layOut(const Symbol& symbol, const Scale& scale, bool withText, bool withMarks, Drawing& drawing)
{
    Painter painter(scale, drawing);
    layOutSymbol(symbol, scale, withText, withMarks, painter);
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

std::string millimetres(std::int64_t nanometres)
{
    std::string text;
    appendMillimetres(text, nanometres);
    return text;
}

} // namespace fendrilux
