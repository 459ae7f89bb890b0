// Cuts a byte stream, which arrives in blocks of any size, into lines. A
// UTF-8 byte-order mark at the start of the stream is no part of the first
// line.
#pragma once

#include "carriedbytes.h"
#include "utf16.h"
#include "numbers/digits.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace fendrilux::cli {

// One line of the input without its end ("\n", or "\r\n" from Windows).
// Any other byte, NUL included, is part of the line.
struct InputLine {
    // The whole line, or only its first bytes when the line is longer than
    // the splitter keeps.
    std::string_view text;
    // The line's length in bytes, however long it was.
    std::size_t length = 0;

    bool tooLong() const noexcept { return length > text.size(); }
};

// Whole lines are handed out as views into the caller's block, so that the
// common short line costs no copy; only a line that runs across blocks is
// gathered here, and no more than `maxLength` bytes of it, so a stream with
// no line end at all does not grow the memory.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t maxLength);

    // Starts on the next block of input, which must stay unchanged until
    // next() answers false.
    void feed(std::string_view block)
    {
        block_ = block;
        if (!markLookedAt_)
            skipByteOrderMark();
    }

    // The next line that ends in the current block. False once the rest of
    // the block is the start of a line that goes on in the next block.
    // The line's text is valid until the next call. The common case, a
    // whole line in the block, is here so that the loop over the lines
    // takes it without a call.
    bool next(InputLine& line)
    {
        if (carried_.empty() && !block_.empty()) {
            if (const void* end = std::memchr(block_.data(), '\n', block_.size())) {
                takeWholeLine(static_cast<const char*>(end), line);
                return true;
            }
        }
        return nextAcrossBlocks(line);
    }

    // Hands each line at the start of the block that is digits alone,
    // short and whole, to `take`, as a view of its digits, for as long as
    // `take` answers true; the lines it took are passed over. Most lines
    // the tool reads are such numbers, and a reader that takes them here
    // takes them without the steps of a line at a time.
    template <typename Take>
    void takeDigitLines(Take take)
    {
        if (!carried_.empty())
            return;
        // A line of more digits than this is too long for the look, or too
        // long to be kept whole.
        const std::size_t longest = std::min(shortLine, maxLength_);
        std::string_view rest = block_;
        for (;;) {
            const std::size_t digits = leadingDigitCount(rest.substr(0, longest));
            const std::size_t end = digits + (digits < rest.size() && rest[digits] == '\r' ? 1 : 0);
            if (end >= rest.size() || rest[end] != '\n' || !take(rest.substr(0, digits)))
                break;
            rest.remove_prefix(end + 1);
        }
        block_ = rest;
    }

    // The bytes of the current block that no line handed out has taken yet.
    std::size_t unread() const noexcept { return block_.size(); }

    // At the end of the input: the last line when the input does not end in
    // a line end. True at most once.
    bool finish(InputLine& line);

private:
    bool nextAcrossBlocks(InputLine& line);
    void skipByteOrderMark();
    void endByteOrderMark();

    // The line that ends at `end` and begins at the start of the block.
    void takeWholeLine(const char* end, InputLine& line) noexcept
    {
        const auto size = static_cast<std::size_t>(end - block_.data());
        std::size_t length = size;
        if (length > 0 && block_[length - 1] == '\r')
            --length;
        line.length = length;
        line.text = std::string_view(block_.data(), length < maxLength_ ? length : maxLength_);
        block_.remove_prefix(size + 1);
    }

    void carry(std::string_view piece);
    InputLine carriedLine();
    void dropDeliveredLine() noexcept;

    // The longest line that takeDigitLines() looks at; the numbers the tool
    // reads are shorter.
    static constexpr std::size_t shortLine = 24;

    std::size_t maxLength_;
    std::string_view block_;
    // The start of a line begun in an earlier block, and whether its last
    // byte so far is a "\r".
    CarriedBytes carried_;
    bool carriedEndsInCr_ = false;
    // How many bytes of a byte-order mark the stream began with so far,
    // until it is known whether it begins with one.
    std::size_t markMatched_ = 0;
    bool markLookedAt_ = false;
};

} // namespace fendrilux::cli
