// libFuzzer target for the reading of standard input. The fuzzer's bytes
// choose a line limit, a command, a delimiter and how the input is cut into
// blocks, and the rest is the input. The line splitter and a whole stream
// run must agree with the plain reading of the input, line for line: no
// line lost, merged or changed (a byte-order mark at the start is none of
// them), and every output line three fields whose first gives back the
// start of its input line. The CSV record reader must give the same records
// in any blocks, whole or in parts past the limit, records that put
// together are the input, and as many fields as are taken out of them; a
// column run's output must read back as its input's rows, byte for byte,
// with two fields more; and fields written with their quotes must read back
// as they were.
#include "blockcuts.h"
#include "fuzzrequire.h"
#include "cli/io/batch.h"
#include "cli/io/columnrun.h"
#include "cli/io/csvrecords.h"
#include "cli/io/echo.h"
#include "cli/io/linesplitter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

// The input cut at each LF, without the CR before it and a byte-order mark
// at the start; a last line without an LF counts when it is not empty.
std::vector<std::string_view> plainLines(std::string_view input)
{
    if (input.starts_with(utf8Bom))
        input.remove_prefix(utf8Bom.size());
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return lines;
}

std::string unescape(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        require(i + 1 < text.size());
        const char code = text[++i];
        if (code == 'x') {
            require(i + 2 < text.size());
            bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            require(code == '\\' || code == 't' || code == 'r' || code == 'n');
            bytes += code == '\\' ? '\\' : code == 't' ? '\t' : code == 'r' ? '\r' : '\n';
        }
    }
    return bytes;
}

void splitterAgrees(std::string_view input, const std::vector<std::string_view>& expected, std::size_t limit,
                    unsigned seed)
{
    BlockReader reader(input, seed);
    LineSplitter splitter(limit);
    std::vector<char> block(64);
    std::size_t count = 0;
    InputLine line;
    const auto compare = [&] {
        require(count < expected.size());
        const std::string_view want = expected[count++];
        require(line.length == want.size());
        require(line.text == want.substr(0, limit));
    };
    for (std::ptrdiff_t size; (size = reader.read(block.data(), block.size())) > 0;) {
        splitter.feed(std::string_view(block.data(), static_cast<std::size_t>(size)));
        while (splitter.next(line))
            compare();
    }
    if (splitter.finish(line))
        compare();
    require(count == expected.size());
}

// A command and the kind it is given, if any.
struct Run {
    Command command;
    const char* kind;
};

void streamRunAgrees(std::string_view input, const std::vector<std::string_view>& expected, std::size_t limit,
                     unsigned seed, const Run& run)
{
    BlockReader reader(input, seed);
    std::string output;
    ValueProcessor processor(run.command, run.kind != nullptr ? kindNamed(run.kind) : nullptr);
    const BatchResult result = processStream(
        processor, [&](char* buffer, std::size_t capacity) { return reader.read(buffer, capacity); },
        [&](std::string_view text) {
            output += text;
            return true;
        },
        limit, 64);
    require(result != BatchResult::readFailed && result != BatchResult::writeFailed);
    std::string_view rest = output;
    for (const std::string_view want : expected) {
        const std::size_t end = rest.find('\n');
        require(end != std::string_view::npos);
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        require(std::count(line.begin(), line.end(), '\t') == 2);
        std::string_view echo = line.substr(0, line.find('\t'));
        const std::string_view shown = want.substr(0, std::min(limit, echoedBytes));
        if (want.size() > shown.size()) {
            const std::string marker = "...[" + std::to_string(want.size()) + " bytes]";
            require(echo.ends_with(marker));
            echo.remove_suffix(marker.size());
        }
        require(unescape(echo) == shown);
        const bool tooLong = want.size() > limit;
        require((line.find("\tline too long: ") != std::string_view::npos) == tooLong);
    }
    require(rest.empty());
}

struct Record {
    std::string text;
    std::size_t length;
    std::string lineEnd;
    std::size_t fields;
    bool bom;
    bool openQuote;
    bool inParts;

    bool operator==(const Record&) const = default;
};

// The records of the input, in the blocks `read` gives, those in parts put
// together; the fields that fieldOf() takes out of a record must be as many
// as the reader counted, and no part longer than the limit, a byte-order
// mark and a block.
std::vector<Record> recordsOf(const ReadBlock& read, char delimiter, std::size_t limit)
{
    RecordReader reader(delimiter, limit);
    std::vector<Record> records;
    InputRecord record;
    std::string parts;
    std::vector<char> block(64);
    const auto keep = [&] {
        require(record.text.size() <= limit + utf8Bom.size() + block.size() && (record.inParts || parts.empty()));
        parts += record.text;
        require(record.length == parts.size());
        if (!record.ends)
            return;
        if (!record.inParts) {
            std::string field;
            require(fieldOf(record, delimiter, record.fieldCount - 1, field));
            require(!fieldOf(record, delimiter, record.fieldCount, field));
        }
        records.push_back({std::exchange(parts, std::string()), record.length, std::string(record.lineEnd),
                           record.fieldCount, record.startsWithBom, record.openQuote, record.inParts});
    };
    for (std::ptrdiff_t size; (size = read(block.data(), block.size())) > 0;) {
        reader.feed(std::string_view(block.data(), static_cast<std::size_t>(size)));
        while (reader.next(record))
            keep();
    }
    if (reader.finish(record))
        keep();
    require(!reader.finish(record) && parts.empty());
    return records;
}

