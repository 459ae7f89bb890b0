#include "symbology.h"

#include "barcode/linear/agencyline.h"
#include "barcode/linear/code128.h"
#include "barcode/linear/ean.h"
#include "barcode/linear/eanaddon.h"
#include "barcode/linear/itf.h"
#include "barcode/linear/upcesymbol.h"
#include "barcode/matrix/datamatrix.h"
#include "barcode/matrix/qr.h"

#include "carriers.h"

#include "barcode/layout/layout.h"
#include "text/listing.h"
#include "text/names.h"

#include "numbers/kinds.h"

#include <algorithm>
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

// The digits of EAN and UPC symbols and their add-ons: a size whose digits
// are 7.7 to 8.25 modules high, whatever the face (0.7 to 0.75 of it), near
// the 8.3 (2.75 mm at 100 %) of GS1's human-readable interpretation, and
// whose characters, 6.6 modules apart, fit the 7 of a symbol character.
constexpr int eanTextSize = 11;
// UPC's digits in the quiet zones are smaller.
constexpr int upcOutsideTextSize = 8;

// The forms of the numbers their symbols carry: a book's EAN-13 for an
// ISBN-10, an ISMN's 979-0 form (an old-form "M" has no bars), a serial's
// EAN-13 with the variant for an ISSN, a UPC-A's UPC-E where its zeros can
// be left out.
constexpr KindDrawn ean13Kinds[] = {{"ean13"}, {"isbn", "isbn13"}, {"ismn", "ismn13"}, {"issn", "ean13"}};
constexpr KindDrawn ean8Kinds[] = {{"ean8"}};
constexpr KindDrawn upcAKinds[] = {{"upca"}};
constexpr KindDrawn upcEKinds[] = {{"upce"}, {"upca", "upce"}};
constexpr KindDrawn itf14Kinds[] = {{"ean14"}};
constexpr KindDrawn gs1_128Kinds[] = {{"sscc"}};

