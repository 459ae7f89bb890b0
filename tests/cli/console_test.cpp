// A Windows console's side of the standard streams, with the console
// replaced by a script: what it is given in each call and what it hands
// out in each read.
#include "cli/io/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

// Takes at most `takes` units a call (all when 0), or none once `failsAfter`
// calls have been made.
struct ScriptedConsole {
    std::size_t takes = 0;
    std::size_t failsAfter = 1000;
    std::vector<std::u16string> calls{};

    ConsoleOutput::WriteUnits writer()
    {
        return [this](std::u16string_view units) -> std::size_t {
            if (calls.size() == failsAfter)
                return 0;
            calls.emplace_back(units.substr(0, takes == 0 ? units.size() : takes));
            return calls.back().size();
        };
    }

    std::u16string shown() const
    {
        std::u16string text;
        for (const std::u16string& call : calls)
            text += call;
        return text;
    }
};

TEST(ConsoleOutput, PiecesNeverSplitACharacterBeyondTheBasicPlane)
{
    // "a📦b📦📦" in pieces of 2 units: each ends before a surrogate pair it
    // cannot hold whole.
    ScriptedConsole console;
    ConsoleOutput output(console.writer(), 2);
    ASSERT_TRUE(output.write("a\xF0\x9F\x93\xA6" "b\xF0\x9F\x93\xA6\xF0\x9F\x93\xA6"));
    const std::vector<std::u16string> pieces{u"a", u"\xD83D\xDCE6", u"b", u"\xD83D\xDCE6", u"\xD83D\xDCE6"};
    EXPECT_EQ(console.calls, pieces);
}

TEST(ConsoleOutput, ACharacterCutBetweenTwoWritesIsShownWhole)
{
    ScriptedConsole console;
    ConsoleOutput output(console.writer());
    ASSERT_TRUE(output.write("\xE6\xA0\x87\xE7"));
    ASSERT_TRUE(output.write("\xAD\xBE/\xF0\x9F"));
    ASSERT_TRUE(output.write("\x93\xA6\n"));
    EXPECT_EQ(console.shown(), u"标签/\xD83D\xDCE6\n");
}

TEST(ConsoleOutput, WritesWhatTheConsoleLeftAndStopsWhenItFails)
{
    ScriptedConsole slow{.takes = 2};
    ConsoleOutput output(slow.writer());
    EXPECT_TRUE(output.write("Этикетки\n"));
    EXPECT_EQ(slow.shown(), u"Этикетки\n");

    ScriptedConsole failing{.failsAfter = 1};
    ConsoleOutput failingOutput(failing.writer(), 4);
    EXPECT_FALSE(failingOutput.write("Étiquettes\n"));
    EXPECT_EQ(failing.shown(), u"Étiq");
}

// Hands out one scripted read at a time, then the end of the input, or a
// failure when the script says -1.
struct TypedLines {
    std::vector<std::u16string> reads;
    bool failsAtTheEnd = false;
    std::size_t next = 0;

    ConsoleInput::ReadUnits reader()
    {
        return [this](char16_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
            if (next == reads.size())
                return failsAtTheEnd ? -1 : 0;
            const std::u16string& read = reads[next++];
            EXPECT_LE(read.size(), capacity);
            std::copy(read.begin(), read.end(), buffer);
            return static_cast<std::ptrdiff_t>(read.size());
        };
    }
};

// Everything the input hands on, read `capacity` bytes at a time; "<failed>"
// when a read fails.
std::string readAll(ConsoleInput& input, std::size_t capacity)
{
    std::string text;
    std::string block(capacity, '\0');
    for (;;) {
        const std::ptrdiff_t size = input.read(block.data(), capacity);
        if (size < 0)
            return text + "<failed>";
        if (size == 0)
            return text;
        text.append(block.data(), static_cast<std::size_t>(size));
    }
}

TEST(ConsoleInput, HandsOnWhatIsTypedAsUtf8UntilALineBeginsWithCtrlZ)
{
    const struct {
        const char* what;
        std::vector<std::u16string> reads;
        std::string text;
    } cases[] = {
        {"names", {u"Étiquettes\r\n", u"Этикетки\r\n", u"标签\r\n"}, "Étiquettes\r\nЭтикетки\r\n标签\r\n"},
        {"Ctrl+Z ends", {u"4006381333931\r\n", u"\x1A\r\n", u"96385074\r\n"}, "4006381333931\r\n"},
        {"Ctrl+Z first", {u"\x1A\r\n", u"96385074\r\n"}, ""},
        {"Ctrl+Z within a line", {u"12\x1A\r\n", u"34\r\n"}, "12\x1A\r\n34\r\n"},
        {"Ctrl+Z in a line longer than a read", {u"12", u"\x1A\r\n"}, "12\x1A\r\n"},
        {"an emoji split between reads", {u"\xD83D", u"\xDCE6\r\n"}, "\xF0\x9F\x93\xA6\r\n"},
        {"half an emoji at the end", {u"1\xD83D"}, "1\xEF\xBF\xBD"},
        {"half an emoji before Ctrl+Z", {u"1\r\n\xD83D", u"\x1A\r\n"}, "1\r\n\xEF\xBF\xBD\x1A\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::size_t capacity : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            TypedLines typed{c.reads};
            ConsoleInput input(typed.reader(), 16);
            EXPECT_EQ(readAll(input, capacity), c.text) << "read " << capacity << " bytes at a time";
        }
    }
}

TEST(ConsoleInput, AFailedReadIsReportedAfterWhatCameBefore)
{
    TypedLines typed{{u"标签\r\n"}, true};
    ConsoleInput input(typed.reader());
    EXPECT_EQ(readAll(input, 4), "标签\r\n<failed>");
}

} // namespace
