// The conversions between UTF-8 and UTF-16 must give the same text however
// it is cut into pieces, so every case is converted whole, in two pieces cut
// at each position, and one byte or unit at a time. Ill-formed input gives
// one U+FFFD for each part that could begin a character, no more, no less.
#include "cli/io/utf16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

template <class Text>
std::vector<std::vector<Text>> cuttings(const Text& text)
{
    std::vector<std::vector<Text>> result{{text}};
    for (std::size_t cut = 1; cut < text.size(); ++cut)
        result.push_back({text.substr(0, cut), text.substr(cut)});
    std::vector<Text> single;
    for (const auto unit : text)
        single.push_back(Text(1, unit));
    result.push_back(single);
    return result;
}

template <class Converter, class Out, class Text>
Out convertInPieces(const std::vector<Text>& pieces)
{
    Converter converter;
    Out out;
    for (const Text& piece : pieces)
        converter.convert(piece, out);
    converter.finish(out);
    return out;
}

std::string hex(std::u16string_view units)
{
    std::string text;
    for (const char16_t unit : units) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X ", static_cast<unsigned>(unit));
        text += code;
    }
    return text;
}

std::string hex(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        char code[4];
        std::snprintf(code, sizeof code, "%02X ", static_cast<unsigned char>(byte));
        text += code;
    }
    return text;
}

template <class Converter, class Out, class Text>
void expectSameHoweverCut(const Text& text, const Out& expected)
{
    SCOPED_TRACE("converting " + hex(text));
    for (const auto& pieces : cuttings(text)) {
        SCOPED_TRACE(std::to_string(pieces.size()) + " pieces");
        EXPECT_EQ(hex(convertInPieces<Converter, Out>(pieces)), hex(expected));
    }
}

TEST(Utf8ToUtf16, SameCharactersHoweverTheBytesAreCut)
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Étiquettes", u"Étiquettes"},
        {"Этикетки", u"Этикетки"},
        {"标签", u"标签"},
        {"\xF0\x9F\x93\xA6", u"\xD83D\xDCE6"}, // beyond U+FFFF: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"}, // the last code point there is
        {"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80", u"\x7F\x80\x7FF\x800\xFFFF\xD800\xDC00"},
        // Ill-formed: a stray continuation byte, bytes that never begin a
        // character, overlong forms, surrogates, beyond U+10FFFF.
        {"a\x80z", u"a\uFFFDz"},
        {"\xC0\x80\xC1\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF5\xFF", u"\uFFFD\uFFFD"},
        // A character cut short: one U+FFFD for its beginning, and what
        // follows is read for itself.
        {"\xE6\xA0z", u"\uFFFDz"},
        {"\xF0\x9F\x93\xE6\xA0\x87", u"\uFFFD标"},
        {"\xE6\xA0\x87\xE7", u"标\uFFFD"},
        {"\xF0\x9F\x93", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        expectSameHoweverCut<Utf8ToUtf16>(c.utf8, c.utf16);
        EXPECT_EQ(hex(utf16FromUtf8(c.utf8)), hex(c.utf16));
    }
}

TEST(Utf16ToUtf8, SameBytesHoweverTheUnitsAreCut)
{
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {u"", ""},
        {u"Étiquettes Этикетки 标签", "Étiquettes Этикетки 标签"},
        {u"\xD83D\xDCE6", "\xF0\x9F\x93\xA6"},
        {u"\x7F\x80\x7FF\x800\xFFFF\xD800\xDC00\xDBFF\xDFFF",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // A surrogate without its other half, as a Windows file name may
        // hold: U+FFFD, and the next unit read for itself.
        {u"\xD83D", "\xEF\xBF\xBD"},
        {u"\xD83Dz", "\xEF\xBF\xBDz"},
        {u"\xDCE6\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD83D\xD83D\xDCE6", "\xEF\xBF\xBD\xF0\x9F\x93\xA6"},
    };
    for (const auto& c : cases) {
        expectSameHoweverCut<Utf16ToUtf8>(c.utf16, c.utf8);
        EXPECT_EQ(hex(utf8FromUtf16(c.utf16)), hex(c.utf8));
    }
}

} // namespace
