// How a stream run, of lines or of a CSV column, deals with its input and
// output failing, and that it answers each block before it waits for the
// next, as a typed line must be.
#include "blockcuts.h"
#include "cli/io/batch.h"
#include "cli/io/columnrun.h"
#include "cli/io/interruption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

// Hands out the blocks in turn, then the end of the input or a failure.
struct ScriptedInput {
    std::vector<std::string_view> blocks;
    bool failsAtTheEnd = false;
    std::size_t next = 0;

    std::ptrdiff_t operator()(char* buffer, std::size_t capacity)
    {
        if (next == blocks.size())
            return failsAtTheEnd ? -1 : 0;
        const std::string_view block = blocks[next++];
        const std::size_t size = std::min(block.size(), capacity);
        std::memcpy(buffer, block.data(), size);
        return static_cast<std::ptrdiff_t>(size);
    }
};

// Keeps what is written, and how many writes had been made at each read.
struct RecordedRun {
    ScriptedInput input;
    std::vector<std::string> writes{};
    std::vector<std::size_t> writesBeforeEachRead{};

    ReadBlock reader()
    {
        return [this](char* buffer, std::size_t capacity) {
            writesBeforeEachRead.push_back(writes.size());
            return input(buffer, capacity);
        };
    }

    WriteText writer()
    {
        return [this](std::string_view text) {
            writes.emplace_back(text);
            return true;
        };
    }
};

// The check of a column of tab-separated rows, by number or by name.
ColumnChoice columnOf(std::size_t number, std::string name = {})
{
    ColumnChoice column;
    column.number = number;
    column.name = std::move(name);
    column.header = !column.name.empty();
    return column;
}

struct ColumnRun {
    ValueProcessor processor{Command::check, nullptr};
    ProcessValue process = [this](std::string_view value) -> const Outcome& { return processor.process(value); };
};

// The two stream runs of check: over lines, and over the first column of
// tab-separated rows, whose output is the same for rows of one field.
BatchResult checkLines(const ReadBlock& read, const WriteText& write)
{
    ValueProcessor processor(Command::check, nullptr);
    return processStream(processor, read, write);
}

BatchResult checkFirstColumn(const ReadBlock& read, const WriteText& write)
{
    ColumnRun column;
    return processColumn(columnOf(1), column.process, false, read, write);
}

const struct {
    std::string_view name;
    BatchResult (*run)(const ReadBlock& read, const WriteText& write);
} streamRuns[] = {{"lines", checkLines}, {"a CSV column", checkFirstColumn}};

TEST(StreamRuns, AnswerEachBlockBeforeReadingTheNext)
{
    for (const auto& stream : streamRuns) {
        SCOPED_TRACE(stream.name);
        RecordedRun run{{{"4006381333931\n400", "6381333932\n"}}};
        EXPECT_EQ(stream.run(run.reader(), run.writer()), BatchResult::someInvalid);
        EXPECT_EQ(run.writesBeforeEachRead, (std::vector<std::size_t>{0, 1, 2}));
        EXPECT_EQ(run.writes, (std::vector<std::string>{
                              "4006381333931\t4006381333931\tvalid EAN-13\n",
                              "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n",
                          }));
    }
}

TEST(StreamRuns, WriteWhatTheyHadAndSaySoWhenReadingFails)
{
    for (const auto& stream : streamRuns) {
        SCOPED_TRACE(stream.name);
        ScriptedInput input{{"96385074\n9638"}, true};
        std::string output;
        const BatchResult result = stream.run(std::ref(input), [&](std::string_view text) {
            output += text;
            return true;
        });
        EXPECT_EQ(result, BatchResult::readFailed);
        EXPECT_EQ(output, "96385074\t96385074\tvalid EAN-8\n");
    }
}

TEST(StreamRuns, StopReadingWhenWritingFails)
{
    for (const auto& stream : streamRuns) {
        SCOPED_TRACE(stream.name);
        ScriptedInput input{{"96385074\n", "96385074\n"}};
        EXPECT_EQ(stream.run(std::ref(input), [](std::string_view) { return false; }), BatchResult::writeFailed);
        EXPECT_EQ(input.next, 1u);
    }
}

