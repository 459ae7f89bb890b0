#include "hyphenate.h"

#include "kinds.h"

namespace fendrilux {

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


void hyphenate(const NumberKind& kind, std::string_view number, Hyphenated& hyphenated)
{
    if (&kind == &isbn13)
        hyphenateIsbn13(number, hyphenated);
    else if (&kind == &isbn10)
        hyphenateIsbn10(number, hyphenated);
    else if (&kind == &ismn)
        hyphenateIsmn(number, hyphenated);
    else
        hyphenateIssn(number, hyphenated);
}

} // namespace

Hyphenator::Hyphenator() : checker_(kindToHyphenate, lengthsToHyphenate) {}

const Outcome& Hyphenator::process(std::string_view value)
{
    const Outcome& checked = checker_.process(value);
    if (!checked.valid)
        return checked;
    if (!checked.addOn.empty()) {
        message_ = "hyphenate takes the number alone, without the add-on " + std::string(checked.addOn);
        outcome_ = Outcome();
        outcome_.message = message_;
        return outcome_;
    }
    // The outcome is made field by field rather than copied whole, which
    // would wait for the checker's stores of the same bytes to land.
    outcome_.digitsOnly = checked.digitsOnly;
    const NumberKind& kind = *checker_.checkedKind();
    hyphenate(kind, checked.result, hyphenated_);
    outcome_.valid = hyphenated_.assigned();
    if (!outcome_.valid) {
        outcome_.result = {};
        outcome_.message = hyphenated_.reason;
        return outcome_;
    }
    outcome_.result = hyphenated_.text();
    outcome_.message = hyphenated_.agency.empty() ? kind.label : hyphenated_.agency;
    return outcome_;
}

bool Hyphenator::plainOutcome(std::string_view digits, PlainOutcome& plain)
{
    // An ISMN, whose check digit may be that of another form, goes the way
    // of every value, as does a number its kind's form refuses.
    const NumberKind* kind = kindToHyphenate(digits);
    if (kind == nullptr || !checksItsOwnDigits(kind->rule)
        || (kind->rule == KindRule::bookPrefix && !hasBookPrefix(digits))
        || checkCharacter(digits.substr(0, digits.size() - 1), kind->check) != digits.back())
        return false;
    hyphenate(*kind, digits, hyphenated_);
    if (!hyphenated_.assigned())
        return false;
    plain = {hyphenated_.text(), hyphenated_.agency.empty() ? kind->label : hyphenated_.agency};
    return true;
}

} // namespace fendrilux
