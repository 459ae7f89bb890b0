#include "datamatrix.h"

#include "numbers/digits.h"

#include "reedsolomon.h"

#include <array>
#include <memory>
#include <string>

namespace fendrilux {

namespace {

struct SquareSize {
    int size;           // modules a side, finder and timing patterns included
    int regionSize;     // modules a side of one data region
    int dataCodewords;  // in the whole symbol
    int eccCodewords;   // in the whole symbol
    int blocks;         // interleaved Reed-Solomon blocks, each with an equal share of ecc
};

constexpr std::array<SquareSize, 24> squareSizes = {{
    {10, 8, 3, 5, 1},         {12, 10, 5, 7, 1},        {14, 12, 8, 10, 1},       {16, 14, 12, 12, 1},
    {18, 16, 18, 14, 1},      {20, 18, 22, 18, 1},      {22, 20, 30, 20, 1},      {24, 22, 36, 24, 1},
    {26, 24, 44, 28, 1},      {32, 14, 62, 36, 1},      {36, 16, 86, 42, 1},      {40, 18, 114, 48, 1},
    {44, 20, 144, 56, 1},     {48, 22, 174, 68, 1},     {52, 24, 204, 84, 2},     {64, 14, 280, 112, 2},
    {72, 16, 368, 144, 4},    {80, 18, 456, 192, 4},    {88, 20, 576, 224, 4},    {96, 22, 696, 272, 4},
    {104, 24, 816, 336, 6},   {120, 18, 1050, 408, 6},  {132, 20, 1304, 496, 8},  {144, 22, 1558, 620, 10},
}};

constexpr std::uint8_t fnc1 = 232;
constexpr std::uint8_t upperShift = 235;
constexpr std::uint8_t firstPad = 129;
constexpr char groupSeparator = '\x1D';

// ASCII encodation: two digits in one codeword, other ASCII as its value
// plus one, bytes above 127 behind Upper Shift.
void encodeAscii(std::string_view data, bool gs1, std::vector<std::uint8_t>& codewords)
{
    codewords.clear();
    if (gs1)
        codewords.push_back(fnc1);
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        const auto byte = static_cast<unsigned char>(c);
        if (isDigit(c) && i + 1 < data.size() && isDigit(data[i + 1])) {
            codewords.push_back(static_cast<std::uint8_t>(130 + (c - '0') * 10 + (data[i + 1] - '0')));
            ++i;
        } else if (gs1 && c == groupSeparator) {
            codewords.push_back(fnc1);
        } else if (byte > 127) {
            codewords.push_back(upperShift);
            codewords.push_back(static_cast<std::uint8_t>(byte - 127));
        } else {
            codewords.push_back(static_cast<std::uint8_t>(byte + 1));
        }
    }
}

// The first pad is 129; the others are scrambled by their place, so that
// a long run of pads does not make a regular pattern.
void pad(std::vector<std::uint8_t>& codewords, std::size_t dataCodewords)
{
    if (codewords.size() < dataCodewords)
        codewords.push_back(firstPad);
    while (codewords.size() < dataCodewords) {
        const std::size_t position = codewords.size() + 1;
        unsigned value = firstPad + 149 * position % 253 + 1;
        if (value > 254)
            value -= 254;
        codewords.push_back(static_cast<std::uint8_t>(value));
    }
}

// Block b takes the data codewords b, b + blocks, b + 2 * blocks, ...,
// and the blocks' whole sequences, data then error correction, are
// interleaved the same way. Where blocks differ in length (144x144: eight
// of 156 data codewords, two of 155), the shorter ones' error correction
// thereby begins one round earlier, as scanners read that size.
void addErrorCorrection(const SquareSize& square, std::vector<std::uint8_t>& codewords)
{
    const auto blocks = static_cast<std::size_t>(square.blocks);
    const auto dataCount = static_cast<std::size_t>(square.dataCodewords);
    const std::size_t eccPerBlock = static_cast<std::size_t>(square.eccCodewords) / blocks;
    codewords.resize(dataCount + eccPerBlock * blocks);
    std::array<std::uint8_t, 175> blockData{};
    std::array<std::uint8_t, ReedSolomon::maxEccCodewords> ecc{};
    for (std::size_t block = 0; block < blocks; ++block) {
        std::size_t count = 0;
        for (std::size_t i = block; i < dataCount; i += blocks)
            blockData[count++] = codewords[i];
        dataMatrixReedSolomon().encode(std::span(blockData.data(), count), std::span(ecc.data(), eccPerBlock));
        for (std::size_t i = 0; i < eccPerBlock; ++i)
            codewords[(count + i) * blocks + block] = ecc[i];
    }
}

// Puts the codewords' bits into the mapping matrix (the data regions side
// by side, without their finder and timing patterns) along the diagonal
// zigzag of ECC 200, each codeword in its L-shaped group of eight modules
// or split at the edges and corners.
class Placement {
public:
    Placement(int side, const std::vector<std::uint8_t>& codewords, std::vector<std::uint8_t>& cells)
        : side_(side), codewords_(codewords), cells_(cells)
    {
        cells_.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    }

