#include "reedsolomon.h"

namespace fendrilux {

ReedSolomon::ReedSolomon(unsigned fieldPolynomial, unsigned firstRoot)
{
    unsigned value = 1;
    for (std::size_t i = 0; i < 255; ++i) {
        exp_[i] = static_cast<std::uint8_t>(value);
        exp_[i + 255] = static_cast<std::uint8_t>(value);
        log_[value] = static_cast<std::uint16_t>(i);
        value <<= 1;
        if (value > 255)
            value ^= fieldPolynomial;
    }
    // Each generator is the one before times (x + 2^(firstRoot + n - 1)).
    generators_[0][0] = 1;
    for (std::size_t n = 1; n <= maxEccCodewords; ++n) {
        const auto& previous = generators_[n - 1];
        auto& next = generators_[n];
        const std::uint8_t root = exp_[(firstRoot + n - 1) % 255];
        next[0] = 1;
        for (std::size_t i = 1; i < n; ++i)
            next[i] = previous[i] ^ multiply(previous[i - 1], root);
        next[n] = multiply(previous[n - 1], root);
    }
}

std::uint8_t ReedSolomon::multiply(std::uint8_t a, std::uint8_t b) const noexcept
{
    if (a == 0 || b == 0)
        return 0;
    return exp_[log_[a] + log_[b]];
}

void ReedSolomon::encode(std::span<const std::uint8_t> data, std::span<std::uint8_t> ecc) const noexcept
{
    // The division as a shift register: ecc holds the running remainder.
    const std::size_t n = ecc.size();
    const auto& generator = generators_[n];
    for (std::uint8_t& codeword : ecc)
        codeword = 0;
    for (const std::uint8_t codeword : data) {
        const std::uint8_t factor = codeword ^ ecc[0];
        for (std::size_t i = 0; i + 1 < n; ++i)
            ecc[i] = ecc[i + 1] ^ multiply(generator[i + 1], factor);
        ecc[n - 1] = multiply(generator[n], factor);
    }
}

const ReedSolomon& dataMatrixReedSolomon()
{
    static const ReedSolomon codec(0x12D, 1);
    return codec;
}

const ReedSolomon& qrReedSolomon()
{
    static const ReedSolomon codec(0x11D, 0);
    return codec;
}

} // namespace fendrilux
