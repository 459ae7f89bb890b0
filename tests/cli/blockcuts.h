// A reader that takes its input in blocks must read the same whatever the
// blocks are: these are the ways of cutting an input that the tests try.
#pragma once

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
