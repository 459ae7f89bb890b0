// Where the bars, bearer bars and human-readable digits of a symbol go, by
// the GS1 figures, in the units of one picture format: nanometres for SVG,
// pixels for PNG. Both renderers draw the same layout.
#pragma once

#include "barcode/linear/symbol.h"
#include "barcode/symbology.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fendrilux {

// The longest GS1-128 symbol GS1 allows, quiet zones included, in
// nanometres.
inline constexpr std::int64_t gs1_128LongestSymbol = 165'100'000;

// The picture's unit: a module, an ITF-14 wide element and a length.
struct Scale {
    std::int64_t module;
    std::int64_t wide;
    // A length of `nanometres` is nanometres * numerator / denominator units,
    // rounded.
    std::int64_t numerator;
    std::int64_t denominator;

    std::int64_t length(std::int64_t nanometres) const noexcept;
};

// Exact: every length as GS1 gives it, the wide element 2.5 modules.
Scale nanometreScale(std::int64_t module);
// Whole pixels for every module at `dpi`: the number nearest to `module`
// nanometres whose width still lies within the symbology's range, or
// nothing when no whole number of pixels does at that resolution. The wide
// element is the nearest whole number of pixels to 2.5 modules (so its
// ratio stays within GS1's 2.25 to 3).
std::optional<Scale> pixelScale(std::int64_t module, int dpi, const ModuleRange& range);
// The lowest resolution above `dpi`, up to `highestDpi`, at which whole
// pixels can give an X-dimension within the range.
std::optional<int> finerDpiFor(const ModuleRange& range, int dpi, int highestDpi);

struct Box {
    std::int64_t x, y, width, height;
};

// A line of digits, centred on `centreX`, standing on `baseline`; each
// character is `fontSize` * 0.6 wide (a monospace face), and a digit or a
// capital letter 0.7 of it high.
struct TextRun {
    std::string text;
    std::int64_t centreX;
    std::int64_t baseline;
    std::int64_t fontSize;
};

// The width of a character's cell, the advance from one to the next.
constexpr std::int64_t characterWidth(std::int64_t fontSize) noexcept
{
    return fontSize * 6 / 10;
}

// The height of a line's digits and capitals as the PNG's glyphs draw them.
constexpr std::int64_t capitalHeight(std::int64_t fontSize) noexcept
{
    return fontSize * 7 / 10;
}

// How high above the baseline digits and capitals may reach in any face
// the SVG names: DejaVu Sans Mono's reach 0.73 of the size, OCR-B's and the
// PNG's glyphs 0.7. Text is placed by this height, so that it stands clear
// of the bars whichever face draws it.
constexpr std::int64_t textAscent(std::int64_t fontSize) noexcept
{
    return fontSize * 3 / 4;
}

struct Drawing {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::vector<Box> boxes; // dark, on a light ground
    std::vector<TextRun> texts;
};

// The picture's width at an X-dimension of `module` nanometres: the symbol
// with its quiet zones (ITF-14's with its bearer frame), as GS1 measures a
// symbol's length.
std::int64_t symbolLength(const Symbol& symbol, std::int64_t module);

// Appends a length in millimetres, without trailing zeros: "0.33". The
// integer arithmetic writes the same text on every system.
void appendMillimetres(std::string& out, std::int64_t nanometres);
// The same length as a text of its own, for messages.
std::string millimetres(std::int64_t nanometres);

// The whole picture, quiet zones included; without text when `withText` is
// false, and with the marks of the symbol's quiet zones (Symbology::marks)
// beside its text when `withMarks` is true.
void layOut(const Symbol& symbol, const Scale& scale, bool withText, bool withMarks, Drawing& drawing);

} // namespace fendrilux
