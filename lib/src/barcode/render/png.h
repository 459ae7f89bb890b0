// The symbol as a 1-bit greyscale PNG in which every module is a whole
// number of pixels, with the digits drawn in the program's own shapes (no
// font library), its resolution in a pHYs chunk and the X-dimension that
// resulted in a tEXt chunk.
#pragma once

#include "writer.h"

#include <memory>

namespace fendrilux {

// The PNG writer: it keeps zlib's state and the buffers from one picture to
// the next, as a fresh compressor for each of many small pictures costs
// more than the picture. `title` begins the text chunk.
std::unique_ptr<PictureWriter> makePngWriter();

} // namespace fendrilux
