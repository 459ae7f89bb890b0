// The symbol as a 1-bit greyscale PNG in which every module is a whole
// number of pixels, with the digits drawn in the program's own shapes (no
// font library), its resolution in a pHYs chunk and the X-dimension that
// resulted in a tEXt chunk.
#pragma once

#include "symbol.h"

#include <cstdint>
#include <string>

// Replaces `out` with the picture of `symbol` at `dpi`, its modules the
// nearest whole number of pixels to `module` nanometres.
void renderPng(const Symbol& symbol, std::int64_t module, int dpi, bool withText, std::string& out);
