// The CSV record reader must give the same records however the input is cut
// into blocks (whole, in two at each position, byte by byte): a quote, a
// doubled quote, a CR LF or a byte-order mark split between two blocks is
// where a streaming reader goes wrong. Then the fields taken out of a
// record, and the fields written back.
#include "blockcuts.h"
#include "cli/io/csvrecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

using namespace std::string_literals;

struct Record {
    std::string text; // the parts of one too long to keep put together
    std::size_t length;
    std::string lineEnd;
    std::size_t fields;
    bool bom = false;
    bool openQuote = false;
    bool inParts = false;

    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* os)
{
    *os << testing::PrintToString(record.text) << " (" << record.length << " bytes, line end "
        << testing::PrintToString(record.lineEnd) << ", " << record.fields << " fields"
        << (record.bom ? ", byte-order mark" : "") << (record.openQuote ? ", open quote" : "")
        << (record.inParts ? ", in parts" : "") << ")";
}

// A record short enough to be kept whole.
Record whole(std::string text, std::string lineEnd, std::size_t fields)
{
    const std::size_t length = text.size();
    return {std::move(text), length, std::move(lineEnd), fields};
}

// The parts of a record too long to keep are put together; none of them
// may be longer than the limit, a byte-order mark and a block.
std::vector<Record> readInBlocks(const std::vector<std::string_view>& blocks, char delimiter, std::size_t limit)
{
    std::vector<Record> records;
    RecordReader reader(delimiter, limit);
    InputRecord record;
    std::size_t largestBlock = 0;
    std::string parts;
    const auto keep = [&] {
        if (record.inParts) {
            EXPECT_LE(record.text.size(), limit + utf8Bom.size() + largestBlock);
            parts += record.text;
            EXPECT_EQ(record.length, parts.size());
        } else {
            EXPECT_TRUE(record.ends && parts.empty());
            parts = record.text;
        }
        if (record.ends)
            records.push_back({std::exchange(parts, std::string()), record.length, std::string(record.lineEnd),
                               record.fieldCount, record.startsWithBom, record.openQuote, record.inParts});
    };
    for (const std::string_view block : blocks) {
        largestBlock = std::max(largestBlock, block.size());
        reader.feed(block);
        while (reader.next(record))
            keep();
    }
    if (reader.finish(record))
        keep();
    EXPECT_FALSE(reader.finish(record)) << "a second last record";
    EXPECT_EQ(parts, "") << "a record's parts without its end";
    return records;
}

void expectRecords(std::string_view input, const std::vector<Record>& expected, char delimiter, std::size_t limit)
{
    SCOPED_TRACE(testing::PrintToString(std::string(input)));
    for (const BlockCut& cut : blockCuts(input))
        EXPECT_EQ(readInBlocks(cut.blocks, delimiter, limit), expected) << cut.name;
}

