// Names on the command line and in the API are taken in any case: the
// kinds, conversions, symbols and formats ("EAN13", "ean13").
#pragma once

#include <algorithm>
#include <span>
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

// The row of a table whose `name` is `word` in any case, or nullptr.
template <typename Row>
constexpr const Row* rowNamed(std::span<const Row> rows, std::string_view word) noexcept
{
    for (const Row& row : rows)
        if (namesInAnyCase(word, row.name))
            return &row;
    return nullptr;
}

} // namespace fendrilux
