// The line splitter must give the same lines however the input is cut into
// blocks, so every case is fed whole, in two blocks cut at each position,
// and byte by byte.
#include "blockcuts.h"
#include "cli/io/linesplitter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

struct Line {
    std::string text;
    std::size_t length;

    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* os)
{
    *os << '"' << line.text << "\" (" << line.length << " bytes)";
}

std::vector<Line> splitInBlocks(const std::vector<std::string_view>& blocks, std::size_t limit)
{
    std::vector<Line> lines;
    LineSplitter splitter(limit);
    InputLine line;
    for (const std::string_view block : blocks) {
        splitter.feed(block);
        while (splitter.next(line))
            lines.push_back({std::string(line.text), line.length});
    }
    if (splitter.finish(line))
        lines.push_back({std::string(line.text), line.length});
    EXPECT_FALSE(splitter.finish(line)) << "a second last line";
    return lines;
}

// Every way of feeding `input` must give `expected`.
void expectLines(std::string_view input, const std::vector<Line>& expected, std::size_t limit)
{
    SCOPED_TRACE(testing::PrintToString(std::string(input)));
    for (const BlockCut& cut : blockCuts(input))
        EXPECT_EQ(splitInBlocks(cut.blocks, limit), expected) << cut.name;
}

TEST(LineSplitter, EndsLinesAtLfAndCrLf)
{
    using namespace std::string_view_literals;
    const struct {
        std::string_view input;
        std::vector<Line> lines;
    } cases[] = {
        {"", {}},
        {"a\nbc\n", {{"a", 1}, {"bc", 2}}},
        {"a\nbc", {{"a", 1}, {"bc", 2}}},                   // no line end at the end
        {"a\r\nbc\r\n", {{"a", 1}, {"bc", 2}}},
        {"a\r\nbc\n", {{"a", 1}, {"bc", 2}}},               // mixed line ends
        {"\n\r\n\n", {{"", 0}, {"", 0}, {"", 0}}},          // blank lines are lines
        {"a\rb\n", {{"a\rb", 3}}},                          // a CR inside stays
        {"a\r\r\n", {{"a\r", 2}}},                          // only the CR of CR LF goes
        {"ab\r", {{"ab", 2}}},                              // CR LF cut short at the end
        {"a\0b\n\0\n"sv, {{std::string("a\0b", 3), 3}, {std::string(1, '\0'), 1}}},
        {"\xC3\xA9\xFF\n", {{"\xC3\xA9\xFF", 3}}},
    };
    for (const auto& c : cases)
        expectLines(c.input, c.lines, 100);
}

// A UTF-8 byte-order mark before the first line is no part of it; bytes
// that only begin like one, and a mark further on, are the line's.
TEST(LineSplitter, LeavesOutAByteOrderMarkAtTheStart)
{
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string input;
        std::vector<Line> lines;
    } cases[] = {
        {bom + "4006381333931\r\n96385074\n", {{"4006381333931", 13}, {"96385074", 8}}},
        {bom, {}},
        {bom + "\n", {{"", 0}}},
        {bom + bom + "1\n", {{bom + "1", 4}}},
        {"1\n" + bom + "2\n", {{"1", 1}, {bom + "2", 4}}},
        {"\xEF\xBB" "1\n", {{"\xEF\xBB" "1", 3}}},
        {"\xEF\n", {{"\xEF", 1}}},
        {"\xEF\xBB", {{"\xEF\xBB", 2}}},
        {"\xEF\xBB\xBE\n", {{"\xEF\xBB\xBE", 3}}},
    };
    for (const auto& c : cases)
        expectLines(c.input, c.lines, 100);
    // The mark counts towards no line's length.
    expectLines(bom + "1234\n", {{"1234", 4}}, 4);
}

TEST(LineSplitter, KeepsOnlyTheStartOfALongLineButCountsItAll)
{
    const struct {
        std::string_view input;
        std::vector<Line> lines;
    } cases[] = {
        {"1234\n5\n", {{"1234", 4}, {"5", 1}}},           // as long as allowed
        {"12345\n6\n", {{"1234", 5}, {"6", 1}}},
        {"1234\r\n5\n", {{"1234", 4}, {"5", 1}}},         // the CR does not count
        {"123456789\r\nab\n", {{"1234", 9}, {"ab", 2}}},
        {"12345678\r", {{"1234", 8}}},
        {"123456789", {{"1234", 9}}},
    };
    for (const auto& c : cases)
        expectLines(c.input, c.lines, 4);
}

