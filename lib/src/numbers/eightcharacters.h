// Eight characters of a text as one word, so that a test or a sum takes
// them all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fendrilux {

// The eight characters of `text` from `at` as the bytes of a word, the
// first the lowest. Written out so that it means the same on every
// machine; compilers know the form and read the eight bytes in one load.
constexpr std::uint64_t eightAt(std::string_view text, std::size_t at) noexcept
{
    const auto byteAt = [p = text.data() + at](int k) {
        return std::uint64_t{static_cast<unsigned char>(p[k])} << 8 * k;
    };
    return byteAt(0) | byteAt(1) | byteAt(2) | byteAt(3) | byteAt(4) | byteAt(5) | byteAt(6) | byteAt(7);
}

} // namespace fendrilux
