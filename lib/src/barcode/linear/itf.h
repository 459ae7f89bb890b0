// ITF-14: Interleaved 2 of 5 of the 14 digits of an EAN-14.
#pragma once

#include "symbol.h"

#include <string_view>
#include <vector>

namespace fendrilux {

void encodeItf14(std::string_view data, std::vector<SymbolElement>& elements);

} // namespace fendrilux
