// The public barcode operations, on the picture options and the picture
// maker that fendrilux-cli barcode uses.
#include "fendrilux/barcode.h"

#include "outcomes.h"

#include "barcode/picturemaker.h"
#include "barcode/pictureoptions.h"

namespace fendrilux {

struct BarcodeOptions::Settings {
    PictureOptions picture;
};

BarcodeOptions::BarcodeOptions() : settings_(std::make_unique<Settings>()) {}
BarcodeOptions::BarcodeOptions(const BarcodeOptions& other) : settings_(std::make_unique<Settings>(*other.settings_)) {}
BarcodeOptions& BarcodeOptions::operator=(const BarcodeOptions& other)
{
    *settings_ = *other.settings_;
    return *this;
}
BarcodeOptions::BarcodeOptions(BarcodeOptions&&) noexcept = default;
BarcodeOptions& BarcodeOptions::operator=(BarcodeOptions&&) noexcept = default;
BarcodeOptions::~BarcodeOptions() = default;

std::optional<Fault> BarcodeOptions::set(std::string_view name, std::string_view value)
{
    if (!settings_)
        settings_ = std::make_unique<Settings>();
    return setPictureOption(settings_->picture, name, value);
}

Result<Picture> barcode(std::string_view value, const BarcodeOptions& options)
{
    PictureOptions picture = options.settings_ ? options.settings_->picture : PictureOptions{};
    if (std::optional<Fault> fault = settlePictureOptions(picture))
        return std::move(*fault);
    PictureMaker maker(picture);
    const Outcome& made = maker.make(value);
    if (!made.valid)
        return faultOf(made);
    return Picture{std::string(maker.picture()), std::string(picture.formatOrDefault().name), std::string(made.result),
                   std::string(made.message)};
}

std::vector<std::string> pictureFormats()
{
    std::vector<std::string> names;
    for (const PictureFormat& format : pictureFormatTable())
        names.emplace_back(format.name);
    return names;
}

} // namespace fendrilux