// A reader that takes the lines of digits itself, between the lines next()
// gives, must meet the same lines in the same order; and takeDigitLines()
// must offer only whole lines of digits, which it passes over once taken.
struct TakenLine {
    std::string text;
    std::size_t length;
    bool taken; // by takeDigitLines()

    bool operator==(const TakenLine&) const = default;
};

void PrintTo(const TakenLine& line, std::ostream* os)
{
    *os << '"' << line.text << "\" (" << line.length << " bytes" << (line.taken ? ", taken" : "") << ")";
}

// Takes the lines of digits that `accept` accepts after each line.
std::vector<TakenLine> splitTakingDigitLines(const std::vector<std::string_view>& blocks, std::size_t limit,
                                             bool (*accept)(std::string_view digits))
{
    std::vector<TakenLine> lines;
    LineSplitter splitter(limit);
    const auto takeDigitLines = [&] {
        splitter.takeDigitLines([&](std::string_view digits) {
            if (!accept(digits))
                return false;
            lines.push_back({std::string(digits), digits.size(), true});
            return true;
        });
    };
    InputLine line;
    for (const std::string_view block : blocks) {
        splitter.feed(block);
        takeDigitLines();
        while (splitter.next(line)) {
            lines.push_back({std::string(line.text), line.length, false});
            takeDigitLines();
        }
    }
    if (splitter.finish(line))
        lines.push_back({std::string(line.text), line.length, false});
    return lines;
}

TEST(LineSplitter, HandsWholeLinesOfDigitsToAReaderThatTakesThem)
{
    const auto any = [](std::string_view) { return true; };
    const auto notEight = [](std::string_view digits) { return digits.size() != 8; };
    const struct {
        std::string_view input;
        std::size_t limit;
        bool (*accept)(std::string_view);
        // Fed in one block; cut anywhere, the same lines come, some not taken.
        std::vector<TakenLine> lines;
    } cases[] = {
        {"123\n4567\r\n89\n", 100, any, {{"123", 3, true}, {"4567", 4, true}, {"89", 2, true}}},
        {"123\n\n45\r\n", 100, any, {{"123", 3, true}, {"", 0, true}, {"45", 2, true}}},
        {"12a\n34\n5 6\n78", 100, any, {{"12a", 3, false}, {"34", 2, true}, {"5 6", 3, false}, {"78", 2, false}}},
        {"12\r3\n45\r\r\n67\n", 100, any, {{"12\r3", 4, false}, {"45\r", 3, false}, {"67", 2, true}}},
        // Refused: the line is left to next().
        {"96385074\n123\n96385074\n", 100, notEight,
         {{"96385074", 8, false}, {"123", 3, true}, {"96385074", 8, false}}},
        // No longer than the look and the limit.
        {"123456789012345678901234\n1234567890123456789012345\n1\n", 100, any,
         {{"123456789012345678901234", 24, true}, {"1234567890123456789012345", 25, false}, {"1", 1, true}}},
        {"1234\n12345\n6\n", 4, any, {{"1234", 4, true}, {"1234", 5, false}, {"6", 1, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
        EXPECT_EQ(splitTakingDigitLines({c.input}, c.limit, c.accept), c.lines);
        std::vector<Line> expected;
        for (const TakenLine& line : c.lines)
            expected.push_back({line.text, line.length});
        for (const BlockCut& cut : blockCuts(c.input)) {
            std::vector<Line> met;
            for (const TakenLine& line : splitTakingDigitLines(cut.blocks, c.limit, c.accept)) {
                met.push_back({line.text, line.length});
                if (line.taken) {
                    EXPECT_TRUE(c.accept(line.text) && line.text.find_first_not_of("0123456789") == std::string::npos)
                        << cut.name << ": \"" << line.text << "\"";
                }
            }
            EXPECT_EQ(met, expected) << cut.name;
        }
    }
}

} // namespace
