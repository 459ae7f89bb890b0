// fendrilux-cli complete KIND: each value with its check character appended.
#include "commands.h"
#include "numbercommands.h"

#include "cli/helptext.h"
#include "cli/io/columnrun.h"

#include "numbers/valueprocessor.h"

#include <string>

namespace fendrilux::cli {

namespace {

constexpr std::string_view kindsHeading =
    "KIND, in any case (ean13, EAN13), and the digits a value has before its check digit:";

int complete(const CommandWords& words)
{
    const Operands operands(words.operands);
    if (operands.empty())
        throw UsageError{"complete needs a KIND: " + kindNames()};
    const NumberKind& kind = kindOfWord(operands.front());
    if (checkCharacterCount(kind) == 0)
        throw UsageError{withArticle(kind.label) + " has no check character to append; check --kind " + std::string(kind.name)
                         + " checks one as its AI's data"};
    ValueProcessor processor(Command::complete, &kind);
    return processNumbers(processor, processor.givesBookEan(), words, operands.subspan(1));
}

} // namespace

std::string kindsParagraph()
{
    return wrapped(kindsHeading) + kindsTable();
}

const CommandEntry completeCommand{
    "complete", "KIND [VALUE...]", "append the check digit to each value", complete, numberCommandOptions, kindsParagraph};

} // namespace fendrilux::cli
