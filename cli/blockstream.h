// Reads an input in blocks and cuts it into pieces, lines or records, with
// a splitter that has feed(), next() and finish() as LineSplitter has.
#pragma once

#include "batch.h"

#include <cstddef>
#include <memory>
#include <string_view>

enum class StreamEnd { read, readFailed, writeFailed };

// Hands each piece to `take`, which answers false when writing failed, and
// calls `blockDone` after each block, and before saying that reading failed,
// to write what is waiting, so that typed input is answered as it comes.
template <typename Splitter, typename Piece, typename Take, typename BlockDone>
StreamEnd splitBlocks(Splitter& splitter, Piece& piece, const ReadBlock& read, std::size_t blockSize, Take&& take,
                      BlockDone&& blockDone)
{
    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    for (;;) {
        const std::ptrdiff_t size = read(block.get(), blockSize);
        if (size < 0)
            return blockDone() ? StreamEnd::readFailed : StreamEnd::writeFailed;
        if (size == 0)
            break;
        splitter.feed(std::string_view(block.get(), static_cast<std::size_t>(size)));
        while (splitter.next(piece))
            if (!take())
                return StreamEnd::writeFailed;
        if (!blockDone())
            return StreamEnd::writeFailed;
    }
    if (splitter.finish(piece) && !take())
        return StreamEnd::writeFailed;
    return StreamEnd::read;
}
