#include "qr.h"

#include <optional>

#include "reedsolomon.h"

#include "barcode/symbology.h"
#include "numbers/digits.h"
#include "text/names.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace fendrilux {

namespace {

constexpr int levelCount = 4;
constexpr int versionCount = 40;
constexpr std::size_t largestSize = 17 + 4 * versionCount;

// Error correction codewords of each block and the number of blocks, by
// level (L, M, Q, H) and version.
constexpr std::uint8_t eccPerBlock[levelCount][versionCount] = {
    {7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
constexpr std::uint8_t blockCount[levelCount][versionCount] = {
    {1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

constexpr std::size_t modeCount = 3;
constexpr std::uint8_t noMode = 255;

// The character count field's width by mode and version range (1-9,
// 10-26, 27-40). In every version a segment's longest possible count fits.
constexpr int countBits[modeCount][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
constexpr std::uint32_t modeIndicator[modeCount] = {0b0001, 0b0010, 0b0100};
// Bits a character, in sixths of a bit: 10 for three digits, 11 for two
// alphanumeric characters, 8 for a byte.
constexpr std::size_t sixthsPerCharacter[modeCount] = {20, 33, 48};

constexpr std::string_view alphanumericCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

int levelIndex(QrErrorCorrection level)
{
    return static_cast<int>(level);
}

// Format information says L 01, M 00, Q 11, H 10.
std::uint32_t levelFormatBits(QrErrorCorrection level)
{
    constexpr std::uint32_t bits[levelCount] = {0b01, 0b00, 0b11, 0b10};
    return bits[levelIndex(level)];
}

int versionRange(int version)
{
    return version <= 9 ? 0 : version <= 26 ? 1 : 2;
}

int sizeOf(int version)
{
    return 17 + 4 * version;
}

int dataCodewords(int version, QrErrorCorrection level)
{
    const int ecc = eccPerBlock[levelIndex(level)][version - 1] * blockCount[levelIndex(level)][version - 1];
    return qrTotalCodewords(version) - ecc;
}

bool canEncode(QrMode mode, char c)
{
    switch (mode) {
    case QrMode::numeric: return isDigit(c);
    case QrMode::alphanumeric: return alphanumericCharacters.find(c) != std::string_view::npos;
    case QrMode::byte: return true;
    }
    return false;
}

std::size_t roundUpToBit(std::size_t sixths)
{
    return (sixths + 5) / 6 * 6;
}

// Writes bits, most significant first, into zeroed codewords.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    void write(std::uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit, ++length_) {
            if (((value >> bit) & 1U) != 0)
                bytes_[length_ / 8] |= static_cast<std::uint8_t>(0x80U >> (length_ % 8));
        }
    }

    std::size_t length() const noexcept { return length_; }

private:
    std::vector<std::uint8_t>& bytes_;
    std::size_t length_ = 0;
};

// The longest text of one mode that version 40 holds at a level.
std::size_t mostCharacters(QrMode mode, QrErrorCorrection level)
{
    const auto room = static_cast<std::size_t>(dataCodewords(versionCount, level) * 8 - 4 -
                                               countBits[static_cast<std::size_t>(mode)][2]);
    switch (mode) {
    case QrMode::numeric: return room / 10 * 3 + (room % 10 >= 7 ? 2 : room % 10 >= 4 ? 1 : 0);
    case QrMode::alphanumeric: return room / 11 * 2 + (room % 11 >= 6 ? 1 : 0);
    case QrMode::byte: return room / 8;
    }
    return 0;
}

// Says how much of the text's widest mode version 40 holds: any text of
// that many characters fits, since the segmentation does no worse than one
// segment of that mode.
Fault tooLong(std::string_view text, QrErrorCorrection level)
{
    QrMode widest = QrMode::numeric;
    for (const char c : text) {
        if (!canEncode(widest, c))
            widest = canEncode(QrMode::alphanumeric, c) ? QrMode::alphanumeric : QrMode::byte;
    }
    constexpr std::string_view units[modeCount] = {"digits", "characters", "bytes"};
    const std::string_view unit = units[static_cast<std::size_t>(widest)];
    return Fault{FaultCode::capacity, 0, 0,
                 "too long for a QR code at level " + std::string(qrLevelName(level)) + ": "
                     + std::to_string(text.size()) + " " + std::string(unit) + ", the most is "
                     + std::to_string(mostCharacters(widest, level))};
}

// Draws the square ring at `radius` modules around (cx, cy), as far as it
// lies inside the symbol, and marks it as a function pattern.
void ring(Matrix& symbol, Matrix& function, int cx, int cy, int radius, bool dark)
{
    for (int i = -radius; i <= radius; ++i) {
        for (const auto& [x, y] : {std::pair{cx + i, cy - radius}, std::pair{cx + i, cy + radius},
                                   std::pair{cx - radius, cy + i}, std::pair{cx + radius, cy + i}}) {
            if (x >= 0 && y >= 0 && x < symbol.width() && y < symbol.height()) {
                symbol.set(x, y, dark);
                function.set(x, y, true);
            }
        }
    }
}

// A finder pattern with its light separator (radius 4), which the symbol's
// edges cut off.
void finder(Matrix& symbol, Matrix& function, int cx, int cy)
{
    for (int radius = 0; radius <= 4; ++radius)
        ring(symbol, function, cx, cy, radius, radius != 2 && radius != 4);
}

void alignment(Matrix& symbol, Matrix& function, int cx, int cy)
{
    for (int radius = 0; radius <= 2; ++radius)
        ring(symbol, function, cx, cy, radius, radius != 1);
}

// Rules 1 and 3 along one row or column, 1 for a dark module, in one pass
// that keeps the last 15 modules as bits. Outside the symbol is the light
// quiet zone: the line is read with four light modules on either side.
void scoreLine(std::span<const std::uint8_t> line, QrPenalty& penalty)
{
    constexpr std::uint32_t lightThenFinder = 0b0000'1011101;  // the last 11 modules
    constexpr std::uint32_t finderThenLight = 0b1011101'0000;
    std::uint32_t recent = 0;
    std::size_t run = 0;
    for (std::size_t k = 0; k < line.size() + 4; ++k) {
        const std::uint32_t module = k < line.size() ? line[k] : 0;
        recent = (recent << 1 | module) & 0x7FFFU;
        if (k < line.size()) {
            run = k > 0 && module == line[k - 1] ? run + 1 : 1;
            if (run == 5)
                penalty.runs += 3;
            else if (run > 5)
                ++penalty.runs;
        }
        // A pattern with light modules on both sides counts once, when its
        // light area before is seen.
        const std::uint32_t last11 = recent & 0x7FFU;
        if (last11 == lightThenFinder || (last11 == finderThenLight && (recent >> 11) != 0))
            penalty.finderLike += 40;
    }
}

} // namespace

QrPenalty qrPenalty(const Matrix& symbol)
{
    // Row by row, with the row above for the 2x2 squares; then column by
    // column.
    QrPenalty penalty;
    const int width = symbol.width();
    const int height = symbol.height();
    std::array<std::uint8_t, largestSize> line{};
    std::array<std::uint8_t, largestSize> above{};
    int dark = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            line[static_cast<std::size_t>(x)] = symbol.get(x, y) ? 1 : 0;
        const std::span row(line.data(), static_cast<std::size_t>(width));
        scoreLine(row, penalty);
        for (std::size_t x = 0; x < row.size(); ++x) {
            dark += row[x];
            if (y > 0 && x + 1 < row.size() && row[x] == row[x + 1] && above[x] == row[x] && above[x + 1] == row[x])
                penalty.blocks += 3;
        }
        std::swap(line, above);
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            line[static_cast<std::size_t>(y)] = symbol.get(x, y) ? 1 : 0;
        scoreLine(std::span(line.data(), static_cast<std::size_t>(height)), penalty);
    }
    const int total = width * height;
    if (total > 0)
        penalty.balance = std::abs(dark * 20 - total * 10) / total * 10;
    return penalty;
}

bool qrMaskCondition(int mask, int i, int j) noexcept
{
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return i * j % 2 + i * j % 3 == 0;
    case 6: return (i * j % 2 + i * j % 3) % 2 == 0;
    default: return ((i + j) % 2 + i * j % 3) % 2 == 0;
    }
}