TEST(RecordReader, EndsRecordsAtLineEndsOutsideQuotes)
{
    const std::string bom = "\xEF\xBB\xBF";
    Record withBom = whole(bom + "\"id\",n", "\r\n", 2);
    withBom.bom = true;
    Record onlyBom = whole(bom, "\n", 1);
    onlyBom.bom = true;
    const struct {
        std::string input;
        std::vector<Record> records;
    } cases[] = {
        {"", {}},
        {"a,b\nc\n", {whole("a,b", "\n", 2), whole("c", "\n", 1)}},
        {"a,b\r\nc", {whole("a,b", "\r\n", 2), whole("c", "", 1)}},
        {"\n\r\n", {whole("", "\n", 1), whole("", "\r\n", 1)}},
        {",,\n", {whole(",,", "\n", 3)}},
        // Quoted fields hold the delimiter, line ends and doubled quotes.
        {"\"x,y\",z\r\n", {whole("\"x,y\",z", "\r\n", 2)}},
        {"\"two\r\nlines\",2\r\n3\r\n", {whole("\"two\r\nlines\",2", "\r\n", 2), whole("3", "\r\n", 1)}},
        {"\"say \"\"hi\"\"\",\"\"\n", {whole("\"say \"\"hi\"\"\",\"\"", "\n", 2)}},
        {"\"a\"\"\r\n\"\n", {whole("\"a\"\"\r\n\"", "\n", 1)}},
        {"\"a\"\"\"", {whole("\"a\"\"\"", "", 1)}},
        // A closing quote right before the line end.
        {"\"a\"\r\n\"b\"\n", {whole("\"a\"", "\r\n", 1), whole("\"b\"", "\n", 1)}},
        // A CR without an LF after it is a character, and only the CR of
        // CR LF belongs to the line end; one at the very end is dropped.
        {"a\rb,c\n", {whole("a\rb,c", "\n", 2)}},
        {"\"a\"\rb,\r\n", {whole("\"a\"\rb,", "\r\n", 2)}},
        {"\"a\"\r\"b,c\n", {whole("\"a\"\r\"b,c", "\n", 2)}},
        {"a,\r\"b,c\n", {whole("a,\r\"b,c", "\n", 3)}},
        {"a,\r\r\n", {whole("a,\r", "\r\n", 2)}},
        {"ab\r", {whole("ab", "", 1)}},
        // Quotes that stray from the rule: inside an unquoted field, and
        // text after a closing one.
        {"a\"b,c\"d\n", {whole("a\"b,c\"d", "\n", 2)}},
        {"\"a\"b,c\n", {whole("\"a\"b,c", "\n", 2)}},
        // A byte-order mark opens the first record only, and is no field's
        // text; bytes that only begin like one are text.
        {bom + "\"id\",n\r\n1,2\r\n", {withBom, whole("1,2", "\r\n", 2)}},
        {bom, {}},
        {bom + "\n", {onlyBom}},
        {"\xEF\xBB\"a,b\"\n", {whole("\xEF\xBB\"a,b\"", "\n", 2)}},
        {"\xEF\"\n", {whole("\xEF\"", "\n", 1)}},
        {"1\n" + bom + "\"a,b\"\n", {whole("1", "\n", 1), whole(bom + "\"a,b\"", "\n", 2)}},
    };
    for (const auto& c : cases)
        expectRecords(c.input, c.records, ',', 100);
}

TEST(RecordReader, SaysWhenTheInputEndsInsideQuotes)
{
    Record open = whole("\"open,\nend", "", 1);
    open.openQuote = true;
    Record last = whole("\"b", "", 1);
    last.openQuote = true;
    expectRecords("\"open,\nend", {open}, ',', 100);
    expectRecords("a\n\"b", {whole("a", "\n", 1), last}, ',', 100);
}

TEST(RecordReader, TakesAnyDelimiter)
{
    expectRecords("a;\"b;c\";d,e\n", {whole("a;\"b;c\";d,e", "\n", 3)}, ';', 100);
    expectRecords("a\t\"b\tc\",d\n", {whole("a\t\"b\tc\",d", "\n", 2)}, '\t', 100);
}

// A record longer than the limit comes in parts as its bytes come, so that
// it is not kept; put together they are the record. Where it is cut, a
// carriage return at the end of a part may be the line end's or text.
TEST(RecordReader, HandsOnARecordTooLongToKeepInParts)
{
    const auto parts = [](std::string text, std::string lineEnd, std::size_t fields) {
        Record record = whole(std::move(text), std::move(lineEnd), fields);
        record.inParts = true;
        return record;
    };
    Record withBom = parts("\xEF\xBB\xBF" "12345", "\n", 1);
    withBom.bom = true;
    Record bomAndFour = whole("\xEF\xBB\xBF" "1234", "\n", 1); // the mark does not count
    bomAndFour.bom = true;
    Record open = parts("\"ab\ncd", "", 1);
    open.openQuote = true;
    const struct {
        std::string_view input;
        std::vector<Record> records;
    } cases[] = {
        {"1234\r\n5\n", {whole("1234", "\r\n", 1), whole("5", "\n", 1)}}, // as long as allowed
        {"12345\n6\n", {parts("12345", "\n", 1), whole("6", "\n", 1)}},
        {"1,2,3,4,5\r\nx\n", {parts("1,2,3,4,5", "\r\n", 5), whole("x", "\n", 1)}},
        {"\"a\nb\nc\",d\n1\n", {parts("\"a\nb\nc\",d", "\n", 2), whole("1", "\n", 1)}},
        {"12345678\r", {parts("12345678", "", 1)}},
        {"123\r45\r\n\r\n", {parts("123\r45", "\r\n", 1), whole("", "\r\n", 1)}},
        {"1234\r\r\n", {parts("1234\r", "\r\n", 1)}},
        {"\r\r\r\r\r\n", {whole("\r\r\r\r", "\r\n", 1)}},
        {"\r\r\r\r\r\r\n1\r", {parts("\r\r\r\r\r", "\r\n", 1), whole("1", "", 1)}},
        {"\xEF\xBB\xBF" "12345\n", {withBom}},
        {"\xEF\xBB\xBF" "1234\n", {bomAndFour}},
        {"\"ab\ncd", {open}},
    };
    for (const auto& c : cases)
        expectRecords(c.input, c.records, ',', 4);
}

