#include "picturemaker.h"

#include "layout/layout.h"
#include "layout/matrixlayout.h"
#include "linear/symbol.h"
#include "matrix/matrix.h"

#include "gs1/digitallink.h"
#include "gs1/filename.h"
#include "numbers/addonreading.h"
#include "numbers/conversions.h"
#include "numbers/digits.h"
#include "text/listing.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace fendrilux {

namespace {

// "13 (EAN-13)": a complete number's length and kind.
std::string lengthAndLabel(const NumberKind& kind)
{
    return std::to_string(kind.bodyLength + 1) + " (" + std::string(kind.label) + ")";
}

std::string digitCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " digit" : " digits");
}

// The length of a complete number of the kind named `kind`.
std::size_t lengthOf(std::string_view kind)
{
    return kindNamed(kind)->bodyLength + 1;
}

// The kind `check` tells by the length of a complete number, when a symbol
// draws it.
std::optional<KindSymbol> defaultSymbolOfLength(std::size_t length)
{
    const NumberKind* kind = kindOfLength(length);
    return kind == nullptr ? std::nullopt : defaultSymbolOf(kind->name);
}

// "8 (EAN-8), 10 (ISBN-10), ... or 18 (SSCC)": the lengths that have a
// symbol.
const std::string& lengthsWithSymbol()
{
    static const std::string lengths = [] {
        std::vector<std::size_t> found;
        for (const Symbology& symbology : symbologies())
            for (const KindDrawn& drawn : symbology.kinds) {
                const std::optional<KindSymbol> symbol = defaultSymbolOfLength(lengthOf(drawn.kind));
                if (symbol && symbol->drawn == &drawn)
                    found.push_back(lengthOf(drawn.kind));
            }
        std::sort(found.begin(), found.end());
        std::vector<std::string> kinds;
        for (const std::size_t length : found)
            kinds.push_back(lengthAndLabel(*kindOfLength(length)));
        return listed(kinds, "or");
    }();
    return lengths;
}

} // namespace

class PictureMaker::Work {
public:
    explicit Work(const PictureOptions& options)
        : options_(options),
          settings_{options.variant ? std::string_view(*options.variant) : defaultVariant,
                    options.ecc.value_or(QrErrorCorrection::medium),
                    options.domain ? std::string_view(*options.domain) : gs1::defaultDomain},
          format_(options.formatOrDefault()), writer_(format_.makeWriter()), checker_(Command::check, nullptr)
    {
    }

