// The string routines the windows and the engine are written against.
// Positions are 1-based and counts are in characters of an 8-bit text, as in
// the component library these names come from. Defined inline: the engine
// calls them once per digit, and they must cost no more than a loop would.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a text is not the number it was asked to be.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Converts a whole text holding a decimal 32-bit integer: an optional sign
// and at least one digit, nothing else (no blanks, no hexadecimal).
// Answers false, and leaves `value` alone, for anything else.
inline bool TryStrToInt(std::string_view text, int& value) noexcept
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    // The magnitude of INT32_MIN is one more than INT32_MAX's.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

// Raises the EConvertError of StrToInt; out of line, to keep callers small.
[[noreturn]] void RaiseConvertError(std::string_view text);

// As TryStrToInt, but a text that is not such a number raises EConvertError.
inline int StrToInt(std::string_view text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        RaiseConvertError(text);
    return value;
}

inline std::string IntToStr(int value)
{
    return std::to_string(value);
}

// Up to `count` characters of `text` from position `index`. An index below 1
// counts from 1; an index past the end or a count below 1 gives the empty text.
inline std::string Copy(std::string_view text, int index, int count)
{
    if (index < 1)
        index = 1;
    const auto start = static_cast<std::size_t>(index - 1);
    if (count < 1 || start >= text.size())
        return {};
    return std::string(text.substr(start, static_cast<std::size_t>(count)));
}

inline std::string MidStr(std::string_view text, int start, int count)
{
    return Copy(text, start, count);
}

// Position of the first `part` inside `text`, or 0 when it is not there
// (an empty `part` is never found).
inline int Pos(std::string_view part, std::string_view text) noexcept
{
    if (part.empty())
        return 0;
    const auto at = text.find(part);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}
