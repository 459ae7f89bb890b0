// The EAN-2 and EAN-5 add-on symbols that follow an EAN-13, UPC-A or UPC-E:
// a periodical's issue, a book's price.
#pragma once

#include "symbol.h"

#include <string_view>
#include <vector>

namespace fendrilux {

void encodeEan2(std::string_view data, std::vector<SymbolElement>& elements);
void encodeEan5(std::string_view data, std::vector<SymbolElement>& elements);

// Where the symbol character `index` of an add-on begins, in modules from
// its first bar.
int addOnCharacterStart(int index) noexcept;

} // namespace fendrilux
