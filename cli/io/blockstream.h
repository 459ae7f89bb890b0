// Reads an input in blocks and cuts it into pieces, lines or records, with
// a splitter that has feed(), next() and finish() as LineSplitter has.
#pragma once

#include "batch.h"
#include "interruption.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace fendrilux::cli {

enum class StreamEnd { read, readFailed, writeFailed, interrupted };

// Hands each piece to `take`, which answers false when writing failed, and
// calls `blockDone` after each block, and before saying that reading failed
// or the run was interrupted, to write what is waiting, so that typed input
// is answered as it comes. An interruption is looked for before each read
// and each piece; a read it cut short is no failure. A last piece without
// its end is not taken after one: the input may have been cut with the run.
template <typename Splitter, typename Piece, typename Take, typename BlockDone>
StreamEnd splitBlocks(Splitter& splitter, Piece& piece, const ReadBlock& read, std::size_t blockSize, Take&& take,
                      BlockDone&& blockDone)
{
    const auto ended = [&blockDone](StreamEnd end) { return blockDone() ? end : StreamEnd::writeFailed; };
    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    for (;;) {
        if (interrupted())
            return ended(StreamEnd::interrupted);
        const std::ptrdiff_t size = read(block.get(), blockSize);
        if (size < 0)
            return ended(interrupted() ? StreamEnd::interrupted : StreamEnd::readFailed);
        if (size == 0)
            break;
        splitter.feed(std::string_view(block.get(), static_cast<std::size_t>(size)));
        while (splitter.next(piece)) {
            if (interrupted())
                return ended(StreamEnd::interrupted);
            if (!take())
                return StreamEnd::writeFailed;
        }
        if (!blockDone())
            return StreamEnd::writeFailed;
    }
    if (interrupted())
        return ended(StreamEnd::interrupted);
    if (splitter.finish(piece) && !take())
        return StreamEnd::writeFailed;
    return StreamEnd::read;
}

// What a run over a stream answers for how the stream ended, when it did
// not end with the input.
inline BatchResult batchResultOf(StreamEnd end)
{
    switch (end) {
    case StreamEnd::read: break;
    case StreamEnd::readFailed: return BatchResult::readFailed;
    case StreamEnd::writeFailed: return BatchResult::writeFailed;
    case StreamEnd::interrupted: return BatchResult::interrupted;
    }
    return BatchResult::allValid;
}

} // namespace fendrilux::cli
