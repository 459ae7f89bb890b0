// The Data Matrix and QR encoders against the standards' worked examples
// and tables, and the rules a decoder does not check: the pads, the
// smallest size, the segmentation with the fewest bits, the penalty scores
// and the mask they choose. The decoder test reads the symbols back.
#include "barcode/matrix/datamatrix.h"
#include "barcode/matrix/qr.h"
#include "barcode/matrix/reedsolomon.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

using Codewords = std::vector<std::uint8_t>;

Codewords toVector(std::span<const std::uint8_t> codewords)
{
    return {codewords.begin(), codewords.end()};
}

TEST(ReedSolomon, ErrorCorrectionOfTheStandardsExamples)
{
    // QR Code "01234567" at 1-M, and Data Matrix "123456" in 10x10.
    const Codewords qrData = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                              0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    Codewords qrEcc(10);
    qrReedSolomon().encode(qrData, qrEcc);
    EXPECT_EQ(qrEcc, (Codewords{0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));

    Codewords dataMatrixEcc(5);
    dataMatrixReedSolomon().encode(Codewords{142, 164, 186}, dataMatrixEcc);
    EXPECT_EQ(dataMatrixEcc, (Codewords{114, 25, 5, 88, 102}));
}

TEST(DataMatrix, StandardExampleInTheSmallestSize)
{
    DataMatrixEncoder encoder;
    Matrix symbol;
    ASSERT_EQ(encoder.encode("123456", false, symbol), std::nullopt);
    EXPECT_EQ(symbol.width(), 10);
    EXPECT_EQ(toVector(encoder.codewords()), (Codewords{142, 164, 186, 114, 25, 5, 88, 102}));
}

TEST(DataMatrix, AsciiEncodationAndPads)
{
    const struct {
        const char* what;
        bool gs1;
        std::string data;
        int size;
        Codewords dataCodewords;
    } cases[] = {
        // FNC1 first, digit pairs as 130 + NN, letters as ASCII + 1, GS as
        // FNC1; then the pad 129 and pads scrambled by their place (25 to 30).
        {"GS1 fields", true, "01095060001343521726123110ABC123\x1d" "21XYZ", 22,
         {232, 131, 139, 180, 190, 130, 143, 173, 182, 147, 156, 142, 161, 140, 66, 67, 68, 142, 52, 232, 151, 89,
          90, 91, 129, 209, 104, 254, 150, 45}},
        // Outside GS1, GS is the character 29.
        {"plain GS", false, "AB\x1d" "CD", 12, {66, 67, 30, 68, 69}},
        // A digit without a partner is a character; so is a digit before a
        // letter.
        {"odd digits", false, "12345", 10, {142, 164, 54}},
        {"digit letter digit", false, "1A2", 10, {50, 66, 51}},
        // Above 127: Upper Shift, then the byte less 128, plus one.
        {"Latin-1", false, "\xE9", 10, {235, 106, 129}},
    };
    DataMatrixEncoder encoder;
    Matrix symbol;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(encoder.encode(c.data, c.gs1, symbol), std::nullopt);
        EXPECT_EQ(symbol.width(), c.size);
        EXPECT_EQ(toVector(encoder.codewords().first(c.dataCodewords.size())), c.dataCodewords);
    }
}

TEST(DataMatrix, TooLongForTheLargestSymbol)
{
    DataMatrixEncoder encoder;
    Matrix symbol;
    // 3116 digits are 1558 codewords, all that 144x144 holds.
    ASSERT_EQ(encoder.encode(std::string(3116, '7'), false, symbol), std::nullopt);
    EXPECT_EQ(symbol.width(), 144);
    const Matrix largest = symbol;
    const std::optional<Fault> result = encoder.encode(std::string(3117, '7'), false, symbol);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->code, FaultCode::capacity);
    EXPECT_EQ(result->message, "too long for a Data Matrix symbol: the data takes 1559 codewords (one for each pair of "
                            "digits, one or two for any other character), the most is 1558");
    EXPECT_EQ(symbol, largest);
}