    // The picture of `value`, or why there is none: valid until the next
    // call. A valid outcome's result is the file name of the picture.
    const Outcome& make(std::string_view value)
    {
        outcome_ = Outcome{};
        if (gs1::looksLikeGs1Value(value)) {
            if (options_.variant)
                return failVariant(gs1::looksLikeDigitalLink(value) ? "a Digital Link URI" : "an element string");
            return drawElements(value, gs1::readGs1Value(value), {});
        }
        if (options_.symbol && options_.symbol->kinds.empty())
            return drawKey(value);
        const std::optional<AddOnReading> addOnReading = readAddOn(value);
        // An ISSN's add-on after a blank is read as after a +.
        const bool issnAddOn = drawsIssns() && issnAddOnAfterBlank(value);
        const std::string_view mainNumber =
            issnAddOn ? value.substr(0, value.rfind(' ')) : addOnReading ? addOnReading->number : value;
        ValueProcessor* checker = &checker_;
        issnValue_.clear();
        if (issnAddOn) {
            issnValue_ = value;
            issnValue_[value.rfind(' ')] = '+';
        }
        // A length without a symbol is said before the check digit is
        // looked at.
        if (const std::optional<std::size_t> length = digitCountOf(mainNumber)) {
            if (!drawnOfLength(*length))
                return options_.symbol && options_.symbol->gs1 != Gs1Data::none ? drawKey(value)
                                                                                : failLength(*length);
            // The symbol asked for tells the kind where a length has more
            // than one: 8 digits for UPC-E are a UPC-E, not an EAN-8.
            if (options_.symbol)
                checker = &checkerOf(*kindDrawnAs(*options_.symbol, *length));
            else if (*length == issnKind().bodyLength + 1)
                checker = &checkerOfEightDigits(value, addOnReading || issnAddOn);
        }
        const Outcome& checked = checker->process(issnValue_.empty() ? value : std::string_view(issnValue_));
        if (!checked.valid)
            return checked;
        const NumberKind& kind = *checker->checkedKind();
        if (options_.variant && &kind != &issnKind())
            return failVariant("an " + std::string(kind.label));
        const std::string_view number = checked.result.substr(0, checked.result.find('+'));
        const std::optional<KindSymbol> chosen = symbolOfKind(kind);
        if (!chosen)
            return failLength(number.size());
        const Symbology& symbology = *chosen->symbology;
        data_ = number;
        if (!chosen->drawn->form.empty())
            if (std::string whyNot = formNamed(kind, chosen->drawn->form)->step(number, {settings_.issnVariant}, data_);
                !whyNot.empty())
                return fail(FaultCode::conversion, std::move(whyNot));
        encodeSymbol(symbology, data_, symbol_);
        note_.clear();
        if (symbology.lineAbove != nullptr)
            symbology.lineAbove(data_, symbol_.lineAbove, note_);
        if (!checked.addOn.empty()) {
            if (!symbology.takesAddOn)
                return fail(FaultCode::addOn, "no add-on can follow " + std::string(symbology.label));
            encodePart(*addOnOfLength(checked.addOn.size()), checked.addOn, symbol_.addOn);
        }
        if (!choosePictureScale(symbology.numberModules(), symbology.label)
            || !withinLongest(symbol_, symbology.longestSymbol, symbology.numberModules(), symbology.label))
            return outcome_;
        layOut(symbol_, scale_, options_.withText, options_.withMarks, drawing_);
        renderPicture(symbolTitle(symbol_), std::string(checked.result) + std::string(format_.extension));
        message_ = symbology.label;
        if (data_ != number)
            message_ += " " + data_ + " of the " + std::string(kind.label);
        if (!symbology.textPrefix.empty())
            message_ += " " + std::string(symbology.textPrefix) + std::string(kind.label);
        if (symbol_.addOn.symbology != nullptr)
            message_ += " with the " + std::string(symbol_.addOn.symbology->label) + " add-on " + symbol_.addOn.data;
        if (!note_.empty())
            message_ += "; " + note_;
        outcome_.message = message_;
        return outcome_;
    }

private:
    static const NumberKind& issnKind() { return *kindNamed("issn"); }

    // Whether the symbol asked for, if any, draws ISSNs.
    bool drawsIssns() const
    {
        return !options_.symbol || symbolOf("issn", *options_.symbol) != nullptr;
    }

    // The symbol of a number of `kind`: the one asked for, if it draws the
    // kind, or else the kind's default.
    std::optional<KindSymbol> symbolOfKind(const NumberKind& kind) const
    {
        if (!options_.symbol)
            return defaultSymbolOf(kind.name);
        const KindDrawn* drawn = symbolOf(kind.name, *options_.symbol);
        return drawn == nullptr ? std::nullopt : std::optional<KindSymbol>({options_.symbol, drawn});
    }

    // Eight digits without a --symbol are an EAN-8, as check reads them,
    // unless they are an ISSN: given with --variant, or valid as an ISSN
    // and followed by an add-on, the periodical's issue, which no EAN-8
    // takes, or not valid as an EAN-8.
    ValueProcessor& checkerOfEightDigits(std::string_view value, bool withAddOn)
    {
        ValueProcessor& issn = checkerOf(issnKind());
        if (options_.variant)
            return issn;
        if ((withAddOn || !checker_.process(value).valid)
            && issn.process(issnValue_.empty() ? value : std::string_view(issnValue_)).valid)
            return issn;
        issnValue_.clear();
        return checker_;
    }

