#include "hyphenate.h"

#include "kinds.h"

namespace fendrilux {

Hyphenator::Hyphenator() : checker_(kindToHyphenate, hyphenatedLengths()) {}

const Outcome& Hyphenator::process(std::string_view value)
{
    const Outcome& checked = checker_.process(value);
    if (!checked.valid)
        return checked;
    if (!checked.addOn.empty()) {
        message_ = "hyphenate takes the number alone, without the add-on " + std::string(checked.addOn);
        const std::size_t addOnAt = checker_.checkedValue().addOnAt;
        outcome_ = Outcome();
        outcome_.message = message_;
        outcome_.fault = FaultCode::addOn;
        outcome_.faultAt = addOnAt;
        outcome_.faultLength = value.size() - addOnAt;
        return outcome_;
    }
    // The outcome is made field by field rather than copied whole, which
    // would wait for the checker's stores of the same bytes to land.
    outcome_.digitsOnly = checked.digitsOnly;
    const NumberKind& kind = *checker_.checkedKind();
    kind.hyphenate(checked.result, hyphenated_);
    outcome_.valid = hyphenated_.assigned();
    // A number in no assigned range is so as a whole.
    outcome_.fault = outcome_.valid ? FaultCode::none : FaultCode::range;
    outcome_.faultAt = 0;
    outcome_.faultLength = 0;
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
    // A number whose check digit is that of another form goes the way of
    // every value, as does one its kind's form refuses, which its hyphens
    // refuse too.
    const NumberKind* kind = kindToHyphenate(digits);
    if (kind == nullptr || kind->checkOfOtherForm != nullptr
        || checkCharacter(digits.substr(0, digits.size() - 1), kind->check) != digits.back())
        return false;
    kind->hyphenate(digits, hyphenated_);
    if (!hyphenated_.assigned())
        return false;
    plain = {hyphenated_.text(), hyphenated_.agency.empty() ? kind->label : hyphenated_.agency};
    return true;
}

} // namespace fendrilux
