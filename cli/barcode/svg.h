// The symbol as an SVG picture sized in millimetres: bars as rectangles,
// the digits as text in an OCR-B-like monospace face; nothing external.
#pragma once

#include "symbol.h"

#include <cstdint>
#include <string>

// Replaces `out` with the picture of `symbol` at `module` nanometres.
void renderSvg(const Symbol& symbol, std::int64_t module, bool withText, std::string& out);
