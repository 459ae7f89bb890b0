#include "symbol.h"

#include "symbology.h"

#include <array>
#include <cstddef>

namespace {

// Code 128 symbol characters by value: the widths of bar, space, bar,
// space, bar, space in modules (eleven in all).
constexpr std::array<std::uint32_t, 107> code128Patterns = {
    212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212, 112232,
    122132, 122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131, 311222, 321122,
    321221, 312212, 322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321, 112313, 132113, 132311,
    211313, 231113, 231311, 112133, 112331, 132131, 113123, 113321, 133121, 313121, 211331, 231131, 213113,
    213311, 213131, 311123, 311321, 331121, 312113, 312311, 332111, 314111, 221411, 431111, 111224, 111422,
    121124, 121421, 141122, 141221, 112214, 112412, 122114, 122411, 142112, 142211, 241211, 221114, 413111,
    241112, 134111, 111242, 121142, 121241, 114212, 124112, 124211, 411212, 421112, 421211, 212141, 214121,
    412121, 111143, 111341, 131141, 114113, 114311, 411113, 411311, 113141, 114131, 311141, 411131, 211412,
    211214, 211232,
    2331112, // the stop character, with its final bar of two modules
};
constexpr unsigned code128StartC = 105;
constexpr unsigned code128Fnc1 = 102;
constexpr unsigned code128Stop = 106;

void addCode128Character(unsigned value, std::vector<SymbolElement>& elements)
{
    // The stop character has seven elements, the others six.
    const int count = value == code128Stop ? 7 : 6;
    std::uint32_t pattern = code128Patterns[value];
    std::array<std::uint8_t, 7> widths{};
    for (int i = count - 1; i >= 0; --i, pattern /= 10)
        widths[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(pattern % 10);
    for (int i = 0; i < count; ++i)
        elements.push_back({widths[static_cast<std::size_t>(i)], false});
}

} // namespace

// GS1-128 with the SSCC's application identifier (00): start in code set C,
// FNC1, the digits in pairs, the modulo-103 symbol check character, stop.
void encodeSscc(std::string_view sscc, std::vector<SymbolElement>& elements)
{
    std::vector<unsigned> values = {code128StartC, code128Fnc1, 0};
    for (std::size_t i = 0; i + 1 < sscc.size(); i += 2)
        values.push_back(static_cast<unsigned>(digitAt(sscc, i) * 10 + digitAt(sscc, i + 1)));
    unsigned sum = values.front();
    for (std::size_t i = 1; i < values.size(); ++i)
        sum += static_cast<unsigned>(i) * values[i];
    values.push_back(sum % 103);
    values.push_back(code128Stop);
    for (const unsigned value : values)
        addCode128Character(value, elements);
}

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

void encodePart(const Symbology& symbology, std::string_view data, SymbolPart& part)
{
    part.symbology = &symbology;
    part.data = data;
    part.elements.clear();
    symbology.encode(data, part.elements);
}
