#include "issn.h"

#include "checkcharacter.h"
#include "digits.h"

#include <cstddef>

namespace fendrilux {

namespace {

constexpr std::string_view serialPrefix = "977";
constexpr std::size_t issnLength = 7;     // without the check character
constexpr std::size_t variantLength = 2;
constexpr std::size_t ean13Length = 12;   // likewise

// A number given by its digits before the check character, which may follow.
bool hasLengthWithOrWithoutCheck(std::string_view digits, std::size_t length) noexcept
{
    return digits.size() == length || digits.size() == length + 1;
}

} // namespace

bool issnToEan13(std::string_view issnDigits, std::string_view variant, char (&ean13)[13]) noexcept
{
    if (!hasLengthWithOrWithoutCheck(issnDigits, issnLength) || variant.size() != variantLength)
        return false;
    const std::string_view issn = issnDigits.substr(0, issnLength);
    if (!allDigits(issn) || !allDigits(variant))
        return false;
    serialPrefix.copy(ean13, serialPrefix.size());
    issn.copy(ean13 + serialPrefix.size(), issnLength);
    variant.copy(ean13 + serialPrefix.size() + issnLength, variantLength);
    ean13[ean13Length] = checkCharacter(std::string_view(ean13, ean13Length), CheckRule::gs1Modulo10);
    return true;
}

bool ean13ToIssn(std::string_view ean13, char (&issn)[8]) noexcept
{
    if (!hasLengthWithOrWithoutCheck(ean13, ean13Length) || !allDigits(ean13.substr(0, ean13Length))
        || !ean13.starts_with(serialPrefix))
        return false;
    const std::string_view digits = ean13.substr(serialPrefix.size(), issnLength);
    digits.copy(issn, issnLength);
    issn[issnLength] = checkCharacter(digits, CheckRule::modulo11);
    return true;
}

} // namespace fendrilux
