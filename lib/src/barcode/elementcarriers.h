// The symbols that carry GS1 element strings, one row each: GS1-128, GS1
// DataMatrix, and the QR code of a GS1 Digital Link URI. The barcode command
// reads the value and writes the file; a row encodes the symbol and lays it
// out.
#pragma once

#include "barcode/matrix/datamatrix.h"
#include "barcode/layout/layout.h"
#include "barcode/matrix/matrix.h"
#include "barcode/matrix/qr.h"
#include "barcode/linear/symbol.h"
#include "symbology.h"

#include "gs1/elementstring.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fendrilux {

// What a carrier draws: the elements, and the URI a QR code carries when
// one was given (empty: the URI is made of the elements).
struct ElementValue {
    gs1::ElementString elements;
    std::string uri;
};

struct CarrierSettings {
    QrErrorCorrection ecc;
    std::string_view domain; // of the URI made for a QR code
};

// The encoders and the last symbol, kept from one picture to the next.
struct CarrierWork {
    DataMatrixEncoder dataMatrix;
    QrEncoder qr;
    Matrix matrix;
    Symbol linear; // a linear carrier's symbol
    std::vector<std::string> fields; // under a 2D symbol: "(01)09506000134352", "(10)ABC123"
    // The picture's title and the output line's message:
    // "GS1 DataMatrix 18x18 (01)09506000134352(10)ABC123".
    std::string title;
};

struct ElementCarrier {
    std::string_view name;  // for --symbol: "datamatrix"
    std::string_view label; // "GS1 DataMatrix"
    ModuleRange modules;
    // Those of an element string that holds an SSCC, (00): a logistic unit's.
    ModuleRange logisticUnitModules;
    // As a Symbology's longestSymbol, for the symbol in CarrierWork::linear,
    // or 0.
    std::int64_t longestSymbol;
    // Encodes `value` into `work`, or answers why it cannot be drawn so.
    std::string (*encode)(const ElementValue& value, const CarrierSettings& settings, CarrierWork& work);
    void (*layOut)(const CarrierWork& work, const Scale& scale, bool withText, Drawing& drawing);
};

// In the order the help lists them.
std::span<const ElementCarrier> elementCarriers() noexcept;

// The carrier named so, in any case, or nullptr.
const ElementCarrier* elementCarrierNamed(std::string_view name) noexcept;

// GS1-128 for an element string, the QR code for a Digital Link URI.
const ElementCarrier& defaultCarrierOf(bool digitalLink) noexcept;

} // namespace fendrilux
