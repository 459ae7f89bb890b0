// Writes a value the user gave back into a tab-separated line, made safe so
// that no input can add a field or a line, or bury the result in megabytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest part of a value repeated in the output.
inline constexpr std::size_t echoedBytes = 64;
// The most bytes an echo takes: every byte shown as "\xHH", and the
// "...[N bytes]" of a value of the largest length there can be.
inline constexpr std::size_t maxEchoSize = 4 * echoedBytes + 4 + 20 + 7;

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

// `text` in double quotes for a message, each byte as appendEscapedByte
// shows it: "a\tb".
std::string quotedForMessage(std::string_view text);

// Writes to `out`, which has room for maxEchoSize bytes, the escaped first
// `echoedBytes` bytes of a value whose full length is `length` (which may
// be more than `text` holds), followed by "...[N bytes]" when it is longer
// than that. Answers the number of bytes written.
std::size_t writeEcho(char* out, std::string_view text, std::size_t length);
