// The X-dimensions and quiet zones of the three GS1 carriers of element
// strings, in nanometres and modules: GS1-128, GS1 DataMatrix and the QR
// code of a GS1 Digital Link URI.
#pragma once

#include "barcode/layout/layout.h"

#include <cstdint>

namespace fendrilux {

// GS1-128 of an element string on a trade item or case scanned in general
// distribution. Its length is limited too (gs1_128LongestSymbol), so a long
// element string may be too long at a large X-dimension.
inline constexpr ModuleRange gs1_128ElementStringGeometry{495'000, 495'000, 1'016'000};
// GS1-128 on a logistic unit, the symbol of its SSCC, whichever way the SSCC
// is given: GS1's table for logistic units scanned in general distribution
// (symbol specification table 5) allows 0.495 to 0.940 mm. At 0.940 mm an
// SSCC alone is 165.44 mm long with its quiet zones, so the 165.10 mm limit
// caps it at 0.938 mm, and more AIs at less.
inline constexpr ModuleRange gs1_128LogisticUnitGeometry{495'000, 495'000, 940'000};

// The 2D symbols as retail tills and phones read them. An image of a
// module blurs more than a bar in a scan line does, so each is 1.5 times
// the EAN/UPC figures: 0.495 mm, from 0.396 to 0.990 mm.
inline constexpr ModuleRange dataMatrixGeometry{495'000, 396'000, 990'000};
inline constexpr ModuleRange qrGeometry{495'000, 396'000, 990'000};

// Light modules all round.
inline constexpr int dataMatrixQuietZone = 1;
inline constexpr int qrQuietZone = 4;

} // namespace fendrilux
