// The GS1-128 encoder's symbol characters: hand-checked element strings,
// every short string against a search over all that Code 128 allows, and
// the characters read back as a reader would.
#include "barcode/linear/code128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <queue>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

using Values = std::vector<std::uint8_t>;

// Values as numbers, for readable failures.
std::vector<int> numbers(const Values& values)
{
    return {values.begin(), values.end()};
}

// What a reader makes of the values: the carrier data, with GS for each
// FNC1 after the first, or a line that begins with '!' and says what a
// reader would refuse.
std::string readBack(const Values& values)
{
    if (values.size() < 4 || values[0] < 103 || values[0] > 105 || values[1] != 102 || values.back() != 106)
        return "!no start, FNC1 first and stop";
    unsigned sum = values[0];
    for (std::size_t i = 1; i + 2 < values.size(); ++i)
        sum += static_cast<unsigned>(i) * values[i];
    if (sum % 103 != values[values.size() - 2])
        return "!wrong check character";
    enum { a, b, c } set = values[0] == 103 ? a : values[0] == 104 ? b : c;
    bool shifted = false;
    std::string data;
    for (std::size_t i = 2; i + 2 < values.size(); ++i) {
        const unsigned value = values[i];
        const auto in = shifted ? (set == a ? b : a) : set;
        shifted = false;
        if (value == 102) {
            data += '\x1D';
        } else if (in == c) {
            if (value < 100)
                data += {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
            else
                set = value == 100 ? b : a;
        } else if (value < 64 || (in == b && value < 96)) {
            data += static_cast<char>(' ' + value);
        } else if (value == 98) {
            shifted = true;
        } else if (value == 99) {
            set = c;
        } else if (in == a && value == 100) {
            set = b;
        } else if (in == b && value == 101) {
            set = a;
        } else {
            return "!value " + std::to_string(value) + " is no printable character or code change here";
        }
    }
    return data;
}

// The fewest symbol characters from the start to the last data character,
// by a breadth-first search over every move of Code 128: a character in the
// current set, a code change, and SHIFT with a character of the other of
// sets A and B.
int fewestByExhaustiveSearch(const std::string& data)
{
    const auto fits = [&](std::size_t at, int set) -> std::size_t {
        const char ch = data[at];
        if (ch == '\x1D')
            return 1;
        if (set == 2)
            return at + 1 < data.size() && std::isdigit(static_cast<unsigned char>(ch)) != 0
                           && std::isdigit(static_cast<unsigned char>(data[at + 1])) != 0
                       ? 2
                       : 0;
        return ch >= ' ' && ch <= (set == 0 ? '_' : '~') ? 1 : 0;
    };
    struct State {
        std::size_t at;
        int set;
        bool shifted;
    };
    std::vector<std::array<std::array<int, 2>, 3>> distance(data.size() + 1, {{{-1, -1}, {-1, -1}, {-1, -1}}});
    std::queue<State> queue;
    const auto reach = [&](State next, int count) {
        int& known = distance[next.at][static_cast<std::size_t>(next.set)][next.shifted ? 1 : 0];
        if (known < 0) {
            known = count;
            queue.push(next);
        }
    };
    for (int set = 0; set < 3; ++set)
        reach({0, set, false}, 1); // the start character
    while (!queue.empty()) {
        const State state = queue.front();
        queue.pop();
        const int count = distance[state.at][static_cast<std::size_t>(state.set)][state.shifted ? 1 : 0];
        if (state.at == data.size()) {
            if (!state.shifted)
                return count;
            continue;
        }
        if (state.shifted) {
            if (data[state.at] != '\x1D' && fits(state.at, 1 - state.set) == 1)
                reach({state.at + 1, state.set, false}, count + 1);
            continue;
        }
        if (const std::size_t length = fits(state.at, state.set); length != 0)
            reach({state.at + length, state.set, false}, count + 1);
        for (int other = 0; other < 3; ++other)
            if (other != state.set)
                reach({state.at, other, false}, count + 1);
        if (state.set != 2)
            reach({state.at, state.set, true}, count + 1);
    }
    return -1;
}

TEST(Gs1_128Values, HandCheckedElementStrings)
{
    const struct {
        std::string carrierData;
        std::vector<int> values;
    } cases[] = {
        // (00) and an SSCC: start C, FNC1, pairs, check 34, stop.
        {"00106141411234567897", {105, 102, 0, 10, 61, 41, 41, 12, 34, 56, 78, 97, 34, 106}},
        // (01)09506000134352(17)261231(10)ABC123: code set A after the
        // digits; 123 stays in A, as long as 1, CODE C, 23.
        {"010950600013435217261231" "10ABC123",
         {105, 102, 1, 9, 50, 60, 0, 13, 43, 52, 17, 26, 12, 31, 10, 101, 33, 34, 35, 17, 18, 19, 8, 106}},
        // (10) first: its FNC1 separator, and the odd 1 before CODE C.
        {"0109506000134352" "10ABC123\x1D" "17261231",
         {105, 102, 1, 9, 50, 60, 0, 13, 43, 52, 10, 101, 33, 34, 35, 17, 99, 23, 102, 17, 26, 12, 31, 30, 106}},
        // Lowercase only: start B, the AI's digits in B as short as in C.
        {"21abcdef", {104, 102, 18, 17, 65, 66, 67, 68, 69, 70, 59, 106}},
        // Set A and set B hold uppercase alike: A is taken.
        {"10ABC", {103, 102, 17, 16, 33, 34, 35, 78, 106}},
        // Six digits amid letters save one character in set C.
        {"10AB123456CD", {103, 102, 17, 16, 33, 34, 99, 12, 34, 56, 101, 35, 36, 59, 106}},
        // Five digits do not: no change of set for nothing.
        {"10A12345B", {103, 102, 17, 16, 33, 17, 18, 19, 20, 21, 34, 95, 106}},
        // FNC1 in set B, then (3103) in set C.
        {"10ab\x1D" "3103000123", {104, 102, 17, 16, 65, 66, 102, 99, 31, 3, 0, 1, 23, 67, 106}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carrierData);
        EXPECT_EQ(numbers(gs1_128Values(c.carrierData)), c.values);
    }
}

// Every string of up to six characters of digits, an uppercase and a
// lowercase letter and FNC1, and longer random ones of all printable ASCII:
// each is read back as it was given, in as few characters as any encoding
// Code 128 allows.
TEST(Gs1_128Values, FewestCharactersAndReadBackExactly)
{
    const auto check = [](const std::string& data) {
        const Values values = gs1_128Values(data);
        ASSERT_EQ(readBack(values), data);
        // The search counts from the start to the data's end; FNC1 first,
        // the check character and the stop come on top.
        ASSERT_EQ(values.size(), static_cast<std::size_t>(fewestByExhaustiveSearch(data)) + 3) << data;
    };
    const std::string alphabet = "12Aa\x1D";
    std::vector<std::string> strings = {""};
    for (int length = 1; length <= 6; ++length) {
        std::vector<std::string> longer;
        for (const std::string& shorter : strings)
            for (const char c : alphabet)
                longer.push_back(shorter + c);
        for (const std::string& data : longer)
            check(data);
        strings = std::move(longer);
    }
    std::mt19937 random(128);
    const std::string printable = [] {
        std::string all = "0123456789012345678901234567890123456789\x1D";
        for (char c = ' '; c <= '~'; ++c)
            all += c;
        return all;
    }();
    std::uniform_int_distribution<std::size_t> pick(0, printable.size() - 1);
    std::uniform_int_distribution<int> lengths(1, 40);
    for (int i = 0; i < 3000; ++i) {
        std::string data(static_cast<std::size_t>(lengths(random)), ' ');
        for (char& c : data)
            c = printable[pick(random)];
        check(data);
    }
}

TEST(Gs1_128Values, RefusesWhatNoElementStringHolds)
{
    for (const std::string& data : {std::string(), std::string("10AB\tC"), std::string("10\x7F"),
                                   std::string("10\xC3\xA9"), std::string("10A\0B", 5)}) {
        SCOPED_TRACE(testing::PrintToString(data));
        EXPECT_THROW(gs1_128Values(data), std::invalid_argument);
    }
}

// A guard against a slip in the pattern table: every character is eleven
// modules of three bars and three spaces whose bars add up to an even
// number (Code 128's parity), no two alike; the stop is thirteen.
TEST(Code128Elements, EveryPatternIsAWellFormedCharacterOfItsOwn)
{
    std::vector<std::string> seen;
    for (std::uint8_t value = 0; value <= 106; ++value) {
        SCOPED_TRACE(static_cast<int>(value));
        std::vector<SymbolElement> elements;
        appendCode128Elements(Values{value}, elements);
        std::string widths;
        int modules = 0;
        int barModules = 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            widths += static_cast<char>('0' + elements[i].modules);
            modules += elements[i].modules;
            barModules += i % 2 == 0 ? elements[i].modules : 0;
        }
        EXPECT_EQ(elements.size(), value == 106 ? 7U : 6U);
        EXPECT_EQ(modules, value == 106 ? 13 : 11);
        EXPECT_EQ(barModules % 2, 0);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), widths), seen.end());
        seen.push_back(widths);
    }
}

} // namespace