void drawQrFormatInformation(Matrix& symbol, std::uint32_t bits) noexcept
{
    const int size = symbol.width();
    for (int i = 0; i < 15; ++i) {
        const bool dark = ((bits >> i) & 1U) != 0;
        // Down column 8 (skipping the timing row), then left along row 8.
        if (i < 6)
            symbol.set(8, i, dark);
        else if (i < 8)
            symbol.set(8, i + 1, dark);
        else if (i == 8)
            symbol.set(7, 8, dark);
        else
            symbol.set(14 - i, 8, dark);
        // Leftwards along row 8 at the top right, then down column 8 at the
        // bottom left.
        if (i < 8)
            symbol.set(size - 1 - i, 8, dark);
        else
            symbol.set(8, size - 15 + i, dark);
    }
}

std::string_view qrLevelName(QrErrorCorrection level) noexcept
{
    constexpr std::string_view names[levelCount] = {"L", "M", "Q", "H"};
    return names[levelIndex(level)];
}

std::optional<QrErrorCorrection> qrLevelNamed(std::string_view name) noexcept
{
    for (const QrErrorCorrection level :
         {QrErrorCorrection::low, QrErrorCorrection::medium, QrErrorCorrection::quartile, QrErrorCorrection::high})
        if (name.size() == 1 && lowerCase(name[0]) == lowerCase(qrLevelName(level)[0]))
            return level;
    return std::nullopt;
}

