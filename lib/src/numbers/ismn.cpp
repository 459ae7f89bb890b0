#include "ismn.h"

#include "checkcharacter.h"
#include "digits.h"

#include <cstddef>

namespace fendrilux {

namespace {

constexpr std::size_t itemLength = 8; // the publisher's and the item's digits
constexpr std::size_t ean13Length = 12; // without the check digit

} // namespace

bool ismnAsEan13(std::string_view ismn, char (&ean13)[13]) noexcept
{
    const bool oldForm = !ismn.empty() && (ismn[0] == ismnLetter || ismn[0] == 'm');
    const std::size_t prefixLength = oldForm ? 1 : ismnPrefix.size();
    if (ismn.size() != prefixLength + itemLength && ismn.size() != prefixLength + itemLength + 1)
        return false;
    if (!oldForm && !ismn.starts_with(ismnPrefix))
        return false;
    const std::string_view digits = ismn.substr(prefixLength, itemLength);
    if (!allDigits(digits))
        return false;
    ismnPrefix.copy(ean13, ismnPrefix.size());
    digits.copy(ean13 + ismnPrefix.size(), itemLength);
    ean13[ean13Length] = checkCharacter(std::string_view(ean13, ean13Length), CheckRule::gs1Modulo10);
    return true;
}

} // namespace fendrilux
