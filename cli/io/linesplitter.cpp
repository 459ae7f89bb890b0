#include "linesplitter.h"

#include <cstring>

namespace fendrilux::cli {

LineSplitter::LineSplitter(std::size_t maxLength) : maxLength_(maxLength), carried_(maxLength) {}

// The mark's bytes may come in blocks of their own.
void LineSplitter::skipByteOrderMark()
{
    while (!block_.empty() && markMatched_ < utf8Bom.size() && block_.front() == utf8Bom[markMatched_]) {
        block_.remove_prefix(1);
        ++markMatched_;
    }
    if (markMatched_ == utf8Bom.size() || !block_.empty())
        endByteOrderMark();
}

// The bytes taken for the start of a mark that was none are the first
// line's.
void LineSplitter::endByteOrderMark()
{
    markLookedAt_ = true;
    if (markMatched_ < utf8Bom.size())
        carry(utf8Bom.substr(0, markMatched_));
}

bool LineSplitter::nextAcrossBlocks(InputLine& line)
{
    dropDeliveredLine();
    if (block_.empty())
        return false;
    const auto* end = static_cast<const char*>(std::memchr(block_.data(), '\n', block_.size()));
    if (end == nullptr) {
        carry(block_);
        block_ = {};
        return false;
    }
    if (carried_.empty()) {
        takeWholeLine(end, line);
        return true;
    }
    const auto size = static_cast<std::size_t>(end - block_.data());
    carry(block_.substr(0, size));
    block_.remove_prefix(size + 1);
    line = carriedLine();
    return true;
}

bool LineSplitter::finish(InputLine& line)
{
    dropDeliveredLine();
    if (!markLookedAt_)
        endByteOrderMark();
    if (carried_.empty())
        return false;
    line = carriedLine();
    return true;
}

void LineSplitter::carry(std::string_view piece)
{
    if (piece.empty())
        return;
    // A line's "\r" is dropped from its end, never from its first bytes,
    // so it is remembered on its own.
    carried_.append(piece);
    carriedEndsInCr_ = piece.back() == '\r';
}

InputLine LineSplitter::carriedLine()
{
    InputLine line;
    line.length = carried_.length() - (carriedEndsInCr_ ? 1 : 0);
    line.text = carried_.deliver(line.length);
    return line;
}

void LineSplitter::dropDeliveredLine() noexcept
{
    if (carried_.dropDelivered())
        carriedEndsInCr_ = false;
}

} // namespace fendrilux::cli
