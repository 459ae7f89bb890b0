// How the engine reads one character of a value as a digit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// True when `text` is a whole decimal integer; false for the empty text.
bool estentier(const std::string& text) noexcept;

// Value of the character at position p (from 1): "0" to "9" count their
// value, any other character counts 0. The value itself is left as it is.
int valeurchiffre(const std::string& value, std::size_t p);

// True when every character of `text` is "0" to "9" (and for the empty
// text). Nearly every value is such, and is then read without a look at
// each character on its own.
inline bool quedeschiffres(std::string_view text) noexcept
{
    // Eight characters at a time. A byte is a digit, 0x30 to 0x39, when its
    // high half is 3 and still is once 6 is added; no sum leaves its byte,
    // as the first test holds every byte to 0x3F at most.
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highhalves = 0xF0 * ones;
    const auto huitchiffres = [&text](std::size_t start) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + start, sizeof word);
        return (word & highhalves) == 0x30 * ones && ((word + 6 * ones) & highhalves) == 0x30 * ones;
    };
    constexpr std::size_t width = sizeof(std::uint64_t);
    if (text.size() < width) {
        bool digits = true;
        for (const char c : text)
            digits &= c >= '0' && c <= '9';
        return digits;
    }
    for (std::size_t start = 0; start + width < text.size(); start += width)
        if (!huitchiffres(start))
            return false;
    // The last eight, which may overlap the ones before.
    return huitchiffres(text.size() - width);
}