    // "0317-8471 05": an ISSN's eight digits, a blank and 2 or 5 digits.
    static bool issnAddOnAfterBlank(std::string_view value)
    {
        const std::size_t blank = value.rfind(' ');
        if (blank == std::string_view::npos)
            return false;
        const std::string_view group = value.substr(blank + 1);
        return (group.size() == 2 || group.size() == 5) && digitCountOf(group) == group.size()
               && digitCountOf(value.substr(0, blank)) == issnKind().bodyLength + 1;
    }

    // --variant with a value that is no ISSN.
    const Outcome& failVariant(const std::string& what)
    {
        return fail(FaultCode::option, "--variant sets the EAN-13 of an ISSN, and this is " + what);
    }

    // An element string or Digital Link URI as `read`, drawn in the symbol
    // --symbol names or else its default; a file of `number`'s name when it
    // was given as a key alone.
    const Outcome& drawElements(std::string_view value, gs1::ReadResult read, std::string_view number)
    {
        if (!read.valid())
            return fail(std::move(read.fault));
        const bool digitalLink = gs1::looksLikeDigitalLink(value);
        if (options_.symbol && options_.symbol->gs1 == Gs1Data::none)
            return fail(FaultCode::symbol, options_.chosenBy + " draws numbers, not "
                                               + (digitalLink ? "Digital Link URIs" : "element strings") + ": "
                                               + gs1SymbolNames() + " draw them");
        const Symbology& symbology = options_.symbol ? *options_.symbol
                                                     : defaultSymbolOf(digitalLink ? Gs1Data::digitalLinkUri
                                                                                   : Gs1Data::elementString);
        elements_ = std::move(read.elements);
        // A logistic unit's symbol has the same X-dimensions however its
        // SSCC is given.
        const bool logisticUnit = std::any_of(elements_.begin(), elements_.end(),
                                              [](const gs1::Element& element) { return element.entry->ai == "00"; });
        const ModuleRange& range = symbology.modulesOf(logisticUnit);
        if (!choosePictureScale(range, symbology.label))
            return outcome_;
        // What the symbol carries: the element string, or the URI given or
        // made of it.
        if (symbology.gs1 == Gs1Data::digitalLinkUri) {
            if (digitalLink) {
                data_ = value;
            } else {
                gs1::UriResult made = gs1::digitalLinkUri(elements_, settings_.domain);
                if (!made.valid())
                    return fail(FaultCode::symbol, std::move(made.fault.message));
                data_ = std::move(made.uri);
            }
        } else {
            data_ = gs1::carrierData(elements_);
        }
        if (!encodeGs1Symbol(symbology, range))
            return outcome_;
        const std::string_view extension = format_.extension;
        renderPicture(title_, number.empty() ? gs1::fileName(elements_, extension)
                                             : std::string(number) + std::string(extension));
        outcome_.message = title_;
        return outcome_;
    }

    // Encodes data_, GS1 data as `symbology` carries it, in its symbol, and
    // lays it out, with the picture's title in title_: false, having
    // failed, when it does not fit.
    bool encodeGs1Symbol(const Symbology& symbology, const ModuleRange& range)
    {
        title_ = symbology.label;
        title_ += ' ';
        if (symbology.matrixEncoder != nullptr) {
            MatrixSymbolEncoder& encoder = matrixEncoderOf(symbology);
            if (std::optional<Fault> fault = encoder.encode(data_, matrix_)) {
                fail(std::move(*fault));
                return false;
            }
            title_ += encoder.sizeName(matrix_) + " ";
            // Under a 2D symbol, the fields one by one in their human form,
            // each kept whole on a line where it fits.
            fields_.clear();
            if (options_.withText)
                for (const gs1::Element& element : elements_)
                    fields_.push_back(gs1::printedForm({element}));
            layOutMatrix(matrix_, symbology.quiet.left, scale_, fields_, drawing_);
        } else {
            if (std::optional<Fault> fault =
                    symbology.encodeElementString(data_, gs1::printedForm(elements_), symbol_)) {
                fail(std::move(*fault));
                return false;
            }
            if (!withinLongest(symbol_, symbology.longestSymbol, range, symbology.label))
                return false;
            layOut(symbol_, scale_, options_.withText, options_.withMarks, drawing_);
        }
        title_ += symbology.gs1 == Gs1Data::digitalLinkUri ? data_ : gs1::humanForm(elements_);
        return true;
    }

