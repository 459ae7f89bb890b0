// A reader that takes its input in blocks must read the same whatever the
// blocks are: these are the ways of cutting an input that the tests and
// the fuzz targets try.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

struct BlockCut {
    std::string name; // for a failure: "in one block", "cut after 3 bytes", "byte by byte"
    std::vector<std::string_view> blocks;
};

// The input whole, in two blocks cut at each position, and byte by byte.
inline std::vector<BlockCut> blockCuts(std::string_view input)
{
    std::vector<BlockCut> cuts{{"in one block", {input}}};
    for (std::size_t cut = 0; cut <= input.size(); ++cut)
        cuts.push_back({"cut after " + std::to_string(cut) + " bytes", {input.substr(0, cut), input.substr(cut)}});
    BlockCut bytes{"byte by byte", {}};
    for (std::size_t i = 0; i < input.size(); ++i)
        bytes.blocks.push_back(input.substr(i, 1));
    cuts.push_back(bytes);
    return cuts;
}

// Hands an input out as a ReadBlock (cli/io/batch.h) does, in blocks of 1 to
// `largest` bytes whose sizes a seed draws: the cuts a fuzz target tries.
class BlockReader {
public:
    BlockReader(std::string_view input, unsigned seed) : input_(input), state_(seed), largest_(seed % 40 + 1) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity)
    {
        state_ = state_ * 1103515245u + 12345u;
        const std::size_t size = std::min({input_.size(), capacity, std::size_t{1} + (state_ >> 16) % largest_});
        std::memcpy(buffer, input_.data(), size);
        input_.remove_prefix(size);
        return static_cast<std::ptrdiff_t>(size);
    }

private:
    std::string_view input_;
    std::uint32_t state_;
    std::uint32_t largest_;
};
