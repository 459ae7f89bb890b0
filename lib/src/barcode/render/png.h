// The symbol as a 1-bit greyscale PNG in which every module is a whole
// number of pixels, with the digits drawn in the program's own shapes (no
// font library), its resolution in a pHYs chunk and the X-dimension that
// resulted in a tEXt chunk.
#pragma once

#include "barcode/layout/layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fendrilux {

// Keeps zlib's state and the buffers from one picture to the next: a fresh
// compressor for each of many small pictures costs more than the picture.
class PngRenderer {
public:
    PngRenderer();
    PngRenderer(const PngRenderer&) = delete;
    PngRenderer& operator=(const PngRenderer&) = delete;
    ~PngRenderer();

    // Replaces `out` with the picture of a drawing laid out in the whole
    // pixels of `scale` at `dpi`; `description` ("GS1 DataMatrix (01)...")
    // begins its text chunk.
    void render(const Drawing& drawing, std::string_view description, const Scale& scale, int dpi,
                std::string& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace fendrilux
