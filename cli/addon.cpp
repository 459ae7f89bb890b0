#include "addon.h"

#include "listing.h"
#include "numberkinds.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// By the name `complete` knows them. The EAN-13s of books and scores are
// EAN-13s, and a UPC-E is a UPC-A drawn short: each takes one; so does an
// ISSN, whose serial's EAN-13 carries the issue after it.
constexpr std::string_view kindsWithAddOn[] = {"ean13", "upca", "upce", "isbn13", "ismn", "issn"};

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Whether `text`, digits, blanks and hyphens, holds an EAN-13 or UPC-A:
// nothing when its digits have another length or it holds anything else,
// else whether its check digit is right.
std::optional<bool> eanOrUpcAIn(std::string_view text)
{
    std::string digits;
    for (const char c : text) {
        if (isDigit(c))
            digits += c;
        else if (c != ' ' && c != '-')
            return std::nullopt;
    }
    const NumberKind* kind = kindOfLength(digits.size());
    if (kind == nullptr || !takesAddOn(kind->name))
        return std::nullopt;
    return kindOfValidNumber(digits) != nullptr;
}

} // namespace

std::optional<AddOnReading> readAddOn(std::string_view value)
{
    if (const std::size_t plus = value.find('+'); plus != std::string_view::npos)
        return AddOnReading{value.substr(0, plus), value.substr(plus + 1), plus + 1, true};
    const std::size_t blank = value.rfind(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view group = value.substr(blank + 1);
    if ((group.size() != 2 && group.size() != 5) || !std::all_of(group.begin(), group.end(), isDigit))
        return std::nullopt;
    const std::optional<bool> valid = eanOrUpcAIn(value.substr(0, blank));
    if (!valid)
        return std::nullopt;
    return AddOnReading{value.substr(0, blank), group, blank + 1, *valid};
}

bool takesAddOn(std::string_view kindName) noexcept
{
    return std::find(std::begin(kindsWithAddOn), std::end(kindsWithAddOn), kindName) != std::end(kindsWithAddOn);
}

const std::string& kindsTakingAddOn()
{
    static const std::string labels = [] {
        std::vector<std::string> names;
        for (const std::string_view name : kindsWithAddOn)
            names.emplace_back(kindNamed(name)->label);
        return listed(names, "and");
    }();
    return labels;
}
