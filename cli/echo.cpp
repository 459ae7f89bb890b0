#include "echo.h"

#include <algorithm>
#include <charconv>

namespace {

bool plainByte(char byte) noexcept
{
    return byte >= ' ' && byte <= '~' && byte != '\\';
}

// The escape of a byte that is not plain, written to `out` (room for 4).
std::size_t writeEscape(char* out, char byte)
{
    out[0] = '\\';
    switch (byte) {
    case '\\': out[1] = '\\'; return 2;
    case '\t': out[1] = 't'; return 2;
    case '\r': out[1] = 'r'; return 2;
    case '\n': out[1] = 'n'; return 2;
    default: break;
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(byte);
    out[1] = 'x';
    out[2] = hex[code >> 4];
    out[3] = hex[code & 0xF];
    return 4;
}

} // namespace

void appendEscapedByte(std::string& out, char byte)
{
    if (plainByte(byte)) {
        out += byte;
        return;
    }
    char escape[4];
    out.append(escape, writeEscape(escape, byte));
}

std::size_t writeEcho(char* out, std::string_view text, std::size_t length)
{
    const std::string_view shown = text.substr(0, echoedBytes);
    // Valid numbers are plain through and through; they are copied whole.
    // No early exit: the test then compiles to a few wide compares.
    bool plain = true;
    for (const char byte : shown)
        plain &= plainByte(byte);
    std::size_t size = 0;
    if (plain) {
        size = static_cast<std::size_t>(std::copy(shown.begin(), shown.end(), out) - out);
    } else {
        for (const char byte : shown) {
            if (plainByte(byte))
                out[size++] = byte;
            else
                size += writeEscape(out + size, byte);
        }
    }
    if (length > shown.size()) {
        constexpr std::string_view opening = "...[", closing = " bytes]";
        char* end = std::copy(opening.begin(), opening.end(), out + size);
        end = std::to_chars(end, out + maxEchoSize, length).ptr;
        size = static_cast<std::size_t>(std::copy(closing.begin(), closing.end(), end) - out);
    }
    return size;
}
