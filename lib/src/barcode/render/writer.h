// What the writer of a picture format does: the bytes of a file from a
// laid-out drawing, upright or turned. The table of picture formats
// (pictureformat.h) makes one for each run; it may keep buffers from one
// picture to the next.
#pragma once

#include "barcode/layout/layout.h"

#include <string>
#include <string_view>

namespace fendrilux {

// How far the whole picture is turned clockwise, quiet zones and text with
// the symbol; a quarter turn either way swaps its width and height.
enum class Rotation { none = 0, by90 = 90, by180 = 180, by270 = 270 };

constexpr bool turnsSideways(Rotation rotation) noexcept
{
    return rotation == Rotation::by90 || rotation == Rotation::by270;
}

class PictureWriter {
public:
    virtual ~PictureWriter() = default;

    // Replaces `out` with the picture of `drawing`, laid out at `scale`
    // (nanometres, or the whole pixels of `dpi` where the format's modules
    // are whole pixels) and turned by `rotation`, with `title` ("GS1
    // DataMatrix 18x18 (01)...") as its title or the start of its
    // description.
    virtual void write(const Drawing& drawing, std::string_view title, const Scale& scale, int dpi,
                       Rotation rotation, std::string& out) = 0;
};

} // namespace fendrilux
