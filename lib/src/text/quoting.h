// How messages show the characters of a value: printable ASCII as it
// stands, anything else escaped or named, so that no value can add a field
// or a line to an output line, or hide in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fendrilux {

// Whether `byte` shows as itself: printable ASCII but the backslash.
constexpr bool isPlainByte(char byte) noexcept
{
    return byte >= ' ' && byte <= '~' && byte != '\\';
}

// The escape of a byte that is not plain, written to `out` (room for 4):
// "\\", "\t", "\r", "\n" or "\xHH"; answers its length.
std::size_t writeEscape(char* out, char byte) noexcept;

// Appends `byte` as it stands when it is printable ASCII, a backslash as
// "\\", a tab, carriage return or line feed as "\t", "\r", "\n", and any
// other byte as "\xHH".
void appendEscapedByte(std::string& out, char byte);

// Appends, in double quotes, the character at `text[position]` for a
// message about it: printable ASCII as appendEscapedByte shows it; a
// character beyond ASCII whose bytes are valid UTF-8 as itself and its code
// point, "\xEF\xBC\x90" as "０" (U+FF10), or by its bytes when it would not
// show or would reorder the line, "\xEF\xBB\xBF" (U+FEFF); any other byte as
// "\xEF".
void appendQuotedCharacter(std::string& out, std::string_view text, std::size_t position);

// How many bytes the character at `text[position]` takes: those of its
// UTF-8 sequence, or 1 for a byte that begins none.
std::size_t characterLength(std::string_view text, std::size_t position) noexcept;

// `text` in double quotes for a message, each byte as appendEscapedByte
// shows it: "a\tb".
std::string quotedForMessage(std::string_view text);

// What every command says of an option given again with another value:
// which of the two was meant cannot be guessed. The same option with the
// same value again is harmless, and taken.
std::string givenTwice(std::string_view name, std::string_view first, std::string_view second);

} // namespace fendrilux