// What check writes of each value on its own, as the values of a command
// line: the lines of `input` without their line ends.
std::string checkedOneByOne(std::string_view input)
{
    std::vector<std::string_view> values;
    for (std::size_t start = 0; start < input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        std::string_view line = input.substr(start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        values.push_back(line);
        start = end + 1;
    }
    ValueProcessor processor(Command::check, nullptr);
    std::string output;
    processValues(processor, values, ScriptedInput{}, [&](std::string_view text) {
        output += text;
        return true;
    });
    return output;
}

// Check over a stream writes a run of valid numbers from the block on its
// own; what it writes must be what it writes of the same values one by one,
// however the input is cut and whatever lines come between them.
TEST(StreamRuns, CheckWritesOfEachLineWhatItWritesOfTheValue)
{
    const std::string mixed = "96385074\n4006381333931\r\n4006381333932\n\n036000291452\n9780306406157\r\n"
                              "080442957X\n0804429573\n400638133393\n40063813339310\n00614141123456789\n"
                              "006141411234567890\n123456789012345678901234\n1234567890123456789012345\n"
                              "9638 5074\n4006381333931\n96385074";
    // Its output is several times what is written at once.
    std::string run;
    for (int i = 0; i < 30000; ++i)
        run += i % 2 == 0 ? "96385074\n" : "4006381333931\r\n";
    const std::string longRun = run + "4006381333932\n" + run;
    const std::string_view longRunView = longRun;
    const struct {
        std::string_view name;
        std::string_view input;
        std::vector<BlockCut> cuts;
    } cases[] = {
        {"lines of every kind", mixed, blockCuts(mixed)},
        {"a long run with an invalid number in it", longRun,
         {{"in one block", {longRunView}},
          {"in two", {longRunView.substr(0, run.size() + 5), longRunView.substr(run.size() + 5)}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = checkedOneByOne(c.input);
        for (const BlockCut& cut : c.cuts) {
            // An empty block would read as the end of the input.
            ScriptedInput input;
            std::copy_if(cut.blocks.begin(), cut.blocks.end(), std::back_inserter(input.blocks),
                         [](std::string_view block) { return !block.empty(); });
            std::string output;
            const BatchResult result = checkLines(std::ref(input), [&](std::string_view text) {
                output += text;
                return true;
            });
            EXPECT_EQ(result, BatchResult::someInvalid) << cut.name;
            EXPECT_EQ(output, expected) << cut.name;
        }
    }
}

TEST(ProcessValues, WritesTheValuesBeforeAHyphenBeforeReadingStandardInput)
{
    RecordedRun run{{{"036000291452\n"}}};
    ValueProcessor processor(Command::check, nullptr);
    const std::string_view values[] = {"96385074", "-", "4006381333932"};
    EXPECT_EQ(processValues(processor, values, run.reader(), run.writer()), BatchResult::someInvalid);
    EXPECT_EQ(run.writesBeforeEachRead, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(run.writes, (std::vector<std::string>{
                          "96385074\t96385074\tvalid EAN-8\n",
                          "036000291452\t036000291452\tvalid UPC-A\n",
                          "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n",
                      }));
}

TEST(ProcessColumn, AnswersTheHeaderRowFoundByNameBeforeReadingOn)
{
    RecordedRun run{{{"id\tGTIN\r\n1\t400638", "1333931\r\n2\t\"4006381333932\"\r\n"}}};
    ColumnRun column;
    EXPECT_EQ(processColumn(columnOf(0, "GTIN"), column.process, false, run.reader(), run.writer()),
              BatchResult::someInvalid);
    EXPECT_EQ(run.writesBeforeEachRead, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(run.writes, (std::vector<std::string>{
                          "id\tGTIN\tresult\tmessage\r\n",
                          "1\t4006381333931\t4006381333931\tvalid EAN-13\r\n"
                          "2\t\"4006381333932\"\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\r\n",
                      }));
}

// A command that reads a second column is given each row's value, the
// field beside it and the row's number as a spreadsheet counts rows: the
// header is row 1, and a row over two lines is one row. Its outcome's
// "unwritten" counts before an invalid row.
TEST(ProcessColumn, GivesTheFieldBesideAndTheRowsNumber)
{
    RecordedRun run{{{"GTIN;x;Nr\n4006381333931;\"a\n", "b\";K-1\n96385074;y\n036000291452;z;K-3\n"}}};
    ColumnChoice choice = columnOf(0, "GTIN");
    choice.delimiter = ';';
    choice.beside = ColumnPlace{0, "Nr"};
    std::vector<std::string> given;
    Outcome written;
    written.valid = true;
    written.result = "file";
    Outcome unwritten = written;
    unwritten.unwritten = true;
    const ProcessRow process = [&](const ColumnRow& row) -> const Outcome& {
        given.push_back(std::string(row.value) + " " + std::string(row.beside) + " " + std::to_string(row.number));
        return row.number == 4 ? unwritten : written;
    };
    EXPECT_EQ(processColumn(choice, process, "file", run.reader(), run.writer()), BatchResult::someUnwritten);
    EXPECT_EQ(given, (std::vector<std::string>{"4006381333931 K-1 2", "036000291452 K-3 4"}));
    std::string output;
    for (const std::string& write : run.writes)
        output += write;
    EXPECT_EQ(output, "GTIN;x;Nr;file;message\n4006381333931;\"a\nb\";K-1;file;\n"
                      "96385074;y;invalid;no column 3: the row has 2 fields\n036000291452;z;K-3;unwritten;\n");
}

// A row over the limit is not kept: it goes on as it comes, byte for byte,
// the byte-order mark before it too, and the next row is read as ever.
TEST(ProcessColumn, CopiesARowTooLongToKeepThroughAndGoesOn)
{
    RecordedRun run{{{"\xEF\xBB\xBF" "123456789,\"a\n", "b\",c\r\n96385074\r\n"}}};
    ColumnRun column;
    ColumnChoice choice = columnOf(1);
    choice.delimiter = ',';
    EXPECT_EQ(processColumn(choice, column.process, false, run.reader(), run.writer(), 12), BatchResult::someInvalid);
    EXPECT_EQ(run.writes, (std::vector<std::string>{
                              "\xEF\xBB\xBF" "123456789,\"a\n",
                              "b\",c,invalid,\"row too long: 20 bytes, the limit is 12\"\r\n"
                              "96385074,96385074,valid EAN-8\r\n",
                          }));
}

TEST(ProcessColumn, RefusesAHeaderTooLongToReadBeforeWritingAnything)
{
    RecordedRun run{{{"Article number\tGTIN\n1\t96385074\n"}}};
    ColumnRun column;
    for (const ColumnChoice& choice : {columnOf(0, "GTIN"), columnOf(2, "")}) {
        ColumnChoice withHeader = choice;
        withHeader.header = true;
        run.input.next = 0;
        EXPECT_THROW(processColumn(withHeader, column.process, false, run.reader(), run.writer(), 12), UsageError);
    }
    EXPECT_TRUE(run.writes.empty());
}

// An interruption noted while the run waits for input, or while a value is
// worked on, ends the run before the next piece: the lines of the values
// done are written, none after them, and a last line without its end, which
// the interruption may have cut, is not taken.
class Interrupted : public testing::Test {
protected:
    void TearDown() override { forgetInterruption(); }
};

TEST_F(Interrupted, StreamRunsWriteTheLinesDoneAndStop)
{
    const struct {
        std::string_view name;
        std::vector<std::string_view> blocks;
        std::size_t interruptedAtRead;
    } cases[] = {
        {"waiting for the second block", {"96385074\n4006381333932\n", "036000291452\n"}, 1},
        {"waiting for the end of the input", {"96385074\n4006381333932\n", "0360002"}, 2},
    };
    for (const auto& stream : streamRuns) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(stream.name) + ", " + std::string(c.name));
            ScriptedInput input{c.blocks};
            std::string output;
            const BatchResult result = stream.run(
                [&](char* buffer, std::size_t capacity) {
                    if (input.next == c.interruptedAtRead)
                        noteInterruption(Interruption::terminate);
                    return input(buffer, capacity);
                },
                [&](std::string_view text) {
                    output += text;
                    return true;
                });
            EXPECT_EQ(result, BatchResult::interrupted);
            EXPECT_EQ(output, "96385074\t96385074\tvalid EAN-8\n"
                              "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n");
            forgetInterruption();
        }
    }
}

TEST_F(Interrupted, AValueBeingWorkedOnIsFinishedAndNoMoreAreTaken)
{
    ValueProcessor processor(Command::check, nullptr);
    const ProcessValue process = [&](std::string_view value) -> const Outcome& {
        if (value == "036000291452")
            noteInterruption(Interruption::interrupt);
        return processor.process(value);
    };
    const std::string_view values[] = {"96385074", "036000291452", "-", "4006381333931"};
    RecordedRun run{{{"4006381333931\n"}}};
    EXPECT_EQ(processValues(process, values, run.reader(), run.writer()), BatchResult::interrupted);
    EXPECT_TRUE(run.writesBeforeEachRead.empty()) << "standard input was read";
    EXPECT_EQ(run.writes, (std::vector<std::string>{"96385074\t96385074\tvalid EAN-8\n"
                                                    "036000291452\t036000291452\tvalid UPC-A\n"}));
}

} // namespace
