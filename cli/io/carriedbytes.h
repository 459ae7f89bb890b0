// The start of a line that began in an earlier block: its first
// bytes, up to a limit, and its length so far. Whatever goes beyond the
// limit is counted and not kept, so that a piece with no end does not grow
// the memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace fendrilux::cli {

class CarriedBytes {
public:
    explicit CarriedBytes(std::size_t maxLength) : maxLength_(maxLength) {}

    bool empty() const noexcept { return length_ == 0; }
    std::size_t length() const noexcept { return length_; }

    void append(std::string_view piece)
    {
        const std::size_t room = maxLength_ - std::min(maxLength_, text_.size());
        text_.append(piece.substr(0, room));
        length_ += piece.size();
    }

    // The first `length` bytes, as far as they are kept, to hand out; they
    // stay until dropDelivered().
    std::string_view deliver(std::size_t length)
    {
        delivered_ = true;
        return std::string_view(text_).substr(0, std::min(length, maxLength_));
    }

    // Starts anew after a delivery; answers whether there was one.
    bool dropDelivered() noexcept
    {
        if (!delivered_)
            return false;
        text_.clear();
        length_ = 0;
        delivered_ = false;
        return true;
    }

private:
    std::size_t maxLength_;
    std::string text_;
    std::size_t length_ = 0;
    bool delivered_ = false;
};

} // namespace fendrilux::cli
