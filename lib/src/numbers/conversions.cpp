#include "conversions.h"

#include "bookean.h"
#include "checkcharacter.h"
#include "ismn.h"
#include "issn.h"
#include "zerosuppression.h"
#include "gs1/digitallink.h"
#include "kinds.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fendrilux {

namespace {


constexpr std::string_view variantSetting[] = {"variant"};
constexpr std::string_view domainSetting[] = {"domain"};

// Each step has a checked number of its row's kind, which has the kind's
// length and form.

std::string isbn13OfIsbn10(std::string_view isbn10, const ConversionSettings&, std::string& result)
{
    appendBookEan(isbn10, result);
    return {};
}

std::string isbn10OfIsbn13(std::string_view isbn13, const ConversionSettings&, std::string& result)
{
    if (!isbn13.starts_with("978"))
        return "a 979 ISBN-13 has no ISBN-10; only 978 ones have one";
    const std::string_view body = isbn13.substr(3, 9);
    result.assign(body);
    result += checkCharacter(body, CheckRule::modulo11);
    return {};
}

std::string upcAOfUpcE(std::string_view upce, const ConversionSettings&, std::string& result)
{
    char upca[12];
    expandUpcE(upce, upca);
    result.assign(upca, sizeof upca);
    return {};
}

std::string upcEOfUpcA(std::string_view upca, const ConversionSettings&, std::string& result)
{
    char upce[8];
    const std::string_view whyNot = suppressUpcA(upca, upce);
    if (!whyNot.empty())
        return std::string(whyNot);
    result.assign(upce, sizeof upce);
    return {};
}

std::string ean13OfIssn(std::string_view issn, const ConversionSettings& settings, std::string& result)
{
    char ean13[13];
    issnToEan13(issn, settings.variant, ean13);
    result.assign(ean13, sizeof ean13);
    return {};
}

std::string issnOfEan13(std::string_view ean13, const ConversionSettings&, std::string& result)
{
    char issn[8];
    if (!ean13ToIssn(ean13, issn))
        return "not a serial's EAN-13: only one that begins with 977 carries an ISSN";
    result.assign(issn, sizeof issn);
    return {};
}

std::string currentIsmnOfOld(std::string_view ismn, const ConversionSettings&, std::string& result)
{
    if (ismn.front() != ismnLetter)
        return "not an old-form ISMN: that is M and 9 digits; this is already the 13-digit form";
    char ean13[13];
    ismnAsEan13(ismn, ean13);
    result.assign(ean13, sizeof ean13);
    return {};
}

std::string oldIsmnOfCurrent(std::string_view ismn, const ConversionSettings&, std::string& result)
{
    if (ismn.front() == ismnLetter)
        return "not a 13-digit ISMN: that begins with 979-0; this is already the old form";
    result.assign(1, ismnLetter);
    result += ismn.substr(ismnPrefix.size());
    return {};
}

std::string uriOfElementString(std::string_view value, const ConversionSettings& settings, std::string& result)
{
    if (gs1::looksLikeDigitalLink(value))
        return "already a Digital Link URI; convert dl element gives its element string";
    const gs1::ReadResult read = gs1::readElementString(value);
    if (!read.valid())
        return read.fault.message;
    gs1::UriResult uri = gs1::digitalLinkUri(read.elements, settings.domain);
    if (!uri.valid())
        return uri.fault.message;
    result = std::move(uri.uri);
    return {};
}

std::string elementStringOfUri(std::string_view value, const ConversionSettings&, std::string& result)
{
    const gs1::ReadResult read = gs1::readDigitalLink(value);
    if (!read.valid())
        return read.fault.message;
    result = gs1::humanForm(read.elements);
    return {};
}

constexpr Conversion conversionTable[] = {
    {"isbn10", "isbn13", "isbn", "ISBN-13", "978, the ISBN-10's nine digits and a check digit of its own",
     isbn13OfIsbn10},
    {"isbn13", "isbn10", "isbn13", "ISBN-10", "the ISBN-10 of a 978 ISBN-13", isbn10OfIsbn13},
    {"upce", "upca", "upce", "UPC-A", "the UPC-A with the zeros the UPC-E leaves out", upcAOfUpcE},
    {"upca", "upce", "upca", "UPC-E",
     "the UPC-E, where the UPC-A's zeros fit one of its patterns (number system 0 or 1)", upcEOfUpcA},
    {"issn", "ean13", "issn", "EAN-13",
     "977, the ISSN's seven digits, the variant (--variant NN, 00 when not given) and a check digit", ean13OfIssn,
     variantSetting},
    {"ean13", "issn", "ean13", "ISSN", "the ISSN of a 977 EAN-13", issnOfEan13},
    {"ismn10", "ismn13", "ismn", "ISMN", "979-0 for the M of an old-form ISMN (M and 9 digits)", currentIsmnOfOld},
    {"ismn13", "ismn10", "ismn", "ISMN, old form", "M for the 979-0 of an ISMN", oldIsmnOfCurrent},
    {"element", "dl", "", "Digital Link URI",
     "the GS1 Digital Link URI of an element string, (01)09506000134352(10)ABC or a key alone (--domain URL, "
     "https://id.gs1.org when not given)",
     uriOfElementString, domainSetting},
    {"dl", "element", "", "element string", "the element string of a Digital Link URI, in the human form",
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
    if (value.size() == 2 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return "--variant takes two digits, 00 to 99, not \"" + std::string(value) + "\"";
}

Converter::Converter(const Conversion& conversion, const ConversionSettings& settings)
    : conversion_(conversion), settings_(settings)
{
    if (!conversion.checkedAs.empty())
        checker_.emplace(Command::check, kindNamed(conversion.checkedAs));
}

const Outcome& Converter::process(std::string_view value)
{
    std::string_view input = value;
    if (checker_) {
        outcome_ = checker_->process(value);
        if (!outcome_.valid)
            return outcome_;
        // The steps convert a number; what its add-on would become is no
        // conversion's to say.
        if (!outcome_.addOn.empty()) {
            reason_ = "convert takes the number alone, without the add-on " + std::string(outcome_.addOn);
            outcome_ = Outcome();
            outcome_.message = reason_;
            return outcome_;
        }
        input = outcome_.result;
    } else {
        outcome_ = Outcome();
    }
    reason_ = conversion_.step(input, settings_, result_);
    if (!reason_.empty()) {
        outcome_.valid = false;
        outcome_.result = {};
        outcome_.message = reason_;
        return outcome_;
    }
    outcome_.valid = true;
    outcome_.result = result_;
    outcome_.message = conversion_.label;
    return outcome_;
}

} // namespace fendrilux