std::uint32_t qrFormatBits(QrErrorCorrection level, int mask) noexcept
{
    // BCH(15,5): the remainder of the five data bits times x^10 divided by
    // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1.
    const std::uint32_t data = levelFormatBits(level) << 3 | static_cast<std::uint32_t>(mask);
    std::uint32_t remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537U);
    return (data << 10 | remainder) ^ 0x5412U;
}

std::uint32_t qrVersionBits(int version) noexcept
{
    // BCH(18,6) with x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1.
    const auto data = static_cast<std::uint32_t>(version);
    std::uint32_t remainder = data;
    for (int i = 0; i < 12; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25U);
    return data << 12 | remainder;
}

int qrAlignmentCentres(int version, std::array<int, 7>& centres) noexcept
{
    if (version == 1)
        return 0;
    // From 6 to the last at size - 7: back from the last by the smallest
    // even step that reaches 6 in count - 1 steps, the first gap taking
    // what is left. Version 32 has a step of its own.
    const int count = version / 7 + 2;
    const int last = sizeOf(version) - 7;
    const int shortestStep = (last - 6 + count - 2) / (count - 1);
    const int step = version == 32 ? 26 : (shortestStep + 1) / 2 * 2;
    centres[0] = 6;
    for (int i = count - 1, centre = last; i >= 1; --i, centre -= step)
        centres[static_cast<std::size_t>(i)] = centre;
    return count;
}

int qrTotalCodewords(int version) noexcept
{
    // All modules less the finders with their separators and format
    // information (3 x 64 + 31), the timing patterns, the alignment
    // patterns (less where they cross the timing patterns) and the version
    // information, in whole codewords.
    const int size = sizeOf(version);
    int modules = size * size - 3 * 64 - 31 - 2 * (size - 16);
    if (version >= 2) {
        const int count = version / 7 + 2;
        modules -= 25 * (count * count - 3) - 10 * (count - 2);
    }
    if (version >= 7)
        modules -= 36;
    return modules / 8;
}

std::size_t QrEncoder::segmentText(std::string_view text, int range)
{
    // Fewest bits by dynamic programming over the characters: cost[m] is
    // the least cost, in sixths of a bit, of the text so far with its last
    // segment in mode m. A segment's bits are rounded up to whole bits when
    // the next begins, which keeps the smallest cost the best to extend.
    constexpr std::size_t unreachable = std::numeric_limits<std::size_t>::max();
    std::size_t cost[modeCount] = {unreachable, unreachable, unreachable};
    previousModes_.assign(text.size() * modeCount, noMode);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t next[modeCount] = {unreachable, unreachable, unreachable};
        for (std::size_t mode = 0; mode < modeCount; ++mode) {
            if (!canEncode(static_cast<QrMode>(mode), text[i]))
                continue;
            const std::size_t header = static_cast<std::size_t>(4 + countBits[mode][range]) * 6;
            std::size_t best = i == 0 ? header : unreachable;
            std::uint8_t from = noMode;
            if (cost[mode] != unreachable) {
                best = cost[mode];
                from = static_cast<std::uint8_t>(mode);
            }
            for (std::size_t other = 0; other < modeCount; ++other) {
                if (other != mode && cost[other] != unreachable && roundUpToBit(cost[other]) + header < best) {
                    best = roundUpToBit(cost[other]) + header;
                    from = static_cast<std::uint8_t>(other);
                }
            }
            next[mode] = best + sixthsPerCharacter[mode];
            previousModes_[i * modeCount + mode] = from;
        }
        std::copy(std::begin(next), std::end(next), std::begin(cost));
    }
    std::size_t lastMode = 0;
    for (std::size_t mode = 1; mode < modeCount; ++mode) {
        if (cost[mode] < cost[lastMode])
            lastMode = mode;
    }
    // Back from the end, one segment at each change of mode.
    segments_.clear();
    std::size_t mode = lastMode;
    for (std::size_t end = text.size(); end > 0;) {
        std::size_t start = end;
        std::uint8_t from = static_cast<std::uint8_t>(mode);
        while (start > 0 && from == mode) {
            --start;
            from = previousModes_[start * modeCount + mode];
        }
        segments_.push_back({static_cast<QrMode>(mode), start, end - start});
        end = start;
        mode = from;
    }
    std::reverse(segments_.begin(), segments_.end());
    return text.empty() ? 0 : roundUpToBit(cost[lastMode]) / 6;
}

