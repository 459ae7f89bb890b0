// UTF-16, the text of Windows's wide functions, to and from the UTF-8 the
// tool works in. Text may come in pieces that split a character anywhere;
// what cannot be converted becomes U+FFFD, so nothing stops the output.
#pragma once

#include <string>
#include <string_view>

namespace fendrilux::cli {

inline constexpr char16_t replacementCharacter = u'\uFFFD';

// U+FEFF in UTF-8, which some programs put before a file's text.
inline constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

// Converts UTF-8 given in pieces. Each ill-formed part (a stray or missing
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF)
// becomes one U+FFFD, as much of it as could begin a character.
class Utf8ToUtf16 {
public:
    // Appends the characters that `bytes` completes to `out`; a character
    // cut at the end waits for the next piece.
    void convert(std::string_view bytes, std::u16string& out);
    // The end of the text: a character still cut becomes U+FFFD.
    void finish(std::u16string& out);

private:
    std::string pending_; // the bytes of a character cut at the end of a piece
};

// Converts UTF-16 given in pieces. A surrogate without its other half
// becomes U+FFFD.
class Utf16ToUtf8 {
public:
    void convert(std::u16string_view units, std::string& out);
    void finish(std::string& out);

private:
    char16_t pendingHigh_ = 0; // a high surrogate at the end of a piece
};

std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

constexpr bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace fendrilux::cli