TEST(CsvFields, AreTakenOutOfTheirQuotes)
{
    const struct {
        std::string text;
        std::size_t index;
        std::optional<std::string> field;
    } cases[] = {
        {"a,b,c", 0, "a"},
        {"a,b,c", 2, "c"},
        {"a,b,c", 3, std::nullopt},
        {"", 0, ""},
        {"", 1, std::nullopt},
        {",,", 2, ""},
        {"\"x,y\",z", 0, "x,y"},
        {"\"x,y\",z", 1, "z"},
        {"\"say \"\"hi\"\"\"", 0, "say \"hi\""},
        {"\"\"", 0, ""},
        {"\"\"\"\"", 0, "\""},
        {"\"two\r\nlines\",2", 0, "two\r\nlines"},
        {"1,\"a,\"\"b\"\",c\",2", 2, "2"},
        {"\"a\"b,c", 0, "ab"},
        {"a\"b\"", 0, "a\"b\""},
        {"\"open", 0, "open"},
        {"\"open,still", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " field " + std::to_string(c.index));
        InputRecord record;
        record.text = c.text;
        record.length = c.text.size();
        std::string field = "left over";
        EXPECT_EQ(fieldOf(record, ',', c.index, field), c.field.has_value());
        if (c.field) {
            EXPECT_EQ(field, *c.field);
        }
    }
}

TEST(CsvFields, FirstFieldLeavesTheByteOrderMarkOut)
{
    InputRecord record;
    record.text = "\xEF\xBB\xBF\"GTIN\",Name";
    record.length = record.text.size();
    record.startsWithBom = true;
    std::string field;
    ASSERT_TRUE(fieldOf(record, ',', 0, field));
    EXPECT_EQ(field, "GTIN");
}

TEST(CsvFields, AreWrittenInQuotesOnlyWhenTheyNeedThemAndReadBackTheSame)
{
    const struct {
        std::string text;
        char delimiter;
        std::string written;
    } cases[] = {
        {"4006381333931", ',', "4006381333931"},
        {"", ',', ""},
        {"a,b", ',', "\"a,b\""},
        {"a,b", '\t', "a,b"},
        {"a\tb", '\t', "\"a\tb\""},
        {"a;b", ';', "\"a;b\""},
        {"invalid character \"A\" at position 9", '\t', "\"invalid character \"\"A\"\" at position 9\""},
        {"a\nb", ',', "\"a\nb\""},
        {"a\rb", ',', "\"a\rb\""},
        {"\"", ',', "\"\"\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        std::string written = "x";
        written += c.delimiter;
        appendField(written, c.text, c.delimiter);
        EXPECT_EQ(written.substr(2), c.written);
        InputRecord record;
        record.text = written;
        std::string field;
        ASSERT_TRUE(fieldOf(record, c.delimiter, 1, field));
        EXPECT_EQ(field, c.text);
        EXPECT_FALSE(fieldOf(record, c.delimiter, 2, field)) << "one field written, not more";
    }
}

} // namespace
