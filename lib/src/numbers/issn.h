// ISSN: the number of a serial, seven digits and a check character by
// modulo 11 ("X" for ten), and the EAN-13 a serial's cover carries: 977,
// the seven digits, a two-digit variant (the issue, price or edition, 00
// by default) and its own check digit. Neither routine allocates.
#pragma once

#include <string_view>

namespace fendrilux {

// The EAN-13 of the serial whose ISSN begins with `issnDigits`: its seven
// digits, and perhaps its check character, which is not read. `variant`
// has two digits. False, with `ean13` left as it was, when either has
// another length or holds anything but digits.
bool issnToEan13(std::string_view issnDigits, std::string_view variant, char (&ean13)[13]) noexcept;

// The ISSN, with its check character, that an EAN-13 given by its first
// twelve digits carries (a thirteenth, its check digit, may follow and is
// not read): the seven digits after 977. False, with `issn` left as it
// was, when it does not begin with 977 or is no such number.
bool ean13ToIssn(std::string_view ean13, char (&issn)[8]) noexcept;

} // namespace fendrilux
