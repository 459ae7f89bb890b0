// The PNG's own glyphs: every character an element string may carry drawn
// in a shape of its own, inside its cell.
#include "barcode/layout/layout.h"
#include "barcode/render/glyphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

// A glyph drawn 5 x 7 pixels (font size 10), as rows of '#' and '.'; empty
// when a box falls outside the glyph's cell.
std::string glyphPixels(char c)
{
    std::vector<Box> boxes;
    addTextBoxes({std::string(1, c), 3, 7, 10}, boxes);
    std::string pixels(35, '.');
    for (const Box& box : boxes) {
        if (box.x < 0 || box.y < 0 || box.x + box.width > 5 || box.y + box.height > 7)
            return {};
        for (std::int64_t y = box.y; y < box.y + box.height; ++y)
            for (std::int64_t x = box.x; x < box.x + box.width; ++x)
                pixels[static_cast<std::size_t>(y * 5 + x)] = '#';
    }
    return pixels;
}

TEST(PngGlyphs, EveryPrintableCharacterHasAShapeOfItsOwn)
{
    // Element strings carry GS1's character set 82 (and '#' of set 39);
    // every printable ASCII character has a glyph, and a slip in the table
    // that blanks one or copies another shows here.
    std::vector<std::string> shapes;
    for (char c = ' '; c <= '~'; ++c) {
        SCOPED_TRACE(std::string("character ") + c);
        const std::string pixels = glyphPixels(c);
        ASSERT_FALSE(pixels.empty()) << "outside its cell";
        EXPECT_EQ(pixels.find('#') == std::string::npos, c == ' ');
        EXPECT_EQ(std::find(shapes.begin(), shapes.end(), pixels), shapes.end());
        shapes.push_back(pixels);
    }
    // Anything else shows one visible shape that is no character's.
    for (const char c : {'\t', '\x1D', '\x7F', '\xC3'}) {
        SCOPED_TRACE(static_cast<int>(c));
        const std::string pixels = glyphPixels(c);
        EXPECT_EQ(pixels, glyphPixels('\0'));
        EXPECT_NE(pixels.find('#'), std::string::npos);
        EXPECT_EQ(std::find(shapes.begin(), shapes.end(), pixels), shapes.end());
    }
}

} // namespace
