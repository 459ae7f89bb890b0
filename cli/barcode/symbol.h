// The bars and spaces of a GS1 barcode symbol for a complete number, apart
// from any picture: the renderers turn this into SVG or PNG.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Symbology { ean8, ean13, upcA, itf14, gs1_128 };

// One bar or space. Bars and spaces alternate and the first is a bar.
struct SymbolElement {
    // In modules; in ITF-14, 1 is a narrow and 2 a wide element, whose
    // width is a ratio of the narrow one rather than whole modules.
    std::uint8_t width;
    // EAN and UPC guard bars (and UPC-A's first and last data characters)
    // reach down between the human-readable digits.
    bool extended;
};

struct Symbol {
    Symbology symbology;
    // What the picture's title names: the digits carried with the check
    // digit, or an element string in its human form.
    std::string number;
    std::vector<SymbolElement> elements;
    // GS1-128's line under the bars: the AIs in parentheses and their data.
    std::string text;
};

// The name used in messages: "EAN-13".
std::string_view symbologyName(Symbology symbology) noexcept;

// True when a complete number of `length` digits has a symbol: 8, 10
// (an ISBN-10, drawn as the book's EAN-13), 12, 13, 14 or 18.
bool hasSymbol(std::size_t length) noexcept;

// The symbol of a complete number whose check digit is right and whose
// length has a symbol (see hasSymbol).
Symbol encodeSymbol(std::string_view number);

// The GS1-128 symbol of carrier data (see gs1_128Values in code128.h) with
// its element string in the human form, "(01)09506000134352(10)ABC123",
// as the line under the bars.
Symbol encodeGs1_128(std::string_view carrierData, const std::string& elementString);