    void placeAll()
    {
        const int n = side_;
        int row = 4;
        int col = 0;
        do {
            if (row == n && col == 0)
                corner({{{n - 1, 0}, {n - 1, 1}, {n - 1, 2}, {0, n - 2}, {0, n - 1}, {1, n - 1}, {2, n - 1}, {3, n - 1}}});
            if (row == n - 2 && col == 0 && n % 4 != 0)
                corner({{{n - 3, 0}, {n - 2, 0}, {n - 1, 0}, {0, n - 4}, {0, n - 3}, {0, n - 2}, {0, n - 1}, {1, n - 1}}});
            if (row == n - 2 && col == 0 && n % 8 == 4)
                corner({{{n - 3, 0}, {n - 2, 0}, {n - 1, 0}, {0, n - 2}, {0, n - 1}, {1, n - 1}, {2, n - 1}, {3, n - 1}}});
            if (row == n + 4 && col == 2 && n % 8 == 0)
                corner({{{n - 1, 0}, {n - 1, n - 1}, {0, n - 3}, {0, n - 2}, {0, n - 1}, {1, n - 3}, {1, n - 2}, {1, n - 1}}});
            do { // up and to the right
                if (row < n && col >= 0 && !placed(row, col))
                    utah(row, col);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < n);
            row += 1;
            col += 3;
            do { // down and to the left
                if (row >= 0 && col < n && !placed(row, col))
                    utah(row, col);
                row += 2;
                col -= 2;
            } while (row < n && col >= 0);
            row += 3;
            col += 1;
        } while (row < n || col < n);
        // Sizes whose codewords leave the bottom right corner free fill it
        // with a fixed pattern.
        if (!placed(n - 1, n - 1)) {
            set(n - 1, n - 1, true);
            set(n - 2, n - 2, true);
            set(n - 1, n - 2, false);
            set(n - 2, n - 1, false);
        }
    }

    bool dark(int row, int col) const { return cells_[index(row, col)] == darkCell; }

private:
    struct Cell {
        int row, col;
    };
    static constexpr std::uint8_t lightCell = 1;
    static constexpr std::uint8_t darkCell = 2;

    std::size_t index(int row, int col) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(side_) + static_cast<std::size_t>(col);
    }
    bool placed(int row, int col) const { return cells_[index(row, col)] != 0; }
    void set(int row, int col, bool isDark) { cells_[index(row, col)] = isDark ? darkCell : lightCell; }

    // Bit `bit` (0 the most significant) of the current codeword at a
    // place that may lie beyond an edge: it then wraps to the opposite one.
    void module(int row, int col, int bit)
    {
        if (row < 0) {
            row += side_;
            col += 4 - (side_ + 4) % 8;
        }
        if (col < 0) {
            col += side_;
            row += 4 - (side_ + 4) % 8;
        }
        set(row, col, ((codewords_[next_] >> (7 - bit)) & 1U) != 0);
    }

