#include "columnrun.h"

#include "blockstream.h"
#include "csvrecords.h"
#include "echo.h"
#include "progress.h"

#include <charconv>
#include <vector>

namespace fendrilux::cli {

namespace {

char delimiterNamed(std::string_view text)
{
    if (text == "tab" || text == "\\t")
        return '\t';
    if (text.size() != 1 || text == "\"" || text == "\r" || text == "\n"
        || static_cast<unsigned char>(text.front()) > 0x7F)
        throw UsageError{"--delimiter takes one character other than a quote or a line end, such as , or ; or "
                         "tab (also \\t), not "
                         + quotedForMessage(text)};
    return text.front();
}

// The index of the column that the header row names `column.name`.
std::size_t columnNamed(const InputRecord& header, const ColumnPlace& column, char delimiter)
{
    std::vector<std::size_t> found;
    std::string names;
    std::string text;
    for (std::size_t index = 0; fieldOf(header, delimiter, index, text); ++index) {
        if (text == column.name)
            found.push_back(index);
        names += (index == 0 ? "" : ", ") + quotedForMessage(text);
    }
    if (found.empty())
        throw UsageError{"the header row has no column " + quotedForMessage(column.name) + "; its columns are "
                         + names};
    if (found.size() > 1)
        throw UsageError{"the header row names columns " + std::to_string(found[0] + 1) + " and "
                         + std::to_string(found[1] + 1) + " " + quotedForMessage(column.name)
                         + "; choose one by its number"};
    return found.front();
}

// Writes the rows with their appended fields, and whether every row was valid.
class ColumnReport {
public:
    ColumnReport(const ColumnChoice& column, std::string_view resultName, bool withBookEan, const WriteText& write)
        : column_(column), resultName_(resultName), withBookEan_(withBookEan), write_(write)
    {
        text_.reserve(writeSize + 4096);
    }

    void addHeader(const InputRecord& header)
    {
        appendRow(header);
        appendField(resultName_);
        if (withBookEan_)
            appendField("EAN-13");
        appendField("message");
        endRow(header);
    }

    void add(const InputRecord& row, const Outcome& outcome)
    {
        appendRow(row);
        constexpr std::string_view invalid = "invalid", unwritten = "unwritten";
        appendField(!outcome.valid ? invalid : outcome.unwritten ? unwritten : outcome.result);
        if (withBookEan_)
            appendField(outcome.valid ? outcome.bookEan : invalid);
        appendField(outcome.message);
        endRow(row);
        allValid_ = allValid_ && outcome.valid;
        anyUnwritten_ = anyUnwritten_ || outcome.unwritten;
    }

    // A part of a row too long to keep, which goes on as it came.
    void addPart(const InputRecord& row) { appendText(row.text); }

    bool flushIfFull() { return text_.size() < writeSize ? written_ : flush(); }

    bool flush()
    {
        if (!text_.empty()) {
            written_ = written_ && write_(text_);
            text_.clear();
        }
        return written_;
    }

    // An unwritten file counts before an invalid value, as in a run over
    // lines.
    BatchResult result() const
    {
        return anyUnwritten_ ? BatchResult::someUnwritten
               : allValid_   ? BatchResult::allValid
                             : BatchResult::someInvalid;
    }

private:
    // The row as it came. A quoted field left open at the end of the input
    // is closed, so that the appended fields are fields of their own.
    void appendRow(const InputRecord& row)
    {
        appendText(row.text);
        if (row.openQuote)
            text_ += '"';
    }

    // A long row goes out at once, where it stands, rather than through a
    // copy.
    void appendText(std::string_view text)
    {
        if (text.size() < writeSize)
            text_ += text;
        else
            written_ = flush() && write_(text);
    }

    void appendField(std::string_view field)
    {
        text_ += column_.delimiter;
        cli::appendField(text_, field, column_.delimiter);
    }

    // A last row without a line end gets the one the rows before it have.
    void endRow(const InputRecord& row)
    {
        if (!row.lineEnd.empty())
            lineEnd_ = row.lineEnd;
        text_ += lineEnd_;
    }

    const ColumnChoice& column_;
    std::string_view resultName_;
    bool withBookEan_;
    const WriteText& write_;
    std::string text_;
    std::string_view lineEnd_ = "\n";
    bool allValid_ = true;
    bool anyUnwritten_ = false;
    bool written_ = true;
};

std::string fieldCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " field" : " fields");
}

} // namespace

