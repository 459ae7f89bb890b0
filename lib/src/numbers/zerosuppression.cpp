#include "zerosuppression.h"

#include "checkcharacter.h"
#include "digits.h"

#include <algorithm>
#include <cstddef>

namespace fendrilux {

namespace {

// Where the six digits of a UPC-E, "a" to "f", and the zeros stand among
// the ten digits of its UPC-A after the number system: the manufacturer's
// five, then the item's five. Plain characters, read by index: the test
// of every UPC-E runs them two million times in a build without
// optimisation.
struct ZeroPattern {
    char upcaDigits[11];
    // The sixth digit of a UPC-E of this pattern when the UPC-A does not
    // hold it: it says where the zeros go. None, 0, when it does.
    char impliedSixth;
};

// In the order a UPC-A is suppressed by: the first that fits it gives its
// UPC-E, and the sixth digit says which one a UPC-E is expanded by. A
// later pattern fits a UPC-A only where the rules give it to an earlier
// one (the third fits an item below 10 after a manufacturer number ending
// in 00 too, which goes by the first or the second), so the first that
// fits gives the rules' UPC-E.
constexpr ZeroPattern zeroPatterns[] = {
    {"abf0000cde", 0},   // sixth 0, 1 or 2: the manufacturer's third digit
    {"abc00000de", '3'}, // manufacturer ending in 00, item below 100
    {"abcd00000e", '4'}, // manufacturer ending in 0, item below 10
    {"abcde0000f", 0},   // sixth 5 to 9: the item itself
};

constexpr std::size_t upcELength = 7;  // without the check digit
constexpr std::size_t upcALength = 11; // likewise
constexpr std::size_t places = upcALength - 1; // after the number system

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
    for (std::size_t i = 0; i < places; ++i) {
        const char place = pattern.upcaDigits[i];
        upca[1 + i] = place == '0' ? '0' : six[place - 'a'];
    }
}

// The UPC-E's seven digits before its check digit, from the UPC-A's eleven
// (number system 0 or 1): false when its zeros fit no pattern. Each
// pattern's UPC-E is read from the UPC-A's digits at its letters; it is
// the UPC-E when it would expand to the UPC-A again, that is when the
// UPC-A has zeros where the pattern has them and the sixth digit calls for
// this pattern.
bool suppressDigits(const char* upca, char* upce) noexcept
{
    for (const ZeroPattern& pattern : zeroPatterns) {
        char candidate[upcELength] = {upca[0]};
        bool zerosFit = true;
        for (std::size_t i = 0; i < places && zerosFit; ++i) {
            const char place = pattern.upcaDigits[i];
            if (place == '0')
                zerosFit = upca[1 + i] == '0';
            else
                candidate[1 + place - 'a'] = upca[1 + i];
        }
        if (pattern.impliedSixth != 0)
            candidate[6] = pattern.impliedSixth;
        if (zerosFit && &patternOfSixth(candidate[6]) == &pattern) {
            std::copy(candidate, candidate + upcELength, upce);
            return true;
        }
    }
    return false;
}

} // namespace

bool expandUpcE(std::string_view upce, char (&upca)[12]) noexcept
{
    if (upce.size() != upcELength && upce.size() != upcELength + 1)
        return false;
    const std::string_view digits = upce.substr(0, upcELength);
    if (!allDigits(digits) || !hasNumberSystemOfUpcE(digits))
        return false;
    expandDigits(digits.data(), upca);
    upca[upcALength] = checkCharacter(std::string_view(upca, upcALength), CheckRule::gs1Modulo10);
    return true;
}

std::string_view suppressUpcA(std::string_view upca, char (&upce)[8]) noexcept
{
    if ((upca.size() != upcALength && upca.size() != upcALength + 1) || !allDigits(upca))
        return "a UPC-A has 11 digits and its check digit";
    const std::string_view digits = upca.substr(0, upcALength);
    if (!hasNumberSystemOfUpcE(digits))
        return "only a UPC-A of number system 0 or 1 has a UPC-E";
    if (!suppressDigits(digits.data(), upce))
        return "its zeros fit no UPC-E: the manufacturer number must end in 000, 100 or 200 with an item number "
               "below 1000, in 00 with one below 100, in 0 with one below 10, or the item number must be 5 to 9";
    upce[upcELength] = checkCharacter(digits, CheckRule::gs1Modulo10);
    return {};
}

bool isUpcEOfItsUpcA(std::string_view upce) noexcept
{
    if (upce.size() != upcELength && upce.size() != upcELength + 1)
        return false;
    const std::string_view digits = upce.substr(0, upcELength);
    if (!allDigits(digits) || !hasNumberSystemOfUpcE(digits))
        return false;
    char upca[upcALength];
    char own[upcELength];
    expandDigits(digits.data(), upca);
    return suppressDigits(upca, own) && digits == std::string_view(own, upcELength);
}

} // namespace fendrilux
