#include "numberkinds.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr NumberKind completableKinds[] = {
    {"ean8", "EAN-8", "valid EAN-8", 7, CheckRule::gs1Modulo10, KindRule::plain},
    {"upca", "UPC-A", "valid UPC-A", 11, CheckRule::gs1Modulo10, KindRule::plain},
    {"ean13", "EAN-13", "valid EAN-13", 12, CheckRule::gs1Modulo10, KindRule::plain},
    {"ean14", "EAN-14", "valid EAN-14", 13, CheckRule::gs1Modulo10, KindRule::plain},
    {"sscc", "SSCC", "valid SSCC", 17, CheckRule::gs1Modulo10, KindRule::plain},
    {"gsin", "GSIN", "valid GSIN", 16, CheckRule::gs1Modulo10, KindRule::plain},
    {"gln", "GLN", "valid GLN", 12, CheckRule::gs1Modulo10, KindRule::plain},
    {"isbn", "ISBN-10", "valid ISBN-10", 9, CheckRule::modulo11, KindRule::isbn10},
    {"isbn13", "ISBN-13", "valid ISBN-13", 12, CheckRule::gs1Modulo10, KindRule::bookPrefix},
};

constexpr char lowerCase(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `name` is in lower case; `word` may be in any.
constexpr bool namesKind(std::string_view word, std::string_view name) noexcept
{
    if (word.size() != name.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lowerCase(word[i]) != name[i])
            return false;
    return true;
}

constexpr const NumberKind* completable(std::string_view name)
{
    for (const NumberKind& kind : completableKinds)
        if (namesKind(name, kind.name))
            return &kind;
    return nullptr;
}

// One kind per length, shortest first. A GLN, an ISBN-13 and an EAN-13
// cannot be told apart, so 13 digits are called an EAN-13.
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

} // namespace

constinit const std::span<const NumberKind* const> kindsByLength = checkedKindsByLength;

const NumberKind* kindNamed(std::string_view name)
{
    return completable(name);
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

bool hasBookPrefix(std::string_view digits) noexcept
{
    return digits.starts_with("978") || digits.starts_with("979");
}
