// Writes a value the user gave back into a tab-separated line, made safe so
// that no input can add a field or a line, or bury the result in megabytes.
#pragma once

#include "text/quoting.h"

#include <cstddef>
#include <string_view>

namespace fendrilux::cli {

// The longest part of a value repeated in the output.
inline constexpr std::size_t echoedBytes = 64;
// The most bytes an echo takes: every byte shown as "\xHH", and the
// "...[N bytes]" of a value of the largest length there can be.
inline constexpr std::size_t maxEchoSize = 4 * echoedBytes + 4 + 20 + 7;

// Writes to `out`, which has room for maxEchoSize bytes, the escaped first
// `echoedBytes` bytes of a value whose full length is `length` (which may
// be more than `text` holds), followed by "...[N bytes]" when it is longer
// than that. Answers the number of bytes written.
std::size_t writeEcho(char* out, std::string_view text, std::size_t length);

} // namespace fendrilux::cli
