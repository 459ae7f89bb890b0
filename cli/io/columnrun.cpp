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

// The index of the column that the header row names `name`.
std::size_t columnNamed(const InputRecord& header, const ColumnChoice& column)
{
    std::vector<std::size_t> found;
    std::string names;
    std::string text;
    for (std::size_t index = 0; fieldOf(header, column.delimiter, index, text); ++index) {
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
    ColumnReport(const ColumnChoice& column, bool withBookEan, const WriteText& write)
        : column_(column), withBookEan_(withBookEan), write_(write)
    {
        text_.reserve(writeSize + 4096);
    }

    void addHeader(const InputRecord& header)
    {
        appendRow(header);
        appendField("result");
        if (withBookEan_)
            appendField("EAN-13");
        appendField("message");
        endRow(header);
    }

    void add(const InputRecord& row, const Outcome& outcome)
    {
        appendRow(row);
        constexpr std::string_view invalid = "invalid";
        appendField(outcome.valid ? outcome.result : invalid);
        if (withBookEan_)
            appendField(outcome.valid ? outcome.bookEan : invalid);
        appendField(outcome.message);
        endRow(row);
        allValid_ = allValid_ && outcome.valid;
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

    BatchResult result() const { return allValid_ ? BatchResult::allValid : BatchResult::someInvalid; }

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
    bool withBookEan_;
    const WriteText& write_;
    std::string text_;
    std::string_view lineEnd_ = "\n";
    bool allValid_ = true;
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
    const std::string_view value = column->value;
    if (value.empty())
        throw UsageError{"--column needs a column number, counted from 1, or a name from the header row"};
    if (value.find_first_not_of("0123456789") != std::string_view::npos) {
        if (!choice.header)
            throw UsageError{"--column " + std::string(value)
                             + " names a column: give --header too, for the first row has the names"};
        choice.name = value;
        return choice;
    }
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), choice.number);
    if (error != std::errc() || end != value.data() + value.size() || choice.number == 0)
        throw UsageError{"--column " + std::string(value)
                         + " is not a column number: columns are counted from 1"};
    return choice;
}

BatchResult processColumn(const ColumnChoice& column, const ProcessValue& process, bool withBookEan,
                          const ReadBlock& read, const WriteText& write, std::size_t rowLimit, std::size_t blockSize)
{
    RecordReader reader(column.delimiter, rowLimit);
    ColumnReport report(column, withBookEan, write);
    InputRecord row;
    bool atHeader = column.header;
    std::size_t index = column.number - 1;
    std::string value;
    std::string message;
    Outcome failure;
    const auto fail = [&](std::string reason) {
        message = std::move(reason);
        failure.message = message;
        report.add(row, failure);
    };
    const auto processRow = [&] {
        const bool aValue = row.ends && !atHeader;
        if (row.inParts && atHeader)
            throw UsageError{"the header row is longer than " + std::to_string(rowLimit) + " bytes"};
        if (!row.ends) {
            report.addPart(row);
        } else if (atHeader) {
            atHeader = false;
            if (!column.name.empty())
                index = columnNamed(row, column);
            report.addHeader(row);
        } else if (row.inParts) {
            fail("row too long: " + std::to_string(row.length) + " bytes, the limit is " + std::to_string(rowLimit));
        } else if (row.openQuote) {
            fail("the input ends inside a quoted field");
        } else if (!fieldOf(row, column.delimiter, index, value)) {
            fail("no column " + std::to_string(index + 1) + ": the row has " + fieldCount(row.fieldCount));
        } else {
            report.add(row, process(value));
        }
        advanceProgress(aValue ? 1 : 0, row.text.size());
        return report.flushIfFull();
    };
    if (const StreamEnd end = splitBlocks(reader, row, read, blockSize, processRow, [&report] { return report.flush(); });
        end != StreamEnd::read)
        return batchResultOf(end);
    return report.flush() ? report.result() : BatchResult::writeFailed;
}

} // namespace fendrilux::cli
