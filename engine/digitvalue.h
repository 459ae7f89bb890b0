// How the engine reads one character of a value as a digit.
#pragma once

#include "numbers/digits.h"

#include <cstddef>
#include <string>
#include <string_view>

// True when `text` is a whole decimal integer; false for the empty text.
bool estentier(const std::string& text) noexcept;

// Value of the character at position p (from 1): "0" to "9" count their
// value, any other character counts 0. The value itself is left as it is.
int valeurchiffre(const std::string& value, std::size_t p);

// True when every character of `text` is "0" to "9" (and for the empty
// text), as the library reads digits.
inline bool quedeschiffres(std::string_view text) noexcept
{
    return fendrilux::allDigits(text);
}
