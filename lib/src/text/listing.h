// Lists in messages and help texts.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fendrilux {

// "a, b and c" with the conjunction "and", "a, b or c" with "or".
inline std::string listed(std::span<const std::string> items, std::string_view conjunction)
{
    // Appended piece by piece: mingw's g++ 12 warns of an overlapping copy
    // in " " + string at -O3.
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && i + 1 == items.size()) {
            text += ' ';
            text += conjunction;
            text += ' ';
        } else if (i > 0) {
            text += ", ";
        }
        text += items[i];
    }
    return text;
}

} // namespace fendrilux
