#include "kinds.h"

#include "digits.h"
#include "text/names.h"
#include "ismn.h"
#include "zerosuppression.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace fendrilux {

namespace {

constexpr NumberKind completableKinds[] = {
    {"ean8", "EAN-8", "valid EAN-8", 7, CheckRule::gs1Modulo10, KindRule::plain, "EAN-8"},
    {"upca", "UPC-A", "valid UPC-A", 11, CheckRule::gs1Modulo10, KindRule::plain, "UPC-A"},
    {"upce", "UPC-E", "valid UPC-E", 7, CheckRule::gs1Modulo10, KindRule::upcE,
     "UPC-E: the number system, 0 or 1, and six digits"},
    {"ean13", "EAN-13", "valid EAN-13", 12, CheckRule::gs1Modulo10, KindRule::plain, "EAN-13"},
    {"ean14", "EAN-14", "valid EAN-14", 13, CheckRule::gs1Modulo10, KindRule::plain, "EAN-14"},
    {"sscc", "SSCC", "valid SSCC", 17, CheckRule::gs1Modulo10, KindRule::plain, "SSCC"},
    {"gsin", "GSIN", "valid GSIN", 16, CheckRule::gs1Modulo10, KindRule::plain, "GSIN"},
    {"gln", "GLN", "valid GLN", 12, CheckRule::gs1Modulo10, KindRule::plain, "GLN"},
    {"isbn", "ISBN-10", "valid ISBN-10", 9, CheckRule::modulo11, KindRule::isbn10,
     "ISBN-10, given with its 978 EAN-13 (the ISBN-13)"},
    {"isbn13", "ISBN-13", "valid ISBN-13", 12, CheckRule::gs1Modulo10, KindRule::bookPrefix,
     "ISBN-13, beginning with 978 or 979, but not 979-0"},
    {"issn", "ISSN", "valid ISSN", 7, CheckRule::modulo11, KindRule::plain, "ISSN"},
    {"ismn", "ISMN", "valid ISMN", 12, CheckRule::gs1Modulo10, KindRule::ismn,
     "ISMN, beginning with 9790, or M and 8 digits (the old form)"},
};

constexpr const NumberKind* completable(std::string_view name)
{
    for (const NumberKind& kind : completableKinds)
        if (namesInAnyCase(name, kind.name))
            return &kind;
    return nullptr;
}

// One kind per length, shortest first. A GLN, an ISBN-13 and an EAN-13
// cannot be told apart, so 13 digits are called an EAN-13; an ISSN of
// digits only is taken for an EAN-8, and a UPC-E is one too.
constexpr const NumberKind* checkedKinds[] = {
    completable("ean8"), completable("isbn"), completable("upca"), completable("ean13"),
    completable("ean14"), completable("gsin"), completable("sscc"),
};

constexpr std::size_t longestChecked = [] {
    std::size_t length = 0;
    for (const NumberKind* kind : checkedKinds)
        length = std::max(length, kind->bodyLength + 1);
    return length;
}();

constexpr auto checkedKindsByLength = [] {
    std::array<const NumberKind*, longestChecked + 1> kinds{};
    for (const NumberKind* kind : checkedKinds)
        kinds.at(kind->bodyLength + 1) = kind;
    return kinds;
}();

constexpr const NumberKind* ean13 = completable("ean13");
constexpr const NumberKind* issn = completable("issn");
constexpr const NumberKind* ismn = completable("ismn");

} // namespace

constinit const std::span<const NumberKind* const> kindsByLength = checkedKindsByLength;
constinit const NumberKind* const ismnKind = ismn;

std::span<const NumberKind> numberKinds() noexcept
{
    return completableKinds;
}

const NumberKind* kindNamed(std::string_view name)
{
    return completable(name);
}

const NumberKind* kindOfNumber(std::string_view characters) noexcept
{
    const std::size_t length = characters.size();
    if (length != 0 && characters.front() == ismnLetter)
        return ismn;
    const NumberKind* kind = kindOfLength(length);
    if (kind == ean13 && characters.starts_with(ismnPrefix))
        return ismn;
    if (length == issn->bodyLength + 1 && characters.back() == 'X')
        return issn;
    return kind;
}

bool fitsFormOf(const NumberKind& kind, std::string_view characters, bool withCheck) noexcept
{
    if (characters.size() != bodyLengthOf(kind, characters) + (withCheck ? 1 : 0))
        return false;
    switch (kind.rule) {
    case KindRule::plain:
    case KindRule::isbn10: return true;
    case KindRule::bookPrefix: return hasBookPrefix(characters) && !characters.starts_with(ismnPrefix);
    case KindRule::ismn: return characters.front() == ismnLetter || characters.starts_with(ismnPrefix);
    case KindRule::upcE: return isUpcEOfItsUpcA(characters);
    }
    return false;
}

char checkCharacterOf(const NumberKind& kind, std::string_view body) noexcept
{
    switch (kind.rule) {
    case KindRule::ismn: {
        char currentForm[13];
        return ismnAsEan13(body, currentForm) ? currentForm[12] : '?';
    }
    case KindRule::upcE: {
        char upca[12];
        return expandUpcE(body, upca) ? upca[11] : '?';
    }
    case KindRule::plain:
    case KindRule::bookPrefix:
    case KindRule::isbn10: break;
    }
    return checkCharacter(body, kind.check);
}

bool isNumberOf(const NumberKind& kind, std::string_view characters) noexcept
{
    if (!fitsFormOf(kind, characters, true))
        return false;
    const std::string_view body = characters.substr(0, characters.size() - 1);
    const bool oldIsmn = kind.rule == KindRule::ismn && body.front() == ismnLetter;
    return allDigits(oldIsmn ? body.substr(1) : body) && checkCharacterOf(kind, body) == characters.back();
}

const std::string& kindNames()
{
    static const std::string names = [] {
        std::string text;
        for (const NumberKind& kind : completableKinds) {
            if (!text.empty())
                text += ", ";
            text += kind.name;
        }
        return text;
    }();
    return names;
}

const std::string& completeLengths()
{
    static const std::string lengths = [] {
        std::string text;
        for (const NumberKind* kind : checkedKinds) {
            if (!text.empty())
                text += kind == *std::prev(std::end(checkedKinds)) ? " or " : ", ";
            text += std::to_string(kind->bodyLength + 1) + " (" + std::string(kind->label) + ")";
        }
        return text;
    }();
    return lengths;
}

} // namespace fendrilux
