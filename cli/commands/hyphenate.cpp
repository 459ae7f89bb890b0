// fendrilux-cli hyphenate: ISBNs, ISMNs and ISSNs with their hyphens.
#include "commands.h"
#include "numbercommands.h"

#include "cli/helptext.h"
#include "cli/io/columnrun.h"

#include "numbers/hyphenate.h"

#include <string>

namespace fendrilux::cli {

namespace {

// Before and after the sentence on how hyphenate tells the kinds.
constexpr std::string_view hyphensText =
    "hyphenate splits an ISBN-10 or ISBN-13 into prefix, registration group, registrant, publication and check "
    "digit by the ranges of the International ISBN Agency, and gives the group's name as the agency has it "
    "(English language); an ISMN by its publisher ranges, 979-0-2600-0043-8 or M-2306-7118-7, and an ISSN as "
    "0317-8471.";
constexpr std::string_view rangesText = "A number in no assigned range is invalid, with the reason.";

int hyphenate(const CommandWords& words)
{
    Hyphenator hyphenator;
    return processNumbers(hyphenator, false, words, words.operands);
}

} // namespace

std::string hyphenateParagraph()
{
    return wrapped(std::string(hyphensText) + " " + hyphenatedKindsText() + " " + std::string(rangesText));
}

const CommandEntry hyphenateCommand{"hyphenate", "[NUMBER...]", "write ISBNs, ISMNs and ISSNs with their hyphens",
                                    hyphenate, numberCommandOptions, hyphenateParagraph};

} // namespace fendrilux::cli
