// What a barcode picture is to be: its format, symbol, X-dimension,
// resolution, the QR code's settings, whether it has text and how far it
// is turned. Set one at a
// time by the long names of fendrilux-cli barcode's options, each value
// checked as it comes and all of them together before any value is drawn.
#pragma once

#include "matrix/qr.h"
#include "pictureformat.h"
#include "symbology.h"

#include "fendrilux/fault.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fendrilux {

inline constexpr int lowestDpi = 72;
inline constexpr int highestDpi = 4800;
inline constexpr int defaultDpi = 600;

struct PictureOptions {
    const PictureFormat* format = nullptr;
    std::optional<std::int64_t> module;
    std::optional<int> dpi;
    const Symbology* symbol = nullptr;
    std::optional<QrErrorCorrection> ecc;
    std::optional<std::string> domain;
    std::optional<std::string> variant; // of an ISSN's EAN-13
    bool withText = true;
    std::optional<Rotation> rotation;
    bool withMarks = false; // the quiet zones' "<" and ">" of an EAN-13 or EAN-8
    // What asked for the symbol, for messages: "--symbol qr", or "the QR
    // code (--ecc)" where the QR code's settings chose it. Set by
    // settlePictureOptions.
    std::string chosenBy;
    // The text each option was first given with, by its name, for the
    // message when it is given again with another value.
    std::vector<std::pair<std::string, std::string>> given;

    const PictureFormat& formatOrDefault() const noexcept { return format ? *format : defaultPictureFormat(); }
};

// Sets the option `name` ("format", "module", "dpi", "symbol", "ecc",
// "domain", "variant", "rotate", and the flags "no-text" and "marks", whose
// text is not read) from `text`; answers why not: a value the option cannot
// take, the same option given before with another value, or a name that is
// no option (nothing is set then).
std::optional<Fault> setPictureOption(PictureOptions& options, std::string_view name, std::string_view text);

// Whether `name` is an option setPictureOption takes, and whether it takes
// a value.
bool isPictureOption(std::string_view name) noexcept;
bool pictureOptionTakesValue(std::string_view name) noexcept;

// Checks the options against each other once all are set: the QR code's
// settings with another symbol, --variant with a symbol that draws no ISSN,
// --marks with --no-text or with a symbol that has no marks, an
// X-dimension that the symbol asked for cannot have. Without a symbol,
// the QR code's settings ask for the QR code.
std::optional<Fault> settlePictureOptions(PictureOptions& options);

} // namespace fendrilux
