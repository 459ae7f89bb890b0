#include "itf.h"

#include "ean.h"

#include <array>
#include <cstddef>

namespace fendrilux {

namespace {

// The five elements of each digit: wide or narrow.
constexpr std::array<std::array<bool, 5>, 10> wideElements = {{
    {false, false, true, true, false}, {true, false, false, false, true}, {false, true, false, false, true},
    {true, true, false, false, false}, {false, false, true, false, true}, {true, false, true, false, false},
    {false, true, true, false, false}, {false, false, false, true, true}, {true, false, false, true, false},
    {false, true, false, true, false},
}};

constexpr SymbolElement narrow{1, false, false};
constexpr SymbolElement wide{1, true, false};

} // namespace

void encodeItf14(std::string_view data, std::vector<SymbolElement>& elements)
{
    // Start: narrow bar, space, bar, space.
    elements.insert(elements.end(), {narrow, narrow, narrow, narrow});
    // Each pair of digits: the first in the bars, the second in the spaces.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto& bars = wideElements[static_cast<std::size_t>(digitAt(data, i))];
        const auto& spaces = wideElements[static_cast<std::size_t>(digitAt(data, i + 1))];
        for (std::size_t e = 0; e < 5; ++e) {
            elements.push_back(bars[e] ? wide : narrow);
            elements.push_back(spaces[e] ? wide : narrow);
        }
    }
    // Stop: wide bar, narrow space, narrow bar.
    elements.insert(elements.end(), {wide, narrow, narrow});
}

} // namespace fendrilux
