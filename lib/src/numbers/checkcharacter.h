// The check character of a number's digits: the one computation behind
// every kind of number, for the desktop routines and the command-line tool
// alike. It takes a view of the digits and a rule, allocates nothing and
// cannot fail, so that a tool that checks millions of numbers pays only
// for the arithmetic.
#pragma once

#include "eightcharacters.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fendrilux {

// How a kind weights its digits, counted from the rightmost one, the one
// beside the check character, and how the weighted total gives the check
// character. Each rule holds for a value of any length, so one rule serves
// every kind of its family.
enum class CheckRule : unsigned char {
    // EAN-8, EAN-13, UPC-A, EAN-14, SSCC, GSIN, GLN and every other GS1
    // number: weights 3, 1, 3, 1, ...; the check digit brings the total to
    // a multiple of ten.
    gs1Modulo10,
    // ISBN-10 and ISSN: weights 2, 3, 4, ...; the check character brings
    // the total to a multiple of eleven, and is "X" where that takes ten.
    modulo11,
};

namespace checkcharacter_detail {

// The sum of the eight bytes of `word`, when it is below 256: the
// multiplication adds them all up in the top byte.
constexpr std::uint64_t byteSum(std::uint64_t word) noexcept
{
    return (word * 0x0101010101010101) >> 56;
}

// The GS1 total of a word of digit values, at most 30 a byte: the top
// byte, the rightmost digit, and every second one leftwards weigh 3, the
// others 1. Weight 3 is weight 1 and twice more; both sums of bytes stay
// below 256.
constexpr unsigned gs1Total(std::uint64_t values) noexcept
{
    return static_cast<unsigned>(byteSum(values) + 2 * byteSum(values & 0xFF00FF00FF00FF00));
}

// The first `count` characters of `digits`, fewer than eight, in the top
// bytes of a word and zeros below, where they weigh as the rightmost ones
// of a word of eight: the weights of GS1 are counted from the right.
constexpr std::uint64_t firstAtTop(std::string_view digits, std::size_t count) noexcept
{
    if (digits.size() >= 8)
        return eightAt(digits, 0) << 8 * (8 - count);
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < count; ++k)
        word |= std::uint64_t{static_cast<unsigned char>(digits[k])} << 8 * (k + 8 - count);
    return word;
}

} // namespace checkcharacter_detail

// The check character, "0" to "9" or "X", of `digits` by `rule`, for any
// length, the empty value included. The digits are "0" to "9" only, as the
// callers read them from a value; another character gives a character all
// the same, one that means nothing.
constexpr char checkCharacter(std::string_view digits, CheckRule rule) noexcept
{
    using namespace checkcharacter_detail;
    const std::size_t size = digits.size();
    if (rule == CheckRule::gs1Modulo10) {
        // Sixteen digits a step, from the right: two words whose values,
        // the low half of each byte, are added byte by byte. Only the
        // total's remainder is kept, so that no length can overflow it;
        // being small, it is divided by ten with a short multiplication.
        constexpr std::uint64_t lowHalves = 0x0F0F0F0F0F0F0F0F;
        unsigned remainder = 0;
        std::size_t end = size;
        for (; end >= 16; end -= 16) {
            const std::uint64_t values = (eightAt(digits, end - 8) & lowHalves) + (eightAt(digits, end - 16) & lowHalves);
            remainder = (remainder + gs1Total(values)) % 10;
        }
        // Fewer than sixteen are left: a word of eight, and the first few.
        std::uint64_t values = 0;
        if (end >= 8) {
            end -= 8;
            values = eightAt(digits, end) & lowHalves;
        }
        if (end > 0)
            values += firstAtTop(digits, end) & lowHalves;
        remainder = (remainder + gs1Total(values)) % 10;
        // What brings the total to the next multiple of ten.
        return static_cast<char>('0' + (remainder == 0 ? 0 : 10 - remainder));
    }
    // The weights are taken modulo eleven, which leaves the total's
    // remainder as it is and the weights small however long the value; 64
    // bits then hold the total of any value that fits in memory.
    std::uint64_t total = 0;
    unsigned weight = 2;
    for (std::size_t index = size; index > 0; --index) {
        total += weight * (static_cast<unsigned char>(digits[index - 1]) & 0x0Fu);
        weight = weight == 10 ? 0 : weight + 1;
    }
    const auto check = static_cast<unsigned>((11 - total % 11) % 11);
    return check == 10 ? 'X' : static_cast<char>('0' + check);
}

} // namespace fendrilux