    // The regular shape: the codeword's last bit at (row, col), the others
    // above and to the left of it.
    void utah(int row, int col)
    {
        corner({{{row - 2, col - 2}, {row - 2, col - 1}, {row - 1, col - 2}, {row - 1, col - 1}, {row - 1, col},
                 {row, col - 2}, {row, col - 1}, {row, col}}});
    }

    void corner(const std::array<Cell, 8>& cells)
    {
        for (int bit = 0; bit < 8; ++bit)
            module(cells[static_cast<std::size_t>(bit)].row, cells[static_cast<std::size_t>(bit)].col, bit);
        ++next_;
    }

    int side_;
    const std::vector<std::uint8_t>& codewords_;
    std::vector<std::uint8_t>& cells_;
    std::size_t next_ = 0;
};

// Each data region gets a solid L on its left and bottom edges and
// alternating modules on its top and right edges.
void drawSymbol(const SquareSize& square, const Placement& placement, Matrix& symbol)
{
    const int block = square.regionSize + 2;
    const int regions = square.size / block;
    symbol.reset(square.size, square.size);
    for (int regionY = 0; regionY < regions; ++regionY) {
        for (int regionX = 0; regionX < regions; ++regionX) {
            const int left = regionX * block;
            const int top = regionY * block;
            for (int i = 0; i < block; ++i) {
                symbol.set(left, top + i, true);
                symbol.set(left + i, top + block - 1, true);
                symbol.set(left + i, top, i % 2 == 0);
                symbol.set(left + block - 1, top + i, i % 2 == 1);
            }
        }
    }
    const int mappingSide = regions * square.regionSize;
    for (int row = 0; row < mappingSide; ++row) {
        const int y = row / square.regionSize * block + 1 + row % square.regionSize;
        for (int col = 0; col < mappingSide; ++col) {
            const int x = col / square.regionSize * block + 1 + col % square.regionSize;
            symbol.set(x, y, placement.dark(row, col));
        }
    }
}

} // namespace

std::optional<Fault> DataMatrixEncoder::encode(std::string_view data, bool gs1, Matrix& symbol)
{
    encodeAscii(data, gs1, codewords_);
    const SquareSize* square = nullptr;
    for (const SquareSize& candidate : squareSizes) {
        if (codewords_.size() <= static_cast<std::size_t>(candidate.dataCodewords)) {
            square = &candidate;
            break;
        }
    }
    if (square == nullptr) {
        const std::size_t count = codewords_.size();
        codewords_.clear();
        return Fault{FaultCode::capacity, 0, 0,
                     "too long for a Data Matrix symbol: the data takes " + std::to_string(count)
                         + " codewords (one for each pair of digits, one or two for any other character), the most is "
                         + std::to_string(squareSizes.back().dataCodewords)};
    }
    pad(codewords_, static_cast<std::size_t>(square->dataCodewords));
    addErrorCorrection(*square, codewords_);
    const int regions = square->size / (square->regionSize + 2);
    Placement placement(regions * square->regionSize, codewords_, placement_);
    placement.placeAll();
    drawSymbol(*square, placement, symbol);
    return std::nullopt;
}

namespace {

class Gs1DataMatrix final : public MatrixSymbolEncoder {
public:
    std::optional<Fault> encode(std::string_view data, Matrix& symbol) override
    {
        return encoder_.encode(data, true, symbol);
    }

    std::string sizeName(const Matrix& symbol) const override
    {
        return std::to_string(symbol.width()) + "x" + std::to_string(symbol.height());
    }

private:
    DataMatrixEncoder encoder_;
};

} // namespace

std::unique_ptr<MatrixSymbolEncoder> gs1DataMatrixEncoder(const SymbolSettings&)
{
    return std::make_unique<Gs1DataMatrix>();
}

} // namespace fendrilux
