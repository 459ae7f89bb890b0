#include "quoting.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace fendrilux {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

struct Utf8Character {
    char32_t codePoint;
    std::size_t length; // 0 when the bytes are not a character
};

// The character whose UTF-8 bytes begin `text`. Overlong forms, surrogates
// and values beyond U+10FFFF are not characters; nor is a sequence cut short.
Utf8Character decodeUtf8(std::string_view text) noexcept
{
    const auto byte = [text](std::size_t i) -> unsigned { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The second byte's range, narrower after some leads.
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned next = byte(i);
        if (next < low || next > high)
            return {0, 0};
        codePoint = codePoint << 6 | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, length};
}

// Whether a character shows as itself between quotes: controls, invisible
// format characters and line separators do not, and the bidirectional ones
// would reorder the rest of the line.
bool showsItself(char32_t codePoint) noexcept
{
    constexpr struct {
        char32_t first, last;
    } hidden[] = {
        {0x80, 0x9F},     {0xAD, 0xAD},     {0x61C, 0x61C},   {0x180E, 0x180E}, {0x200B, 0x200F},
        {0x2028, 0x202E}, {0x2060, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xE0000, 0xE007F},
    };
    return std::none_of(std::begin(hidden), std::end(hidden),
                        [codePoint](const auto& range) { return codePoint >= range.first && codePoint <= range.last; });
}

} // namespace

std::size_t writeEscape(char* out, char byte) noexcept
{
    out[0] = '\\';
    switch (byte) {
    case '\\': out[1] = '\\'; return 2;
    case '\t': out[1] = 't'; return 2;
    case '\r': out[1] = 'r'; return 2;
    case '\n': out[1] = 'n'; return 2;
    default: break;
    }
    const auto code = static_cast<unsigned char>(byte);
    out[1] = 'x';
    out[2] = hexDigits[code >> 4];
    out[3] = hexDigits[code & 0xF];
    return 4;
}

void appendEscapedByte(std::string& out, char byte)
{
    if (isPlainByte(byte)) {
        out += byte;
        return;
    }
    char escape[4];
    out.append(escape, writeEscape(escape, byte));
}

std::string quotedForMessage(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text)
        appendEscapedByte(quoted, c);
    return quoted + "\"";
}

void appendQuotedCharacter(std::string& out, std::string_view text, std::size_t position)
{
    const std::string_view rest = text.substr(position);
    const Utf8Character character = decodeUtf8(rest);
    out += '"';
    if (character.length == 0) {
        appendEscapedByte(out, rest.front());
        out += '"';
        return;
    }
    const std::string_view bytes = rest.substr(0, character.length);
    if (showsItself(character.codePoint))
        out += bytes;
    else
        for (const char byte : bytes)
            appendEscapedByte(out, byte);
    out += "\" (U+";
    const std::size_t digits = character.codePoint > 0xFFFF ? (character.codePoint > 0xFFFFF ? 6 : 5) : 4;
    for (std::size_t i = digits; i-- > 0;)
        out += hexDigits[(character.codePoint >> (4 * i)) & 0xF];
    out += ')';
}

std::size_t characterLength(std::string_view text, std::size_t position) noexcept
{
    const std::size_t length = decodeUtf8(text.substr(position)).length;
    return length == 0 ? 1 : length;
}

std::string givenTwice(std::string_view name, std::string_view first, std::string_view second)
{
    return std::string(name) + " is given twice, as " + quotedForMessage(first) + " and " + quotedForMessage(second);
}

} // namespace fendrilux
