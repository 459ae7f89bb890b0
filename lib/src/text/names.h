// Names on the command line and in the API are taken in any case: the
// kinds, conversions, symbols and formats ("EAN13", "ean13").
#pragma once

#include <algorithm>
#include <string_view>

namespace fendrilux {

constexpr char lowerCase(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `word` is `name`, which is in lower case, in any case.
constexpr bool namesInAnyCase(std::string_view word, std::string_view name) noexcept
{
    return std::equal(word.begin(), word.end(), name.begin(), name.end(),
                      [](char a, char b) { return lowerCase(a) == b; });
}

} // namespace fendrilux
