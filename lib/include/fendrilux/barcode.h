// Barcodes: the symbol of a number, element string or Digital Link URI,
// laid out and drawn in a picture format, in memory. Every function keeps
// nothing between calls and may be called from several threads at once.
#pragma once

#include "fendrilux/fault.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fendrilux {

// The settings of a picture, by the long names of fendrilux-cli barcode's
// options: "format" (svg, png), "symbol" (ean13, ..., qr), "module"
// (millimetres), "dpi", "ecc", "domain", "variant", "rotate" (0, 90, 180
// or 270 degrees clockwise), and the flags "no-text" and "marks" with an
// empty value. A value copies.
class BarcodeOptions {
public:
    BarcodeOptions();
    BarcodeOptions(const BarcodeOptions& other);
    BarcodeOptions& operator=(const BarcodeOptions& other);
    BarcodeOptions(BarcodeOptions&&) noexcept;
    BarcodeOptions& operator=(BarcodeOptions&&) noexcept;
    ~BarcodeOptions();

    // Sets one; nothing when it is taken, or why not (the message the
    // command line gives for it). Given again with another value, it is
    // refused.
    std::optional<Fault> set(std::string_view name, std::string_view value);

private:
    struct Settings;
    std::unique_ptr<Settings> settings_;

    friend Result<struct Picture> barcode(std::string_view value, const BarcodeOptions& options);
};

struct Picture {
    std::string bytes;    // the whole file
    std::string format;   // "svg", "png"
    std::string fileName; // as fendrilux-cli names it in a folder: "4006381333931.svg"
    std::string message;  // the output line's third field: "EAN-13", "GS1-128 (01)..."
};

// The picture of `value`, or why there is none.
Result<Picture> barcode(std::string_view value, const BarcodeOptions& options = {});

// The picture formats, by name: "svg", "png".
std::vector<std::string> pictureFormats();

} // namespace fendrilux
