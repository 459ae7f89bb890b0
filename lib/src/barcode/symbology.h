// The symbologies the barcode command draws, one row each: everything the
// encoders, the layout, the messages and the help know of a symbology.
// Which symbologies a kind of number is drawn as is the second table here.
#pragma once

#include "barcode/linear/symbol.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux {

// The X-dimension GS1 gives a symbology, in nanometres: the one at 100 %
// magnification and the range allowed.
struct ModuleRange {
    std::int64_t defaultModule;
    std::int64_t smallestModule;
    std::int64_t largestModule;
};

struct BarHeight {
    std::int64_t nanometres; // at the default X-dimension
    // EAN and UPC bars grow with the X-dimension, as magnification does;
    // the logistic symbols keep the height their scanners need at any X.
    bool growsWithModule;
    // How far, in modules, the extended elements reach below the others.
    int guardExtension;
};

struct QuietZones {
    int left; // modules
    int right;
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
    int outsideLeft;  // digits in the left quiet zone
    int outsideRight; // in the right one
    // The symbol character under which the first of the others stands
    // (UPC-A's first character has its digit outside).
    int firstCharacter;
    int outsideTextSize; // the font size of the outside digits, in modules
};

struct Symbology {
    std::string_view name;  // for --symbol: "ean13"
    std::string_view label; // in messages: "EAN-13"
    std::size_t digits;     // what it carries
    ElementEncoder encode;
    CharacterStart characterStart; // for the digits of the EAN/UPC symbols and add-ons
    ModuleRange modules;
    BarHeight height;
    QuietZones quiet;
    // A frame of bearer bars this thick (nanometres) around the symbol and
    // its quiet zones, or 0.
    std::int64_t bearerBars;
    TextLayout text;
    int textSize; // the font size of its digits, in modules
    EanDigits eanDigits; // for TextLayout::underCharacters
    std::string_view textPrefix; // before the digits of a line of text
    // Writes a line for above the bars, and a note for the output line.
    void (*lineAbove)(std::string_view data, std::string& line, std::string& note);
    bool takesAddOn; // an EAN-2 or EAN-5 may follow it
    // The longest the symbol may be with its quiet zones, in nanometres,
    // or 0 for no limit but the X-dimension's.
    std::int64_t longestSymbol;
};

// The symbologies --symbol names, in the order the help lists them.
std::span<const Symbology> symbologies() noexcept;

// The symbology named so, in any case, or nullptr.
const Symbology* symbologyNamed(std::string_view name) noexcept;

// The EAN-2 or EAN-5 add-on of `digits` digits, or nullptr.
const Symbology* addOnOfLength(std::size_t digits) noexcept;

// A kind of number (a name of the kinds' table, numbers/kinds.h) that a
// symbology draws.
struct KindSymbol {
    std::string_view kind;
    const Symbology* symbology;
    // The kind's form the symbol carries (numbers/kinds.h), or none for the
    // number as it is.
    std::string_view form;
};

// Every kind and symbology that draws it; a kind's first row is its
// default, the one its row in the kinds' table names.
std::span<const KindSymbol> kindSymbols();

// The default symbology of the kind named `kind`, or nullptr when it has
// none.
const KindSymbol* defaultSymbolOf(std::string_view kind);

// The row of `symbology` for `kind`, or nullptr when it does not draw it.
const KindSymbol* symbolOf(std::string_view kind, const Symbology& symbology);

} // namespace fendrilux
