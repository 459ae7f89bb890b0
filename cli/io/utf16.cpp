#include "utf16.h"

namespace fendrilux::cli {

namespace {

struct Decoded {
    enum class Kind { character, illFormed, cut } kind;
    char32_t codePoint; // of a character
    std::size_t length; // the bytes it takes, or the ill-formed part's
};

// The first character of `bytes`, which are not empty.
Decoded decodeFirst(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    if (lead < 0x80)
        return {Decoded::Kind::character, lead, 1};
    if (lead < 0xC2 || lead > 0xF4)
        return {Decoded::Kind::illFormed, 0, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t value = lead & (0x7Fu >> length);
    // The byte after the lead is narrower for some leads: that keeps out the
    // overlong forms, the surrogates and what lies above U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (std::size_t i = 1; i < length; ++i) {
        if (i == bytes.size())
            return {Decoded::Kind::cut, 0, i};
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < low || byte > high)
            return {Decoded::Kind::illFormed, 0, i};
        value = value << 6 | (byte & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {Decoded::Kind::character, value, length};
}

void appendUtf16(char32_t codePoint, std::u16string& out)
{
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
    } else {
        const char32_t offset = codePoint - 0x10000;
        out += static_cast<char16_t>(0xD800 + (offset >> 10));
        out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
    }
}

void appendUtf8(char32_t codePoint, std::string& out)
{
    const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | codePoint >> 6);
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        byte(0xE0 | codePoint >> 12);
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        byte(0xF0 | codePoint >> 18);
        byte(0x80 | (codePoint >> 12 & 0x3F));
        byte(0x80 | (codePoint >> 6 & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    }
}

constexpr bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

template <class Converter, class Out, class Text>
Out convertWhole(Text text)
{
    Out out;
    out.reserve(text.size());
    Converter converter;
    converter.convert(text, out);
    converter.finish(out);
    return out;
}

} // namespace

void Utf8ToUtf16::convert(std::string_view bytes, std::u16string& out)
{
    // The character the last piece cut, completed byte by byte. A byte that
    // cannot continue it is not taken: it may begin the next character.
    while (!pending_.empty() && !bytes.empty()) {
        pending_ += bytes.front();
        const Decoded decoded = decodeFirst(pending_);
        if (decoded.kind == Decoded::Kind::cut) {
            bytes.remove_prefix(1);
            continue;
        }
        if (decoded.kind == Decoded::Kind::character) {
            appendUtf16(decoded.codePoint, out);
            bytes.remove_prefix(1);
        } else {
            out += replacementCharacter;
        }
        pending_.clear();
    }
    while (!bytes.empty()) {
        const Decoded decoded = decodeFirst(bytes);
        if (decoded.kind == Decoded::Kind::cut) {
            pending_ = bytes;
            return;
        }
        appendUtf16(decoded.kind == Decoded::Kind::character ? decoded.codePoint : replacementCharacter, out);
        bytes.remove_prefix(decoded.length);
    }
}

void Utf8ToUtf16::finish(std::u16string& out)
{
    if (!pending_.empty())
        out += replacementCharacter;
    pending_.clear();
}

void Utf16ToUtf8::convert(std::u16string_view units, std::string& out)
{
    for (const char16_t unit : units) {
        if (pendingHigh_ != 0) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (isLowSurrogate(unit)) {
                appendUtf8(0x10000 + (static_cast<char32_t>(high - 0xD800) << 10) + (unit - 0xDC00u), out);
                continue;
            }
            appendUtf8(replacementCharacter, out);
        }
        if (isHighSurrogate(unit))
            pendingHigh_ = unit;
        else
            appendUtf8(isLowSurrogate(unit) ? replacementCharacter : unit, out);
    }
}

void Utf16ToUtf8::finish(std::string& out)
{
    if (pendingHigh_ != 0)
        appendUtf8(replacementCharacter, out);
    pendingHigh_ = 0;
}

std::u16string utf16FromUtf8(std::string_view text)
{
    return convertWhole<Utf8ToUtf16, std::u16string>(text);
}

std::string utf8FromUtf16(std::u16string_view text)
{
    return convertWhole<Utf16ToUtf8, std::string>(text);
}

} // namespace fendrilux::cli
