#include "pictureformat.h"

#include "render/png.h"
#include "render/svg.h"

#include "text/listing.h"
#include "text/names.h"

#include <vector>

namespace fendrilux {

namespace {

constexpr PictureFormat formats[] = {
    {"svg", "SVG", ".svg", false, makeSvgWriter, ""},
    {"png", "PNG", ".png", true, makePngWriter,
     "PNG modules are whole pixels: the X-dimension is the nearest that the\n"
     "resolution allows within the symbology's range, and the file says which in\n"
     "a text chunk. Where no whole number of pixels is within the range, the\n"
     "number is refused with a finer --dpi to use.\n"},
};

template <typename Field>
std::string listOf(Field field, std::string_view conjunction)
{
    std::vector<std::string> items;
    for (const PictureFormat& format : formats)
        items.emplace_back(format.*field);
    return listed(items, conjunction);
}

} // namespace

std::span<const PictureFormat> pictureFormatTable() noexcept
{
    return formats;
}

const PictureFormat& defaultPictureFormat() noexcept
{
    return formats[0];
}

const PictureFormat* pictureFormatNamed(std::string_view name) noexcept
{
    return rowNamed<PictureFormat>(formats, name);
}

const PictureFormat* pictureFormatOfFile(std::string_view file) noexcept
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || file.find_first_of("/\\", dot) != std::string_view::npos)
        return nullptr;
    for (const PictureFormat& format : formats)
        if (namesInAnyCase(file.substr(dot), format.extension))
            return &format;
    return nullptr;
}

std::string pictureFormatNames(std::string_view conjunction)
{
    return listOf(&PictureFormat::name, conjunction);
}

std::string pictureFormatExtensions(std::string_view conjunction)
{
    return listOf(&PictureFormat::extension, conjunction);
}

std::string pictureFormatLabels(std::string_view conjunction)
{
    return listOf(&PictureFormat::label, conjunction);
}

} // namespace fendrilux
