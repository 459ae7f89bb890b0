#include "conversions.h"

#include "digits.h"
#include "kinds.h"

#include "gs1/digitallink.h"
#include "text/names.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fendrilux {

namespace {

constexpr std::string_view variantSetting[] = {"variant"};
constexpr std::string_view domainSetting[] = {"domain"};

FaultCode uriOfElementString(std::string_view value, const ConversionSettings& settings, std::string& result,
                             std::string& reason)
{
    if (gs1::looksLikeDigitalLink(value)) {
        reason = "already a Digital Link URI; convert dl element gives its element string";
        return FaultCode::conversion;
    }
    gs1::ReadResult read = gs1::readElementString(value);
    if (!read.valid()) {
        reason = std::move(read.fault.message);
        return read.fault.code;
    }
    gs1::UriResult uri = gs1::digitalLinkUri(read.elements, settings.domain);
    if (!uri.valid()) {
        reason = std::move(uri.fault.message);
        return FaultCode::conversion;
    }
    result = std::move(uri.uri);
    return FaultCode::none;
}

FaultCode elementStringOfUri(std::string_view value, const ConversionSettings&, std::string& result,
                             std::string& reason)
{
    gs1::ReadResult read = gs1::readDigitalLink(value);
    if (!read.valid()) {
        reason = std::move(read.fault.message);
        return read.fault.code;
    }
    result = gs1::humanForm(read.elements);
    return FaultCode::none;
}

constexpr Conversion conversionTable[] = {
    {"isbn10", "isbn13", "isbn", "isbn13", "ISBN-13", "978, the ISBN-10's nine digits and a check digit of its own"},
    {"isbn13", "isbn10", "isbn13", "isbn10", "ISBN-10", "the ISBN-10 of a 978 ISBN-13"},
    {"upce", "upca", "upce", "upca", "UPC-A", "the UPC-A with the zeros the UPC-E leaves out"},
    {"upca", "upce", "upca", "upce", "UPC-E",
     "the UPC-E, where the UPC-A's zeros fit one of its patterns (number system 0 or 1)"},
    {"issn", "ean13", "issn", "ean13", "EAN-13",
     "977, the ISSN's seven digits, the variant (--variant NN, 00 when not given) and a check digit", nullptr, {},
     variantSetting},
    {"ean13", "issn", "ean13", "issn", "ISSN", "the ISSN of a 977 EAN-13"},
    {"ismn10", "ismn13", "ismn", "ismn13", "ISMN", "979-0 for the M of an old-form ISMN (M and 9 digits)", nullptr,
     "not an old-form ISMN: that is M and 9 digits; this is already the 13-digit form"},
    {"ismn13", "ismn10", "ismn", "ismn10", "ISMN, old form", "M for the 979-0 of an ISMN", nullptr,
     "not a 13-digit ISMN: that begins with 979-0; this is already the old form"},
    {"element", "dl", "", "", "Digital Link URI",
     "the GS1 Digital Link URI of an element string, (01)09506000134352(10)ABC or a key alone (--domain URL, "
     "https://id.gs1.org when not given)",
     uriOfElementString, {}, domainSetting},
    {"dl", "element", "", "", "element string", "the element string of a Digital Link URI, in the human form",
     elementStringOfUri},
};

} // namespace

std::string conversionName(const Conversion& conversion)
{
    return std::string(conversion.from) + " " + std::string(conversion.to);
}

std::span<const Conversion> conversions()
{
    return conversionTable;
}

const Conversion* conversionNamed(std::string_view from, std::string_view to)
{
    for (const Conversion& conversion : conversionTable)
        if (namesInAnyCase(from, conversion.from) && namesInAnyCase(to, conversion.to))
            return &conversion;
    return nullptr;
}

std::string conversionNames()
{
    std::string names;
    for (const Conversion& conversion : conversionTable)
        names += (names.empty() ? "" : ", ") + conversionName(conversion);
    return names;
}

bool takesSetting(const Conversion& conversion, std::string_view setting) noexcept
{
    return std::find(conversion.settings.begin(), conversion.settings.end(), setting) != conversion.settings.end();
}

std::string variantFault(std::string_view value)
{
    if (value.size() == 2 && allDigits(value))
        return {};
    return "--variant takes two digits, 00 to 99, not \"" + std::string(value) + "\"";
}

Converter::Converter(const Conversion& conversion, const ConversionSettings& settings)
    : conversion_(conversion), settings_(settings)
{
    if (conversion.checkedAs.empty())
        return;
    const NumberKind& kind = *kindNamed(conversion.checkedAs);
    checker_.emplace(Command::check, &kind);
    form_ = formNamed(kind, conversion.form);
}

const Outcome& Converter::process(std::string_view value)
{
    if (!checker_) {
        outcome_ = Outcome();
        if (const FaultCode fault = conversion_.step(value, settings_, result_, reason_); fault != FaultCode::none)
            return refuse(fault, 0, 0);
    } else {
        outcome_ = checker_->process(value);
        if (!outcome_.valid)
            return outcome_;
        const TypedValue& checked = checker_->checkedValue();
        // The forms are those of a number; what its add-on would become is
        // no conversion's to say.
        if (!checked.addOn.empty()) {
            reason_ = "convert takes the number alone, without the add-on " + std::string(checked.addOn);
            return refuse(FaultCode::addOn, checked.addOnAt, value.size() - checked.addOnAt);
        }
        reason_ = form_->step(checked.number, FormSettings{settings_.variant}, result_);
        if (reason_.empty() && !conversion_.whenAlready.empty() && result_ == checked.number)
            reason_ = conversion_.whenAlready;
        if (!reason_.empty())
            return refuse(FaultCode::conversion, 0, 0);
    }
    outcome_.valid = true;
    outcome_.result = result_;
    outcome_.message = conversion_.label;
    return outcome_;
}

// The value has no result: the reason, and what the fault is.
const Outcome& Converter::refuse(FaultCode code, std::size_t at, std::size_t length)
{
    const bool digitsOnly = outcome_.digitsOnly;
    outcome_ = Outcome();
    outcome_.digitsOnly = digitsOnly;
    outcome_.message = reason_;
    outcome_.fault = code;
    outcome_.faultAt = at;
    outcome_.faultLength = length;
    return outcome_;
}

} // namespace fendrilux
