// QR Code (model 2), versions 1 to 40, with the numeric, alphanumeric and
// byte modes; byte mode carries the text's bytes as they are (ISO-8859-1
// unless the reader is told otherwise; a URI is plain ASCII): the QR code
// of a Digital Link URI, as the registry of symbologies draws it.
#pragma once

#include "matrix.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace fendrilux {

enum class QrErrorCorrection { low, medium, quartile, high }; // L, M, Q, H

// "L", "M", "Q" or "H".
std::string_view qrLevelName(QrErrorCorrection level) noexcept;
// The level named "L", "M", "Q" or "H", in any case, or nothing.
std::optional<QrErrorCorrection> qrLevelNamed(std::string_view name) noexcept;

enum class QrMode : std::uint8_t { numeric, alphanumeric, byte };

struct QrSegment {
    QrMode mode;
    std::size_t start;  // in the text
    std::size_t length; // characters (bytes)
};

class QrEncoder {
public:
    // Draws `text` into `symbol`: the segmentation into modes with the
    // fewest bits, the smallest version that holds them at `level`, and the
    // mask with the lowest penalty. Fails, leaving `symbol` as it was, when
    // not even version 40 holds the text. The encoder keeps its buffers
    // from one symbol to the next.
    std::optional<Fault> encode(std::string_view text, QrErrorCorrection level, Matrix& symbol);

    // Of the last symbol: its version, mask and segments, and its codewords
    // in the order they are placed (data and error correction interleaved).
    int version() const noexcept { return version_; }
    int mask() const noexcept { return mask_; }
    std::span<const QrSegment> segments() const noexcept { return segments_; }
    std::span<const std::uint8_t> codewords() const noexcept { return codewords_; }

private:
    std::size_t segmentText(std::string_view text, int versionRange);
    void writeDataCodewords(std::string_view text, int versionRange, std::size_t capacity);
    void addErrorCorrection(QrErrorCorrection level);
    void drawFunctionPatterns(Matrix& symbol);
    void placeCodewords(Matrix& symbol) const;
    void applyMask(int mask, Matrix& symbol) const;

    int version_ = 0;
    int mask_ = 0;
    std::vector<QrSegment> segments_;
    std::vector<std::uint8_t> previousModes_; // the segmentation's choices, three per character
    std::vector<std::uint8_t> data_;          // data codewords, block after block
    std::vector<std::uint8_t> codewords_;     // interleaved, error correction included
    Matrix function_;                         // dark where a module belongs to no codeword
};

// The 15 bits of format information, with their mask 0x5412.
std::uint32_t qrFormatBits(QrErrorCorrection level, int mask) noexcept;
// Writes them into both copies: bit 0, the least significant, and the
// next ones around the top left finder, and split between the other two.
void drawQrFormatInformation(Matrix& symbol, std::uint32_t bits) noexcept;
// Whether `mask` inverts the data module in row i, column j.
bool qrMaskCondition(int mask, int i, int j) noexcept;
// The 18 bits of version information (versions 7 and up).
std::uint32_t qrVersionBits(int version) noexcept;
// The number of codewords, data and error correction, of a version.
int qrTotalCodewords(int version) noexcept;
// The centres of the alignment patterns, the same across and down: their
// number (0 for version 1), the first ones in `centres`.
int qrAlignmentCentres(int version, std::array<int, 7>& centres) noexcept;

// The penalty points of a whole symbol (at most 177 modules a side) by the
// four rules of mask selection.
struct QrPenalty {
    int runs = 0;       // five or more modules of one colour in a row or column: 3, plus 1 a module beyond five
    int blocks = 0;     // 3 for each 2x2 square of one colour
    int finderLike = 0; // 40 for each dark-light-dark-light-dark 1:1:3:1:1 beside four light modules
    int balance = 0;    // 10 for each full 5 % that the dark share is off 50 %

    int total() const noexcept { return runs + blocks + finderLike + balance; }
};
QrPenalty qrPenalty(const Matrix& symbol);

struct SymbolSettings;

// The QR code for the registry: a URI in, its symbol at the settings'
// level out, named by its version and level ("3-M").
std::unique_ptr<MatrixSymbolEncoder> qrCodeEncoder(const SymbolSettings& settings);

} // namespace fendrilux