TEST(QrCode, StandardExampleCodewords)
{
    QrEncoder encoder;
    Matrix symbol;
    ASSERT_EQ(encoder.encode("01234567", QrErrorCorrection::medium, symbol), std::nullopt);
    EXPECT_EQ(encoder.version(), 1);
    EXPECT_EQ(symbol.width(), 21);
    EXPECT_EQ(toVector(encoder.codewords()),
              (Codewords{0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                         0x11, 0xEC, 0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
}

TEST(QrCode, FormatInformationOfEveryLevelAndMask)
{
    constexpr std::uint32_t table[4][8] = {
        {0x77C4, 0x72F3, 0x7DAA, 0x789D, 0x662F, 0x6318, 0x6C41, 0x6976}, // L
        {0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0}, // M
        {0x355F, 0x3068, 0x3F31, 0x3A06, 0x24B4, 0x2183, 0x2EDA, 0x2BED}, // Q
        {0x1689, 0x13BE, 0x1CE7, 0x19D0, 0x0762, 0x0255, 0x0D0C, 0x083B}, // H
    };
    for (int level = 0; level < 4; ++level) {
        for (int mask = 0; mask < 8; ++mask)
            EXPECT_EQ(qrFormatBits(static_cast<QrErrorCorrection>(level), mask), table[level][mask])
                << "level " << level << " mask " << mask;
    }
}

TEST(QrCode, VersionInformationOfVersions7To40)
{
    constexpr std::uint32_t table[] = {
        0x07C94, 0x085BC, 0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928, 0x10B78, 0x1145D, 0x12A17,
        0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4, 0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75,
        0x1F250, 0x209D5, 0x216F0, 0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69,
    };
    for (int version = 7; version <= 40; ++version)
        EXPECT_EQ(qrVersionBits(version), table[version - 7]) << "version " << version;
}

TEST(QrCode, CodewordsAndAlignmentPatternsOfEachVersion)
{
    constexpr int totals[40] = {26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,  581,
                                655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828, 1921,
                                2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};
    for (int version = 1; version <= 40; ++version)
        EXPECT_EQ(qrTotalCodewords(version), totals[version - 1]) << "version " << version;

    // Rows of the table of alignment pattern centres, version 32's
    // irregular step among them.
    const struct {
        int version;
        std::vector<int> centres;
    } rows[] = {
        {1, {}},
        {2, {6, 18}},
        {7, {6, 22, 38}},
        {15, {6, 26, 48, 70}},
        {32, {6, 34, 60, 86, 112, 138}},
        {36, {6, 24, 50, 76, 102, 128, 154}},
        {40, {6, 30, 58, 86, 114, 142, 170}},
    };
    for (const auto& row : rows) {
        std::array<int, 7> centres{};
        const int count = qrAlignmentCentres(row.version, centres);
        EXPECT_EQ(std::vector<int>(centres.begin(), centres.begin() + count), row.centres) << "version " << row.version;
    }
}

TEST(QrCode, SmallestVersionAtTheCapacityBoundaries)
{
    // The most characters of each mode in versions 1 and 40.
    const struct {
        QrErrorCorrection level;
        std::string text;
        int version;
    } cases[] = {
        {QrErrorCorrection::low, std::string(41, '1'), 1},
        {QrErrorCorrection::low, std::string(42, '1'), 2},
        {QrErrorCorrection::low, std::string(25, 'A'), 1},
        {QrErrorCorrection::low, std::string(26, 'A'), 2},
        {QrErrorCorrection::low, std::string(17, 'a'), 1},
        {QrErrorCorrection::low, std::string(18, 'a'), 2},
        {QrErrorCorrection::high, std::string(17, '1'), 1},
        {QrErrorCorrection::high, std::string(10, 'A'), 1},
        {QrErrorCorrection::high, std::string(7, 'a'), 1},
        {QrErrorCorrection::high, std::string(8, 'a'), 2},
        {QrErrorCorrection::low, std::string(7089, '1'), 40},
        {QrErrorCorrection::low, std::string(4296, 'A'), 40},
        {QrErrorCorrection::low, std::string(2953, 'a'), 40},
        {QrErrorCorrection::medium, std::string(2331, 'a'), 40},
        {QrErrorCorrection::quartile, std::string(1663, 'a'), 40},
        {QrErrorCorrection::high, std::string(1273, 'a'), 40},
    };
    QrEncoder encoder;
    Matrix symbol;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(qrLevelName(c.level)) + " " + std::to_string(c.text.size()) + " " + c.text.front());
        ASSERT_EQ(encoder.encode(c.text, c.level, symbol), std::nullopt);
        EXPECT_EQ(encoder.version(), c.version);
        EXPECT_EQ(symbol.width(), 17 + 4 * c.version);
    }
}

TEST(QrCode, TooLongForVersion40)
{
    const struct {
        QrErrorCorrection level;
        std::string text;
        std::string error;
    } cases[] = {
        {QrErrorCorrection::high, std::string(1274, 'a'), "too long for a QR code at level H: 1274 bytes, the most is 1273"},
        {QrErrorCorrection::low, std::string(7090, '1'), "too long for a QR code at level L: 7090 digits, the most is 7089"},
        {QrErrorCorrection::low, std::string(4297, 'A'),
         "too long for a QR code at level L: 4297 characters, the most is 4296"},
        {QrErrorCorrection::medium, std::string(100000, 'a'),
         "too long for a QR code at level M: 100000 bytes, the most is 2331"},
    };
    QrEncoder encoder;
    Matrix symbol(3, 3);
    for (const auto& c : cases) {
        const std::optional<Fault> result = encoder.encode(c.text, c.level, symbol);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->code, FaultCode::capacity);
        EXPECT_EQ(result->message, c.error);
        EXPECT_EQ(symbol.width(), 3);
    }
}

