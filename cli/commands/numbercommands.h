// What the commands over numbers share (complete, check, convert,
// hyphenate, isbn10 and isbn13): the run of their processor over the values
// of the command line and standard input, or over a --column; the kind a
// word names; and the conversions that convert, isbn10 and isbn13 run.
#pragma once

#include "commands.h"

#include "cli/io/columnrun.h"
#include "cli/io/progress.h"

#include "numbers/conversions.h"
#include "numbers/kinds.h"

namespace fendrilux::cli {

inline constexpr DeclaredOption kindOption{"--kind", "", true, "KIND",
                                           "check each number as this KIND (see the table of kinds), not by its length"};

// The options of every command over numbers: a column's, and --quiet.
inline constexpr DeclaredOption numberCommandOptions[] = {columnOptions[0], columnOptions[1], columnOptions[2],
                                                          quietOption};

// The values, or with --column the rows of standard input, which a "-"
// may stand for, each through `processor`: a ValueProcessor or a
// Hyphenator (numbercommands.cpp makes it for those), with the book's
// EAN-13 in a field of its own when `withBookEan`. Answers the exit
// status; throws UsageError for values given with --column.
template <typename Processor>
int processNumbers(Processor& processor, bool withBookEan, const CommandWords& words, Operands values);

// Runs `conversion` over the values as convert does, with the settings
// that the options give it.
int runConversion(const Conversion& conversion, const CommandWords& words, Operands values);

// The kind named so; throws UsageError, listing the kinds, when there is
// none.
const NumberKind& kindOfWord(std::string_view word);

} // namespace fendrilux::cli
