#include "upce.h"

#include "checkcharacter.h"
#include "digitvalue.h"

#include <cstddef>

namespace {

// Where the six digits of a UPC-E, "a" to "f", and the zeros stand among
// the ten digits of its UPC-A after the number system: the manufacturer's
// five, then the item's five.
struct ZeroPattern {
    std::string_view upcaDigits;
    // The sixth digit of a UPC-E of this pattern when the UPC-A does not
    // hold it: it says where the zeros go. The empty text when it does.
    std::string_view impliedSixth;
};

// In the order a UPC-A is suppressed by: the first that fits it gives its
// UPC-E, and the sixth digit says which one a UPC-E is expanded by.
constexpr ZeroPattern zeroPatterns[] = {
    {"abf0000cde", ""},  // sixth 0, 1 or 2: the manufacturer's third digit
    {"abc00000de", "3"}, // manufacturer ending in 00, item below 100
    {"abcd00000e", "4"}, // manufacturer ending in 0, item below 10
    {"abcde0000f", ""},  // sixth 5 to 9: the item itself
};

constexpr std::size_t upcELength = 7;  // without the check digit
constexpr std::size_t upcALength = 11; // likewise

const ZeroPattern& patternOfSixth(char sixth) noexcept
{
    if (sixth <= '2')
        return zeroPatterns[0];
    if (sixth >= '5')
        return zeroPatterns[3];
    return zeroPatterns[sixth - '2'];
}

bool hasNumberSystemOfUpcE(std::string_view digits) noexcept
{
    return digits[0] == '0' || digits[0] == '1';
}

// The UPC-A's eleven digits before its check digit, from a UPC-E's seven.
void expandDigits(const char* upce, char* upca) noexcept
{
    const char* six = upce + 1;
    const ZeroPattern& pattern = patternOfSixth(six[5]);
    upca[0] = upce[0];
    for (std::size_t i = 0; i < pattern.upcaDigits.size(); ++i) {
        const char place = pattern.upcaDigits[i];
        upca[1 + i] = place == '0' ? '0' : six[place - 'a'];
    }
}

} // namespace

bool expandUpcE(std::string_view upce, char (&upca)[12]) noexcept
{
    if (upce.size() != upcELength && upce.size() != upcELength + 1)
        return false;
    const std::string_view digits = upce.substr(0, upcELength);
    if (!quedeschiffres(digits) || !hasNumberSystemOfUpcE(digits))
        return false;
    expandDigits(digits.data(), upca);
    upca[upcALength] = checkCharacter(std::string_view(upca, upcALength), CheckRule::gs1Modulo10);
    return true;
}

std::string_view suppressUpcA(std::string_view upca, char (&upce)[8]) noexcept
{
    if ((upca.size() != upcALength && upca.size() != upcALength + 1) || !quedeschiffres(upca))
        return "a UPC-A has 11 digits and its check digit";
    const std::string_view digits = upca.substr(0, upcALength);
    if (!hasNumberSystemOfUpcE(digits))
        return "only a UPC-A of number system 0 or 1 has a UPC-E";
    // Each pattern's UPC-E is read from the UPC-A's digits at its letters;
    // it is the UPC-E when it expands to the UPC-A again, that is when the
    // UPC-A has zeros where the pattern has them and a sixth digit that
    // calls for this pattern.
    for (const ZeroPattern& pattern : zeroPatterns) {
        char candidate[upcELength] = {digits[0]};
        for (std::size_t i = 0; i < pattern.upcaDigits.size(); ++i) {
            const char place = pattern.upcaDigits[i];
            if (place != '0')
                candidate[1 + place - 'a'] = digits[1 + i];
        }
        if (!pattern.impliedSixth.empty())
            candidate[6] = pattern.impliedSixth[0];
        char expanded[upcALength];
        expandDigits(candidate, expanded);
        if (std::string_view(expanded, upcALength) == digits) {
            std::string_view(candidate, upcELength).copy(upce, upcELength);
            upce[upcELength] = checkCharacter(digits, CheckRule::gs1Modulo10);
            return {};
        }
    }
    return "its zeros fit no UPC-E: the manufacturer number must end in 000, 100 or 200 with an item number "
           "below 1000, in 00 with one below 100, in 0 with one below 10, or the item number must be 5 to 9";
}
