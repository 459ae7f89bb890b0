#include "hyphenator.h"

#include "numberkinds.h"

namespace {

const NumberKind& isbn10 = *kindNamed("isbn");
const NumberKind& isbn13 = *kindNamed("isbn13");
const NumberKind& ismn = *kindNamed("ismn");
const NumberKind& issn = *kindNamed("issn");

// The kinds that have hyphens, told by their lengths; 13 digits that do
// not begin with 979-0 are an ISBN-13, or else refused as one.
const NumberKind* kindToHyphenate(std::string_view characters) noexcept
{
    if (characters.front() == ismnLetter)
        return &ismn;
    switch (characters.size()) {
    case 8: return &issn;
    case 10: return &isbn10;
    case 13: return characters.starts_with(ismnPrefix) ? &ismn : &isbn13;
    default: return nullptr;
    }
}

constexpr std::string_view lengthsToHyphenate = "8 (ISSN), 10 (ISBN-10), 13 (ISBN-13 or ISMN) or M and 9 (ISMN)";

} // namespace

Hyphenator::Hyphenator() : checker_(kindToHyphenate, lengthsToHyphenate) {}

const Outcome& Hyphenator::process(std::string_view value)
{
    outcome_ = checker_.process(value);
    if (!outcome_.valid)
        return outcome_;
    const NumberKind* kind = checker_.checkedKind();
    const std::string_view number = outcome_.result;
    if (kind == &isbn13)
        hyphenated_ = hyphenateIsbn13(number);
    else if (kind == &isbn10)
        hyphenated_ = hyphenateIsbn10(number);
    else if (kind == &ismn)
        hyphenated_ = hyphenateIsmn(number);
    else
        hyphenated_ = hyphenateIssn(number);
    if (!hyphenated_.assigned()) {
        outcome_.valid = false;
        outcome_.result = {};
        outcome_.message = hyphenated_.reason;
        return outcome_;
    }
    outcome_.result = hyphenated_.text();
    outcome_.message = hyphenated_.agency.empty() ? kind->label : hyphenated_.agency;
    return outcome_;
}
