#include "console.h"

#include <algorithm>
#include <utility>

namespace fendrilux::cli {

ConsoleOutput::ConsoleOutput(WriteUnits write, std::size_t pieceSize)
    : write_(std::move(write)), pieceSize_(std::max<std::size_t>(pieceSize, 2))
{
}

bool ConsoleOutput::write(std::string_view text)
{
    units_.clear();
    converter_.convert(text, units_);
    std::u16string_view rest = units_;
    while (!rest.empty()) {
        std::size_t size = std::min(rest.size(), pieceSize_);
        // The two halves of a character beyond U+FFFF go together.
        if (size < rest.size() && isHighSurrogate(rest[size - 1]))
            --size;
        const std::size_t written = write_(rest.substr(0, size));
        if (written == 0)
            return false;
        rest.remove_prefix(std::min(written, size));
    }
    return true;
}

ConsoleInput::ConsoleInput(ReadUnits read, std::size_t readSize) : read_(std::move(read)), units_(readSize, u'\0') {}

std::ptrdiff_t ConsoleInput::read(char* buffer, std::size_t capacity)
{
    constexpr char16_t ctrlZ = u'\x1A';
    while (taken_ == text_.size()) {
        if (ended_)
            return 0;
        text_.clear();
        taken_ = 0;
        const std::ptrdiff_t count = read_(units_.data(), units_.size());
        if (count < 0)
            return count;
        const std::u16string_view units(units_.data(), static_cast<std::size_t>(count));
        if (units.empty() || (atLineStart_ && units.front() == ctrlZ)) {
            ended_ = true;
            converter_.finish(text_);
            continue;
        }
        atLineStart_ = units.back() == u'\n';
        converter_.convert(units, text_);
    }
    const std::size_t size = std::min(capacity, text_.size() - taken_);
    std::copy_n(text_.data() + taken_, size, buffer);
    taken_ += size;
    return static_cast<std::ptrdiff_t>(size);
}

} // namespace fendrilux::cli
