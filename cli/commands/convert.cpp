// fendrilux-cli convert FROM TO: each value in another kind or form, and
// GS1 element strings as Digital Link URIs and back.
#include "commands.h"
#include "convertoptions.h"
#include "numbercommands.h"

#include "cli/helptext.h"
#include "cli/io/columnrun.h"

#include <string>

namespace fendrilux::cli {

namespace {

constexpr std::string_view conversionsHeading = "FROM TO, in any case, and what the conversion gives:";

constexpr std::string_view conversionsText =
    "Each value is checked as the kind FROM names first, as check --kind checks it, and then converted; the "
    "message is the kind of the result, or why there is none.";

int convert(const CommandWords& words)
{
    const Operands operands(words.operands);
    if (operands.size() < 2)
        throw UsageError{"convert needs FROM and TO: " + conversionNames()};
    const Conversion* conversion = conversionNamed(operands[0], operands[1]);
    if (conversion == nullptr)
        throw UsageError{"no conversion from \"" + std::string(operands[0]) + "\" to \"" + std::string(operands[1])
                         + "\"; the conversions are " + conversionNames()};
    return runConversion(*conversion, words, operands.subspan(2));
}

constexpr DeclaredOption convertOptions[] = {variantOption, domainOption, columnOptions[0], columnOptions[1],
                                             columnOptions[2], quietOption};

} // namespace

std::string conversionsParagraph()
{
    return wrapped(conversionsHeading) + conversionsTable() + wrapped(conversionsText);
}

const CommandEntry convertCommand{"convert", "FROM TO [VALUE...]",
                                  "convert numbers to another kind or form, and GS1 element strings to Digital Link "
                                  "URIs and back",
                                  convert, convertOptions, conversionsParagraph};

} // namespace fendrilux::cli
