// The symbol the registry's row of a symbology encodes for a value, as the
// tests of the encoders and of the layout take it.
#pragma once

#include "barcode/linear/symbol.h"
#include "barcode/symbology.h"

#include <gtest/gtest.h>

#include <string>

namespace fendrilux {

inline const Symbology& named(const std::string& name)
{
    const Symbology* symbology = symbologyNamed(name);
    EXPECT_NE(symbology, nullptr) << name;
    return *symbology;
}

// The symbol of `data` in the symbology named `name`, with an add-on when
// `addOn` is not empty.
inline Symbol encoded(const std::string& name, const std::string& data, const std::string& addOn = {})
{
    Symbol symbol;
    encodeSymbol(named(name), data, symbol);
    if (!addOn.empty())
        encodePart(*addOnOfLength(addOn.size()), addOn, symbol.addOn);
    return symbol;
}

} // namespace fendrilux
