#include "textinput.h"

#include <algorithm>
#include <utility>

namespace fendrilux::cli {

TextInput::TextInput(ReadBlock read) : read_(std::move(read)) {}

std::ptrdiff_t TextInput::read(char* buffer, std::size_t capacity)
{
    switch (encoding_) {
    case Encoding::undecided: return decide(buffer, capacity);
    case Encoding::utf8: return taken_ < text_.size() ? handOut(buffer, capacity) : read_(buffer, capacity);
    case Encoding::unmarkedUtf16: return -1;
    case Encoding::utf16LittleEndian:
    case Encoding::utf16BigEndian: break;
    }
    // Reads until there is text to hand on: a read of one byte, or of half
    // a character beyond U+FFFF, completes none.
    while (taken_ == text_.size() && !ended_) {
        text_.clear();
        taken_ = 0;
        bytes_.resize(std::max(bytes_.size(), capacity));
        const std::ptrdiff_t size = read_(bytes_.data(), bytes_.size());
        if (size < 0)
            return size;
        if (size > 0) {
            transcode(std::string_view(bytes_.data(), static_cast<std::size_t>(size)));
            continue;
        }
        ended_ = true;
        converter_.finish(text_);
        if (oddByteWaits_)
            converter_.convert(std::u16string_view(&replacementCharacter, 1), text_);
    }
    return handOut(buffer, capacity);
}

TextInput::Encoding TextInput::encodingOf(char first, char second) noexcept
{
    const auto a = static_cast<unsigned char>(first);
    const auto b = static_cast<unsigned char>(second);
    if (a == 0xFF && b == 0xFE)
        return Encoding::utf16LittleEndian;
    if (a == 0xFE && b == 0xFF)
        return Encoding::utf16BigEndian;
    // Text of digits, letters and line ends has a zero in every unit's
    // high byte, and never in UTF-8.
    if ((a == 0) != (b == 0))
        return Encoding::unmarkedUtf16;
    return Encoding::utf8;
}

std::ptrdiff_t TextInput::decide(char* buffer, std::size_t capacity)
{
    while (text_.size() < 2) {
        const std::ptrdiff_t size = read_(buffer, capacity);
        if (size < 0)
            return size;
        if (size == 0)
            break;
        // The common case: UTF-8 told by the first block, which is handed
        // on where it is.
        if (text_.empty() && size >= 2 && encodingOf(buffer[0], buffer[1]) == Encoding::utf8) {
            encoding_ = Encoding::utf8;
            return size;
        }
        text_.append(buffer, static_cast<std::size_t>(size));
    }
    encoding_ = text_.size() < 2 ? Encoding::utf8 : encodingOf(text_[0], text_[1]);
    if (encoding_ == Encoding::utf16LittleEndian || encoding_ == Encoding::utf16BigEndian) {
        const std::string first = std::exchange(text_, std::string());
        transcode(first);
    }
    return read(buffer, capacity);
}

std::ptrdiff_t TextInput::handOut(char* buffer, std::size_t capacity)
{
    const std::size_t size = std::min(capacity, text_.size() - taken_);
    std::copy_n(text_.data() + taken_, size, buffer);
    taken_ += size;
    return static_cast<std::ptrdiff_t>(size);
}

void TextInput::transcode(std::string_view bytes)
{
    const bool littleEndian = encoding_ == Encoding::utf16LittleEndian;
    const auto unit = [littleEndian](char first, char second) {
        const auto a = static_cast<unsigned char>(first);
        const auto b = static_cast<unsigned char>(second);
        return static_cast<char16_t>(littleEndian ? b << 8 | a : a << 8 | b);
    };
    units_.clear();
    if (oddByteWaits_ && !bytes.empty()) {
        units_ += unit(oddByte_, bytes.front());
        bytes.remove_prefix(1);
        oddByteWaits_ = false;
    }
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units_ += unit(bytes[i], bytes[i + 1]);
    if (bytes.size() % 2 != 0) {
        oddByte_ = bytes.back();
        oddByteWaits_ = true;
    }
    converter_.convert(units_, text_);
}

} // namespace fendrilux::cli
