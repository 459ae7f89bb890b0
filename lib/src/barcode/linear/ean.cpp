#include "ean.h"

#include <array>
#include <cstddef>

namespace fendrilux {

namespace {

// Set A (odd parity) patterns of the digits. Set C is the complement of
// set A and set B is set C read backwards.
constexpr std::array<std::uint8_t, 10> setA = {0b0001101, 0b0011001, 0b0010011, 0b0111101, 0b0100011,
                                               0b0110001, 0b0101111, 0b0111011, 0b0110111, 0b0001011};
// Which of the six left-half digits of an EAN-13 use set B, by its first
// digit, which the symbol carries only in this choice: bit 5 is the first
// of the six.
constexpr std::array<std::uint8_t, 10> ean13SetBDigits = {0b000000, 0b001011, 0b001101, 0b001110, 0b010011,
                                                          0b011001, 0b011100, 0b010101, 0b010110, 0b011010};

constexpr std::uint32_t normalGuard = 0b101;
constexpr std::uint32_t centreGuard = 0b01010;

constexpr int characterStart(int index, int leftCharacters) noexcept
{
    return 3 + 7 * index + (index >= leftCharacters ? 5 : 0);
}

// Guard, left half, centre guard, right half, guard. `leftSets` says which
// left digits use set B (a bit per digit, the first digit highest); with
// `extendedOuterCharacters` the bars of the first and last data characters
// reach down too (UPC-A).
void encodeHalves(std::string_view data, std::uint32_t leftSets, bool extendedOuterCharacters,
                  std::vector<SymbolElement>& elements)
{
    ElementWriter writer(elements);
    const std::size_t half = data.size() / 2;
    writer.modules(normalGuard, 3, true);
    for (std::size_t i = 0; i < half; ++i) {
        const bool useSetB = ((leftSets >> (half - 1 - i)) & 1U) != 0;
        writer.modules(eanCharacter(digitAt(data, i), useSetB ? NumberSet::b : NumberSet::a), 7,
                       extendedOuterCharacters && i == 0);
    }
    writer.modules(centreGuard, 5, true);
    for (std::size_t i = half; i < data.size(); ++i)
        writer.modules(eanCharacter(digitAt(data, i), NumberSet::c), 7,
                       extendedOuterCharacters && i + 1 == data.size());
    writer.modules(normalGuard, 3, true);
}

} // namespace

std::uint32_t eanCharacter(int digit, NumberSet set) noexcept
{
    const std::uint32_t a = setA[static_cast<std::size_t>(digit)];
    const std::uint32_t c = ~a & 0x7FU;
    if (set != NumberSet::b)
        return set == NumberSet::a ? a : c;
    std::uint32_t reversed = 0;
    for (std::uint32_t rest = c, bit = 0; bit < 7; ++bit, rest >>= 1)
        reversed = (reversed << 1) | (rest & 1U);
    return reversed;
}

void encodeEan13(std::string_view data, std::vector<SymbolElement>& elements)
{
    // The first digit is carried by the choice of sets on the left.
    encodeHalves(data.substr(1), ean13SetBDigits[static_cast<std::size_t>(digitAt(data, 0))], false, elements);
}

void encodeEan8(std::string_view data, std::vector<SymbolElement>& elements)
{
    encodeHalves(data, 0, false, elements);
}

void encodeUpcA(std::string_view data, std::vector<SymbolElement>& elements)
{
    encodeHalves(data, 0, true, elements);
}

int ean13CharacterStart(int index) noexcept
{
    return characterStart(index, 6);
}

int ean8CharacterStart(int index) noexcept
{
    return characterStart(index, 4);
}

} // namespace fendrilux