std::optional<ColumnChoice> columnChoiceOf(const CommandWords& words)
{
    const GivenOption* column = words.find("--column");
    const GivenOption* header = words.find("--header");
    const GivenOption* delimiter = words.find("--delimiter");
    if (column == nullptr) {
        if (header != nullptr || delimiter != nullptr)
            throw UsageError{std::string(header != nullptr ? "--header" : "--delimiter")
                             + " goes with --column, which says which column holds the values"};
        return std::nullopt;
    }
    ColumnChoice choice;
    choice.header = header != nullptr;
    if (delimiter != nullptr)
        choice.delimiter = delimiterNamed(delimiter->value);
    static_cast<ColumnPlace&>(choice) = columnPlaceOf("--column", column->value, choice.header);
    return choice;
}

ColumnPlace columnPlaceOf(std::string_view option, std::string_view value, bool header)
{
    const std::string named(option);
    if (value.empty())
        throw UsageError{named + " needs a column number, counted from 1, or a name from the header row"};
    ColumnPlace place;
    if (value.find_first_not_of("0123456789") != std::string_view::npos) {
        if (!header)
            throw UsageError{named + " " + std::string(value)
                             + " names a column: give --header too, for the first row has the names"};
        place.name = value;
        return place;
    }
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), place.number);
    if (error != std::errc() || end != value.data() + value.size() || place.number == 0)
        throw UsageError{named + " " + std::string(value) + " is not a column number: columns are counted from 1"};
    return place;
}

void refuseValuesBesideColumn(std::span<const std::string_view> values)
{
    for (const std::string_view value : values)
        if (value != standardInputValue)
            throw UsageError{"with --column the rows come from standard input (< FILE), not from \""
                             + std::string(value) + "\""};
    if (values.size() > 1)
        throw UsageError{"with --column, - stands for standard input, which is read once"};
}

namespace {

// Runs `process` (a ColumnRow's outcome) over the rows, as processColumn
// says.
template <typename Process>
BatchResult runOverColumn(const ColumnChoice& column, const Process& process, std::string_view resultName,
                          bool withBookEan, const ReadBlock& read, const WriteText& write, std::size_t rowLimit,
                          std::size_t blockSize)
{
    RecordReader reader(column.delimiter, rowLimit);
    ColumnReport report(column, resultName, withBookEan, write);
    InputRecord row;
    bool atHeader = column.header;
    std::size_t index = column.number - 1;
    std::size_t besideIndex = column.beside ? column.beside->number - 1 : 0;
    std::size_t rowNumber = 0;
    std::string value;
    std::string beside;
    std::string message;
    Outcome failure;
    const auto fail = [&](std::string reason) {
        message = std::move(reason);
        failure.message = message;
        report.add(row, failure);
    };
    const auto noColumn = [&](std::size_t missing) {
        fail("no column " + std::to_string(missing + 1) + ": the row has " + fieldCount(row.fieldCount));
    };
    const auto processRow = [&] {
        const bool aValue = row.ends && !atHeader;
        if (row.inParts && atHeader)
            throw UsageError{"the header row is longer than " + std::to_string(rowLimit) + " bytes"};
        if (!row.ends) {
            report.addPart(row);
            return report.flushIfFull();
        }
        ++rowNumber;
        if (atHeader) {
            atHeader = false;
            if (!column.name.empty())
                index = columnNamed(row, column, column.delimiter);
            if (column.beside && !column.beside->name.empty())
                besideIndex = columnNamed(row, *column.beside, column.delimiter);
            report.addHeader(row);
        } else if (row.inParts) {
            fail("row too long: " + std::to_string(row.length) + " bytes, the limit is " + std::to_string(rowLimit));
        } else if (row.openQuote) {
            fail("the input ends inside a quoted field");
        } else if (!fieldOf(row, column.delimiter, index, value)) {
            noColumn(index);
        } else if (column.beside && !fieldOf(row, column.delimiter, besideIndex, beside)) {
            noColumn(besideIndex);
        } else {
            report.add(row, process(ColumnRow{value, beside, rowNumber}));
        }
        advanceProgress(aValue ? 1 : 0, row.text.size());
        return report.flushIfFull();
    };
    if (const StreamEnd end = splitBlocks(reader, row, read, blockSize, processRow, [&report] { return report.flush(); });
        end != StreamEnd::read)
        return batchResultOf(end);
    return report.flush() ? report.result() : BatchResult::writeFailed;
}

} // namespace

BatchResult processColumn(const ColumnChoice& column, const ProcessValue& process, bool withBookEan,
                          const ReadBlock& read, const WriteText& write, std::size_t rowLimit, std::size_t blockSize)
{
    const auto processValue = [&process](const ColumnRow& row) -> const Outcome& { return process(row.value); };
    return runOverColumn(column, processValue, "result", withBookEan, read, write, rowLimit, blockSize);
}

BatchResult processColumn(const ColumnChoice& column, const ProcessRow& process, std::string_view resultName,
                          const ReadBlock& read, const WriteText& write)
{
    return runOverColumn(column, process, resultName, false, read, write, maxRowLength, readBlockSize);
}

} // namespace fendrilux::cli
