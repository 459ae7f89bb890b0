// The options of fendrilux-cli barcode, read from the words after its name:
// where the pictures go, and what they are to be (the library's picture
// options), each checked as it comes and all together before any value is
// read.
#pragma once

#include "barcode/pictureoptions.h"

#include "cli/commandwords.h"
#include "cli/io/columnrun.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fendrilux::cli {

// The --output that stands for standard output.
inline constexpr std::string_view standardOutputName = "-";

// With --column: each file named after another column's field, not after
// its value.
inline constexpr DeclaredOption nameColumnOption{"--name-column", "", true, "N|NAME"};

struct BarcodeOptions {
    std::optional<std::string> output;
    std::optional<std::string> dir;
    bool parents = false; // --parents: make the --dir first
    bool quiet = false;   // --quiet: no progress line
    PictureOptions picture;
    // The values are a column of the rows of standard input (--column, as
    // the commands over numbers take it), its beside column the files'
    // names (--name-column).
    std::optional<ColumnChoice> column;
    std::vector<std::string_view> values;
    // The one value of --output comes from standard input.
    bool outputOfInput = false;
};

enum class BarcodeRequest { run, help, version };

// Reads the options and the values: a word that begins with a hyphen is an
// option, except "-" and every word after "--". Throws UsageError for an
// option that is unknown, lacks its value or has a wrong one, is given
// twice with different values, or contradicts another (--output with
// --column, --name-column without it).
BarcodeRequest readBarcodeOptions(std::span<const std::string_view> arguments, BarcodeOptions& options);

} // namespace fendrilux::cli
