#include "echo.h"

#include <algorithm>
#include <charconv>

namespace fendrilux::cli {

std::size_t writeEcho(char* out, std::string_view text, std::size_t length)
{
    const std::string_view shown = text.substr(0, echoedBytes);
    // Valid numbers are plain through and through; they are copied whole.
    // No early exit: the test then compiles to a few wide compares.
    bool plain = true;
    for (const char byte : shown)
        plain &= isPlainByte(byte);
    std::size_t size = 0;
    if (plain) {
        size = static_cast<std::size_t>(std::copy(shown.begin(), shown.end(), out) - out);
    } else {
        for (const char byte : shown) {
            if (isPlainByte(byte))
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

} // namespace fendrilux::cli
