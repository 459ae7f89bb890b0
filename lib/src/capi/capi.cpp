// The C API (fendrilux.h) over the C++ API. Every function catches all that
// the C++ side may throw, std::bad_alloc among it, and answers NULL or an
// error instead: an exception must not unwind into a C caller's frames.
#include "fendrilux.h"

#include "fendrilux/barcode.h"
#include "fendrilux/gs1.h"
#include "fendrilux/numbers.h"
#include "fendrilux/version.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct fendrilux_result {
    bool valid = false;
    std::string text;    // only when valid
    std::string message;
    std::string bookEan; // complete isbn's, when valid
    fendrilux::FaultCode fault = fendrilux::FaultCode::none;
    std::size_t faultAt = 0;
    std::size_t faultLength = 0;
    std::vector<fendrilux::Element> elements; // fendrilux_gs1_read's
};

struct fendrilux_options {
    fendrilux::BarcodeOptions barcode;
    std::optional<std::string> refusal; // why the last set refused
};

namespace {

using fendrilux::FaultCode;

// The C codes are the C++ ones, number for number.
constexpr std::pair<FaultCode, fendrilux_fault> faultCodes[] = {
    {FaultCode::none, FENDRILUX_FAULT_NONE},
    {FaultCode::empty, FENDRILUX_FAULT_EMPTY},
    {FaultCode::character, FENDRILUX_FAULT_CHARACTER},
    {FaultCode::length, FENDRILUX_FAULT_LENGTH},
    {FaultCode::checkDigit, FENDRILUX_FAULT_CHECK_DIGIT},
    {FaultCode::form, FENDRILUX_FAULT_FORM},
    {FaultCode::addOn, FENDRILUX_FAULT_ADD_ON},
    {FaultCode::range, FENDRILUX_FAULT_RANGE},
    {FaultCode::ai, FENDRILUX_FAULT_AI},
    {FaultCode::association, FENDRILUX_FAULT_ASSOCIATION},
    {FaultCode::uri, FENDRILUX_FAULT_URI},
    {FaultCode::conversion, FENDRILUX_FAULT_CONVERSION},
    {FaultCode::symbol, FENDRILUX_FAULT_SYMBOL},
    {FaultCode::capacity, FENDRILUX_FAULT_CAPACITY},
    {FaultCode::dimension, FENDRILUX_FAULT_DIMENSION},
    {FaultCode::option, FENDRILUX_FAULT_OPTION},
    {FaultCode::name, FENDRILUX_FAULT_NAME},
    {FaultCode::unwritten, FENDRILUX_FAULT_UNWRITTEN},
};
static_assert(std::ranges::all_of(faultCodes, [](const auto& codes) {
    return static_cast<int>(codes.first) == static_cast<int>(codes.second);
}));

using Made = std::unique_ptr<fendrilux_result>;

// A value as the caller gives it; NULL is the empty one.
std::string_view valueOf(const char* value, std::size_t length) noexcept
{
    return value == nullptr ? std::string_view() : std::string_view(value, length);
}

// A name as the caller gives it; NULL is the empty one.
std::string_view nameOf(const char* name) noexcept
{
    return name == nullptr ? std::string_view() : std::string_view(name);
}

const char* textOf(const std::string& text, std::size_t* length) noexcept
{
    if (length != nullptr)
        *length = text.size();
    return text.c_str();
}

const char* noText(std::size_t* length) noexcept
{
    if (length != nullptr)
        *length = 0;
    return nullptr;
}

Made faulted(const fendrilux::Fault& fault)
{
    Made result = std::make_unique<fendrilux_result>();
    result->message = fault.message;
    result->fault = fault.code;
    result->faultAt = fault.position;
    result->faultLength = fault.length;
    return result;
}

Made taken(std::string text, std::string message)
{
    Made result = std::make_unique<fendrilux_result>();
    result->valid = true;
    result->text = std::move(text);
    result->message = std::move(message);
    return result;
}

Made answered(fendrilux::Result<fendrilux::Answer>&& answer)
{
    if (!answer)
        return faulted(answer.fault());
    Made result = taken(std::move(answer.value().text), std::move(answer.value().message));
    result->bookEan = std::move(answer.value().bookEan);
    return result;
}

// The result `make` makes, handed to C; NULL for anything it throws.
template <typename Make>
fendrilux_result* guarded(Make make) noexcept
{
    try {
        return make().release();
    } catch (...) {
        return nullptr;
    }
}

// The kinds and the formats, made once and kept while the library is
// loaded: the C API gives out their texts. Made at the first call that
// needs them, and again at the next one if memory ran out.
struct Lists {
    std::vector<fendrilux::KindInfo> kinds = fendrilux::kinds();
    std::vector<std::string> formats = fendrilux::pictureFormats();
};

const Lists& lists()
{
    static const Lists all;
    return all;
}

} // namespace

