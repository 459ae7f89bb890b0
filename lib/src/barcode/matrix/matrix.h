// A 2D symbol's modules, dark or light, without its quiet zone: what the
// Data Matrix and QR encoders make and the renderers draw.
#pragma once

#include "fendrilux/fault.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// A 2D symbology's encoder as the picture maker takes it: its data in,
// the symbol out, its buffers kept from one symbol to the next.
class MatrixSymbolEncoder {
public:
    virtual ~MatrixSymbolEncoder() = default;

    // Draws `data` into `symbol`, or answers why not (the data does not
    // fit), leaving `symbol` as it was.
    virtual std::optional<Fault> encode(std::string_view data, Matrix& symbol) = 0;
    // The size of the last symbol, as the picture's title gives it: "18x18".
    virtual std::string sizeName(const Matrix& symbol) const = 0;
};

} // namespace fendrilux
