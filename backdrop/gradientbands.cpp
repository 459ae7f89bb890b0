#include "gradientbands.h"

#include "platform/muldiv.h"

namespace {

std::uint8_t channel(int from, int to, int band)
{
    return static_cast<std::uint8_t>(from + MulDiv(band, to - from, 255));
}

} // namespace

std::array<GradientBand, GradientBandCount> GradientBands(int height, GradientColor start, GradientColor end)
{
    std::array<GradientBand, GradientBandCount> bands;
    for (int i = 0; i < GradientBandCount; ++i) {
        auto& band = bands[static_cast<std::size_t>(i)];
        band.top = MulDiv(i, height, GradientBandCount);
        band.bottom = MulDiv(i + 1, height, GradientBandCount);
        band.color = {channel(start.red, end.red, i), channel(start.green, end.green, i),
                      channel(start.blue, end.blue, i)};
    }
    return bands;
}
