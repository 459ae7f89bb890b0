// The hyphenate operation: ISBNs, ISMNs and ISSNs, the kinds whose rows
// have hyphens, with their hyphens where their agencies put them
// (hyphens.h), each checked first as check checks it.
#pragma once

#include "hyphens.h"
#include "valueprocessor.h"

#include <string>
#include <string_view>

namespace fendrilux {

class Hyphenator {
public:
    Hyphenator();

    // The outcome stays valid until the next call: the number with its
    // hyphens, and an ISBN's registration group as the agency names it,
    // or the kind; or why it has none.
    const Outcome& process(std::string_view value);

    // The common case, for a loop over millions of lines: an ISBN or ISSN
    // of digits alone, `digits`, with its right check digit and in an
    // assigned range, and its result and message as process() gives them.
    // False for any other value, which process() then takes.
    bool plainOutcome(std::string_view digits, PlainOutcome& plain);

private:
    ValueProcessor checker_;
    Outcome outcome_;
    // The last number's hyphenated text, or why it has none.
    Hyphenated hyphenated_;
    // Why a number that has hyphens was not given them.
    std::string message_;
};

} // namespace fendrilux
