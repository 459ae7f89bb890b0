// Where the modules of a 2D symbol and its human-readable interpretation go,
// in the units of one picture format (see Scale in layout.h): the same
// Drawing of boxes and text lines as the linear symbols, so that the SVG
// and PNG writers draw both alike.
#pragma once

#include "layout.h"
#include "barcode/matrix/matrix.h"

#include <cstddef>
#include <span>
#include <string>

namespace fendrilux {

// The text's font size, in modules: capitals 4.2 modules high, 2 mm at
// the 2D symbols' default X-dimension, beside a symbol that is mostly no
// more than 20 to 30 modules a side.
inline constexpr int matrixTextSize = 6;
// The longest text line, in characters, when the symbol itself is narrower.
inline constexpr std::size_t longestMatrixTextLine = 40;

// Lays out `symbol` with square modules, `quietZone` light modules all
// round, and under it the parts of `text` (an element string's fields in
// their human form, "(01)09506000134352", "(10)ABC123"), or nothing under
// it when `text` is empty. The parts go whole onto centred lines as long as
// the symbol is wide, or as the widest part, up to longestMatrixTextLine
// characters; a longer part is cut across lines. The picture is as wide as
// its widest line needs, the symbol centred in it, so no text runs past it.
// The dark modules are drawn as few boxes: a run of them in a row, taken
// down as far as the rows below have the very same run.
void layOutMatrix(const Matrix& symbol, int quietZone, const Scale& scale, std::span<const std::string> text,
                  Drawing& drawing);

} // namespace fendrilux
