// File names inside the tool are UTF-8 text, as its arguments and output
// are on every system; these turn them into the system's own paths and
// back. On Windows a path is UTF-16, and a narrow name given to the C
// library would be read in the ANSI code page, which cannot hold most names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// The path named by `name`. Bytes that are not UTF-8 stay as they are on
// Linux, where a name is bytes; on Windows each becomes U+FFFD.
std::filesystem::path pathFromUtf8(std::string_view name);

// The UTF-8 text of `path`, for messages and output lines.
std::string utf8FromPath(const std::filesystem::path& path);

} // namespace fendrilux::cli
