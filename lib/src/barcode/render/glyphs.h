// The human-readable text of PNG pictures in the program's own shapes, so
// that no font library is needed: a 5 x 7 glyph for every printable ASCII
// character, which covers every character an element string may carry.
#pragma once

#include "barcode/layout/layout.h"

#include <vector>

namespace fendrilux {

// Appends the dark boxes of a line of text, one per run of dark cells in a
// row of a glyph, with the same metrics as the SVG's monospace text: a
// glyph half the font size wide and 0.7 of it high on the baseline. A
// byte outside printable ASCII is drawn as a dark block with a light
// question mark in it: a label must not show a blank where a character is.
void addTextBoxes(const TextRun& text, std::vector<Box>& boxes);

} // namespace fendrilux
