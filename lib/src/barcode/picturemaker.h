// The picture of a value: a number, read and checked as check reads it, in
// the symbology of its kind or the one asked for; an element string or a
// Digital Link URI in its symbol. The symbol is encoded, checked against
// its limits (X-dimension, length), laid out by GS1's figures and drawn in
// the picture format asked for. Where it goes is the caller's business.
#pragma once

#include "pictureoptions.h"
#include "symbology.h"

#include "numbers/kinds.h"
#include "numbers/valueprocessor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace fendrilux {

class PictureMaker {
public:
    // `options` are settled (settlePictureOptions) and outlive the maker.
    explicit PictureMaker(const PictureOptions& options);
    ~PictureMaker();
    PictureMaker(const PictureMaker&) = delete;
    PictureMaker& operator=(const PictureMaker&) = delete;

    // The picture of `value`, or why there is none: valid until the next
    // call. A valid outcome's result is the name its file takes in a folder
    // (the number's digits, an element string's AIs and data), its message
    // the symbol and what it carries. Not valid: the message says why, and
    // the fault's code what is wrong.
    const Outcome& make(std::string_view value);

    // The picture's bytes, after a valid make().
    std::string_view picture() const noexcept;

private:
    class Work;
    std::unique_ptr<Work> work_;
};

// "13 (EAN-13) or 10 (ISBN-10)": the complete numbers that `symbology`
// draws, by their length and kind.
std::string numbersDrawnBy(const Symbology& symbology);

} // namespace fendrilux
