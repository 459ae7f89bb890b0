// Code 128 as GS1-128 uses it: carrier data turned into the fewest symbol
// characters, and those characters into bars and spaces; GS1-128's symbols
// of an SSCC and of an element string, as the registry of symbologies
// draws them.
#pragma once

#include "symbol.h"

#include "fendrilux/fault.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fendrilux {

// In carrier data, the byte GS stands for an FNC1 that separates a
// variable-length field from the next one, as decoders transmit it.
inline constexpr char fnc1Separator = '\x1D';

// GS1 allows at most 48 data characters in a GS1-128 symbol. They are the
// bytes of the carrier data: the AIs, their data and each FNC1 separator
// count one each (a digit pair of code set C is two); the start, the FNC1
// in first place, code changes, the check character and the stop do not.
inline constexpr std::size_t gs1_128DataCharacterLimit = 48;

// The symbol character values (0 to 106) of `carrierData`, the AIs and
// their data with fnc1Separator between fields, any printable ASCII: the
// start, FNC1, the data in code sets A, B and C with the fewest symbol
// characters, the modulo-103 check character and the stop. Of equally
// short encodings it takes the one that stays longest in each code set,
// and otherwise prefers code set A, then B, then C. Throws
// std::invalid_argument for empty data or a byte that is neither.
std::vector<std::uint8_t> gs1_128Values(std::string_view carrierData);

// Appends the bars and spaces of symbol character values, in modules:
// eleven for each character, thirteen for the stop.
void appendCode128Elements(std::span<const std::uint8_t> values, std::vector<SymbolElement>& elements);

// The GS1-128 symbol of an SSCC: application identifier (00) and the 18
// digits.
void encodeSscc(std::string_view sscc, std::vector<SymbolElement>& elements);

// The GS1-128 symbol of carrier data (see gs1_128Values) with its element
// string as printed, "(01)09506000134352(10)ABC123", as the line under the
// bars.
Symbol encodeGs1_128(std::string_view carrierData, const std::string& elementString);

// The same, for an element string that holds no more than
// gs1_128DataCharacterLimit data characters; why not for a longer one.
std::optional<Fault> encodeGs1_128ElementString(std::string_view carrierData, const std::string& elementString,
                                                Symbol& symbol);

} // namespace fendrilux
