// Digits in values: every reader of numbers asks whether a text is digits
// alone, nearly always of a value that is, so the test reads eight
// characters at a time.
#pragma once

#include "eightcharacters.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fendrilux {

constexpr bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// The top bit of each byte of `word` that is not a digit, "0" to "9"; none
// when all eight are digits. A byte is a digit, 0x30 to 0x39, when its top
// bit is clear and stays clear once 0x30 is taken from it and once 0x46 is
// added to it. Only a byte that is no digit borrows from the next one or
// carries into it, and it has its own top bit set by the same test: so the
// lowest bit set is that of the first byte that is no digit.
constexpr std::uint64_t nonDigitBits(std::uint64_t word) noexcept
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    return (word | (word - 0x30 * ones) | (word + 0x46 * ones)) & 0x80 * ones;
}

// True when every character of `text` is "0" to "9" (and for the empty
// text). Nearly every value is such, and is then read without a look at
// each character on its own.
inline bool allDigits(std::string_view text) noexcept
{
    constexpr std::size_t width = 8;
    if (text.size() < width) {
        bool digits = true;
        for (const char c : text)
            digits &= isDigit(c);
        return digits;
    }
    // Eight characters at a time: the first and the last eight, which may
    // overlap, and those between. One test at the end: a value is nearly
    // always all digits, and read whole anyway.
    std::uint64_t nonDigits = nonDigitBits(eightAt(text, 0)) | nonDigitBits(eightAt(text, text.size() - width));
    for (std::size_t start = width; start + width < text.size(); start += width)
        nonDigits |= nonDigitBits(eightAt(text, start));
    return nonDigits == 0;
}

// True for a text of at least one character, all digits: an AI, a number
// given alone.
inline bool nonEmptyDigits(std::string_view text) noexcept
{
    return !text.empty() && allDigits(text);
}

// How many of the characters `text` begins with are "0" to "9", read eight
// at a time.
inline std::size_t leadingDigitCount(std::string_view text) noexcept
{
    constexpr std::size_t width = 8;
    std::size_t count = 0;
    for (; count + width <= text.size(); count += width)
        if (const std::uint64_t bits = nonDigitBits(eightAt(text, count)); bits != 0)
            return count + static_cast<std::size_t>(std::countr_zero(bits)) / width;
    while (count < text.size() && isDigit(text[count]))
        ++count;
    return count;
}

} // namespace fendrilux
