#include "code128.h"

#include "barcode/symbology.h"
#include "numbers/digits.h"

#include <array>
#include <stdexcept>

namespace fendrilux {

namespace {

// Code 128 symbol characters by value: the widths of bar, space, bar,
// space, bar, space in modules (eleven in all).
constexpr std::array<std::uint32_t, 107> patterns = {
    212222, 222122, 222221, 121223, 121322, 131222, 122213, 122312, 132212, 221213, 221312, 231212, 112232,
    122132, 122231, 113222, 123122, 123221, 223211, 221132, 221231, 213212, 223112, 312131, 311222, 321122,
    321221, 312212, 322112, 322211, 212123, 212321, 232121, 111323, 131123, 131321, 112313, 132113, 132311,
    211313, 231113, 231311, 112133, 112331, 132131, 113123, 113321, 133121, 313121, 211331, 231131, 213113,
    213311, 213131, 311123, 311321, 331121, 312113, 312311, 332111, 314111, 221411, 431111, 111224, 111422,
    121124, 121421, 141122, 141221, 112214, 112412, 122114, 122411, 142112, 142211, 241211, 221114, 413111,
    241112, 134111, 111242, 121142, 121241, 114212, 124112, 124211, 411212, 421112, 421211, 212141, 214121,
    412121, 111143, 111341, 131141, 114113, 114311, 411113, 411311, 113141, 114131, 311141, 411131, 211412,
    211214, 211232,
    2331112, // the stop character, with its final bar of two modules
};

enum CodeSet : std::uint8_t { setA, setB, setC };
// The order in which equally short choices are taken.
constexpr std::array<CodeSet, 3> codeSets = {setA, setB, setC};

constexpr std::uint8_t fnc1 = 102;
constexpr std::uint8_t stop = 106;

constexpr std::uint8_t startOf(CodeSet set)
{
    return static_cast<std::uint8_t>(103 + set); // START A, B, C
}

// CODE A is 101 and CODE B 100 in every set that has them, CODE C 99.
constexpr std::uint8_t changeTo(CodeSet set)
{
    return static_cast<std::uint8_t>(101 - set);
}

// How many bytes of `data` from `at` one symbol character of `set` carries:
// 0 when the set cannot carry the byte there. Of printable ASCII, set A
// holds space to '_' and set B all, both as the value of the byte less 32;
// set C holds FNC1 and pairs of digits. SHIFT, which carries one character in the other of
// A and B, never makes printable data shorter: B holds everything A does.
std::size_t carried(std::string_view data, std::size_t at, CodeSet set)
{
    const char c = data[at];
    if (c == fnc1Separator)
        return 1;
    switch (set) {
    case setA: return c >= ' ' && c <= '_' ? 1 : 0;
    case setB: return c >= ' ' && c <= '~' ? 1 : 0;
    case setC: return at + 1 < data.size() && isDigit(c) && isDigit(data[at + 1]) ? 2 : 0;
    }
    return 0;
}

std::uint8_t valueOf(std::string_view data, std::size_t at, CodeSet set)
{
    if (data[at] == fnc1Separator)
        return fnc1;
    if (set == setC)
        return static_cast<std::uint8_t>((data[at] - '0') * 10 + (data[at + 1] - '0'));
    return static_cast<std::uint8_t>(data[at] - ' ');
}

constexpr int unreachable = 1 << 20;

// fewest[at][set]: the fewest symbol characters that carry data from `at`
// to the end, starting in `set`: either the next character in that set or
// a code change and the next character in the other one. Two changes in a
// row are never shorter than one.
class ShortestEncoding {
public:
    explicit ShortestEncoding(std::string_view data) : data_(data), fewest_(data.size() + 1)
    {
        fewest_[data.size()] = {0, 0, 0};
        for (std::size_t at = data.size(); at-- > 0;) {
            for (const CodeSet set : codeSets) {
                int best = next(at, set);
                for (const CodeSet other : codeSets)
                    if (other != set && 1 + next(at, other) < best)
                        best = 1 + next(at, other);
                fewest_[at][set] = best;
            }
        }
    }

