// A 2D symbol's modules, dark or light, without its quiet zone: what the
// Data Matrix and QR encoders make and the renderers draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fendrilux {

class Matrix {
public:
    Matrix() = default;
    Matrix(int width, int height) { reset(width, height); }

    // All light at the new size. The storage is kept, so a matrix used for
    // one symbol after another allocates only when one is larger.
    void reset(int width, int height)
    {
        width_ = width;
        height_ = height;
        modules_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    // x counts columns from the left, y rows from the top.
    bool get(int x, int y) const noexcept { return modules_[index(x, y)] != 0; }
    void set(int x, int y, bool dark) noexcept { modules_[index(x, y)] = dark ? 1 : 0; }
    void flip(int x, int y) noexcept { modules_[index(x, y)] ^= 1U; }

    bool operator==(const Matrix& other) const = default;

private:
    std::size_t index(int x, int y) const noexcept
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> modules_; // row by row, 1 for dark
};

// What a 2D encoder answers: nothing when it made the symbol, else why not,
// in words for the user ("too long for ...").
struct EncodeResult {
    std::string error;

    explicit operator bool() const noexcept { return error.empty(); }
};

} // namespace fendrilux