void QrEncoder::writeDataCodewords(std::string_view text, int range, std::size_t capacity)
{
    data_.assign(capacity, 0);
    BitWriter writer(data_);
    for (const QrSegment& segment : segments_) {
        const auto mode = static_cast<std::size_t>(segment.mode);
        writer.write(modeIndicator[mode], 4);
        writer.write(static_cast<std::uint32_t>(segment.length), countBits[mode][range]);
        const std::string_view part = text.substr(segment.start, segment.length);
        switch (segment.mode) {
        case QrMode::numeric:
            for (std::size_t i = 0; i < part.size(); i += 3) {
                const std::size_t digits = std::min<std::size_t>(3, part.size() - i);
                std::uint32_t value = 0;
                for (std::size_t k = 0; k < digits; ++k)
                    value = value * 10 + static_cast<std::uint32_t>(part[i + k] - '0');
                writer.write(value, static_cast<int>(digits * 3 + 1));
            }
            break;
        case QrMode::alphanumeric:
            for (std::size_t i = 0; i < part.size(); i += 2) {
                const auto first = static_cast<std::uint32_t>(alphanumericCharacters.find(part[i]));
                if (i + 1 < part.size())
                    writer.write(first * 45 + static_cast<std::uint32_t>(alphanumericCharacters.find(part[i + 1])), 11);
                else
                    writer.write(first, 6);
            }
            break;
        case QrMode::byte:
            for (const char c : part)
                writer.write(static_cast<unsigned char>(c), 8);
            break;
        }
    }
    // The terminator (as much of its four zero bits as there is room for),
    // zeros to the byte, then the alternating pad codewords.
    const std::size_t used = (std::min(writer.length() + 4, capacity * 8) + 7) / 8;
    for (std::size_t i = used; i < capacity; ++i)
        data_[i] = (i - used) % 2 == 0 ? 0xEC : 0x11;
}

void QrEncoder::addErrorCorrection(QrErrorCorrection level)
{
    // Blocks of the shorter length come first; the others have one data
    // codeword more. Their codewords are interleaved: the first of every
    // block, then the second, ...
    const auto blocks = static_cast<std::size_t>(blockCount[levelIndex(level)][version_ - 1]);
    const std::size_t ecc = eccPerBlock[levelIndex(level)][version_ - 1];
    const auto total = static_cast<std::size_t>(qrTotalCodewords(version_));
    const std::size_t longBlocks = total % blocks;
    const std::size_t shortData = total / blocks - ecc;
    const std::size_t dataTotal = data_.size();
    codewords_.resize(total);
    std::array<std::uint8_t, ReedSolomon::maxEccCodewords> eccCodewords{};
    std::size_t start = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        const std::size_t length = shortData + (block >= blocks - longBlocks ? 1 : 0);
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t place = i < shortData ? i * blocks + block : shortData * blocks + block - (blocks - longBlocks);
            codewords_[place] = data_[start + i];
        }
        qrReedSolomon().encode(std::span(data_).subspan(start, length), std::span(eccCodewords.data(), ecc));
        for (std::size_t i = 0; i < ecc; ++i)
            codewords_[dataTotal + i * blocks + block] = eccCodewords[i];
        start += length;
    }
}

