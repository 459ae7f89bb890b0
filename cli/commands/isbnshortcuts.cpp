// fendrilux-cli isbn10 and isbn13: ISBN-13s as ISBN-10s and back, shorter
// ways to say convert isbn13 isbn10 and convert isbn10 isbn13. Two rows of
// one file, as they are the same command but for the conversion they run.
#include "commands.h"
#include "numbercommands.h"

#include "cli/io/columnrun.h"

namespace fendrilux::cli {

namespace {

int toIsbn10(const CommandWords& words)
{
    return runConversion(*conversionNamed("isbn13", "isbn10"), words, words.operands);
}

int toIsbn13(const CommandWords& words)
{
    return runConversion(*conversionNamed("isbn10", "isbn13"), words, words.operands);
}

} // namespace

const CommandEntry isbn10Command{"isbn10", "[ISBN-13...]", "convert ISBN-13s (978) to ISBN-10s, as convert isbn13 isbn10",
                                 toIsbn10, numberCommandOptions};
const CommandEntry isbn13Command{"isbn13", "[ISBN-10...]", "convert ISBN-10s to ISBN-13s, as convert isbn10 isbn13",
                                 toIsbn13, numberCommandOptions};

} // namespace fendrilux::cli
