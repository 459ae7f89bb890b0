// The library's version, which fendrilux-cli --version gives too.
#pragma once

#include <string_view>

namespace fendrilux {

std::string_view version() noexcept;

} // namespace fendrilux