// The records of the input, each kept whole however long.
std::vector<Record> recordsOf(std::string_view input, char delimiter)
{
    BlockReader reader(input, 0);
    return recordsOf([&](char* buffer, std::size_t capacity) { return reader.read(buffer, capacity); }, delimiter,
                     input.size() + 1);
}

void recordReaderAgrees(std::string_view input, std::size_t limit, unsigned seed, char delimiter)
{
    BlockReader reader(input, seed);
    const std::vector<Record> kept =
        recordsOf([&](char* buffer, std::size_t capacity) { return reader.read(buffer, capacity); }, delimiter, limit);
    const std::vector<Record> whole = recordsOf(input, delimiter);
    require(kept.size() == whole.size());
    std::string joined;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        Record expected = whole[i];
        expected.inParts = expected.length - (expected.bom ? utf8Bom.size() : 0) > limit;
        require(kept[i] == expected);
        joined += whole[i].text + whole[i].lineEnd;
    }
    // Nothing lost but a CR that the input ends in and a byte-order mark
    // that is all there is.
    require(joined == input || joined + "\r" == input || (joined.empty() && input == utf8Bom));
}

// The output of a column run, read back: a row for each row of the input,
// as it came, with two fields more, the first of them a number (and its
// add-on) or "invalid".
void columnRunReadsBack(std::string_view input, std::size_t limit, unsigned seed, char delimiter)
{
    BlockReader reader(input, seed);
    std::string output;
    ColumnChoice column;
    column.number = 1;
    column.delimiter = delimiter;
    ValueProcessor processor(Command::check, nullptr);
    const BatchResult result = processColumn(
        column, [&](std::string_view value) -> const Outcome& { return processor.process(value); }, false,
        [&](char* buffer, std::size_t capacity) { return reader.read(buffer, capacity); },
        [&](std::string_view text) {
            output += text;
            return true;
        },
        limit, 64);
    require(result == BatchResult::allValid || result == BatchResult::someInvalid);
    const std::vector<Record> rows = recordsOf(input, delimiter);
    const std::vector<Record> written = recordsOf(output, delimiter);
    require(written.size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        require(written[i].fields == rows[i].fields + 2 && !written[i].lineEnd.empty() && !written[i].openQuote);
        // The row as it came, a quoted field left open closed.
        const std::string row = rows[i].text + (rows[i].openQuote ? "\"" : "");
        require(written[i].text.starts_with(row) && written[i].text[row.size()] == delimiter);
        InputRecord record;
        record.text = written[i].text;
        record.startsWithBom = written[i].bom;
        std::string field;
        require(fieldOf(record, delimiter, rows[i].fields, field));
        // What check gives the row's first field: its result, or "invalid",
        // as for a row too long to keep or left inside quotes.
        InputRecord given;
        given.text = rows[i].text;
        given.startsWithBom = rows[i].bom;
        std::string value;
        const bool checked = rows[i].length <= limit && !rows[i].openQuote && fieldOf(given, delimiter, 0, value);
        const Outcome& outcome = processor.process(value);
        require(field == (checked && outcome.valid ? std::string(outcome.result) : std::string("invalid")));
    }
}

// The input cut into fields at each byte 0x01, written as a record and read
// back.
void fieldsReadBack(std::string_view input, char delimiter)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = input.find('\x01', start);
        fields.push_back(input.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i != 0)
            text += delimiter;
        appendField(text, fields[i], delimiter);
    }
    // A written record that began like a byte-order mark would lose it as
    // the first record of an input; in the middle of one it is text.
    const std::vector<Record> records = recordsOf("x\n" + text + "\r\n", delimiter);
    require(records.size() == 2 && records[1].text == text && records[1].fields == fields.size());
    InputRecord record;
    record.text = text;
    std::string field;
    for (std::size_t i = 0; i < fields.size(); ++i)
        require(fieldOf(record, delimiter, i, field) && field == fields[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Small limits reach the long-line paths with short inputs; 100 lets a
    // line be longer than what the output repeats of it.
    const std::size_t limit = (data[0] & 0x10) != 0 ? 100 : data[0] % 16 + 1;
    // Each way a value is read: no X or M, both (any kind), an X only, an M only.
    constexpr Run runs[] = {{Command::complete, "ean13"}, {Command::check, nullptr}, {Command::check, "issn"},
                            {Command::complete, "ismn"}};
    const Run& run = runs[data[0] >> 6];
    const unsigned seed = data[1];
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::vector<std::string_view> expected = plainLines(input);
    splitterAgrees(input, expected, limit, seed);
    streamRunAgrees(input, expected, limit, seed, run);

    const char delimiter = (data[0] & 0x20) != 0 ? '\t' : ',';
    recordReaderAgrees(input, limit, seed, delimiter);
    columnRunReadsBack(input, limit, seed, delimiter);
    fieldsReadBack(input, delimiter);
    return 0;
}
