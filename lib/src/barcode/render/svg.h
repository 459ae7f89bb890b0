// The symbol as an SVG picture sized in millimetres: bars as rectangles,
// the digits as text in an OCR-B-like monospace face; nothing external.
#pragma once

#include "writer.h"

#include "barcode/layout/layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fendrilux {

// Replaces `out` with the picture of a drawing laid out in nanometres (see
// nanometreScale), turned by `rotation`, with `title` as its title: "GS1
// DataMatrix (01)...".
void renderSvg(const Drawing& drawing, std::string_view title, Rotation rotation, std::string& out);

// The SVG writer, renderSvg for the table of picture formats.
std::unique_ptr<PictureWriter> makeSvgWriter();

} // namespace fendrilux
