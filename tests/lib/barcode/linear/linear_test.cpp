// The linear encoders' bars and spaces against the symbologies' encoding
// tables: a symbol can decode and still carry a wrong element, which only
// these widths catch; and the agency's line above a book's or a score's
// EAN-13.
#include "barcode/linear/agencyline.h"
#include "barcode/linear/symbol.h"
#include "barcode/symbology.h"

#include "encoded.h"

#include <gtest/gtest.h>

#include <string>

using namespace fendrilux;

namespace {

// Widths in modules; "W" for a wide element.
std::string widthsOf(const SymbolPart& part)
{
    std::string widths;
    for (const SymbolElement& element : part.elements)
        widths += element.wide ? 'W' : static_cast<char>('0' + element.modules);
    return widths;
}

TEST(BarcodeSymbol, ElementWidthsFollowTheEncodingTables)
{
    // Bar, space, bar... in modules; in ITF-14, 1 narrow and W wide. The
    // number sets' characters as widths: set A 0 3211, 1 2221, 2 2122,
    // 3 1411, 4 1132, 5 1231, 6 1114, 7 1312, 8 1213, 9 3112; set C the
    // same, beginning with a bar; set B each of them backwards.
    const struct {
        std::string symbology;
        std::string data;
        std::string widths;
    } cases[] = {
        // Guard 111, 9638 in set A (3112 1114 1411 1213), centre 11111,
        // 5074 in set C (1231 3211 1312 1132), guard 111.
        {"ean8", "96385074", "1113112111414111213111111231321113121132111"},
        // First digit 4: sets A B A A B B on the left.
        {"ean13", "4006381333931", "11132111123111414113121122211111141114111411311214112221111"},
        {"upca", "036000291452", "11132111411111432113211321111111212231122221113212312122111"},
        {"ean13", "9780306406157", "11113123121112314111123111411111113232111114222112311312111"},
        // Number system 0, check digit 4: sets B A B B A A; guard 111,
        // 4 (2311) 2 (2122) 5 (1321) 2 (2212) 6 (1114) 1 (2221), guard 111111.
        {"upce", "04252614", "111" "2311" "2122" "1321" "2212" "1114" "2221" "111111"},
        // Number system 1, check digit 0: the sets of system 0 (B B B A A A)
        // the other way round, A A A B B B.
        {"upce", "12345670", "111" "2122" "1411" "1132" "1321" "4111" "2131" "111111"},
        // Start nnnn, the digits in pairs (bars from the first, spaces from
        // the second), stop Wnn.
        {"itf14", "15400141288763",
         "1111WW111W11W11111WW1WW11W11W1W11W1W11W111WW1WW1111WW1W11111WW1W1WWWW11111W11"},
        // Start C (211232), FNC1 (411131), 00 (212222), the nine pairs,
        // check character 34 (131123), stop (2331112).
        {"gs1-128", "106141411234567897",
         "2112324111312122222213122214112313112313111122321311233311212411124111131311232331112"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(widthsOf(encoded(c.symbology, c.data).main), c.widths);
    }
}

TEST(BarcodeSymbol, AddOnWidthsFollowTheEncodingTables)
{
    // Guard 112, the characters with a delineator 11 between each two.
    const struct {
        std::string data;
        std::string widths;
    } cases[] = {
        // EAN-2: the value modulo 4 picks the sets: 12 A A, 5 A B, 34 B A,
        // 35 B B.
        {"12", "112" "2221" "11" "2122"},
        {"05", "112" "3211" "11" "1321"},
        {"34", "112" "1141" "11" "1132"},
        {"35", "112" "1141" "11" "1321"},
        // EAN-5: 3 x (9 + 0 + 0) + 9 x (0 + 0) = 27, 7: A B A B A.
        {"90000", "112" "3112" "11" "1123" "11" "3211" "11" "1123" "11" "3211"},
        // GS1's example: 86104, 3 x 13 + 9 x 6 = 93, 3: B A A A B.
        {"86104", "112" "3121" "11" "1114" "11" "2221" "11" "3211" "11" "2311"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        SymbolPart part;
        encodePart(*addOnOfLength(c.data.size()), c.data, part);
        EXPECT_EQ(widthsOf(part), c.widths);
    }
    EXPECT_EQ(addOnOfLength(3), nullptr);
}

TEST(BarcodeSymbol, GuardBarsAndUpcAOuterCharactersReachDown)
{
    // Which elements reach down between the digits: "E" for those, "." else.
    const struct {
        std::string symbology;
        std::string data;
        std::string extensions;
    } cases[] = {
        {"ean8", "96385074", "EEE................EEEEE................EEE"},
        {"ean13", "4006381333931", "EEE........................EEEEE........................EEE"},
        // UPC-A: the guards and the bars of the first and last characters.
        {"upca", "036000291452", "EEEEEEE....................EEEEE....................EEEEEEE"},
        {"upce", "04252614", "EEE........................EEEEEE"},
        {"itf14", "15400141288763", std::string(77, '.')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        std::string marks;
        for (const SymbolElement& element : encoded(c.symbology, c.data).main.elements)
            marks += element.extended ? 'E' : '.';
        EXPECT_EQ(marks, c.extensions);
    }
}

TEST(BarcodeAgencyLine, IsTheHyphenatedNumberOfTheBooksOrScoresAgency)
{
    const struct {
        std::string ean13;
        std::string line;
        std::string note;
    } cases[] = {
        {"9780306406157", "ISBN 978-0-306-40615-7", ""},
        {"9791090636071", "ISBN 979-10-90636-07-1", ""},
        {"9790260000438", "ISMN 979-0-2600-0043-8", ""},
        // An unassigned range: the ISBN as it is, and why.
        {"9786660000000", "ISBN 9786660000000", "the ISBN line has no hyphens: no registration group 978-66 is "
                                                "assigned"},
        {"4006381333931", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ean13);
        std::string line = "old", note = "old";
        agencyLine(c.ean13, line, note);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(note, c.note);
    }
}

} // namespace
