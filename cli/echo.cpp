#include "echo.h"

#include <algorithm>

namespace {

bool plainByte(char byte) noexcept
{
    return byte >= ' ' && byte <= '~' && byte != '\\';
}

} // namespace

void appendEscapedByte(std::string& out, char byte)
{
    if (plainByte(byte)) {
        out += byte;
        return;
    }
    out += '\\';
    switch (byte) {
    case '\\': out += '\\'; return;
    case '\t': out += 't'; return;
    case '\r': out += 'r'; return;
    case '\n': out += 'n'; return;
    default: break;
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(byte);
    out += 'x';
    out += hex[code >> 4];
    out += hex[code & 0xF];
}

void appendEcho(std::string& out, std::string_view text, std::size_t length)
{
    const std::string_view shown = text.substr(0, echoedBytes);
    // Valid numbers are plain through and through; they are copied whole.
    if (std::all_of(shown.begin(), shown.end(), plainByte))
        out += shown;
    else
        for (const char byte : shown)
            appendEscapedByte(out, byte);
    if (length > shown.size()) {
        out += "...[";
        out += std::to_string(length);
        out += " bytes]";
    }
}