void QrEncoder::drawFunctionPatterns(Matrix& symbol)
{
    const int size = sizeOf(version_);
    symbol.reset(size, size);
    function_.reset(size, size);
    for (int i = 0; i < size; ++i) {
        symbol.set(6, i, i % 2 == 0);
        symbol.set(i, 6, i % 2 == 0);
        function_.set(6, i, true);
        function_.set(i, 6, true);
    }
    finder(symbol, function_, 3, 3);
    finder(symbol, function_, size - 4, 3);
    finder(symbol, function_, 3, size - 4);
    std::array<int, 7> centres{};
    const int count = qrAlignmentCentres(version_, centres);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            const bool onFinder = (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
            if (!onFinder)
                alignment(symbol, function_, centres[static_cast<std::size_t>(i)], centres[static_cast<std::size_t>(j)]);
        }
    }
    // The format information's places, and the dark module beside them.
    for (int i = 0; i < 9; ++i) {
        function_.set(8, i, true);
        function_.set(i, 8, true);
    }
    for (int i = 0; i < 8; ++i) {
        function_.set(size - 1 - i, 8, true);
        function_.set(8, size - 1 - i, true);
    }
    symbol.set(8, size - 8, true);
    // Version information: bit i at (size - 11 + i % 3, i / 3) and mirrored.
    if (version_ >= 7) {
        const std::uint32_t bits = qrVersionBits(version_);
        for (int i = 0; i < 18; ++i) {
            const bool dark = ((bits >> i) & 1U) != 0;
            const int a = size - 11 + i % 3;
            const int b = i / 3;
            symbol.set(a, b, dark);
            symbol.set(b, a, dark);
            function_.set(a, b, true);
            function_.set(b, a, true);
        }
    }
}

void QrEncoder::placeCodewords(Matrix& symbol) const
{
    // Two columns at a time from the right, upwards then downwards in
    // turn, right before left in each row; column 6 is the timing pattern.
    // Modules left over after the last codeword stay light.
    const int size = symbol.width();
    const std::size_t bits = codewords_.size() * 8;
    std::size_t bit = 0;
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        const bool upwards = ((right + 1) & 2) == 0;
        for (int step = 0; step < size; ++step) {
            const int y = upwards ? size - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (function_.get(x, y))
                    continue;
                if (bit < bits)
                    symbol.set(x, y, ((codewords_[bit / 8] >> (7 - bit % 8)) & 1U) != 0);
                ++bit;
            }
        }
    }
}

void QrEncoder::applyMask(int mask, Matrix& symbol) const
{
    const int size = symbol.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!function_.get(x, y) && qrMaskCondition(mask, y, x))
                symbol.flip(x, y);
        }
    }
}

std::optional<Fault> QrEncoder::encode(std::string_view text, QrErrorCorrection level, Matrix& symbol)
{
    // The longest numeric text decides quickly what can never fit.
    if (text.size() > mostCharacters(QrMode::numeric, QrErrorCorrection::low))
        return tooLong(text, level);
    // The segmentation depends on the count fields' widths, which change
    // at versions 10 and 27.
    int chosen = 0;
    int range = -1;
    std::size_t bits = 0;
    for (int version = 1; version <= versionCount && chosen == 0; ++version) {
        if (versionRange(version) != range) {
            range = versionRange(version);
            bits = segmentText(text, range);
        }
        if (bits <= static_cast<std::size_t>(dataCodewords(version, level)) * 8)
            chosen = version;
    }
    if (chosen == 0)
        return tooLong(text, level);
    version_ = chosen;
    writeDataCodewords(text, range, static_cast<std::size_t>(dataCodewords(chosen, level)));
    addErrorCorrection(level);
    drawFunctionPatterns(symbol);
    placeCodewords(symbol);
    int best = std::numeric_limits<int>::max();
    for (int mask = 0; mask < 8; ++mask) {
        applyMask(mask, symbol);
        drawQrFormatInformation(symbol, qrFormatBits(level, mask));
        const int score = qrPenalty(symbol).total();
        if (score < best) {
            best = score;
            mask_ = mask;
        }
        applyMask(mask, symbol);
    }
    applyMask(mask_, symbol);
    drawQrFormatInformation(symbol, qrFormatBits(level, mask_));
    return std::nullopt;
}

namespace {

class QrCode final : public MatrixSymbolEncoder {
public:
    explicit QrCode(QrErrorCorrection level) : level_(level) {}

    std::optional<Fault> encode(std::string_view data, Matrix& symbol) override
    {
        return encoder_.encode(data, level_, symbol);
    }

    std::string sizeName(const Matrix&) const override
    {
        return std::to_string(encoder_.version()) + "-" + std::string(qrLevelName(level_));
    }

private:
    QrErrorCorrection level_;
    QrEncoder encoder_;
};

} // namespace

std::unique_ptr<MatrixSymbolEncoder> qrCodeEncoder(const SymbolSettings& settings)
{
    return std::make_unique<QrCode>(settings.ecc);
}

} // namespace fendrilux
