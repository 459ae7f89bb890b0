// A command over one column of a CSV or TSV file on standard input: each
// row is written as it came, its own line end kept, with the delimiter and
// the result fields after it.
#pragma once

#include "batch.h"
#include "cli/commandwords.h"

#include <cstddef>
#include <optional>
#include <string>

namespace fendrilux::cli {

// The options of the commands that can read a column.
inline constexpr DeclaredOption columnOptions[] = {
    {"--column", "", true, "N|NAME",
     "the values are in this column, counted from 1, or in the one the header row names so (exactly; a NAME of "
     "digits only is taken as a number)"},
    {"--header", "", false, "",
     "the first row names the columns; it gets the names \"result\" and \"message\" appended (\"result\", "
     "\"EAN-13\" and \"message\" for complete isbn)"},
    {"--delimiter", "", true, "C",
     "the character between fields: tab (the default, also written tab or \\t) or another, such as , or ;"},
};

struct ColumnChoice {
    std::size_t number = 0; // counted from 1; 0 when the header names it
    std::string name;       // the header's name of it, when it is chosen by name
    bool header = false;    // the first row names the columns
    char delimiter = '\t';
};

// The column that --column, --header and --delimiter choose, or nothing
// when there is no --column. Throws UsageError when they make no sense.
std::optional<ColumnChoice> columnChoiceOf(const CommandWords& words);

// A longer row is copied through as it comes, without being kept, and is
// invalid; a shorter one is kept whole to find its field, however far on
// in the row.
inline constexpr std::size_t maxRowLength = 64 * 1024 * 1024;

// Runs `process` over the column's field of each row that `read` gives and
// writes the row, byte for byte, with the delimiter and the appended fields:
// the result or "invalid" (`withBookEan`: then the book's EAN-13 or
// "invalid"), and the message. A row without that column, one longer than
// `rowLimit` bytes and one that ends inside a quoted field are invalid and
// the run goes on. Throws UsageError, before anything is written, when the
// header row does not name the column exactly once or is longer than the
// limit.
BatchResult processColumn(const ColumnChoice& column, const ProcessValue& process, bool withBookEan,
                          const ReadBlock& read, const WriteText& write, std::size_t rowLimit = maxRowLength,
                          std::size_t blockSize = readBlockSize);

} // namespace fendrilux::cli
