// Standard input as text: the same UTF-8 whatever blocks the bytes come in
// (whole, in two at each position, byte by byte) and whatever room each
// read has; UTF-16 told by its mark and transcoded, without one refused,
// and a typed line handed on as soon as its bytes have come.
#include "blockcuts.h"
#include "cli/io/textinput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

using namespace std::string_literals;

// Hands out the blocks in turn, then the end of the input.
struct Blocks {
    std::vector<std::string_view> blocks;
    std::size_t next = 0;

    std::ptrdiff_t operator()(char* buffer, std::size_t capacity)
    {
        if (next == blocks.size())
            return 0;
        std::string_view& block = blocks[next];
        const std::size_t size = std::min(block.size(), capacity);
        std::memcpy(buffer, block.data(), size);
        block.remove_prefix(size);
        if (block.empty())
            ++next;
        return static_cast<std::ptrdiff_t>(size);
    }
};

// The text of the input, or nothing when it was refused.
std::optional<std::string> textOf(const std::vector<std::string_view>& blocks, std::size_t room)
{
    Blocks input;
    // An empty block would read as the end of the input.
    std::copy_if(blocks.begin(), blocks.end(), std::back_inserter(input.blocks),
                 [](std::string_view block) { return !block.empty(); });
    TextInput text(std::ref(input));
    std::string out;
    std::vector<char> buffer(room);
    for (;;) {
        const std::ptrdiff_t size = text.read(buffer.data(), buffer.size());
        if (size < 0) {
            EXPECT_TRUE(text.refused());
            EXPECT_EQ(out, "") << "text handed on before the refusal";
            return std::nullopt;
        }
        if (size == 0)
            return out;
        out.append(buffer.data(), static_cast<std::size_t>(size));
    }
}

void expectText(const std::string& input, const std::optional<std::string>& expected)
{
    SCOPED_TRACE(testing::PrintToString(input));
    for (const BlockCut& cut : blockCuts(input))
        for (const std::size_t room : {1, 2, 3, 4096})
            EXPECT_EQ(textOf(cut.blocks, room), expected) << cut.name << ", " << room << " bytes at a time";
}

const std::string bom = "\xEF\xBB\xBF";
const std::string fffd = "\xEF\xBF\xBD";

TEST(TextInput, GivesUtf8AsItComes)
{
    for (const std::string& input : {""s, "4"s, "\xFF"s, "\xFE"s, "\0"s, "\0\0"s, "4006381333931\r\n96385074"s,
                                    bom + "4006381333931\n", "\xEF\xBB"s, "\xFF\xFF\0\0"s, "Я\n📦\n"s})
        expectText(input, input);
}

TEST(TextInput, TranscodesUtf16WithAMarkIntoUtf8)
{
    const struct {
        std::string input;
        std::string text;
    } cases[] = {
        {"\xFF\xFE"s, bom},
        {"\xFE\xFF"s, bom},
        {"\xFF\xFE" "4\0" "0\0\r\0\n\0" "9\0"s, bom + "40\r\n9"},
        {"\xFE\xFF" "\0" "4\0" "0\0\n"s, bom + "40\n"},
        // Beyond ASCII, beyond the basic plane, and NUL, as characters.
        {"\xFF\xFE" "\x2F\x04" "\x3D\xD8\xE6\xDC" "\0\0"s, bom + "Я📦" + "\0"s},
        {"\xFE\xFF" "\x04\x2F" "\xD8\x3D\xDC\xE6"s, bom + "Я📦"},
        // A surrogate without its other half, before a character, before
        // another surrogate or at the end, and an odd byte at the end.
        {"\xFF\xFE" "\x3D\xD8" "4\0"s, bom + fffd + "4"},
        {"\xFF\xFE" "\xE6\xDC" "\x3D\xD8\x3D\xD8\xE6\xDC"s, bom + fffd + fffd + "📦"},
        {"\xFF\xFE" "4\0" "\x3D\xD8"s, bom + "4" + fffd},
        {"\xFF\xFE" "4\0" "5"s, bom + "4" + fffd},
        {"\xFF\xFE" "\x3D\xD8" "5"s, bom + fffd + fffd},
        {"\xFE\xFF" "\0"s, bom + fffd},
    };
    for (const auto& c : cases)
        expectText(c.input, c.text);
}

// Without a mark, one of the first two bytes zero and the other not: the
// bytes would be read as lines full of NULs.
TEST(TextInput, RefusesWhatLooksLikeUtf16WithoutAMark)
{
    for (const std::string& input : {"4\0"s, "4\0" "0\0\n\0"s, "\0" "4\0" "0"s, "\n\0"s, "\xEF\0"s})
        expectText(input, std::nullopt);
}

// A line typed, or sent through a pipe as it is written, is answered before
// the next comes: the text is handed on once the bytes that have come
// complete it, and no read waits for more.
TEST(TextInput, HandsOnWhatHasComeWithoutWaitingForMore)
{
    const struct {
        std::vector<std::string_view> blocks;
        std::vector<std::string> texts; // what each read gives
    } cases[] = {
        {{"4", "0\n", "9\n"}, {"40\n", "9\n"}},
        {{"40063\n", "9\n"}, {"40063\n", "9\n"}},
        {{"\xFF", "\xFE", "4", std::string_view("\0\n", 2), std::string_view("\0", 1), "\x3D", "\xD8\xE6",
          "\xDC"},
         {bom, "4", "\n", "📦"}},
    };
    for (const auto& c : cases) {
        Blocks input{c.blocks};
        TextInput text(std::ref(input));
        std::vector<std::string> texts;
        std::vector<std::size_t> readsMade;
        char buffer[64];
        for (std::ptrdiff_t size; (size = text.read(buffer, sizeof buffer)) > 0;) {
            texts.emplace_back(buffer, static_cast<std::size_t>(size));
            readsMade.push_back(input.next);
        }
        EXPECT_EQ(texts, c.texts);
        // Each text is handed on at the read that completes it, and the last
        // one before the input is known to end.
        EXPECT_EQ(readsMade.back(), c.blocks.size());
        EXPECT_TRUE(std::is_sorted(readsMade.begin(), readsMade.end()));
        EXPECT_EQ(std::adjacent_find(readsMade.begin(), readsMade.end()), readsMade.end());
    }
}

} // namespace
