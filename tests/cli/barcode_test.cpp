// The barcode command's symbol encoder and layout against the encoding
// tables and the GS1 figures: a symbol can decode and still have wrong
// proportions, quiet zones or sizes, which only these figures catch.
#include "cli/barcode/glyphs.h"
#include "cli/barcode/layout.h"
#include "cli/barcode/svg.h"
#include "cli/barcode/symbol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string widthsOf(const Symbol& symbol)
{
    std::string widths;
    for (const SymbolElement& element : symbol.elements)
        widths += static_cast<char>('0' + element.width);
    return widths;
}

// Which elements reach down between the digits: "E" for those, "." else.
std::string extensionsOf(const Symbol& symbol)
{
    std::string marks;
    for (const SymbolElement& element : symbol.elements)
        marks += element.extended ? 'E' : '.';
    return marks;
}

TEST(BarcodeSymbol, ElementWidthsFollowTheEncodingTables)
{
    // Bar, space, bar... in modules; in ITF-14, 1 narrow and 2 wide.
    const struct {
        std::string number;
        Symbology symbology;
        std::string carried;
        std::string widths;
    } cases[] = {
        // Guard 111, 9638 in set A (3112 1114 1411 1213), centre 11111,
        // 5074 in set C (1231 3211 1312 1132), guard 111.
        {"96385074", Symbology::ean8, "96385074", "1113112111414111213111111231321113121132111"},
        // First digit 4: sets A B A A B B on the left.
        {"4006381333931", Symbology::ean13, "4006381333931", "11132111123111414113121122211111141114111411311214112221111"},
        {"036000291452", Symbology::upcA, "036000291452", "11132111411111432113211321111111212231122221113212312122111"},
        // An ISBN-10 is drawn as the book's EAN-13, with its own check digit.
        {"0306406152", Symbology::ean13, "9780306406157", "11113123121112314111123111411111113232111114222112311312111"},
        // Start nnnn, the digits in pairs (bars from the first, spaces from
        // the second), stop wnn.
        {"15400141288763", Symbology::itf14, "15400141288763",
         "11112211121121111122122112112121121211211122122111122121111122121222211111211"},
        // Start C (211232), FNC1 (411131), 00 (212222), the nine pairs,
        // check character 34 (131123), stop (2331112).
        {"106141411234567897", Symbology::gs1_128, "106141411234567897",
         "2112324111312122222213122214112313112313111122321311233311212411124111131311232331112"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const Symbol symbol = encodeSymbol(c.number);
        EXPECT_EQ(symbol.symbology, c.symbology);
        EXPECT_EQ(symbol.number, c.carried);
        EXPECT_EQ(widthsOf(symbol), c.widths);
    }
}

TEST(BarcodeSymbol, GuardBarsAndUpcAOuterCharactersReachDown)
{
    const struct {
        std::string number;
        std::string extensions;
    } cases[] = {
        {"96385074", "EEE................EEEEE................EEE"},
        {"4006381333931", "EEE........................EEEEE........................EEE"},
        // UPC-A: the guards and the bars of the first and last characters.
        {"036000291452", "EEEEEEE....................EEEEE....................EEEEEEE"},
        {"15400141288763", std::string(77, '.')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(extensionsOf(encodeSymbol(c.number)), c.extensions);
    }
}

TEST(BarcodeLayout, SizesAndQuietZonesAreTheGs1Figures)
{
    // In nanometres; the quiet zones are measured from the picture's edge
    // to the first and from the last bar (inside ITF-14's bearer frame).
    const struct {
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
        {"4006381333931", 330'000, 37'290'000, 3'630'000, 2'310'000, 0, 22'850'000, 24'500'000},
        {"96385074", 330'000, 26'730'000, 2'310'000, 2'310'000, 0, 18'230'000, 19'880'000},
        {"036000291452", 330'000, 37'290'000, 2'970'000, 2'970'000, 0, 22'850'000, 24'500'000},
        // 80 % and 200 %.
        {"4006381333931", 264'000, 29'832'000, 2'904'000, 1'848'000, 0, 18'280'000, 19'600'000},
        {"036000291452", 660'000, 74'580'000, 5'940'000, 5'940'000, 0, 45'700'000, 49'000'000},
        // ITF-14: 140.5 modules (wide = 2.5), 10 X each side, inside a
        // 4.83 mm frame; bars 31.75 mm whatever the X-dimension.
        {"15400141288763", 1'016'000, 152'408'000, 14'990'000, 14'990'000, 4'830'000, 31'750'000, 41'410'000},
        {"15400141288763", 495'000, 79'207'500, 9'780'000, 9'780'000, 4'830'000, 31'750'000, 41'410'000},
        // GS1-128: 156 modules and 10 X each side.
        {"106141411234567897", 495'000, 87'120'000, 4'950'000, 4'950'000, 0, 31'750'000, 31'750'000},
        {"106141411234567897", 938'000, 165'088'000, 9'380'000, 9'380'000, 0, 31'750'000, 31'750'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number + " at " + std::to_string(c.module) + " nm");
        const Symbol symbol = encodeSymbol(c.number);
        for (const bool withText : {false, true}) {
            Drawing drawing;
            layOut(symbol, nanometreScale(c.module), withText, drawing);
            // The bars come first, in order; an ITF-14 frame follows them.
            const std::size_t bars = (symbol.elements.size() + 1) / 2;
            ASSERT_GE(drawing.boxes.size(), bars);
            const Box& first = drawing.boxes.front();
            const Box& last = drawing.boxes[bars - 1];
            EXPECT_EQ(drawing.width, c.width);
            EXPECT_EQ(first.x, c.leftQuiet);
            EXPECT_EQ(drawing.width - last.x - last.width, c.rightQuiet);
            EXPECT_EQ(first.y, c.barTop);
            // A bar of a data character; EAN and UPC guards reach 5 modules
            // lower, which the height without text shows.
            const Box& middle = drawing.boxes[bars / 2 - 3];
            EXPECT_EQ(middle.height, c.barHeight);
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

TEST(BarcodeLayout, HumanReadableDigitsStandWhereGs1PlacesThem)
{
    // Centres in modules from the left edge of the picture.
    const auto centres = [](const std::string& number) {
        Drawing drawing;
        layOut(encodeSymbol(number), nanometreScale(330'000), true, drawing);
        std::string placed;
        for (const TextRun& text : drawing.texts)
            placed += text.text + "@" + std::to_string(text.centreX / 165'000) + "/2 ";
        return placed;
    };
    // EAN-13: the first digit in the left quiet zone, six under each half.
    EXPECT_EQ(centres("4006381333931"),
              "4@14/2 0@35/2 0@49/2 6@63/2 3@77/2 8@91/2 1@105/2 "
              "3@129/2 3@143/2 3@157/2 9@171/2 3@185/2 1@199/2 ");
    // UPC-A: the first and last digits outside the bars, in a smaller size.
    EXPECT_EQ(centres("036000291452"),
              "0@10/2 2@216/2 3@45/2 6@59/2 0@73/2 0@87/2 0@101/2 "
              "2@125/2 9@139/2 1@153/2 4@167/2 5@181/2 ");
    Drawing upcA;
    layOut(encodeSymbol("036000291452"), nanometreScale(330'000), true, upcA);
    EXPECT_LT(upcA.texts.front().fontSize, upcA.texts[2].fontSize);
    Drawing sscc;
    layOut(encodeSymbol("106141411234567897"), nanometreScale(495'000), true, sscc);
    ASSERT_EQ(sscc.texts.size(), 1U);
    EXPECT_EQ(sscc.texts.front().text, "(00) 106141411234567897");
    EXPECT_EQ(sscc.texts.front().centreX, sscc.width / 2);
}

TEST(BarcodeLayout, PixelModulesAreWholeAndTheWideRatioStaysInRange)
{
    const struct {
        Symbology symbology;
        std::int64_t module;
        int dpi;
        std::int64_t pixels;
        std::int64_t wide;
    } cases[] = {
        {Symbology::ean13, 330'000, 600, 8, 20},    // 7.80 pixels
        {Symbology::itf14, 1'016'000, 600, 24, 60}, // exactly the largest
        {Symbology::gs1_128, 495'000, 600, 12, 30}, // 11.69
        {Symbology::itf14, 495'000, 300, 6, 15},    // 5.85
        {Symbology::ean8, 264'000, 72, 1, 3},       // never less than a pixel; 3:1 at the most
        {Symbology::itf14, 660'000, 72, 2, 5},      // 1.87
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.module) + " nm at " + std::to_string(c.dpi) + " dpi");
        const std::optional<Scale> scale = pixelScale(c.module, c.dpi, geometryOf(c.symbology));
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->module, c.pixels);
        EXPECT_EQ(scale->wide, c.wide);
        EXPECT_GE(scale->wide * 4, scale->module * 9);
        EXPECT_LE(scale->wide, scale->module * 3);
    }
    // 31.75 mm at 600 dpi: 750.0 pixels.
    EXPECT_EQ(pixelScale(1'016'000, 600, geometryOf(Symbology::itf14))->length(31'750'000), 750);
}

// Rounding to whole pixels must not carry the X-dimension out of the
// symbology's range: the nearest whole number of pixels inside it is taken.
TEST(BarcodeLayout, PixelModulesStayWithinTheSymbologysRange)
{
    const struct {
        Symbology symbology;
        std::int64_t module;
        int dpi;
        std::int64_t pixels; // what plain rounding gives, in the comment
    } cases[] = {
        {Symbology::gs1_128, 938'000, 72, 2},   // 3 would be 1.058 mm, a 186 mm SSCC symbol
        {Symbology::gs1_128, 495'000, 72, 2},   // 1 would be 0.353 mm
        {Symbology::itf14, 1'016'000, 72, 2},   // 3 would be 1.058 mm
        {Symbology::ean13, 264'000, 600, 7},    // 6 would be 0.254 mm
        {Symbology::ean13, 264'000, 300, 4},    // 3 would be 0.254 mm
        {Symbology::upcA, 660'000, 600, 15},    // 16 would be 0.677 mm
        {Symbology::ean8, 660'000, 4800, 124},  // 125 would be 0.661 mm
        {Symbology::gs1_128, 938'000, 600, 22}, // 22.16: already inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.module) + " nm at " + std::to_string(c.dpi) + " dpi");
        const SymbologyGeometry& range = geometryOf(c.symbology);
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
    const SymbologyGeometry narrow{510'000, 500'000, 520'000};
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
        layOut(encodeGs1_128(c.carrierData, c.elementString), nanometreScale(module), true, drawing);
        ASSERT_EQ(drawing.texts.size(), 1U);
        const TextRun& text = drawing.texts.front();
        EXPECT_EQ(text.text, c.elementString);
        EXPECT_EQ(text.centreX, drawing.width / 2);
        const std::int64_t bars = drawing.width - 2 * 10 * module;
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

TEST(BarcodeSvg, TextAndTitleEscapeWhatXmlGivesAMeaning)
{
    std::string svg;
    renderSvg(encodeGs1_128("10A&<>\"'", "(10)A&<>\"'"), 495'000, true, svg);
    const std::string escaped = "(10)A&amp;&lt;&gt;&quot;&apos;";
    EXPECT_NE(svg.find("<title>GS1-128 " + escaped + "</title>"), std::string::npos) << svg;
    EXPECT_NE(svg.find(">" + escaped + "</text>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find("A&<"), std::string::npos);
}

} // namespace