    // A key alone for a carrier of element strings: its digits, checked as
    // the kind of that length, stand for the key's AI.
    const Outcome& drawKey(std::string_view value)
    {
        const std::optional<std::size_t> length = digitCountOf(value);
        const NumberKind* key = length ? keyKindOfLength(*length) : nullptr;
        if (key == nullptr)
            return fail(FaultCode::symbol, keyRefusal(length));
        ValueProcessor& checker = checkerOf(*key);
        const Outcome& checked = checker.process(value);
        if (!checked.valid)
            return checked;
        if (options_.variant)
            return failVariant("a " + std::string(keyName(*key)));
        number_ = checked.result;
        return drawElements(value, gs1::readElementString(number_), number_);
    }

    std::string keyRefusal(std::optional<std::size_t> length) const
    {
        std::vector<std::string> keys;
        for (const NumberKind* key : keyKinds())
            keys.push_back(std::to_string(key->bodyLength + 1) + " (" + std::string(keyName(*key)) + ")");
        return options_.chosenBy + " draws element strings, Digital Link URIs and keys of " + listed(keys, "or")
               + " digits, not " + (length ? digitCount(*length) : std::string("this value"));
    }

    // The X-dimension asked for or `range`'s own, and the picture's scale
    // at it: false, having failed, when it is outside the range or no whole
    // number of pixels is within it.
    bool choosePictureScale(const ModuleRange& range, std::string_view label)
    {
        const std::int64_t module = options_.module.value_or(range.defaultModule);
        if (module < range.smallestModule || module > range.largestModule) {
            fail(FaultCode::dimension, "X-dimension " + millimetres(module) + " mm is outside the "
                                           + millimetres(range.smallestModule) + " to "
                                           + millimetres(range.largestModule) + " mm of " + std::string(label));
            return false;
        }
        if (!format_.wholePixels) {
            scale_ = nanometreScale(module);
            pictureModule_ = module;
            return true;
        }
        const int dpi = options_.dpi.value_or(defaultDpi);
        const std::optional<Scale> scale = pixelScale(module, dpi, range);
        if (!scale) {
            std::string message = "no whole number of pixels at " + std::to_string(dpi)
                                  + " dpi gives an X-dimension within the " + millimetres(range.smallestModule) + " to "
                                  + millimetres(range.largestModule) + " mm of " + std::string(label)
                                  + "; give a finer --dpi";
            if (const std::optional<int> finer = finerDpiFor(range, dpi, highestDpi))
                message += ", such as " + std::to_string(*finer);
            fail(FaultCode::dimension, std::move(message));
            return false;
        }
        scale_ = *scale;
        pictureModule_ = pixelWidth(scale->module, dpi);
        return true;
    }

    // The width of `pixels` pixels in nanometres, rounded up: the limits on
    // length hold for the picture as drawn.
    static std::int64_t pixelWidth(std::int64_t pixels, int dpi)
    {
        constexpr std::int64_t inch = 25'400'000;
        return (pixels * inch + dpi - 1) / dpi;
    }

