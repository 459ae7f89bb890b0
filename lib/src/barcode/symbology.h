// The registry of symbologies, one row each: linear symbols of numbers, the
// symbols of GS1 element strings and Digital Link URIs, 2D ones. A row says
// what it draws (kinds of number, element strings, URIs) and everything
// the encoders, the layout, the messages and the help know of it.
#pragma once

#include "barcode/linear/symbol.h"
#include "barcode/matrix/matrix.h"
#include "barcode/matrix/qr.h"

#include "fendrilux/fault.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux {

// The X-dimension GS1 gives a symbology, in nanometres: the one at 100 %
// magnification and the range allowed.
struct ModuleRange {
    std::int64_t defaultModule = 0;
    std::int64_t smallestModule = 0;
    std::int64_t largestModule = 0;
};

struct BarHeight {
    std::int64_t nanometres = 0; // at the default X-dimension
    // EAN and UPC bars grow with the X-dimension, as magnification does;
    // the logistic symbols keep the height their scanners need at any X.
    bool growsWithModule = false;
    // How far, in modules, the extended elements reach below the others.
    int guardExtension = 0;
};

// Light modules on each side of a linear symbol; a 2D symbol has `left`
// all round.
struct QuietZones {
    int left = 0;
    int right = 0;
};

// Where the symbol character `index` begins, in modules from the first bar.
using CharacterStart = int (*)(int index) noexcept;

// Where the human-readable text goes.
enum class TextLayout {
    // EAN/UPC: the digits under their symbol characters, between the
    // extended guard bars, some of them in the quiet zones (EanDigits).
    underCharacters,
    // The add-ons: a digit above each symbol character, the bars beginning
    // below the digits.
    aboveCharacters,
    // One line centred under everything else: the logistic symbols.
    lineBelow,
};

// Which of an EAN/UPC symbol's digits stand in the quiet zones rather than
// under a symbol character, and how its characters are grouped.
struct EanDigits {
    int outsideLeft = 0;  // digits in the left quiet zone
    int outsideRight = 0; // in the right one
    // The symbol character under which the first of the others stands
    // (UPC-A's first character has its digit outside).
    int firstCharacter = 0;
    int outsideTextSize = 0; // the font size of the outside digits, in modules
};

// Which quiet zones of a symbol --marks marks with a "<" or a ">", to keep
// artwork out of them: an EAN-13's right one (after its add-on, where one
// follows), both of an EAN-8's.
struct QuietZoneMarks {
    bool left = false;
    bool right = false;

    bool any() const noexcept { return left || right; }
};

// What the options say of how a value becomes a symbol.
struct SymbolSettings {
    std::string_view issnVariant;   // the two digits after an ISSN's seven in its EAN-13
    QrErrorCorrection ecc;          // a QR code's level
    std::string_view domain;        // of the URI made of an element string
};

// A kind of number (a name of the kinds table) that a symbology draws, and
// the form of it that the symbol carries: one of the forms its row in the
// kinds table makes (an ISBN-10's "isbn13", a UPC-A's "upce"), or empty
// for the number as it is.
struct KindDrawn {
    std::string_view kind;
    std::string_view form{};
};

// What a symbology carries of a GS1 element string or Digital Link URI.
// Any symbology that carries either draws both kinds of value.
enum class Gs1Data {
    none,
    // The element string itself, FNC1 and all; a URI as its element string.
    elementString,
    // The Digital Link URI: the one given, or an element string's under the
    // domain asked for.
    digitalLinkUri,
};

// Replaces `symbol` with the linear symbol of an element string, its
// carrier data (gs1::carrierData) and the form it is printed in under the
// bars ("(01)09506000134352(10)ABC123"), or answers why it cannot hold it.
using ElementStringEncoder = std::optional<Fault> (*)(std::string_view carrierData, const std::string& printed,
                                                      Symbol& symbol);

// A 2D symbology's encoder, made for the settings of a run.
using MatrixEncoderMaker = std::unique_ptr<MatrixSymbolEncoder> (*)(const SymbolSettings& settings);

struct Symbology {
    std::string_view name;  // for --symbol: "ean13"
    std::string_view label; // in messages: "EAN-13"

    // What it draws: numbers of these kinds (a kind's row in the kinds'
    // table names its default symbol), and GS1 data.
    std::span<const KindDrawn> kinds{};
    Gs1Data gs1 = Gs1Data::none;

    ModuleRange modules{};
    // That of a logistic unit's symbol, an SSCC's as a number or in an
    // element string, where it has one of its own.
    std::optional<ModuleRange> logisticUnitModules{};
    // Its numbers are logistic units' (SSCCs).
    bool logisticUnitNumbers = false;
    // The longest the symbol may be with its quiet zones, in nanometres,
    // or 0 for no limit but the X-dimension's.
    std::int64_t longestSymbol = 0;

    // How a linear symbol carries a number:
    std::size_t digits = 0; // how many
    ElementEncoder encode = nullptr;
    std::string_view textPrefix{}; // before the digits in the line of text: "(00) "
    // Writes a line for above the bars, and a note for the output line.
    void (*lineAbove)(std::string_view data, std::string& line, std::string& note) = nullptr;
    bool takesAddOn = false; // an EAN-2 or EAN-5 may follow it

    // How a linear symbol carries an element string.
    ElementStringEncoder encodeElementString = nullptr;
    // How a 2D symbol carries GS1 data, its quiet zone quiet.left.
    MatrixEncoderMaker matrixEncoder = nullptr;

    // The layout of a linear symbol, and its quiet zones.
    CharacterStart characterStart = nullptr; // for the digits of the EAN/UPC symbols and add-ons
    BarHeight height{};
    QuietZones quiet{};
    // A frame of bearer bars this thick (nanometres) around the symbol and
    // its quiet zones, or 0.
    std::int64_t bearerBars = 0;
    TextLayout text = TextLayout::lineBelow;
    int textSize = 0; // the font size of its text, in modules
    EanDigits eanDigits{}; // for TextLayout::underCharacters
    QuietZoneMarks marks{};

    // The X-dimensions of its symbol of a logistic unit, or of another.
    const ModuleRange& modulesOf(bool logisticUnit) const noexcept
    {
        return logisticUnit && logisticUnitModules ? *logisticUnitModules : modules;
    }
    // Those of its numbers.
    const ModuleRange& numberModules() const noexcept { return modulesOf(logisticUnitNumbers); }
};

// The registry, in the order the help lists the symbologies and --symbol
// takes their names.
std::span<const Symbology> symbologies() noexcept;

// The symbology named so, in any case, or nullptr.
const Symbology* symbologyNamed(std::string_view name) noexcept;

// The EAN-2 or EAN-5 add-on of `digits` digits, or nullptr.
const Symbology* addOnOfLength(std::size_t digits) noexcept;

// A symbology of a kind of number, and how it carries the number.
struct KindSymbol {
    const Symbology* symbology;
    const KindDrawn* drawn;
};

// The default symbol of the kind named `kind`, the one its row in the
// kinds' table names, or nothing when it has none.
std::optional<KindSymbol> defaultSymbolOf(std::string_view kind) noexcept;

// How `symbology` draws the kind named `kind`, or nullptr when it does not.
const KindDrawn* symbolOf(std::string_view kind, const Symbology& symbology) noexcept;

// The default symbol of GS1 data: the first row that carries element
// strings for an element string, Digital Link URIs for a URI.
const Symbology& defaultSymbolOf(Gs1Data value) noexcept;

// "gs1-128, datamatrix or qr": the symbologies of GS1 data.
const std::string& gs1SymbolNames();

} // namespace fendrilux
