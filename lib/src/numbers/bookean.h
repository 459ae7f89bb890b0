// The EAN-13 a book carries for its ISBN-10: 978, the ISBN-10's first nine
// digits and a check digit of its own, the EAN-13's.
#pragma once

#include "checkcharacter.h"

#include <string>
#include <string_view>

namespace fendrilux {

// Why a 979-0 number is no ISBN.
inline constexpr std::string_view ismnPrefixIsNoIsbn = "979-0 is the ISMN's prefix, not an ISBN's";

// `isbn10` holds the ISBN-10's nine digits, and may go on with its check
// character, which is not read.
inline void appendBookEan(std::string_view isbn10, std::string& ean13)
{
    ean13.assign("978");
    ean13 += isbn10.substr(0, 9);
    ean13 += checkCharacter(ean13, CheckRule::gs1Modulo10);
}

} // namespace fendrilux
