#include "upcesymbol.h"

#include "ean.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace fendrilux {

namespace {

constexpr std::uint32_t normalGuard = 0b101;
constexpr std::uint32_t specialGuard = 0b010101;

// Which of the six characters use number set B in number system 0, by the
// check digit (the first character in the highest bit); number system 1
// uses set B where these use set A.
constexpr std::array<std::uint8_t, 10> setBCharacters = {0b111000, 0b110100, 0b110010, 0b110001, 0b101100,
                                                         0b100110, 0b100011, 0b101010, 0b101001, 0b100101};

} // namespace

void encodeUpcE(std::string_view data, std::vector<SymbolElement>& elements)
{
    std::uint32_t setB = setBCharacters[static_cast<std::size_t>(digitAt(data, 7))];
    if (digitAt(data, 0) == 1)
        setB = ~setB & 0b111111U;
    ElementWriter writer(elements);
    writer.modules(normalGuard, 3, true);
    for (std::size_t i = 0; i < 6; ++i) {
        const bool useSetB = ((setB >> (5 - i)) & 1U) != 0;
        writer.modules(eanCharacter(digitAt(data, i + 1), useSetB ? NumberSet::b : NumberSet::a), 7);
    }
    writer.modules(specialGuard, 6, true);
}

int upcECharacterStart(int index) noexcept
{
    return 3 + 7 * index;
}

} // namespace fendrilux