    // The characters after the start, in order; the caller has put the start.
    void write(CodeSet set, std::vector<std::uint8_t>& values) const
    {
        for (std::size_t at = 0; at < data_.size();) {
            if (next(at, set) != fewest_[at][set]) {
                for (const CodeSet other : codeSets) {
                    if (other != set && 1 + next(at, other) == fewest_[at][set]) {
                        set = other;
                        break;
                    }
                }
                values.push_back(changeTo(set));
            }
            values.push_back(valueOf(data_, at, set));
            at += carried(data_, at, set);
        }
    }

    // The best start: the set whose first character leads to the fewest.
    CodeSet start() const
    {
        CodeSet best = setA;
        for (const CodeSet set : codeSets)
            if (next(0, set) < next(0, best))
                best = set;
        return best;
    }

private:
    // The next character in `set` and the fewest after it.
    int next(std::size_t at, CodeSet set) const
    {
        const std::size_t length = carried(data_, at, set);
        return length == 0 ? unreachable : 1 + fewest_[at + length][set];
    }

    std::string_view data_;
    std::vector<std::array<int, 3>> fewest_;
};

} // namespace

std::vector<std::uint8_t> gs1_128Values(std::string_view carrierData)
{
    if (carrierData.empty())
        throw std::invalid_argument("GS1-128 needs data");
    for (const char c : carrierData)
        if (c != fnc1Separator && (c < ' ' || c > '~'))
            throw std::invalid_argument("GS1-128 carries printable ASCII only");
    const ShortestEncoding encoding(carrierData);
    const CodeSet start = encoding.start();
    std::vector<std::uint8_t> values = {startOf(start), fnc1};
    encoding.write(start, values);
    unsigned sum = values.front();
    for (std::size_t i = 1; i < values.size(); ++i)
        sum += static_cast<unsigned>(i) * values[i];
    values.push_back(static_cast<std::uint8_t>(sum % 103));
    values.push_back(stop);
    return values;
}

void appendCode128Elements(std::span<const std::uint8_t> values, std::vector<SymbolElement>& elements)
{
    for (const std::uint8_t value : values) {
        // The stop character has seven elements, the others six.
        const int count = value == stop ? 7 : 6;
        std::uint32_t pattern = patterns[value];
        std::array<std::uint8_t, 7> widths{};
        for (int i = count - 1; i >= 0; --i, pattern /= 10)
            widths[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(pattern % 10);
        for (int i = 0; i < count; ++i)
            elements.push_back({widths[static_cast<std::size_t>(i)], false});
    }
}

void encodeSscc(std::string_view sscc, std::vector<SymbolElement>& elements)
{
    appendCode128Elements(gs1_128Values("00" + std::string(sscc)), elements);
}

Symbol encodeGs1_128(std::string_view carrierData, const std::string& elementString)
{
    Symbol symbol;
    symbol.main.symbology = symbologyNamed("gs1-128");
    symbol.main.data = elementString;
    appendCode128Elements(gs1_128Values(carrierData), symbol.main.elements);
    symbol.lineBelow = elementString;
    return symbol;
}

std::optional<Fault> encodeGs1_128ElementString(std::string_view carrierData, const std::string& elementString,
                                                Symbol& symbol)
{
    if (carrierData.size() > gs1_128DataCharacterLimit)
        return Fault{FaultCode::capacity, 0, 0,
                     "GS1-128 holds at most " + std::to_string(gs1_128DataCharacterLimit)
                         + " data characters, and this element string needs " + std::to_string(carrierData.size())
                         + "; use --symbol datamatrix"};
    symbol = encodeGs1_128(carrierData, elementString);
    return std::nullopt;
}

} // namespace fendrilux
