// The bars and spaces of a barcode symbol, apart from any picture: the
// encoders write them, the layout places them, the renderers draw them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fendrilux {

struct Symbology;

// One bar or space. Bars and spaces alternate and the first is a bar.
struct SymbolElement {
    // Its width in whole modules, unless it is wide.
    std::uint8_t modules = 1;
    // The wide element of a two-width symbology (ITF-14): as wide as the
    // symbology's ratio to the narrow one, which need not be whole modules.
    bool wide = false;
    // EAN and UPC guard bars (and UPC-A's first and last data characters)
    // reach down between the human-readable digits.
    bool extended = false;
};

// Writes the elements that carry `data`, whose length and check digit are
// the symbology's.
using ElementEncoder = void (*)(std::string_view data, std::vector<SymbolElement>& elements);

// A symbol, or the add-on that follows one.
struct SymbolPart {
    const Symbology* symbology = nullptr;
    // What the picture's title names: the digits carried with the check
    // digit, or an element string in its human form.
    std::string data;
    std::vector<SymbolElement> elements;
};

struct Symbol {
    SymbolPart main;
    // An EAN-2 or EAN-5 add-on after the main symbol, or no symbology.
    SymbolPart addOn;
    // A line of text above the bars ("ISBN 978-0-306-40615-7"), or empty.
    std::string lineAbove;
    // The logistic symbols' line under the bars: ITF-14's digits, GS1-128's
    // AIs in parentheses and their data.
    std::string lineBelow;
};

// The digit a character of the data carries.
inline int digitAt(std::string_view data, std::size_t index) noexcept
{
    return data[index] - '0';
}

// "EAN-13 9780306406157+90000": the symbology and what the symbol carries,
// for a picture's title.
std::string symbolTitle(const Symbol& symbol);

// Fills `part` with the symbol of `symbology` that carries `data`.
void encodePart(const Symbology& symbology, std::string_view data, SymbolPart& part);

// Replaces `symbol` with the symbol of `symbology` that carries `data`, and
// its line under the bars where the symbology has one; no add-on, no line
// above.
void encodeSymbol(const Symbology& symbology, std::string_view data, Symbol& symbol);

// Adds elements from runs of modules: encoders give their characters as
// bit patterns, 1 for dark, and this joins them into bars and spaces.
class ElementWriter {
public:
    explicit ElementWriter(std::vector<SymbolElement>& elements) : elements_(elements) {}

    // Adds `count` modules of `pattern`, its most significant bit first.
    void modules(std::uint32_t pattern, int count, bool extended = false);

private:
    std::vector<SymbolElement>& elements_;
};

} // namespace fendrilux