extern "C" {

const char* fendrilux_version(void)
{
    // A literal, and so ended by a NUL.
    return fendrilux::version().data();
}

fendrilux_result* fendrilux_check(const char* value, size_t length, const char* kind)
{
    return guarded([&] { return answered(fendrilux::check(valueOf(value, length), nameOf(kind))); });
}

fendrilux_result* fendrilux_complete(const char* kind, const char* value, size_t length)
{
    return guarded([&] { return answered(fendrilux::complete(nameOf(kind), valueOf(value, length))); });
}

fendrilux_result* fendrilux_convert(const char* from, const char* to, const char* value, size_t length)
{
    return fendrilux_convert_with(from, to, value, length, nullptr, nullptr);
}

fendrilux_result* fendrilux_convert_with(const char* from, const char* to, const char* value, size_t length,
                                         const char* variant, const char* domain)
{
    return guarded([&] {
        fendrilux::ConvertSettings settings;
        if (variant != nullptr)
            settings.variant = variant;
        if (domain != nullptr)
            settings.domain = domain;
        return answered(fendrilux::convert(nameOf(from), nameOf(to), valueOf(value, length), settings));
    });
}

fendrilux_result* fendrilux_hyphenate(const char* value, size_t length)
{
    return guarded([&] { return answered(fendrilux::hyphenate(valueOf(value, length))); });
}

int fendrilux_result_valid(const fendrilux_result* r)
{
    return r != nullptr && r->valid ? 1 : 0;
}

const char* fendrilux_result_text(const fendrilux_result* r, size_t* length)
{
    return r != nullptr && r->valid ? textOf(r->text, length) : noText(length);
}

const char* fendrilux_result_message(const fendrilux_result* r, size_t* length)
{
    return r != nullptr ? textOf(r->message, length) : noText(length);
}

const char* fendrilux_result_book_ean(const fendrilux_result* r, size_t* length)
{
    return r != nullptr && r->valid && !r->bookEan.empty() ? textOf(r->bookEan, length) : noText(length);
}

int fendrilux_result_fault(const fendrilux_result* r, size_t* position, size_t* length)
{
    const bool faulty = r != nullptr && !r->valid;
    if (position != nullptr)
        *position = faulty ? r->faultAt : 0;
    if (length != nullptr)
        *length = faulty ? r->faultLength : 0;
    return faulty ? static_cast<int>(r->fault) : FENDRILUX_FAULT_NONE;
}

void fendrilux_result_free(fendrilux_result* r)
{
    delete r;
}

fendrilux_result* fendrilux_gs1_read(const char* value, size_t length)
{
    return guarded([&] {
        const std::string_view text = valueOf(value, length);
        fendrilux::Result<fendrilux::ElementString> read = fendrilux::readGs1Value(text);
        if (!read)
            return faulted(read.fault());
        Made result = answered(fendrilux::check(text));
        if (result->valid)
            result->elements = std::move(read.value().elements);
        return result;
    });
}

size_t fendrilux_result_element_count(const fendrilux_result* r)
{
    return r != nullptr ? r->elements.size() : 0;
}

const char* fendrilux_result_element(const fendrilux_result* r, size_t index, const char** data,
                                     size_t* data_length, const char** title)
{
    if (r == nullptr || index >= r->elements.size()) {
        if (data != nullptr)
            *data = nullptr;
        if (title != nullptr)
            *title = nullptr;
        return noText(data_length);
    }
    const fendrilux::Element& element = r->elements[index];
    if (data != nullptr)
        *data = textOf(element.data, data_length);
    else if (data_length != nullptr)
        *data_length = element.data.size();
    if (title != nullptr)
        *title = element.title.c_str();
    return element.ai.c_str();
}

const char* fendrilux_kind(size_t index, const char** label, size_t* digits, size_t* check_characters)
{
    if (label != nullptr)
        *label = nullptr;
    if (digits != nullptr)
        *digits = 0;
    if (check_characters != nullptr)
        *check_characters = 0;
    try {
        const std::vector<fendrilux::KindInfo>& kinds = lists().kinds;
        if (index >= kinds.size())
            return nullptr;
        if (label != nullptr)
            *label = kinds[index].label.c_str();
        if (digits != nullptr)
            *digits = kinds[index].digitsBeforeCheck;
        if (check_characters != nullptr)
            *check_characters = kinds[index].checkCharacters;
        return kinds[index].name.c_str();
    } catch (...) {
        return nullptr;
    }
}

const char* fendrilux_format(size_t index)
{
    try {
        const std::vector<std::string>& formats = lists().formats;
        return index < formats.size() ? formats[index].c_str() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

fendrilux_options* fendrilux_options_new(void)
{
    // Not new (std::nothrow): that would still let the constructor's own
    // bad_alloc through.
    try {
        return new fendrilux_options;
    } catch (...) {
        return nullptr;
    }
}

int fendrilux_options_set(fendrilux_options* o, const char* name, const char* value)
{
    if (o == nullptr)
        return -1;
    try {
        o->refusal.reset();
        std::optional<fendrilux::Fault> fault = o->barcode.set(nameOf(name), nameOf(value));
        if (!fault)
            return 0;
        o->refusal = std::move(fault->message);
        return static_cast<int>(fault->code);
    } catch (...) {
        return -1;
    }
}

const char* fendrilux_options_message(const fendrilux_options* o, size_t* length)
{
    return o != nullptr && o->refusal ? textOf(*o->refusal, length) : noText(length);
}

void fendrilux_options_free(fendrilux_options* o)
{
    delete o;
}

fendrilux_result* fendrilux_barcode(const char* value, size_t length, const char* format,
                                    const fendrilux_options* o, unsigned char** data, size_t* size)
{
    if (data != nullptr)
        *data = nullptr;
    if (size != nullptr)
        *size = 0;
    return guarded([&] {
        fendrilux::BarcodeOptions options = o != nullptr ? o->barcode : fendrilux::BarcodeOptions();
        if (format != nullptr)
            if (std::optional<fendrilux::Fault> fault = options.set("format", format))
                return faulted(*fault);
        fendrilux::Result<fendrilux::Picture> picture = fendrilux::barcode(valueOf(value, length), options);
        if (!picture)
            return faulted(picture.fault());
        Made result = taken(std::move(picture.value().fileName), std::move(picture.value().message));
        if (data != nullptr) {
            const std::string& bytes = picture.value().bytes;
            void* copy = std::malloc(std::max<std::size_t>(bytes.size(), 1));
            if (copy == nullptr)
                throw std::bad_alloc();
            std::memcpy(copy, bytes.data(), bytes.size());
            *data = static_cast<unsigned char*>(copy);
            if (size != nullptr)
                *size = bytes.size();
        }
        return result;
    });
}

void fendrilux_free(void* p)
{
    std::free(p);
}

} // extern "C"
