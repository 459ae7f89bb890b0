// The content rules that the AI table names for each part of an AI's data:
// check digits, dates and times, code lists and the like. Each takes the
// part of the data it applies to, already of the right length and
// character set.
#pragma once

#include "fendrilux/fault.h"

#include <string>
#include <string_view>

namespace fendrilux::gs1 {

// GS1 AI encodable character set 82, in the order that gives each its value.
inline constexpr std::string_view characterSet82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

// Empty when `data` passes, or else what is wrong with it, to follow the AI
// in a message: "wrong check digit: 3, expected 2".
using Linter = std::string (*)(std::string_view data);

struct LinterRule {
    std::string_view name;
    // nullptr for a rule that needs data from outside (a GS1 Company Prefix
    // look-up) or a code list the program does not carry: not checked.
    Linter check;
};

// The rule of that name, or nullptr for a name the program does not know.
const LinterRule* findLinter(std::string_view name) noexcept;

struct DataComponent;

// No fault (an empty message) when `piece`, the part of an AI's data that
// `part` describes, passes the rules the part names, or else what is wrong
// with it: the first that fails, of those the program checks, a check
// character's as FaultCode::checkDigit. It has no place.
Fault partFault(const DataComponent& part, std::string_view piece);

// The check character pair of an alphanumeric key such as the GMN, for the
// characters before it; false when one of them is not of set 82, or there
// are more than the pair's weights cover.
bool checkCharacterPair(std::string_view body, char (&pair)[2]) noexcept;

// The GS1 modulo-10 check digit of `digits` (digits only), as a character.
char gs1CheckDigit(std::string_view digits);

} // namespace fendrilux::gs1