TEST(QrCode, SegmentationWithTheFewestBits)
{
    using enum QrMode;
    const struct {
        std::string text;
        QrErrorCorrection level;
        std::vector<std::pair<QrMode, std::size_t>> segments;
    } cases[] = {
        {"01234567", QrErrorCorrection::medium, {{numeric, 8}}},
        {"HELLO WORLD", QrErrorCorrection::quartile, {{alphanumeric, 11}}},
        // The GTIN in numeric mode saves 39 bits, more than the header.
        {"https://id.gs1.org/01/09506000134352", QrErrorCorrection::medium, {{byte, 22}, {numeric, 14}}},
        // In alphanumeric text, 14 digits save 30 bits, and the two headers
        // cost 27 bits up to version 9...
        {"HTTPS://ID.GS1.ORG/01/09506000134352/10/ABC123", QrErrorCorrection::medium,
         {{alphanumeric, 22}, {numeric, 14}, {alphanumeric, 10}}},
        // ... but 31 from version 10 on.
        {"HTTPS://ID.GS1.ORG/01/09506000134352/10/" + std::string(300, 'X'), QrErrorCorrection::high,
         {{alphanumeric, 340}}},
    };
    QrEncoder encoder;
    Matrix symbol;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(encoder.encode(c.text, c.level, symbol), std::nullopt);
        std::vector<std::pair<QrMode, std::size_t>> segments;
        std::size_t next = 0;
        for (const QrSegment& segment : encoder.segments()) {
            EXPECT_EQ(segment.start, next);
            next = segment.start + segment.length;
            segments.emplace_back(segment.mode, segment.length);
        }
        EXPECT_EQ(segments, c.segments);
    }
}

// A small matrix from rows of '#' (dark) and '.' (light).
Matrix fixture(const std::vector<std::string>& rows)
{
    Matrix matrix(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            matrix.set(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '#');
    }
    return matrix;
}

TEST(QrCode, PenaltyRules)
{
    const struct {
        const char* what;
        std::vector<std::string> rows;
        QrPenalty expected;
    } cases[] = {
        // Five rows and five columns of five light modules, sixteen 2x2
        // squares, no dark module at all.
        {"all light", {".....", ".....", ".....", ".....", "....."}, {30, 48, 0, 100}},
        // A run of seven: 3 + 2; all dark: 50 % off.
        {"run of seven", {"#######"}, {5, 0, 0, 100}},
        // 1:1:3:1:1 after four light modules, 5 of 11 dark.
        {"finder-like after light", {"....#.###.#"}, {0, 0, 40, 0}},
        // The quiet zone is a light area too, but a pattern counts once; 5
        // of 7 dark is 71 %.
        {"finder-like at the edges", {"#.###.#"}, {0, 0, 40, 40}},
        // Dark modules on both sides: no light area; 7 of 9 dark.
        {"finder-like between dark", {"##.###.##"}, {0, 0, 0, 50}},
        // A 2x3 dark block holds two 2x2 squares; 6 of 9 dark is 66 %.
        {"block", {"###", "###", "..."}, {0, 6, 0, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QrPenalty penalty = qrPenalty(fixture(c.rows));
        EXPECT_EQ(penalty.runs, c.expected.runs);
        EXPECT_EQ(penalty.blocks, c.expected.blocks);
        EXPECT_EQ(penalty.finderLike, c.expected.finderLike);
        EXPECT_EQ(penalty.balance, c.expected.balance);
    }
}

// A version 1 symbol as it would be with another mask: the data modules
// masked the other way, the other format information in both copies.
Matrix remasked(const Matrix& symbol, int from, int to, QrErrorCorrection level)
{
    Matrix other = symbol;
    const int size = symbol.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool function = x == 6 || y == 6 || (x < 9 && y < 9) || (x >= size - 8 && y < 9) ||
                                  (x < 9 && y >= size - 8);
            if (!function && qrMaskCondition(from, y, x) != qrMaskCondition(to, y, x))
                other.flip(x, y);
        }
    }
    drawQrFormatInformation(other, qrFormatBits(level, to));
    return other;
}

TEST(QrCode, TheMaskWithTheLowestPenaltyIsChosen)
{
    const struct {
        std::string text;
        QrErrorCorrection level;
    } cases[] = {
        {"01234567", QrErrorCorrection::medium},
        {"https://gs1.org", QrErrorCorrection::low},
        {"HELLO WORLD", QrErrorCorrection::quartile},
        {"0950600013", QrErrorCorrection::high},
        {"ABC-123", QrErrorCorrection::high},
    };
    QrEncoder encoder;
    Matrix symbol;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(encoder.encode(c.text, c.level, symbol), std::nullopt);
        ASSERT_EQ(encoder.version(), 1);
        const int chosen = encoder.mask();
        EXPECT_EQ(remasked(symbol, chosen, chosen, c.level), symbol);
        const int score = qrPenalty(symbol).total();
        for (int mask = 0; mask < 8; ++mask) {
            // Ties go to the lower mask.
            const int other = qrPenalty(remasked(symbol, chosen, mask, c.level)).total();
            if (mask < chosen)
                EXPECT_LT(score, other) << "mask " << mask;
            else
                EXPECT_LE(score, other) << "mask " << mask;
        }
    }
}

} // namespace
