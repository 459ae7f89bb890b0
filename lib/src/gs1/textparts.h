// Small text helpers shared by the GS1 readers.
#pragma once

#include "numbers/digits.h"

#include <string>
#include <string_view>

namespace fendrilux::gs1 {

// "(01)": an AI as messages and the human form write it.
inline std::string inParentheses(std::string_view ai)
{
    std::string text = "(";
    text += ai;
    text += ')';
    return text;
}

// Calls `visit` with each part of `text` between the separators, in order;
// nothing for the empty text.
template <typename Visit>
void forEachPart(std::string_view text, char separator, Visit visit)
{
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        visit(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// Part of what the user gave, to quote in a message: its first 32 bytes,
// escaped as the output escapes values, and "..." when there is more.
std::string shownText(std::string_view text);

} // namespace fendrilux::gs1
