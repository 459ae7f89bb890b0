#include "eanaddon.h"

#include "ean.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace fendrilux {

namespace {

constexpr std::uint32_t addOnGuard = 0b1011;
constexpr std::uint32_t delineator = 0b01;

// Which characters of an EAN-5 use number set B, by the check value of
// its digits (the first character in the highest bit): the symbol carries
// that check in this choice alone.
constexpr std::array<std::uint8_t, 10> ean5SetBCharacters = {0b11000, 0b10100, 0b10010, 0b10001, 0b01100,
                                                             0b00110, 0b00011, 0b01010, 0b01001, 0b00101};

// The add-on guard, then the characters with a delineator between each two.
void encodeAddOn(std::string_view data, unsigned setBCharacters, std::vector<SymbolElement>& elements)
{
    ElementWriter writer(elements);
    writer.modules(addOnGuard, 4);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0)
            writer.modules(delineator, 2);
        const bool setB = ((setBCharacters >> (data.size() - 1 - i)) & 1U) != 0;
        writer.modules(eanCharacter(digitAt(data, i), setB ? NumberSet::b : NumberSet::a), 7);
    }
}

} // namespace

void encodeEan2(std::string_view data, std::vector<SymbolElement>& elements)
{
    // The value modulo 4 picks the sets: AA, AB, BA or BB.
    const int value = digitAt(data, 0) * 10 + digitAt(data, 1);
    encodeAddOn(data, static_cast<unsigned>(value % 4), elements);
}

void encodeEan5(std::string_view data, std::vector<SymbolElement>& elements)
{
    // The digits in odd places weighted 3, those in even places 9.
    const int sum = 3 * (digitAt(data, 0) + digitAt(data, 2) + digitAt(data, 4)) + 9 * (digitAt(data, 1) + digitAt(data, 3));
    encodeAddOn(data, ean5SetBCharacters[static_cast<std::size_t>(sum % 10)], elements);
}

int addOnCharacterStart(int index) noexcept
{
    return 4 + 9 * index;
}

} // namespace fendrilux
