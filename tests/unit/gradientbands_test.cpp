#include "backdrop/gradientbands.h"
#include "platform/muldiv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr GradientColor windowStart{241, 255, 223}; // 14680049
constexpr GradientColor windowEnd{235, 254, 171};   // 11271915

// The colour a row shows: that of the last band that covers it.
GradientColor rowColor(int height, int row, GradientColor start, GradientColor end)
{
    GradientColor color{};
    bool covered = false;
    for (const auto& band : GradientBands(height, start, end)) {
        if (band.top <= row && row < band.bottom) {
            color = band.color;
            covered = true;
        }
    }
    EXPECT_TRUE(covered) << "row " << row << " of " << height;
    return color;
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case {
        int number, numerator, denominator, expected;
    };
    for (const Case& c : std::vector<Case>{
             {1, 1, 2, 1}, {-1, 1, 2, -1}, {1, -1, 2, -1}, {3, 1, 2, 2}, {5, 1, 4, 1}, {3, 1, 4, 1},
             {127, 1, 256, 0}, {128, 1, 256, 1}, {255, -52, 255, -52}, {128, -6, 255, -3}, {127, -6, 255, -3},
             {1, 1, 0, -1}, {2147483647, 2, 1, -1}, {2147483647, 2, 2, 2147483647}, {-7, -7, 7, 7},
         })
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(GradientBands, FirstAndLastRowsOfTheMainWindow)
{
    const GradientColor expectedStart = windowStart;
    const GradientColor expectedEnd = windowEnd;
    for (int row : {0, 1})
        EXPECT_EQ(rowColor(490, row, windowStart, windowEnd), expectedStart) << row;
    for (int row : {488, 489})
        EXPECT_EQ(rowColor(490, row, windowStart, windowEnd), expectedEnd) << row;
}

TEST(GradientBands, CoverEveryRowOnceInOrder)
{
    for (int height : {1, 2, 255, 256, 257, 350, 490, 1000}) {
        const auto bands = GradientBands(height, windowStart, windowEnd);
        int next = 0;
        for (const auto& band : bands) {
            EXPECT_EQ(band.top, next) << height;
            EXPECT_GE(band.bottom, band.top) << height;
            next = band.bottom;
        }
        EXPECT_EQ(next, height);
    }
}

TEST(GradientBands, HeightZeroDrawsNothing)
{
    for (const auto& band : GradientBands(0, windowStart, windowEnd))
        EXPECT_EQ(band.top, band.bottom);
}

TEST(GradientBands, HeightOneShowsTheMiddleBand)
{
    const auto bands = GradientBands(1, {0, 0, 0}, {255, 255, 255});
    for (int i = 0; i < GradientBandCount; ++i) {
        const auto& band = bands[static_cast<std::size_t>(i)];
        if (i == 127) {
            EXPECT_EQ(band.top, 0);
            EXPECT_EQ(band.bottom, 1);
        } else {
            EXPECT_EQ(band.top, band.bottom) << "band " << i;
        }
    }
    EXPECT_EQ(rowColor(1, 0, {0, 0, 0}, {255, 255, 255}), (GradientColor{127, 127, 127}));
    EXPECT_EQ(rowColor(1, 0, windowStart, windowEnd), (GradientColor{238, 255, 197}));
}

TEST(GradientBands, EqualColoursGiveOneColour)
{
    for (const auto& band : GradientBands(490, {10, 200, 30}, {10, 200, 30}))
        EXPECT_EQ(band.color, (GradientColor{10, 200, 30}));
}

TEST(GradientBands, RunFromStartToEndColourExactly)
{
    const auto bands = GradientBands(490, {255, 0, 100}, {0, 255, 100});
    EXPECT_EQ(bands.front().color, (GradientColor{255, 0, 100}));
    EXPECT_EQ(bands.back().color, (GradientColor{0, 255, 100}));
    EXPECT_EQ(bands[128].color, (GradientColor{127, 128, 100}));
}

} // namespace
