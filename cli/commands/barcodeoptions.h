// The options of fendrilux-cli barcode, read from the words after its name:
// what each asks for, checked against the others before any value is read.
#pragma once

#include "barcode/elementcarriers.h"
#include "barcode/matrix/qr.h"
#include "barcode/symbology.h"

#include "cli/commandwords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fendrilux::cli {

inline constexpr int lowestDpi = 72;
inline constexpr int highestDpi = 4800;
inline constexpr int defaultDpi = 600;

// The --output that stands for standard output.
inline constexpr std::string_view standardOutputName = "-";

enum class Format { svg, png };

std::string_view formatName(Format format);

// What --symbol names: a symbology of numbers, a carrier of element
// strings, or both (gs1-128).
struct SymbolChoice {
    std::string_view name;
    const Symbology* numbers = nullptr;
    const ElementCarrier* elements = nullptr;

    bool operator==(const SymbolChoice&) const = default;
};

struct BarcodeOptions {
    std::optional<std::string> output;
    std::optional<std::string> dir;
    bool parents = false; // --parents: make the --dir first
    std::optional<Format> format;
    std::optional<std::int64_t> module;
    std::optional<int> dpi;
    std::optional<SymbolChoice> symbol;
    std::optional<QrErrorCorrection> ecc;
    std::optional<std::string> domain;
    std::optional<std::string> variant; // of an ISSN's EAN-13
    bool withText = true;
    std::vector<std::string_view> values;
    // The one value of --output comes from standard input.
    bool outputOfInput = false;
    // What asked for the symbol, for messages: "--symbol qr", or "the QR
    // code (--ecc)" where the QR code's settings chose it.
    std::string chosenBy;
};

enum class BarcodeRequest { run, help, version };

// Reads the options and the values: a word that begins with a hyphen is an
// option, except "-" and every word after "--". Throws UsageError for an
// option that is unknown, lacks its value or has a wrong one, is given
// twice with different values, or contradicts another.
BarcodeRequest readBarcodeOptions(std::span<const std::string_view> arguments, BarcodeOptions& options);

// Every name --symbol takes, each once: "ean13", "ean8", ..., "qr".
std::vector<std::string_view> symbolNameList();

// "gs1-128, datamatrix or qr": the symbols of element strings.
const std::string& carrierNames();

} // namespace fendrilux::cli
