// Standard input as the UTF-8 text the tool reads: UTF-8 as it comes, and
// UTF-16 with a byte-order mark, as Notepad and Excel save "Unicode" text,
// transcoded. The mark becomes UTF-8's, which the readers of lines and of
// CSV records know at the start of the input.
#pragma once

#include "batch.h"
#include "utf16.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// What an input that looks like UTF-16 without a mark is refused with: read
// as bytes, every other one would be a NUL.
inline constexpr std::string_view unmarkedUtf16Reason =
    "the input looks like UTF-16; save it as UTF-8 or with a byte-order mark";

class TextInput {
public:
    // `read` gives the input's bytes in blocks of any size (a ReadBlock).
    explicit TextInput(ReadBlock read);

    // A ReadBlock of the text. The encoding is told by the first two bytes
    // (FF FE, FE FF, or one of them zero and the other not), waited for
    // only as long as fewer have come. In UTF-16 a surrogate without its
    // other half, and an odd byte at the end, become U+FFFD.
    std::ptrdiff_t read(char* buffer, std::size_t capacity);

    // Reading failed for the text itself, UTF-16 without a mark, and not
    // for the system.
    bool refused() const noexcept { return encoding_ == Encoding::unmarkedUtf16; }

private:
    enum class Encoding { undecided, utf8, utf16LittleEndian, utf16BigEndian, unmarkedUtf16 };

    static Encoding encodingOf(char first, char second) noexcept;
    std::ptrdiff_t decide(char* buffer, std::size_t capacity);
    std::ptrdiff_t handOut(char* buffer, std::size_t capacity);
    void transcode(std::string_view bytes);

    ReadBlock read_;
    Encoding encoding_ = Encoding::undecided;
    // Bytes read, not yet handed on: the first few while the encoding is
    // being told, and then in UTF-16 what they became.
    std::string text_;
    std::size_t taken_ = 0;
    // UTF-16: the input's bytes, a byte of a unit cut at the end of a read,
    // and what has been made of the units.
    std::string bytes_;
    bool oddByteWaits_ = false;
    char oddByte_ = 0;
    std::u16string units_;
    Utf16ToUtf8 converter_;
    bool ended_ = false;
};

} // namespace fendrilux::cli
