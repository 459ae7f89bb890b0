// The line splitter must give the same lines however the input is cut into
// blocks, so every case is fed whole, in two blocks cut at each position,
// and byte by byte.
#include "blockcuts.h"
#include "cli/linesplitter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

} // namespace
