// The table of picture formats, one row each: its name, the extension of
// its files, whether its modules are whole pixels, and its writer (one
// file of render/ each). Nothing else names a format.
#pragma once

#include "render/writer.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux {

struct PictureFormat {
    std::string_view name;      // for --format, in any case: "png"
    std::string_view label;     // in the help: "PNG"
    std::string_view extension; // of its files, telling the format in any case: ".png"
    // Every module a whole number of pixels at the resolution asked for
    // (--dpi), its X-dimension the nearest within the symbology's range;
    // false: every length exact, in nanometres.
    bool wholePixels;
    // A writer for a run, which may keep its buffers between pictures.
    std::unique_ptr<PictureWriter> (*makeWriter)();
    // What the help says of it, a paragraph of its own, or nothing.
    std::string_view help;
};

// The formats, the first of them the default, in the order the help and
// the messages list them.
std::span<const PictureFormat> pictureFormatTable() noexcept;

const PictureFormat& defaultPictureFormat() noexcept;

// The format named so, in any case, or nullptr.
const PictureFormat* pictureFormatNamed(std::string_view name) noexcept;

// The format a file name's extension names, in any case ("label.PNG"), or
// nullptr.
const PictureFormat* pictureFormatOfFile(std::string_view file) noexcept;

// "svg and png": the names of the formats, joined by `conjunction`.
std::string pictureFormatNames(std::string_view conjunction);

// ".svg or .png": the extensions of their files, joined by `conjunction`.
std::string pictureFormatExtensions(std::string_view conjunction);

// "SVG or PNG": their labels, joined by `conjunction`.
std::string pictureFormatLabels(std::string_view conjunction);

} // namespace fendrilux
