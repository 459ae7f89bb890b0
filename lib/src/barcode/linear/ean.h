// EAN-13, EAN-8 and UPC-A, and the number sets A, B and C of their symbol
// characters, which UPC-E and the add-ons use too.
#pragma once

#include "symbol.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fendrilux {

enum class NumberSet { a, b, c };

// The seven modules of `digit` (0 to 9) in `set`, most significant bit
// first, 1 for dark.
std::uint32_t eanCharacter(int digit, NumberSet set) noexcept;

void encodeEan13(std::string_view data, std::vector<SymbolElement>& elements);
void encodeEan8(std::string_view data, std::vector<SymbolElement>& elements);
void encodeUpcA(std::string_view data, std::vector<SymbolElement>& elements);

// Where the symbol character `index` begins, in modules from the first bar:
// after the guard, and on the right beyond the centre guard (EAN-13 and
// UPC-A have six characters on each side, EAN-8 four).
int ean13CharacterStart(int index) noexcept;
int ean8CharacterStart(int index) noexcept;

} // namespace fendrilux
