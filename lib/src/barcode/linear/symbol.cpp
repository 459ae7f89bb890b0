#include "symbol.h"

#include "barcode/symbology.h"

namespace fendrilux {

void ElementWriter::modules(std::uint32_t pattern, int count, bool extended)
{
    for (int bit = count - 1; bit >= 0; --bit) {
        const bool dark = ((pattern >> bit) & 1U) != 0;
        const bool nextIsBar = elements_.size() % 2 == 0;
        if (!elements_.empty() && dark != nextIsBar)
            ++elements_.back().modules;
        else
            elements_.push_back({1, false, extended});
    }
}

std::string symbolTitle(const Symbol& symbol)
{
    std::string title = std::string(symbol.main.symbology->label) + ' ' + symbol.main.data;
    if (symbol.addOn.symbology != nullptr)
        title += '+' + symbol.addOn.data;
    return title;
}

void encodePart(const Symbology& symbology, std::string_view data, SymbolPart& part)
{
    part.symbology = &symbology;
    part.data = data;
    part.elements.clear();
    symbology.encode(data, part.elements);
}

void encodeSymbol(const Symbology& symbology, std::string_view data, Symbol& symbol)
{
    encodePart(symbology, data, symbol.main);
    symbol.addOn.symbology = nullptr;
    symbol.lineAbove.clear();
    symbol.lineBelow.clear();
    if (symbology.text == TextLayout::lineBelow) {
        symbol.lineBelow = symbology.textPrefix;
        symbol.lineBelow += data;
    }
}

} // namespace fendrilux
