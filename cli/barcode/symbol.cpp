#include "symbol.h"

#include "code128.h"

#include "engine/checkdigit.h"

#include <array>
#include <cstddef>

namespace {

// EAN/UPC set A (odd parity) patterns of the digits, seven modules each,
// most significant bit first: 1 is dark. Set C is the complement of set A
// and set B is set C read backwards.
constexpr std::array<std::uint8_t, 10> eanSetA = {0b0001101, 0b0011001, 0b0010011, 0b0111101, 0b0100011,
                                                   0b0110001, 0b0101111, 0b0111011, 0b0110111, 0b0001011};
// Which of the six left-half digits of an EAN-13 use set B, by its first
// digit, which the symbol carries only in this choice: bit 5 is the first
// of the six.
constexpr std::array<std::uint8_t, 10> ean13SetBDigits = {0b000000, 0b001011, 0b001101, 0b001110, 0b010011,
                                                          0b011001, 0b011100, 0b010101, 0b010110, 0b011010};

// Interleaved 2 of 5: the five elements of each digit, 1 narrow, 2 wide.
constexpr std::array<std::array<std::uint8_t, 5>, 10> itfDigits = {{
    {1, 1, 2, 2, 1}, {2, 1, 1, 1, 2}, {1, 2, 1, 1, 2}, {2, 2, 1, 1, 1}, {1, 1, 2, 1, 2},
    {2, 1, 2, 1, 1}, {1, 2, 2, 1, 1}, {1, 1, 1, 2, 2}, {2, 1, 1, 2, 1}, {1, 2, 1, 2, 1},
}};

int digitAt(std::string_view number, std::size_t index)
{
    return number[index] - '0';
}

// Builds the alternating elements from runs of modules.
class ElementWriter {
public:
    explicit ElementWriter(std::vector<SymbolElement>& elements) : elements_(elements) {}

    // Adds `count` modules (most significant bit first) of `pattern`.
    void modules(std::uint32_t pattern, int count, bool extended = false)
    {
        for (int bit = count - 1; bit >= 0; --bit)
            module(((pattern >> bit) & 1U) != 0, extended);
    }

    // Adds an element of `width`, dark or light by its place.
    void element(std::uint8_t width) { elements_.push_back({width, false}); }

private:
    void module(bool dark, bool extended)
    {
        const bool nextIsBar = elements_.size() % 2 == 0;
        if (!elements_.empty() && dark != nextIsBar) {
            ++elements_.back().width;
            return;
        }
        elements_.push_back({1, extended});
    }

    std::vector<SymbolElement>& elements_;
};

constexpr std::uint32_t normalGuard = 0b101;
constexpr std::uint32_t centreGuard = 0b01010;

std::uint32_t setC(int digit)
{
    return ~eanSetA[static_cast<std::size_t>(digit)] & 0x7FU;
}

std::uint32_t setB(int digit)
{
    std::uint32_t reversed = 0;
    for (std::uint32_t c = setC(digit), bit = 0; bit < 7; ++bit, c >>= 1)
        reversed = (reversed << 1) | (c & 1U);
    return reversed;
}

// EAN-13, EAN-8 and UPC-A: guard, left half, centre guard, right half,
// guard. `leftSets` says which left digits use set B (bit per digit, the
// first digit highest); with `extendedOuterDigits` the bars of the first
// and last data characters reach down too (UPC-A).
void encodeEanUpc(std::string_view data, std::uint32_t leftSets, bool extendedOuterDigits,
                  std::vector<SymbolElement>& elements)
{
    ElementWriter writer(elements);
    const std::size_t half = data.size() / 2;
    writer.modules(normalGuard, 3, true);
    for (std::size_t i = 0; i < half; ++i) {
        const int digit = digitAt(data, i);
        const bool useSetB = ((leftSets >> (half - 1 - i)) & 1U) != 0;
        writer.modules(useSetB ? setB(digit) : eanSetA[static_cast<std::size_t>(digit)], 7,
                       extendedOuterDigits && i == 0);
    }
    writer.modules(centreGuard, 5, true);
    for (std::size_t i = half; i < data.size(); ++i)
        writer.modules(setC(digitAt(data, i)), 7, extendedOuterDigits && i + 1 == data.size());
    writer.modules(normalGuard, 3, true);
}

void encodeItf(std::string_view data, std::vector<SymbolElement>& elements)
{
    ElementWriter writer(elements);
    for (int i = 0; i < 4; ++i)
        writer.element(1); // start: narrow bar, space, bar, space
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto& bars = itfDigits[static_cast<std::size_t>(digitAt(data, i))];
        const auto& spaces = itfDigits[static_cast<std::size_t>(digitAt(data, i + 1))];
        for (std::size_t e = 0; e < 5; ++e) {
            writer.element(bars[e]);
            writer.element(spaces[e]);
        }
    }
    writer.element(2); // stop: wide bar, narrow space, narrow bar
    writer.element(1);
    writer.element(1);
}

} // namespace

std::string_view symbologyName(Symbology symbology) noexcept
{
    switch (symbology) {
    case Symbology::ean8: return "EAN-8";
    case Symbology::ean13: return "EAN-13";
    case Symbology::upcA: return "UPC-A";
    case Symbology::itf14: return "ITF-14";
    case Symbology::gs1_128: return "GS1-128";
    }
    return "";
}

bool hasSymbol(std::size_t length) noexcept
{
    return length == 8 || length == 10 || length == 12 || length == 13 || length == 14 || length == 18;
}

Symbol encodeSymbol(std::string_view number)
{
    Symbol symbol{Symbology::ean13, std::string(number), {}, {}};
    switch (number.size()) {
    case 8:
        symbol.symbology = Symbology::ean8;
        encodeEanUpc(number, 0, false, symbol.elements);
        break;
    case 10: {
        // The book's EAN-13: 978, the ISBN's first nine digits, a new check digit.
        std::string isbn10;
        calculcleisbnean(std::string(number.substr(0, 9)), isbn10, symbol.number);
        [[fallthrough]];
    }
    case 13:
        // The first digit is carried by the choice of sets on the left.
        encodeEanUpc(std::string_view(symbol.number).substr(1),
                     ean13SetBDigits[static_cast<std::size_t>(digitAt(symbol.number, 0))], false, symbol.elements);
        break;
    case 12:
        symbol.symbology = Symbology::upcA;
        encodeEanUpc(number, 0, true, symbol.elements);
        break;
    case 14:
        symbol.symbology = Symbology::itf14;
        encodeItf(number, symbol.elements);
        break;
    default:
        // The SSCC with its application identifier (00); the picture is
        // named after the SSCC alone.
        symbol = encodeGs1_128("00" + symbol.number, "(00) " + symbol.number);
        symbol.number = number;
        break;
    }
    return symbol;
}

Symbol encodeGs1_128(std::string_view carrierData, const std::string& elementString)
{
    Symbol symbol{Symbology::gs1_128, elementString, {}, elementString};
    appendCode128Elements(gs1_128Values(carrierData), symbol.elements);
    return symbol;
}