constexpr Symbology rows[] = {
    {.name = "ean13", .label = "EAN-13", .kinds = ean13Kinds, .modules = eanUpcModules, .digits = 13,
     .encode = encodeEan13, .lineAbove = agencyLine, .takesAddOn = true, .characterStart = ean13CharacterStart,
     .height = eanUpcHeight, .quiet = {11, 7}, .text = TextLayout::underCharacters, .textSize = eanTextSize,
     .eanDigits = {1, 0, 0, eanTextSize}, .marks = {false, true}},
    {.name = "ean8", .label = "EAN-8", .kinds = ean8Kinds, .modules = eanUpcModules, .digits = 8,
     .encode = encodeEan8, .characterStart = ean8CharacterStart, .height = {18'230'000, true, 5}, .quiet = {7, 7},
     .text = TextLayout::underCharacters, .textSize = eanTextSize, .eanDigits = {0, 0, 0, eanTextSize},
     .marks = {true, true}},
    {.name = "upca", .label = "UPC-A", .kinds = upcAKinds, .modules = eanUpcModules, .digits = 12,
     .encode = encodeUpcA, .takesAddOn = true, .characterStart = ean13CharacterStart, .height = eanUpcHeight,
     .quiet = {9, 9}, .text = TextLayout::underCharacters, .textSize = eanTextSize,
     .eanDigits = {1, 1, 1, upcOutsideTextSize}},
    {.name = "upce", .label = "UPC-E", .kinds = upcEKinds, .modules = eanUpcModules, .digits = 8,
     .encode = encodeUpcE, .takesAddOn = true, .characterStart = upcECharacterStart, .height = eanUpcHeight,
     .quiet = {9, 7}, .text = TextLayout::underCharacters, .textSize = eanTextSize,
     .eanDigits = {1, 1, 0, upcOutsideTextSize}},
    // ITF-14's bearer bars as printed with plates: a frame 4.83 mm thick.
    {.name = "itf14", .label = "ITF-14", .kinds = itf14Kinds, .modules = {1'016'000, 495'000, 1'016'000},
     .digits = 14, .encode = encodeItf14, .height = logisticHeight, .quiet = {10, 10}, .bearerBars = 4'830'000,
     .text = TextLayout::lineBelow, .textSize = 6},
    // GS1-128 draws an SSCC as its element string (00)... would be, with the
    // X-dimensions of a logistic unit and at most 165.10 mm, but its text
    // keeps a blank after the AI; and element strings.
    {.name = "gs1-128", .label = "GS1-128", .kinds = gs1_128Kinds, .gs1 = Gs1Data::elementString,
     .modules = gs1_128ElementStringGeometry, .logisticUnitModules = gs1_128LogisticUnitGeometry,
     .logisticUnitNumbers = true, .longestSymbol = gs1_128LongestSymbol, .digits = 18, .encode = encodeSscc,
     .textPrefix = "(00) ", .encodeElementString = encodeGs1_128ElementString, .height = logisticHeight,
     .quiet = {10, 10}, .text = TextLayout::lineBelow, .textSize = 9},
    {.name = "datamatrix", .label = "GS1 DataMatrix", .gs1 = Gs1Data::elementString, .modules = dataMatrixGeometry,
     .matrixEncoder = gs1DataMatrixEncoder, .quiet = {dataMatrixQuietZone, dataMatrixQuietZone}},
    {.name = "qr", .label = "QR Code", .gs1 = Gs1Data::digitalLinkUri, .modules = qrGeometry,
     .matrixEncoder = qrCodeEncoder, .quiet = {qrQuietZone, qrQuietZone}},
};

// The add-ons take the X-dimension of the symbol they follow. Their left
// quiet zone is the gap after it: 7 to 12 modules after an EAN-13, 9 to 12
// after a UPC symbol; their bars end as low as its guard bars.
constexpr Symbology addOnRows[] = {
    {.name = "ean2", .label = "EAN-2", .modules = eanUpcModules, .digits = 2, .encode = encodeEan2,
     .characterStart = addOnCharacterStart, .height = eanUpcHeight, .quiet = {9, 5},
     .text = TextLayout::aboveCharacters, .textSize = eanTextSize},
    {.name = "ean5", .label = "EAN-5", .modules = eanUpcModules, .digits = 5, .encode = encodeEan5,
     .characterStart = addOnCharacterStart, .height = eanUpcHeight, .quiet = {9, 5},
     .text = TextLayout::aboveCharacters, .textSize = eanTextSize},
};

constexpr bool everyRowDrawsSomething()
{
    return std::all_of(std::begin(rows), std::end(rows),
                       [](const Symbology& row) { return !row.kinds.empty() || row.gs1 != Gs1Data::none; });
}
static_assert(everyRowDrawsSomething(), "a row of the registry draws neither numbers nor GS1 data");

// Element strings and URIs each have a default symbol.
constexpr bool someRowCarries(Gs1Data value)
{
    return std::any_of(std::begin(rows), std::end(rows), [value](const Symbology& row) { return row.gs1 == value; });
}
static_assert(someRowCarries(Gs1Data::elementString) && someRowCarries(Gs1Data::digitalLinkUri),
              "no row carries element strings, or none Digital Link URIs");

} // namespace

std::span<const Symbology> symbologies() noexcept
{
    return rows;
}

const Symbology* symbologyNamed(std::string_view name) noexcept
{
    return rowNamed<Symbology>(rows, name);
}

const Symbology* addOnOfLength(std::size_t digits) noexcept
{
    for (const Symbology& row : addOnRows)
        if (row.digits == digits)
            return &row;
    return nullptr;
}

std::optional<KindSymbol> defaultSymbolOf(std::string_view kind) noexcept
{
    const NumberKind* row = kindNamed(kind);
    if (row == nullptr || row->symbol.empty())
        return std::nullopt;
    const Symbology* symbology = symbologyNamed(row->symbol);
    const KindDrawn* drawn = symbology == nullptr ? nullptr : symbolOf(kind, *symbology);
    if (drawn == nullptr)
        return std::nullopt;
    return KindSymbol{symbology, drawn};
}

const KindDrawn* symbolOf(std::string_view kind, const Symbology& symbology) noexcept
{
    for (const KindDrawn& drawn : symbology.kinds)
        if (drawn.kind == kind)
            return &drawn;
    return nullptr;
}

const Symbology& defaultSymbolOf(Gs1Data value) noexcept
{
    return *std::find_if(std::begin(rows), std::end(rows), [value](const Symbology& row) { return row.gs1 == value; });
}

const std::string& gs1SymbolNames()
{
    static const std::string names = [] {
        std::vector<std::string> list;
        for (const Symbology& row : rows)
            if (row.gs1 != Gs1Data::none)
                list.emplace_back(row.name);
        return listed(list, "or");
    }();
    return names;
}

} // namespace fendrilux
