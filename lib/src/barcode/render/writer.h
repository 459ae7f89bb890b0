// What the writer of a picture format does: the bytes of a file from a
// laid-out drawing. The table of picture formats (pictureformat.h) makes
// one for each run; it may keep buffers from one picture to the next.
#pragma once

#include "barcode/layout/layout.h"

#include <string>
#include <string_view>

namespace fendrilux {

class PictureWriter {
public:
    virtual ~PictureWriter() = default;

    // Replaces `out` with the picture of `drawing`, laid out at `scale`
    // (nanometres, or the whole pixels of `dpi` where the format's modules
    // are whole pixels), with `title` ("GS1 DataMatrix 18x18 (01)...") as
    // its title or the start of its description.
    virtual void write(const Drawing& drawing, std::string_view title, const Scale& scale, int dpi,
                       std::string& out) = 0;
};

} // namespace fendrilux
