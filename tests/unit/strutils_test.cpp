#include "platform/strutils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StrToInt, ConvertsWholeDecimalIntegers)
{
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 0}, {"7", 7}, {"007", 7}, {"-12", -12}, {"+12", 12},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(StrToInt, RefusesAnythingElseWithAConversionError)
{
    for (const char* text : {"", " ", "-", "+", "a", "1a", " 1", "1 ", "1.5", "$1F", "0x1F", "1e3",
                             "2147483648", "-2147483649", "99999999999999999999", "--1", "\x01"}) {
        int untouched = 123;
        EXPECT_FALSE(TryStrToInt(text, untouched)) << text;
        EXPECT_EQ(untouched, 123);
        EXPECT_THROW(StrToInt(text), EConvertError) << text;
    }
}

TEST(StrToInt, NamesTheTextInItsError)
{
    try {
        StrToInt("abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}

TEST(IntToStr, WritesDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToStr(905), "905");
}

TEST(Copy, TakesOneBasedRangesAndClipsThem)
{
    struct Case {
        const char* text;
        int index, count;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {"abcdef", 1, 1, "a"}, {"abcdef", 3, 2, "cd"}, {"abcdef", 6, 1, "f"},
             {"abcdef", 5, 100, "ef"}, {"abcdef", 7, 1, ""}, {"abcdef", 0, 2, "ab"},
             {"abcdef", -5, 1, "a"}, {"abcdef", 2, 0, ""}, {"abcdef", 2, -1, ""}, {"", 1, 1, ""},
         }) {
        EXPECT_EQ(Copy(c.text, c.index, c.count), c.expected) << c.text << " " << c.index << " " << c.count;
        EXPECT_EQ(MidStr(c.text, c.index, c.count), c.expected);
    }
}

TEST(Pos, FindsTheFirstOccurrenceFromOne)
{
    EXPECT_EQ(Pos("\"", "\"C:\\b.exe\" -x"), 1);
    EXPECT_EQ(Pos("\"", "C:\\b.exe\" -x"), 9);
    EXPECT_EQ(Pos("\"", "C:\\b.exe -x"), 0);
    EXPECT_EQ(Pos("cd", "abcdcd"), 3);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("abc", ""), 0);
}

} // namespace
