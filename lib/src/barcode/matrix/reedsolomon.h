// Reed-Solomon error correction over GF(256), as Data Matrix and QR Code use
// it: each with its own field polynomial and its own first root of the
// generator polynomial.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fendrilux {

class ReedSolomon {
public:
    // The most error correction codewords of one block in either symbology
    // (Data Matrix 48x48 has 68; QR at most 30).
    static constexpr std::size_t maxEccCodewords = 68;

    // The field GF(256) made by `fieldPolynomial` (of degree 8, with the
    // primitive element 2), and generators whose roots are 2^firstRoot,
    // 2^(firstRoot + 1), ...
    ReedSolomon(unsigned fieldPolynomial, unsigned firstRoot);

    // The error correction codewords of one block of `data`: as many as
    // `ecc` holds (1 to maxEccCodewords), the remainder of data(x) * x^n
    // divided by the generator of degree n.
    void encode(std::span<const std::uint8_t> data, std::span<std::uint8_t> ecc) const noexcept;

    std::uint8_t multiply(std::uint8_t a, std::uint8_t b) const noexcept;

private:
    std::array<std::uint8_t, 512> exp_{}; // 2^i, twice over, so that a sum of two logarithms needs no modulo
    std::array<std::uint16_t, 256> log_{};
    // generators_[n][i]: the coefficient of x^(n - i) of the generator of
    // degree n; generators_[n][0] is 1.
    std::array<std::array<std::uint8_t, maxEccCodewords + 1>, maxEccCodewords + 1> generators_{};
};

// Data Matrix ECC 200: x^8 + x^5 + x^3 + x^2 + 1, roots from 2^1.
const ReedSolomon& dataMatrixReedSolomon();
// QR Code: x^8 + x^4 + x^3 + x^2 + 1, roots from 2^0.
const ReedSolomon& qrReedSolomon();

} // namespace fendrilux
