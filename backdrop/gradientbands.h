// The 256 horizontal bands of a vertical gradient: band i runs from row
// MulDiv(i, height, 256) up to, not including, row MulDiv(i + 1, height, 256)
// and has the colour start + MulDiv(i, end - start, 255) in each channel, so
// that band 0 has exactly the start colour and band 255 exactly the end one.
// A band whose top equals its bottom covers no row.
#pragma once

#include <array>
#include <cstdint>

struct GradientColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const GradientColor&) const = default;
};

struct GradientBand {
    int top = 0;
    int bottom = 0;
    GradientColor color;
};

constexpr int GradientBandCount = 256;

std::array<GradientBand, GradientBandCount> GradientBands(int height, GradientColor start, GradientColor end);
