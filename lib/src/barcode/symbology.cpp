#include "symbology.h"

#include "barcode/linear/eanaddon.h"
#include "barcode/linear/agencyline.h"
#include "barcode/linear/ean.h"
#include "barcode/linear/itf.h"
#include "barcode/linear/upcesymbol.h"

#include "carriers.h"

#include "text/names.h"
#include "barcode/layout/layout.h"

#include "numbers/kinds.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace fendrilux {

namespace {

// EAN/UPC at 100 %: X = 0.330 mm, allowed from 80 % to 200 %.
constexpr ModuleRange eanUpcModules{330'000, 264'000, 660'000};
constexpr BarHeight eanUpcHeight{22'850'000, true, 5};
// Logistic symbols keep their bar height whatever the X-dimension: it is the
// least the general-distribution scanners need.
constexpr BarHeight logisticHeight{31'750'000, false, 0};
constexpr EanDigits noEanDigits{};

// The digits of EAN and UPC symbols and their add-ons: a size whose digits
// are 7.7 to 8.25 modules high, whatever the face (0.7 to 0.75 of it), near
// the 8.3 (2.75 mm at 100 %) of GS1's human-readable interpretation, and
// whose characters, 6.6 modules apart, fit the 7 of a symbol character.
constexpr int eanTextSize = 11;
// UPC's digits in the quiet zones are smaller.
constexpr int upcOutsideTextSize = 8;

constexpr std::array<Symbology, 6> rows = {{
    {"ean13", "EAN-13", 13, encodeEan13, ean13CharacterStart, eanUpcModules, eanUpcHeight, {11, 7}, 0,
     TextLayout::underCharacters, eanTextSize, {1, 0, 0, eanTextSize}, "", agencyLine, true, 0},
    {"ean8", "EAN-8", 8, encodeEan8, ean8CharacterStart, eanUpcModules, {18'230'000, true, 5}, {7, 7}, 0,
     TextLayout::underCharacters, eanTextSize, {0, 0, 0, eanTextSize}, "", nullptr, false, 0},
    {"upca", "UPC-A", 12, encodeUpcA, ean13CharacterStart, eanUpcModules, eanUpcHeight, {9, 9}, 0,
     TextLayout::underCharacters, eanTextSize, {1, 1, 1, upcOutsideTextSize}, "", nullptr, true, 0},
    {"upce", "UPC-E", 8, encodeUpcE, upcECharacterStart, eanUpcModules, eanUpcHeight, {9, 7}, 0,
     TextLayout::underCharacters, eanTextSize, {1, 1, 0, upcOutsideTextSize}, "", nullptr, true, 0},
    // ITF-14's bearer bars as printed with plates: a frame 4.83 mm thick.
    {"itf14", "ITF-14", 14, encodeItf14, nullptr, {1'016'000, 495'000, 1'016'000}, logisticHeight, {10, 10},
     4'830'000, TextLayout::lineBelow, 6, noEanDigits, "", nullptr, false, 0},
    // GS1-128 for an SSCC on a logistic label, as for its element string
    // (00)...: the same X-dimensions and 165.10 mm.
    {"gs1-128", "GS1-128", 18, encodeSscc, nullptr, gs1_128LogisticUnitGeometry, logisticHeight, {10, 10}, 0,
     TextLayout::lineBelow, 9, noEanDigits, "(00) ", nullptr, false, gs1_128LongestSymbol},
}};

// The add-ons take the X-dimension of the symbol they follow. Their left
// quiet zone is the gap after it: 7 to 12 modules after an EAN-13, 9 to 12
// after a UPC symbol; their bars end as low as its guard bars.
constexpr std::array<Symbology, 2> addOnRows = {{
    {"ean2", "EAN-2", 2, encodeEan2, addOnCharacterStart, eanUpcModules, eanUpcHeight, {9, 5}, 0,
     TextLayout::aboveCharacters, eanTextSize, noEanDigits, "", nullptr, false, 0},
    {"ean5", "EAN-5", 5, encodeEan5, addOnCharacterStart, eanUpcModules, eanUpcHeight, {9, 5}, 0,
     TextLayout::aboveCharacters, eanTextSize, noEanDigits, "", nullptr, false, 0},
}};

constexpr const Symbology* named(std::string_view name)
{
    for (const Symbology& row : rows)
        if (namesInAnyCase(name, row.name))
            return &row;
    return nullptr;
}

// The symbologies that draw a kind besides its default one, the symbol its
// row in the kinds' table names.
constexpr KindSymbol otherSymbolsOfKinds[] = {
    {"upca", named("upce"), "upce"},
};

constexpr bool everySymbologyNamed()
{
    return std::none_of(std::begin(otherSymbolsOfKinds), std::end(otherSymbolsOfKinds),
                        [](const KindSymbol& row) { return row.symbology == nullptr; });
}
static_assert(everySymbologyNamed(), "a row of otherSymbolsOfKinds names no symbology");

// Each kind's default symbol, in the order of the kinds, then the others.
const std::vector<KindSymbol>& kindRows()
{
    static const std::vector<KindSymbol> drawn = [] {
        std::vector<KindSymbol> all;
        for (const NumberKind& kind : numberKinds())
            if (!kind.symbol.empty())
                all.push_back({kind.name, named(kind.symbol), kind.symbolForm});
        all.insert(all.end(), std::begin(otherSymbolsOfKinds), std::end(otherSymbolsOfKinds));
        return all;
    }();
    return drawn;
}

} // namespace

std::span<const Symbology> symbologies() noexcept
{
    return rows;
}

const Symbology* symbologyNamed(std::string_view name) noexcept
{
    return named(name);
}

const Symbology* addOnOfLength(std::size_t digits) noexcept
{
    for (const Symbology& row : addOnRows)
        if (row.digits == digits)
            return &row;
    return nullptr;
}

std::span<const KindSymbol> kindSymbols()
{
    return kindRows();
}

const KindSymbol* defaultSymbolOf(std::string_view kind)
{
    for (const KindSymbol& row : kindRows())
        if (row.kind == kind)
            return &row;
    return nullptr;
}

const KindSymbol* symbolOf(std::string_view kind, const Symbology& symbology)
{
    for (const KindSymbol& row : kindRows())
        if (row.kind == kind && row.symbology == &symbology)
            return &row;
    return nullptr;
}

} // namespace fendrilux
