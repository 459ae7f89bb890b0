// Data Matrix ECC 200 in its square sizes, 10x10 to 144x144, with ASCII
// encodation; GS1 DataMatrix when the data is a GS1 element string, as the
// registry of symbologies draws it.
#pragma once

#include "matrix.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace fendrilux {

class DataMatrixEncoder {
public:
    // Draws `data` into `symbol`, in the smallest square size that holds it.
    // With `gs1`, the symbol starts with FNC1 and every GS byte (0x1D) of
    // the data is an FNC1 separator. Bytes above 127 are written with Upper
    // Shift. Fails, leaving `symbol` as it was, when not even 144x144 holds
    // the data. The encoder keeps its buffers from one symbol to the next.
    std::optional<Fault> encode(std::string_view data, bool gs1, Matrix& symbol);

    // The codewords of the last symbol in the order they are placed: the
    // data with its pads, then the error correction.
    std::span<const std::uint8_t> codewords() const noexcept { return codewords_; }

private:
    std::vector<std::uint8_t> codewords_;
    std::vector<std::uint8_t> placement_; // the mapping matrix while the codewords are placed
};

struct SymbolSettings;

// GS1 DataMatrix for the registry: carrier data (gs1::carrierData) in,
// its symbol out, named by its size ("18x18").
std::unique_ptr<MatrixSymbolEncoder> gs1DataMatrixEncoder(const SymbolSettings& settings);

} // namespace fendrilux
