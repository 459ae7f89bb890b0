// The options of fendrilux-cli convert: the settings of the conversions
// that have some, given on the command line.
#pragma once

#include "cli/commandwords.h"
#include "numbers/conversions.h"

namespace fendrilux::cli {

inline constexpr DeclaredOption variantOption{
    "--variant", "", true, "NN",
    "convert issn ean13: the two digits after the ISSN's seven in its EAN-13, 00 to 99, such as an issue's "
    "number; 00 when not given"};
inline constexpr DeclaredOption domainOption{
    "--domain", "", true, "URL",
    "convert element dl: what the URI begins with, http:// or https://, a host and perhaps a path; "
    "https://id.gs1.org when not given"};

// The settings that `words` give `conversion`. Throws UsageError for an
// option of another conversion, and for a value its option cannot take.
ConversionSettings conversionSettings(const Conversion& conversion, const CommandWords& words);

} // namespace fendrilux::cli