    // False, having failed, when `symbol` at the picture's X-dimension is
    // longer than `longest` (0: no limit). The message says which
    // X-dimension of `range` would do, where one would.
    bool withinLongest(const Symbol& symbol, std::int64_t longest, const ModuleRange& range, std::string_view label)
    {
        if (longest == 0)
            return true;
        const std::int64_t length = symbolLength(symbol, pictureModule_);
        if (length <= longest)
            return true;
        // Rounded up to the hundredth, and the X-dimension to the micrometre:
        // a PNG's X is a whole number of pixels, rarely of micrometres.
        std::string message = std::string(label) + " would be " + millimetres((length + 9'999) / 10'000 * 10'000)
                              + " mm long with its quiet zones at an X-dimension of "
                              + millimetres((pictureModule_ + 500) / 1'000 * 1'000) + " mm, more than the "
                              + millimetres(longest) + " mm GS1 allows; use --symbol datamatrix";
        if (const std::optional<std::int64_t> fitting = largestFittingModule(symbol, longest, range))
            message += ", or --module " + millimetres(*fitting) + " or less";
        fail(FaultCode::capacity, std::move(message));
        return false;
    }

    // The largest X-dimension of `range` that --module can give (to 0.1 µm,
    // and in a PNG as whole pixels) at which `symbol` is no longer than
    // `longest`, or nothing when even the smallest is too long.
    std::optional<std::int64_t> largestFittingModule(const Symbol& symbol, std::int64_t longest,
                                                     const ModuleRange& range) const
    {
        constexpr std::int64_t step = 100; // nanometres: --module's finest
        std::int64_t low = (range.smallestModule + step - 1) / step, high = pictureModule_ / step;
        if (symbolLength(symbol, low * step) > longest)
            return std::nullopt;
        while (low < high) {
            const std::int64_t middle = (low + high + 1) / 2;
            if (symbolLength(symbol, middle * step) <= longest)
                low = middle;
            else
                high = middle - 1;
        }
        std::int64_t fitting = low * step;
        if (format_.wholePixels) {
            // The widest whole pixels within it, given to 0.1 µm below them:
            // the nearest pixel count to that is theirs.
            constexpr std::int64_t inch = 25'400'000;
            const int dpi = options_.dpi.value_or(defaultDpi);
            const std::int64_t pixels = fitting * dpi / inch;
            if (pixels == 0 || pixelWidth(pixels, dpi) < range.smallestModule)
                return std::nullopt;
            fitting = pixels * inch / dpi / step * step;
        }
        return fitting;
    }

    // Draws the laid-out drawing in the picture's format, to be written
    // to a file named `fileName`.
    void renderPicture(std::string_view title, std::string_view fileName)
    {
        writer_->write(drawing_, title, scale_, options_.dpi.value_or(defaultDpi),
                       options_.rotation.value_or(Rotation::none), picture_);
        fileName_ = fileName;
        outcome_.valid = true;
        outcome_.result = fileName_;
    }

    // The encoder of a 2D symbology, made at its first symbol.
    MatrixSymbolEncoder& matrixEncoderOf(const Symbology& symbology)
    {
        for (const auto& [made, encoder] : matrixEncoders_)
            if (made == &symbology)
                return *encoder;
        return *matrixEncoders_.emplace_back(&symbology, symbology.matrixEncoder(settings_)).second;
    }

public:
    std::string_view picture() const noexcept { return picture_; }

private:
    const Outcome& fail(FaultCode code, std::string message)
    {
        return fail(Fault{code, 0, 0, std::move(message)});
    }

    const Outcome& fail(Fault fault)
    {
        message_ = std::move(fault.message);
        outcome_.message = message_;
        outcome_.fault = fault.code;
        outcome_.faultAt = fault.position;
        outcome_.faultLength = fault.length;
        return outcome_;
    }

    // The digit count of a value that holds only digits and separators;
    // anything else is left to the checker.
    static std::optional<std::size_t> digitCountOf(std::string_view value)
    {
        std::size_t digits = 0;
        for (const char c : value) {
            if (isDigit(c))
                ++digits;
            else if (c != ' ' && c != '-')
                return std::nullopt;
        }
        return digits == 0 ? std::nullopt : std::optional<std::size_t>(digits);
    }

    // The first kind of `length` digits that `symbology` draws; there is
    // one once drawnOfLength has said so.
    static const NumberKind* kindDrawnAs(const Symbology& symbology, std::size_t length)
    {
        for (const KindDrawn& drawn : symbology.kinds)
            if (lengthOf(drawn.kind) == length)
                return kindNamed(drawn.kind);
        return nullptr;
    }

    // A checker of numbers of `kind` alone, as check --kind checks them.
    ValueProcessor& checkerOf(const NumberKind& kind)
    {
        if (kindChecker_ == nullptr || kindChecked_ != &kind) {
            kindChecker_ = std::make_unique<ValueProcessor>(Command::check, &kind);
            kindChecked_ = &kind;
        }
        return *kindChecker_;
    }

    // Whether a number of `length` digits has a symbol: the --symbol given
    // draws a kind of that length, or, without one, the kind that check
    // tells by the length has a symbol (17 digits, a GSIN, have none but
    // the carriers of element strings).
    bool drawnOfLength(std::size_t length) const
    {
        if (!options_.symbol)
            return defaultSymbolOfLength(length).has_value();
        return kindDrawnAs(*options_.symbol, length) != nullptr;
    }

    // A number of `length` digits that no symbol draws, or not the one
    // asked for.
    const Outcome& failLength(std::size_t length)
    {
        if (!options_.symbol)
            return fail(FaultCode::length, "wrong length: " + digitCount(length) + ", expected " + lengthsWithSymbol()
                                               + " for a barcode");
        return fail(FaultCode::symbol, options_.chosenBy + " draws " + numbersDrawnBy(*options_.symbol) + ", not "
                                           + digitCount(length));
    }

    const PictureOptions& options_;
    const SymbolSettings settings_;
    const PictureFormat& format_;
    const std::unique_ptr<PictureWriter> writer_;
    ValueProcessor checker_;
    std::unique_ptr<ValueProcessor> kindChecker_;
    const NumberKind* kindChecked_ = nullptr;
    Outcome outcome_; // its texts are the two below
    std::string fileName_;
    std::string message_;
    std::string issnValue_; // an ISSN's value with "+" for a blank before its add-on
    std::string data_; // what the symbol carries
    std::string note_;
    std::string number_;
    Symbol symbol_;
    gs1::ElementString elements_;
    Matrix matrix_;
    std::vector<std::pair<const Symbology*, std::unique_ptr<MatrixSymbolEncoder>>> matrixEncoders_;
    std::vector<std::string> fields_; // under a 2D symbol: "(01)09506000134352", "(10)ABC123"
    std::string title_; // and the message of a symbol of GS1 data
    Scale scale_{};
    std::int64_t pictureModule_ = 0;
    Drawing drawing_;
    std::string picture_;
};

// "13 (EAN-13) or 10 (ISBN-10)": the complete numbers that `symbology`
// draws, by their length and kind.
std::string numbersDrawnBy(const Symbology& symbology)
{
    // The first kind of a length is the one the symbol takes a number of
    // that length for.
    std::vector<std::string> numbers;
    std::vector<std::size_t> lengths;
    for (const KindDrawn& drawn : symbology.kinds) {
        const NumberKind& kind = *kindNamed(drawn.kind);
        if (std::find(lengths.begin(), lengths.end(), kind.bodyLength) == lengths.end()) {
            lengths.push_back(kind.bodyLength);
            numbers.push_back(lengthAndLabel(kind));
        }
    }
    return listed(numbers, "or");
}

PictureMaker::PictureMaker(const PictureOptions& options) : work_(std::make_unique<Work>(options)) {}

PictureMaker::~PictureMaker() = default;

const Outcome& PictureMaker::make(std::string_view value)
{
    return work_->make(value);
}

std::string_view PictureMaker::picture() const noexcept
{
    return work_->picture();
}

} // namespace fendrilux
