// UPC-E: a UPC-A whose zeros can be left out, in six symbol characters.
#pragma once

#include "symbol.h"

#include <string_view>
#include <vector>

namespace fendrilux {

// `data` is the eight digits of the UPC-E: the number system (0 or 1), the
// six digits and the check digit of the UPC-A it stands for. The number
// system and the check digit are carried by the choice of number sets.
void encodeUpcE(std::string_view data, std::vector<SymbolElement>& elements);

// Where the symbol character `index` begins, in modules from the first bar.
int upcECharacterStart(int index) noexcept;

} // namespace fendrilux
