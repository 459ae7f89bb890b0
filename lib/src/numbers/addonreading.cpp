#include "addonreading.h"

#include "digits.h"
#include "ismn.h"

#include <algorithm>
#include <string>

namespace fendrilux {

namespace {

// No number of any kind has more characters.
constexpr std::size_t longestNumber = 32;

// The characters of a number written with blanks and hyphens, as the value
// reader gives them: digits, "X" and "M" in upper case. Kept in place, as
// the reading is tried on every value that holds a blank.
class NumberText {
public:
    // False when `text` holds anything else, or more than a number can.
    bool append(std::string_view text) noexcept
    {
        for (const char c : text) {
            if (c == ' ' || c == '-')
                continue;
            if (size_ == longestNumber)
                return false;
            if (isDigit(c))
                characters_[size_++] = c;
            else if (c == 'X' || c == 'x')
                characters_[size_++] = 'X';
            else if (c == ismnLetter || c == 'm')
                characters_[size_++] = ismnLetter;
            else
                return false;
        }
        return true;
    }

    std::string_view view() const noexcept { return {characters_, size_}; }

private:
    char characters_[longestNumber];
    std::size_t size_ = 0;
};

// Whether `characters` are a valid number of `kind`, or of the kind
// `kindOf` tells when it is nullptr.
bool isValidNumber(std::string_view characters, const NumberKind* kind, KindOfNumber kindOf) noexcept
{
    const NumberKind* told = kind != nullptr ? kind : kindOf(characters);
    return told != nullptr && isNumberOf(*told, characters);
}

// Whether `characters` are a valid number of a kind that takes an add-on
// and that check tells only by --kind: 8 digits are an EAN-8 without a
// kind, and may be a UPC-E too.
bool isNumberTakingAddOnByKind(std::string_view characters) noexcept
{
    const auto numbers = numberKinds();
    return std::any_of(numbers.begin(), numbers.end(), [characters](const NumberKind& kind) {
        return kind.told == Told::onlyByKind && takesAddOn(kind) && isNumberOf(kind, characters);
    });
}

} // namespace

std::optional<AddOnReading> readAddOn(std::string_view value, const NumberKind* kind, KindOfNumber kindOf)
{
    if (const std::size_t plus = value.find('+'); plus != std::string_view::npos)
        return AddOnReading{value.substr(0, plus), value.substr(plus + 1), plus + 1, true};
    const std::size_t blank = value.rfind(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view group = value.substr(blank + 1);
    if (group.empty() || !std::all_of(group.begin(), group.end(), isDigit))
        return std::nullopt;
    NumberText number;
    if (!number.append(value.substr(0, blank)) || number.view().empty())
        return std::nullopt;
    const NumberKind* numberKind = kind != nullptr ? kind : kindOf(number.view());
    const bool numberValid = numberKind != nullptr && isNumberOf(*numberKind, number.view());
    const AddOnReading reading{value.substr(0, blank), group, blank + 1, numberValid};
    if (group.size() == 2 || group.size() == 5) {
        if ((numberKind != nullptr && takesAddOn(*numberKind))
            || (kind == nullptr && isNumberTakingAddOnByKind(number.view())))
            return reading;
    }
    if (!numberValid)
        return std::nullopt;
    NumberText joined = number;
    if (!joined.append(group) || !isValidNumber(joined.view(), kind, kindOf))
        return reading;
    return std::nullopt;
}

} // namespace fendrilux
