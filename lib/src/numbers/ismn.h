// ISMN: the number of printed music. Its current form is an EAN-13 that
// begins with 979-0; the old form, "M" and nine digits, is the same number
// with M for 979-0, and its check digit is the same: with the EAN-13's
// weights 979-0 adds 39 to the total, as M would, counted as 3 with the
// weight 3.
#pragma once

#include <string_view>

namespace fendrilux {

// The prefix of the current form, which ISBNs do not begin with.
inline constexpr std::string_view ismnPrefix = "9790";
// The old form's letter, which stands for 979-0.
inline constexpr char ismnLetter = 'M';

// The current form, with its check digit, of the ISMN that `ismn` begins:
// "9790" and eight digits, or "M" ("m" too) and eight digits, which may go
// on with a check digit, not read. False, with `ean13` left as it was, for
// any other value. The old form of an ISMN is "M" and ean13[4] onwards.
bool ismnAsEan13(std::string_view ismn, char (&ean13)[13]) noexcept;

} // namespace fendrilux
