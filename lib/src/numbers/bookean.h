// The EAN-13 a book carries for its ISBN-10: 978, the ISBN-10's first nine
// digits and a check digit of its own, the EAN-13's.
#pragma once

#include "checkcharacter.h"

#include <cstddef>
#include <string_view>

namespace fendrilux {

// Why a 979-0 number is no ISBN.
inline constexpr std::string_view ismnPrefixIsNoIsbn = "979-0 is the ISMN's prefix, not an ISBN's";

// `isbn10` holds the ISBN-10's nine digits, and may go on with its check
// character, which is not read.
inline void isbn10ToBookEan(std::string_view isbn10, char (&ean13)[13]) noexcept
{
    constexpr std::size_t bodyLength = 12;
    ean13[0] = '9';
    ean13[1] = '7';
    ean13[2] = '8';
    isbn10.copy(ean13 + 3, bodyLength - 3);
    ean13[bodyLength] = checkCharacter(std::string_view(ean13, bodyLength), CheckRule::gs1Modulo10);
}

} // namespace fendrilux
