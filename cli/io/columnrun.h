// A command over one column of a CSV or TSV file on standard input: each
// row is written as it came, its own line end kept, with the delimiter and
// the result fields after it.
#pragma once

#include "batch.h"
#include "cli/commandwords.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

// A column, by its number or by the name the header row gives it.
struct ColumnPlace {
    std::size_t number = 0; // counted from 1; 0 when the header names it
    std::string name;       // the header's name of it, when it is chosen by name
};

// The column of the values, and how the rows are read.
struct ColumnChoice : ColumnPlace {
    bool header = false; // the first row names the columns
    char delimiter = '\t';
    // A column read beside the values' (barcode's --name-column), whose
    // field each row must have too.
    std::optional<ColumnPlace> beside;
};

// The column that --column, --header and --delimiter choose, or nothing
// when there is no --column. Throws UsageError when they make no sense.
std::optional<ColumnChoice> columnChoiceOf(const CommandWords& words);

// The column that `option` ("--column") names by `value`, a number or,
// with a header row, a name. Throws UsageError when it names none.
ColumnPlace columnPlaceOf(std::string_view option, std::string_view value, bool header);

// With --column the rows come from standard input: throws UsageError for
// any value but a single "-".
void refuseValuesBesideColumn(std::span<const std::string_view> values);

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

// What a command that reads the column beside the values' is given of a
// row: the value, the field beside it, and the row's number in the input,
// counted from 1, the header row's included (a spreadsheet's row number).
struct ColumnRow {
    std::string_view value;
    std::string_view beside;
    std::size_t number = 0;
};
using ProcessRow = std::function<const Outcome&(const ColumnRow& row)>;

// The same run for such a command, whose result field the header row names
// `resultName` ("file"); an unwritten outcome appends "unwritten".
BatchResult processColumn(const ColumnChoice& column, const ProcessRow& process, std::string_view resultName,
                          const ReadBlock& read, const WriteText& write);

} // namespace fendrilux::cli
