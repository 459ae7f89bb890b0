// The layout of 2D symbols: the boxes must draw exactly the dark modules as
// squares of whole units, inside quiet zones of the full width, and the
// text must stay under the symbol and inside the picture whatever its
// length. A decoder forgives a module a little off or a quiet zone a
// little short; these checks do not.
#include "barcode/carriers.h"
#include "barcode/matrix/datamatrix.h"
#include "barcode/render/glyphs.h"
#include "barcode/layout/matrixlayout.h"
#include "barcode/matrix/qr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

Matrix dataMatrixOf(std::string_view data)
{
    DataMatrixEncoder encoder;
    Matrix symbol;
    EXPECT_EQ(encoder.encode(data, true, symbol), std::nullopt);
    return symbol;
}

Matrix qrOf(std::string_view text)
{
    QrEncoder encoder;
    Matrix symbol;
    EXPECT_EQ(encoder.encode(text, QrErrorCorrection::medium, symbol), std::nullopt);
    return symbol;
}

// A matrix from rows of '#' (dark) and '.' (light).
Matrix matrixOf(const std::vector<std::string>& rows)
{
    Matrix symbol(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            symbol.set(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#');
    return symbol;
}

const std::vector<std::string> noText;

// The modules the boxes cover, counted per module of the symbol: each box
// must start and end on a module's edge, counted from the corner where the
// quiet zone ends.
std::vector<int> coverage(const Drawing& drawing, const Matrix& symbol, std::int64_t left, std::int64_t top,
                          std::int64_t module)
{
    std::vector<int> covered(static_cast<std::size_t>(symbol.width() * symbol.height()), 0);
    for (const Box& box : drawing.boxes) {
        EXPECT_EQ((box.x - left) % module, 0);
        EXPECT_EQ((box.y - top) % module, 0);
        EXPECT_EQ(box.width % module, 0);
        EXPECT_EQ(box.height % module, 0);
        const std::int64_t x0 = (box.x - left) / module, y0 = (box.y - top) / module;
        const std::int64_t x1 = x0 + box.width / module, y1 = y0 + box.height / module;
        EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= symbol.width() && y1 <= symbol.height() && x0 < x1 && y0 < y1)
            << "box at " << box.x << "," << box.y << " outside the symbol";
        for (std::int64_t y = std::max<std::int64_t>(y0, 0); y < std::min<std::int64_t>(y1, symbol.height()); ++y)
            for (std::int64_t x = std::max<std::int64_t>(x0, 0); x < std::min<std::int64_t>(x1, symbol.width()); ++x)
                ++covered[static_cast<std::size_t>(y * symbol.width() + x)];
    }
    return covered;
}

TEST(MatrixLayout, BoxesDrawEachDarkModuleOnceInWholeSquaresInsideTheQuietZone)
{
    const struct {
        std::string what;
        Matrix symbol;
        int quietZone;
    } cases[] = {
        {"GS1 DataMatrix 18x18", dataMatrixOf("0109506000134352172612311012ABC"), dataMatrixQuietZone},
        {"GS1 DataMatrix 32x32, four regions",
         dataMatrixOf("01095060001343521726123110ABC123\x1D" "21XYZ-0001-abcdefghijklmnop\x1D" "91ABCDEFGHIJ"),
         dataMatrixQuietZone},
        {"QR version 4", qrOf("https://id.gs1.org/01/09506000134352/10/ABC123?17=261231"), qrQuietZone},
        // Runs that begin or end where the row above's do, but are not the
        // same run: none may be taken for the one above.
        {"overlapping runs", matrixOf({"###..###", "####.##.", ".###.##.", "########", "#.#.#.#."}), 0},
        {"all dark", matrixOf({"###", "###"}), 2},
        {"all light", matrixOf({"...", "..."}), 1},
    };
    for (const auto& c : cases) {
        for (const Scale& scale : {nanometreScale(495'000), Scale{1, 3, 1, 1}, Scale{7, 18, 1, 1}}) {
            SCOPED_TRACE(c.what + " at " + std::to_string(scale.module) + " units a module");
            Drawing drawing;
            layOutMatrix(c.symbol, c.quietZone, scale, noText, drawing);
            const std::int64_t quiet = c.quietZone * scale.module;
            EXPECT_EQ(drawing.width, c.symbol.width() * scale.module + 2 * quiet);
            EXPECT_EQ(drawing.height, c.symbol.height() * scale.module + 2 * quiet);
            EXPECT_TRUE(drawing.texts.empty());
            const std::vector<int> covered = coverage(drawing, c.symbol, quiet, quiet, scale.module);
            for (int y = 0; y < c.symbol.height(); ++y)
                for (int x = 0; x < c.symbol.width(); ++x)
                    EXPECT_EQ(covered[static_cast<std::size_t>(y * c.symbol.width() + x)], c.symbol.get(x, y) ? 1 : 0)
                        << "module " << x << "," << y;
        }
    }
}

TEST(MatrixLayout, ARunRepeatedInTheRowsBelowIsOneBox)
{
    // A QR finder pattern: its top and bottom rows, its two sides and its
    // centre square are five boxes, not one for each run in each row.
    const Matrix finder =
        matrixOf({"#######", "#.....#", "#.###.#", "#.###.#", "#.###.#", "#.....#", "#######"});
    Drawing drawing;
    layOutMatrix(finder, 0, Scale{1, 3, 1, 1}, noText, drawing);
    ASSERT_EQ(drawing.boxes.size(), 5U);
    std::vector<std::vector<std::int64_t>> boxes;
    for (const Box& box : drawing.boxes)
        boxes.push_back({box.x, box.y, box.width, box.height});
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, (std::vector<std::vector<std::int64_t>>{
                         {0, 0, 7, 1}, {0, 1, 1, 5}, {0, 6, 7, 1}, {2, 2, 3, 3}, {6, 1, 1, 5}}));
}

// The lines under a symbol of `modules` modules a side with a quiet zone
// of 1, at one unit a module.
std::vector<std::string> linesUnder(int modules, const std::vector<std::string>& parts)
{
    Drawing drawing;
    layOutMatrix(Matrix(modules, modules), 1, Scale{10, 25, 1, 1}, parts, drawing);
    std::vector<std::string> lines;
    for (const TextRun& text : drawing.texts)
        lines.push_back(text.text);
    return lines;
}

TEST(MatrixLayout, TextLinesKeepEachFieldWhole)
{
    const std::string gtin = "(01)09506000134352", expiry = "(17)261231", batch = "(10)ABC123";
    const std::string serial = "(21)XYZ-0001";
    const std::string longField = "(91)" + std::string(50, 'A') + std::string(40, 'B');
    const struct {
        std::string what;
        int modules;
        std::vector<std::string> parts;
        std::vector<std::string> lines;
    } cases[] = {
        // A small symbol: as wide as the widest field, the GTIN.
        {"18x18", 18, {gtin, expiry, batch}, {gtin, expiry, batch}},
        {"18x18, short fields together", 18, {gtin, expiry, "(21)1", batch}, {gtin, expiry + "(21)1", batch}},
        // 146 modules hold 40 characters of 3.6 modules with a module
        // clear each side.
        {"144x144", 144, {gtin, expiry, batch, serial}, {gtin + expiry + batch, serial}},
        {"144x144, room for all", 144, {gtin, serial, batch}, {gtin + serial + batch}},
        // A field of more than 40 characters is cut; the next goes on.
        {"long field", 18, {gtin, longField, batch},
         {gtin, longField.substr(0, 40), longField.substr(40, 40), longField.substr(80) + batch}},
        {"none", 18, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesUnder(c.modules, c.parts), c.lines);
    }
}

TEST(MatrixLayout, TextStandsUnderTheQuietZoneAndInsideThePicture)
{
    const std::vector<std::string> shortText = {"(01)09506000134352", "(17)261231", "(10)ABC123"};
    const std::vector<std::string> longText = {"(01)09506000134352", "(10)" + std::string(20, 'W'),
                                               "(91)" + std::string(90, 'M'), "(92)" + std::string(30, '%')};
    const struct {
        std::string what;
        Matrix symbol;
        int quietZone;
        const std::vector<std::string>& text;
    } cases[] = {
        {"DataMatrix 10x10, text wider than it", dataMatrixOf("2012"), dataMatrixQuietZone, shortText},
        {"DataMatrix, long fields", dataMatrixOf("0109506000134352"), dataMatrixQuietZone, longText},
        {"QR version 2, long fields", qrOf("https://id.gs1.org/01/09506000134352"), qrQuietZone, longText},
        {"DataMatrix 144x144", dataMatrixOf(std::string(3000, '7')), dataMatrixQuietZone, shortText},
    };
    for (const auto& c : cases) {
        // Nanometres for SVG, and whole pixels for PNG from 1 to 12 a
        // module, where the rounding of glyph cells differs.
        for (const Scale& scale : {nanometreScale(396'000), nanometreScale(990'000), Scale{1, 3, 1, 1},
                                   Scale{3, 8, 1, 1}, Scale{12, 30, 1, 1}}) {
            SCOPED_TRACE(c.what + " at " + std::to_string(scale.module) + " units a module");
            Drawing drawing;
            layOutMatrix(c.symbol, c.quietZone, scale, c.text, drawing);
            const std::int64_t module = scale.module;
            const std::int64_t side = (c.symbol.width() + 2 * c.quietZone) * module;

            // The symbol centred, its quiet zones at least their width: the
            // text only widens the picture.
            std::int64_t left = drawing.width, right = 0, bottom = 0;
            for (const Box& box : drawing.boxes) {
                left = std::min(left, box.x);
                right = std::max(right, box.x + box.width);
                bottom = std::max(bottom, box.y + box.height);
            }
            const std::int64_t quiet = c.quietZone * module;
            EXPECT_GE(left, quiet);
            EXPECT_GE(drawing.width - right, quiet);
            EXPECT_LE(std::abs((drawing.width - right) - left), 1);
            EXPECT_LE(bottom, side - quiet);

            // Every glyph of every line below the quiet zone and inside the
            // picture, in the PNG's own shapes; the lines a font size apart.
            std::string all;
            std::int64_t previousBaseline = side;
            for (const TextRun& text : drawing.texts) {
                EXPECT_EQ(text.fontSize, matrixTextSize * module);
                EXPECT_EQ(text.baseline - previousBaseline, text.fontSize);
                previousBaseline = text.baseline;
                EXPECT_LE(text.text.size(), std::max<std::size_t>(longestMatrixTextLine, side / (text.fontSize * 6 / 10)));
                // The SVG's textLength, centred.
                const std::int64_t svgWidth = static_cast<std::int64_t>(text.text.size()) * text.fontSize * 6 / 10;
                EXPECT_GE(text.centreX - svgWidth / 2, 0);
                EXPECT_LE(text.centreX + (svgWidth + 1) / 2, drawing.width);
                std::vector<Box> glyphs;
                addTextBoxes(text, glyphs);
                for (const Box& glyph : glyphs) {
                    EXPECT_GE(glyph.x, 0);
                    EXPECT_LE(glyph.x + glyph.width, drawing.width);
                    EXPECT_GE(glyph.y, side);
                    EXPECT_LE(glyph.y + glyph.height, drawing.height);
                }
                all += text.text;
            }
            std::string given;
            for (const std::string& part : c.text)
                given += part;
            EXPECT_EQ(all, given);
        }
    }
}

} // namespace
