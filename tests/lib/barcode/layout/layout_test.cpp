// The layout of linear symbols against the GS1 figures: a symbol can decode
// and still have wrong proportions, quiet zones or sizes, which only these
// figures catch.
#include "barcode/linear/code128.h"
#include "barcode/render/glyphs.h"
#include "barcode/layout/layout.h"
#include "barcode/linear/symbol.h"
#include "barcode/symbology.h"

#include "encoded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

// The bars of a drawing: the main symbol's first, in order, then the
// add-on's; an ITF-14 frame and text boxes after them.
struct Bars {
    std::vector<Box> main;
    std::vector<Box> addOn;
};

Bars barsOf(const Symbol& symbol, const Drawing& drawing)
{
    const std::size_t main = (symbol.main.elements.size() + 1) / 2;
    const std::size_t addOn = (symbol.addOn.elements.size() + 1) / 2;
    EXPECT_GE(drawing.boxes.size(), main + addOn);
    return {{drawing.boxes.begin(), drawing.boxes.begin() + static_cast<std::ptrdiff_t>(main)},
            {drawing.boxes.begin() + static_cast<std::ptrdiff_t>(main),
             drawing.boxes.begin() + static_cast<std::ptrdiff_t>(main + addOn)}};
}

TEST(BarcodeLayout, SizesAndQuietZonesAreTheGs1Figures)
{
    // In nanometres; the quiet zones are measured from the picture's edge
    // to the first and from the last bar (inside ITF-14's bearer frame).
    const struct {
        std::string symbology;
        std::string number;
        std::int64_t module;
        std::int64_t width;
        std::int64_t leftQuiet;
        std::int64_t rightQuiet;
        std::int64_t barTop;
        std::int64_t barHeight;
        std::int64_t heightWithoutText;
    } cases[] = {
        // EAN/UPC at 100 %: 0.330 mm, and their heights grow with X.
        {"ean13", "4006381333931", 330'000, 37'290'000, 3'630'000, 2'310'000, 0, 22'850'000, 24'500'000},
        {"ean8", "96385074", 330'000, 26'730'000, 2'310'000, 2'310'000, 0, 18'230'000, 19'880'000},
        {"upca", "036000291452", 330'000, 37'290'000, 2'970'000, 2'970'000, 0, 22'850'000, 24'500'000},
        // UPC-E: 51 modules, 9 X left and 7 X right.
        {"upce", "04252614", 330'000, 22'110'000, 2'970'000, 2'310'000, 0, 22'850'000, 24'500'000},
        // 80 % and 200 %.
        {"ean13", "4006381333931", 264'000, 29'832'000, 2'904'000, 1'848'000, 0, 18'280'000, 19'600'000},
        {"upca", "036000291452", 660'000, 74'580'000, 5'940'000, 5'940'000, 0, 45'700'000, 49'000'000},
        // ITF-14: 140.5 modules (wide = 2.5), 10 X each side, inside a
        // 4.83 mm frame; bars 31.75 mm whatever the X-dimension.
        {"itf14", "15400141288763", 1'016'000, 152'408'000, 14'990'000, 14'990'000, 4'830'000, 31'750'000,
         41'410'000},
        {"itf14", "15400141288763", 495'000, 79'207'500, 9'780'000, 9'780'000, 4'830'000, 31'750'000, 41'410'000},
        // GS1-128: 156 modules and 10 X each side.
        {"gs1-128", "106141411234567897", 495'000, 87'120'000, 4'950'000, 4'950'000, 0, 31'750'000, 31'750'000},
        {"gs1-128", "106141411234567897", 938'000, 165'088'000, 9'380'000, 9'380'000, 0, 31'750'000, 31'750'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + " at " + std::to_string(c.module) + " nm");
        const Symbol symbol = encoded(c.symbology, c.number);
        for (const bool withText : {false, true}) {
            Drawing drawing;
            layOut(symbol, nanometreScale(c.module), withText, false, drawing);
            const std::vector<Box> bars = barsOf(symbol, drawing).main;
            EXPECT_EQ(drawing.width, c.width);
            EXPECT_EQ(bars.front().x, c.leftQuiet);
            EXPECT_EQ(drawing.width - bars.back().x - bars.back().width, c.rightQuiet);
            EXPECT_EQ(bars.front().y, c.barTop);
            // A bar of a data character; EAN and UPC guards reach 5 modules
            // lower, which the height without text shows.
            EXPECT_EQ(bars[bars.size() / 2 - 3].height, c.barHeight);
            if (withText) {
                EXPECT_GT(drawing.height, c.heightWithoutText);
                EXPECT_FALSE(drawing.texts.empty());
            } else {
                EXPECT_EQ(drawing.height, c.heightWithoutText);
                EXPECT_TRUE(drawing.texts.empty());
            }
        }
    }
}

// The add-on after its main symbol as GS1 draws it: 9 modules after the
// main symbol's bars (within the 7 to 12 after an EAN-13 and the 9 to 12
// after a UPC symbol), a quiet zone of 5 modules after it, its bars
// beginning a module below its digits, whose tops are level with the main
// symbol's bars, and ending as low as its guard bars.
TEST(BarcodeLayout, AnAddOnStandsBesideTheMainSymbolWithItsDigitsAbove)
{
    const struct {
        std::string symbology;
        std::string number;
        std::string addOn;
    } cases[] = {
        {"ean13", "4006381333931", "05"},    {"ean13", "9780306406157", "90000"},
        {"upca", "036000291452", "12345"},   {"upce", "04252614", "12"},
    };
    for (const auto& c : cases) {
        for (const std::int64_t module : {264'000, 330'000, 660'000}) {
            for (const bool withText : {false, true}) {
                SCOPED_TRACE(c.number + "+" + c.addOn + " at " + std::to_string(module) + " nm"
                             + (withText ? "" : ", no text"));
                const Symbol symbol = encoded(c.symbology, c.number, c.addOn);
                Drawing drawing;
                layOut(symbol, nanometreScale(module), withText, false, drawing);
                const Bars bars = barsOf(symbol, drawing);
                const Box& guard = bars.main.front();
                const Box& lastMain = bars.main.back();
                const std::int64_t addOnStart = bars.addOn.front().x;
                EXPECT_EQ(addOnStart - (lastMain.x + lastMain.width), 9 * module);
                EXPECT_EQ(drawing.width - bars.addOn.back().x - bars.addOn.back().width, 5 * module);
                const std::int64_t digitsHigh = textAscent(11 * module);
                for (const Box& bar : bars.addOn) {
                    EXPECT_EQ(bar.y, guard.y + digitsHigh + module);
                    EXPECT_EQ(bar.y + bar.height, guard.y + guard.height);
                }
                std::string digits;
                for (const TextRun& text : drawing.texts) {
                    if (text.centreX <= addOnStart)
                        continue;
                    digits += text.text;
                    const auto index = static_cast<std::int64_t>(digits.size() - 1);
                    EXPECT_EQ(text.centreX, addOnStart + (4 + 9 * index) * module + module * 7 / 2);
                    EXPECT_EQ(text.baseline - textAscent(text.fontSize), guard.y);
                }
                EXPECT_EQ(digits, withText ? c.addOn : "");
            }
        }
    }
}

TEST(BarcodeLayout, HumanReadableDigitsStandWhereGs1PlacesThem)
{
    // Centres in modules from the left edge of the picture.
    const auto centres = [](const std::string& symbology, const std::string& number) {
        Drawing drawing;
        layOut(encoded(symbology, number), nanometreScale(330'000), true, false, drawing);
        std::string placed;
        for (const TextRun& text : drawing.texts)
            placed += text.text + "@" + std::to_string(text.centreX / 165'000) + "/2 ";
        return placed;
    };
    // EAN-13: the first digit in the left quiet zone, six under each half.
    EXPECT_EQ(centres("ean13", "4006381333931"),
              "4@14/2 0@35/2 0@49/2 6@63/2 3@77/2 8@91/2 1@105/2 "
              "3@129/2 3@143/2 3@157/2 9@171/2 3@185/2 1@199/2 ");
    // UPC-A: the first and last digits outside the bars, in a smaller size.
    EXPECT_EQ(centres("upca", "036000291452"),
              "0@10/2 2@216/2 3@45/2 6@59/2 0@73/2 0@87/2 0@101/2 "
              "2@125/2 9@139/2 1@153/2 4@167/2 5@181/2 ");
    // UPC-E: the number system and the check digit outside, the six under
    // the six characters.
    EXPECT_EQ(centres("upce", "04252614"), "0@10/2 4@128/2 4@31/2 2@45/2 5@59/2 2@73/2 6@87/2 1@101/2 ");
    for (const std::string symbology : {"upca", "upce"}) {
        SCOPED_TRACE(symbology);
        Drawing drawing;
        layOut(encoded(symbology, symbology == "upca" ? "036000291452" : "04252614"), nanometreScale(330'000), true, false,
               drawing);
        EXPECT_LT(drawing.texts.front().fontSize, drawing.texts[2].fontSize);
    }
    Drawing sscc;
    layOut(encoded("gs1-128", "106141411234567897"), nanometreScale(495'000), true, false, sscc);
    ASSERT_EQ(sscc.texts.size(), 1U);
    EXPECT_EQ(sscc.texts.front().text, "(00) 106141411234567897");
    EXPECT_EQ(sscc.texts.front().centreX, sscc.width / 2);
}

// No text comes within a module of a bar above or below it, at any X-dimension
// and in whole pixels at any resolution: the digits under the bars (the
// guard bars reach down between them), an add-on's above its bars and the
// ISBN line above them all, and the quiet zones' marks; as the PNG draws
// the glyphs, and as far up as any face of the SVG reaches.
TEST(BarcodeLayout, TextStandsClearOfTheBars)
{
    const struct {
        std::string symbology;
        std::string number;
        std::string addOn;
    } cases[] = {
        {"ean13", "9780306406157", "90000"}, {"ean13", "4006381333931", ""}, {"ean8", "96385074", ""},
        {"upca", "036000291452", "05"},      {"upce", "04252614", "12345"},
    };
    std::vector<std::pair<std::string, Scale>> scales;
    for (const std::int64_t module : {264'000, 330'000, 660'000})
        scales.emplace_back(std::to_string(module) + " nm", nanometreScale(module));
    for (const int dpi : {72, 96, 150, 203, 300, 600, 1200})
        scales.emplace_back(std::to_string(dpi) + " dpi", *pixelScale(330'000, dpi, named("ean13").modules));
    for (const auto& c : cases) {
        Symbol symbol = encoded(c.symbology, c.number, c.addOn);
        symbol.lineAbove = c.number.starts_with("978") ? "ISBN 978-0-306-40615-7" : "";
        for (const auto& [name, scale] : scales) {
            for (const bool withMarks : {false, true}) {
                SCOPED_TRACE(c.number + " at " + name + (withMarks ? ", marks" : ""));
                Drawing drawing;
                layOut(symbol, scale, true, withMarks, drawing);
                const Bars bars = barsOf(symbol, drawing);
                // The PNG's glyphs, and the box that any face's characters keep
                // within in the SVG.
                std::vector<Box> glyphs;
                for (const TextRun& text : drawing.texts) {
                    addTextBoxes(text, glyphs);
                    const std::int64_t width = static_cast<std::int64_t>(text.text.size()) * text.fontSize * 6 / 10;
                    const std::int64_t ascent = textAscent(text.fontSize);
                    glyphs.push_back({text.centreX - width / 2, text.baseline - ascent, width, ascent});
                }
                for (const Box& glyph : glyphs) {
                    for (const std::vector<Box>* part : {&bars.main, &bars.addOn}) {
                        for (const Box& bar : *part) {
                            if (glyph.x >= bar.x + bar.width || bar.x >= glyph.x + glyph.width)
                                continue;
                            const std::int64_t gap =
                                std::max(glyph.y - (bar.y + bar.height), bar.y - (glyph.y + glyph.height));
                            ASSERT_GE(gap, scale.module) << "a glyph at " << glyph.x << "," << glyph.y << ", a bar at "
                                                         << bar.x << "," << bar.y;
                        }
                    }
                }
            }
        }
    }
}

// --marks: an EAN-13's ">" after its bars or its add-on's, an EAN-8's "<"
// and ">", each character's cell within its quiet zone and reaching its
// outer edge, on the baseline of the digits beside it and in their size;
// the bars and digits are those of the picture without marks, which only
// an add-on's quiet zone widens. Other symbols get none.
TEST(BarcodeLayout, QuietZoneMarksStandInTheQuietZones)
{
    const struct {
        std::string symbology;
        std::string number;
        std::string addOn;
        std::string marks;
    } cases[] = {
        {"ean13", "4006381333931", "", ">"}, {"ean13", "9780306406157", "90000", ">"},
        {"ean13", "9771234567003", "05", ">"}, {"ean8", "96385074", "", "<>"},
        {"upca", "036000291452", "", ""},    {"upce", "04252614", "12", ""},
        {"itf14", "15400141288763", "", ""}, {"gs1-128", "106141411234567897", "", ""},
    };
    std::vector<std::pair<std::string, Scale>> scales;
    for (const std::int64_t module : {264'000, 330'000, 660'000})
        scales.emplace_back(std::to_string(module) + " nm", nanometreScale(module));
    for (const int dpi : {72, 203, 300, 600, 1200})
        scales.emplace_back(std::to_string(dpi) + " dpi", *pixelScale(330'000, dpi, named("ean13").modules));
    for (const auto& c : cases) {
        const Symbol symbol = encoded(c.symbology, c.number, c.addOn);
        for (const auto& [name, scale] : scales) {
            SCOPED_TRACE(c.number + " at " + name);
            Drawing plain, marked;
            layOut(symbol, scale, true, false, plain);
            layOut(symbol, scale, true, true, marked);
            ASSERT_EQ(marked.texts.size(), plain.texts.size() + c.marks.size());
            EXPECT_EQ(marked.height, plain.height);
            EXPECT_EQ(marked.width > plain.width, !c.addOn.empty() && !c.marks.empty());
            ASSERT_EQ(marked.boxes.size(), plain.boxes.size());
            for (std::size_t i = 0; i < plain.boxes.size(); ++i)
                EXPECT_TRUE(marked.boxes[i].x == plain.boxes[i].x && marked.boxes[i].width == plain.boxes[i].width);
            const Bars bars = barsOf(symbol, marked);
            const std::int64_t first = bars.main.front().x;
            const std::int64_t last = c.addOn.empty() ? bars.main.back().x + bars.main.back().width
                                                      : bars.addOn.back().x + bars.addOn.back().width;
            std::string marks;
            for (std::size_t i = plain.texts.size(); i < marked.texts.size(); ++i) {
                const TextRun& mark = marked.texts[i];
                marks += mark.text;
                const std::int64_t cell = characterWidth(mark.fontSize);
                const std::int64_t left = mark.centreX - cell / 2, right = left + cell;
                if (mark.text == "<") {
                    EXPECT_EQ(left, 0);
                    EXPECT_LE(right, first);
                } else {
                    EXPECT_GE(left, last);
                    EXPECT_EQ(right, marked.width);
                }
                // The digit beside it: the nearest one across.
                const auto beside =
                    std::min_element(plain.texts.begin(), plain.texts.end(), [&](const auto& a, const auto& b) {
                        return std::abs(a.centreX - mark.centreX) < std::abs(b.centreX - mark.centreX);
                    });
                EXPECT_EQ(mark.baseline, beside->baseline);
                EXPECT_EQ(mark.fontSize, beside->fontSize);
            }
            EXPECT_EQ(marks, c.marks);
        }
    }
}

// The ISBN line, centred over the main symbol's bars and no wider, a
// module above them; the symbol below it keeps its figures.
TEST(BarcodeLayout, TheIsbnLineStandsAboveTheBars)
{
    Symbol symbol = encoded("ean13", "9780306406157", "90000");
    Drawing without;
    layOut(symbol, nanometreScale(330'000), true, false, without);
    symbol.lineAbove = "ISBN 978-0-306-40615-7";
    for (const std::int64_t module : {264'000, 330'000, 660'000}) {
        SCOPED_TRACE(module);
        Drawing drawing;
        layOut(symbol, nanometreScale(module), true, false, drawing);
        const Bars bars = barsOf(symbol, drawing);
        const TextRun& line = drawing.texts.front();
        ASSERT_EQ(line.text, symbol.lineAbove);
        const std::int64_t barsStart = bars.main.front().x;
        const std::int64_t barsEnd = bars.main.back().x + bars.main.back().width;
        EXPECT_EQ(line.centreX, (barsStart + barsEnd) / 2);
        EXPECT_LE(static_cast<std::int64_t>(line.text.size()) * line.fontSize * 6 / 10, barsEnd - barsStart);
        EXPECT_LE(line.fontSize, 11 * module);
        EXPECT_EQ(line.baseline - textAscent(line.fontSize), module);
        EXPECT_EQ(bars.main.front().y, line.baseline + module);
    }
    // Without text, no line.
    Drawing bare;
    layOut(symbol, nanometreScale(330'000), false, false, bare);
    EXPECT_TRUE(bare.texts.empty());
    EXPECT_EQ(barsOf(symbol, bare).main.front().y, 0);
}

TEST(BarcodeLayout, PixelModulesAreWholeAndTheWideRatioStaysInRange)
{
    const struct {
        std::string symbology;
        std::int64_t module;
        int dpi;
        std::int64_t pixels;
        std::int64_t wide;
    } cases[] = {
        {"ean13", 330'000, 600, 8, 20},    // 7.80 pixels
        {"itf14", 1'016'000, 600, 24, 60}, // exactly the largest
        {"gs1-128", 495'000, 600, 12, 30}, // 11.69
        {"itf14", 495'000, 300, 6, 15},    // 5.85
        {"ean8", 264'000, 72, 1, 3},       // never less than a pixel; 3:1 at the most
        {"itf14", 660'000, 72, 2, 5},      // 1.87
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.module) + " nm at " + std::to_string(c.dpi) + " dpi");
        const std::optional<Scale> scale = pixelScale(c.module, c.dpi, named(c.symbology).modules);
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->module, c.pixels);
        EXPECT_EQ(scale->wide, c.wide);
        EXPECT_GE(scale->wide * 4, scale->module * 9);
        EXPECT_LE(scale->wide, scale->module * 3);
    }
    // 31.75 mm at 600 dpi: 750.0 pixels.
    EXPECT_EQ(pixelScale(1'016'000, 600, named("itf14").modules)->length(31'750'000), 750);
}

// Rounding to whole pixels must not carry the X-dimension out of the
// symbology's range: the nearest whole number of pixels inside it is taken.
TEST(BarcodeLayout, PixelModulesStayWithinTheSymbologysRange)
{
    const struct {
        std::string symbology;
        std::int64_t module;
        int dpi;
        std::int64_t pixels; // what plain rounding gives, in the comment
    } cases[] = {
        {"gs1-128", 938'000, 72, 2},   // 3 would be 1.058 mm, a 186 mm SSCC symbol
        {"gs1-128", 495'000, 72, 2},   // 1 would be 0.353 mm
        {"itf14", 1'016'000, 72, 2},   // 3 would be 1.058 mm
        {"ean13", 264'000, 600, 7},    // 6 would be 0.254 mm
        {"ean13", 264'000, 300, 4},    // 3 would be 0.254 mm
        {"upca", 660'000, 600, 15},    // 16 would be 0.677 mm
        {"ean8", 660'000, 4800, 124},  // 125 would be 0.661 mm
        {"gs1-128", 938'000, 600, 22}, // 22.16: already inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.module) + " nm at " + std::to_string(c.dpi) + " dpi");
        const ModuleRange& range = named(c.symbology).modules;
        const std::optional<Scale> scale = pixelScale(c.module, c.dpi, range);
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->module, c.pixels);
        EXPECT_LE(range.smallestModule * c.dpi, scale->module * 25'400'000);
        EXPECT_GE(range.largestModule * c.dpi, scale->module * 25'400'000);
    }
}

TEST(BarcodeLayout, ARangeWithoutAWholePixelIsRefusedAndAFinerResolutionFound)
{
    // 0.500 to 0.520 mm: 0.353 mm pixels at 72 dpi fall either side; at 98
    // dpi two pixels are 0.518 mm.
    const ModuleRange narrow{510'000, 500'000, 520'000};
    EXPECT_FALSE(pixelScale(510'000, 72, narrow));
    EXPECT_EQ(finerDpiFor(narrow, 72, 4800), 98);
    EXPECT_EQ(pixelScale(510'000, 98, narrow)->module, 2);
    EXPECT_EQ(finerDpiFor(narrow, 72, 97), std::nullopt);
}

TEST(BarcodeLayout, Gs1_128LengthWithQuietZonesAgainstGs1sLimit)
{
    // Modules of start, FNC1, data, check character (11 each) and stop
    // (13), and 10 X of quiet zone each side.
    const struct {
        std::string carrierData;
        std::int64_t module;
        std::int64_t length;
    } cases[] = {
        // The SSCC's 176 modules: 0.938 mm is the largest X within 165.10 mm.
        {"00106141411234567897", 938'000, 165'088'000},
        {"00106141411234567897", 939'000, 165'264'000},
        // 48 digits, 24 pairs: 330 modules fit at 0.5 mm, not at 0.51.
        {std::string(48, '7'), 500'000, 165'000'000},
        {std::string(48, '7'), 510'000, 168'300'000},
        // 48 characters, two digits and 46 letters: 594 modules, far too
        // long even at the smallest X.
        {"10" + std::string(46, 'A'), 495'000, 294'030'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carrierData + " at " + std::to_string(c.module) + " nm");
        const std::int64_t length = symbolLength(encodeGs1_128(c.carrierData, "(99)"), c.module);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(length <= gs1_128LongestSymbol, c.length <= 165'100'000);
    }
}

TEST(BarcodeLayout, Gs1_128ElementStringStandsUnderTheBars)
{
    // A short string at 9 X; one whose text would pass the bars at 9 X
    // (52 characters of 5.4 X under 277 X of bars) smaller, but not much.
    const struct {
        std::string carrierData;
        std::string elementString;
        bool atNineModules;
    } cases[] = {
        {"0109506000134352" "10ABC123", "(01)09506000134352(10)ABC123", true},
        {"11250101" "13250101" "15261231" "17261231" "7006250101",
         "(11)250101(13)250101(15)261231(17)261231(7006)250101", false},
    };
    constexpr std::int64_t module = 495'000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elementString);
        Drawing drawing;
        layOut(encodeGs1_128(c.carrierData, c.elementString), nanometreScale(module), true, false, drawing);
        ASSERT_EQ(drawing.texts.size(), 1U);
        const TextRun& text = drawing.texts.front();
        EXPECT_EQ(text.text, c.elementString);
        EXPECT_EQ(text.centreX, drawing.width / 2);
        const std::int64_t bars = drawing.width - 2 * 10 * module; // the quiet zones
        const std::int64_t textWidth = static_cast<std::int64_t>(text.text.size()) * text.fontSize * 6 / 10;
        EXPECT_LE(textWidth, bars);
        if (c.atNineModules) {
            EXPECT_EQ(text.fontSize, 9 * module);
        } else {
            EXPECT_LT(text.fontSize, 9 * module);
            EXPECT_GT(textWidth, bars * 99 / 100);
        }
    }
}

} // namespace
