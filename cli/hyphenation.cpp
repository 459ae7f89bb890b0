#include "hyphenation.h"

#include "isbnranges.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Group, registrant and publication: the digits between an ISBN's prefix
// (978 or 979, none in an ISBN-10) and its check character.
constexpr std::size_t isbnBodyLength = 9;

// The ISMN's publisher ranges after 979-0 (or M) cover every number, so the
// first digit tells the publisher's length: 000-099 three digits, 1000-3999
// four, 40000-69999 five, 700000-899999 six, 9000000-9999999 seven.
constexpr std::uint8_t ismnPublisherLength[10] = {3, 4, 4, 4, 5, 5, 5, 6, 6, 7};
// Publisher and item.
constexpr std::size_t ismnBodyLength = 8;

// The lengths are template arguments wherever they are known, so that the
// loops over a number's characters are unrolled and have no branch.

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Whether all eight bytes of `word` are ASCII digits, 0x30 to 0x39: each
// has the high half 3, and adding 6 leaves it 3. A carry out of a byte
// comes only from one whose high half is F, which fails already.
bool eightDigits(std::uint64_t word) noexcept
{
    constexpr std::uint64_t bytes = 0x0101010101010101;
    constexpr std::uint64_t highHalves = 0xF0 * bytes;
    return ((word & highHalves) | (((word + 6 * bytes) & highHalves) >> 4)) == 0x33 * bytes;
}

// Eight characters at a time, the last eight overlapping the first ones.
template <std::size_t length>
bool allDigits(const char* text) noexcept
{
    static_assert(length >= 8 && length <= 16);
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::memcpy(&first, text, 8);
    std::memcpy(&last, text + length - 8, 8);
    return eightDigits(first) && eightDigits(last);
}

// Digits and then a check character, a digit or X.
template <std::size_t length>
bool hasDigitsThenCheck(std::string_view text) noexcept
{
    if (text.size() != length || !(isDigit(text.back()) || text.back() == 'X'))
        return false;
    if constexpr (length - 1 >= 8)
        return allDigits<length - 1>(text.data());
    else
        return std::all_of(text.begin(), text.end() - 1, isDigit);
}

// Writes the `numberLength` characters of `number` in parts of the given
// lengths, a hyphen between two, and leaves out a part of length 0. Every
// part is copied 16 bytes at a time, whatever its length, from a padded copy
// into a padded buffer, so that the lengths, which change from one number to
// the next, cost no branch.
template <std::size_t numberLength, std::size_t partCount>
void writeParts(Hyphenated& hyphenated, const char* number, const std::size_t (&lengths)[partCount]) noexcept
{
    static_assert(numberLength + partCount - 1 <= maxHyphenatedLength);
    constexpr std::size_t chunk = 16;
    std::array<char, numberLength + chunk> source{};
    std::memcpy(source.data(), number, numberLength);
    std::array<char, maxHyphenatedLength + 1 + chunk> text{};
    std::size_t from = 0;
    std::size_t to = 0;
    for (std::size_t length : lengths) {
        if (length == 0)
            continue;
        std::memcpy(text.data() + to, source.data() + from, chunk);
        from += length;
        to += length;
        text[to++] = '-';
    }
    std::memcpy(hyphenated.characters.data(), text.data(), hyphenated.characters.size());
    hyphenated.length = static_cast<std::uint8_t>(to == 0 ? 0 : to - 1);
}

Hyphenated refused(std::string reason)
{
    Hyphenated hyphenated;
    hyphenated.reason = std::move(reason);
    return hyphenated;
}

const IsbnStretch& stretchOf(std::uint32_t key) noexcept
{
    const IsbnRangeTable& table = isbnRangeTable;
    const std::size_t bucket = key / isbnKeysPerBucket;
    const auto starts = table.starts.begin();
    const auto after = std::upper_bound(starts + table.buckets[bucket] + 1, starts + table.buckets[bucket + 1] + 1, key);
    return table.stretches[static_cast<std::size_t>(after - starts) - 1];
}

// The reason, with the number's start as far as the stretch names it: the
// group, or the group and the registrant's first digits.
template <std::size_t prefixLength>
Hyphenated unassigned(const char* number, const IsbnStretch& stretch)
{
    Hyphenated start;
    writeParts<prefixLength + isbnBodyLength>(start, number,
                                              {prefixLength, stretch.groupLength, stretch.registrantLength});
    const std::string_view text = start.text();
    if (stretch.agency == isbnNoAgency)
        return refused("no registration group " + std::string(text) + " is assigned");
    Hyphenated hyphenated;
    hyphenated.agency = isbnRangeTable.agencies[stretch.agency];
    const std::size_t groupEnd = prefixLength + (prefixLength != 0) + stretch.groupLength;
    const std::string group = std::string(text.substr(0, groupEnd)) + " (" + std::string(hyphenated.agency) + ")";
    if (stretch.registrantLength == 0)
        hyphenated.reason = "registration group " + group + " has no assigned registrant ranges";
    else
        hyphenated.reason = std::string(text) + " is in no assigned registrant range of group " + group;
    return hyphenated;
}

// `prefixLength` is 3 for an ISBN-13, 0 for an ISBN-10, whose nine digits
// are those after 978.
template <std::size_t prefixLength>
Hyphenated hyphenateIsbn(const char* number)
{
    std::uint32_t key = prefixLength != 0 && number[2] == '9' ? 1000000000 : 0;
    std::uint32_t body = 0;
    for (std::size_t i = prefixLength; i < prefixLength + isbnBodyLength; ++i)
        body = body * 10 + static_cast<std::uint32_t>(number[i] - '0');
    key += body;

    const IsbnStretch& stretch = stretchOf(key);
    if (!stretch.assigned)
        return unassigned<prefixLength>(number, stretch);
    const std::size_t groupLength = stretch.groupLength;
    const std::size_t registrantLength = stretch.registrantLength;
    Hyphenated hyphenated;
    hyphenated.agency = isbnRangeTable.agencies[stretch.agency];
    writeParts<prefixLength + isbnBodyLength + 1>(
        hyphenated, number,
        {prefixLength, groupLength, registrantLength, isbnBodyLength - groupLength - registrantLength, 1});
    return hyphenated;
}

} // namespace

Hyphenated hyphenateIsbn13(std::string_view digits)
{
    if (digits.size() != 13 || !allDigits<13>(digits.data()))
        return refused("an ISBN-13 has 13 digits");
    if (!digits.starts_with("978") && !digits.starts_with("979"))
        return refused("an ISBN-13 begins with 978 or 979");
    if (digits.starts_with("9790"))
        return refused("979-0 is the ISMN's prefix, not an ISBN's");
    return hyphenateIsbn<3>(digits.data());
}

Hyphenated hyphenateIsbn10(std::string_view characters)
{
    if (!hasDigitsThenCheck<10>(characters))
        return refused("an ISBN-10 has 9 digits and a check character, a digit or X");
    return hyphenateIsbn<0>(characters.data());
}

Hyphenated hyphenateIsmn(std::string_view characters)
{
    const bool current = characters.size() == 13 && characters.starts_with("9790") && allDigits<13>(characters.data());
    const bool old = characters.size() == 10 && characters.starts_with('M') && allDigits<9>(characters.data() + 1);
    if (!current && !old)
        return refused("an ISMN has 13 digits beginning 9790, or M and 9 digits");
    const char publisherStart = characters[characters.size() - 1 - ismnBodyLength];
    const std::size_t publisherLength = ismnPublisherLength[static_cast<std::size_t>(publisherStart - '0')];
    const std::size_t itemLength = ismnBodyLength - publisherLength;
    Hyphenated hyphenated;
    // The current form keeps the old one's hyphens, 979-0 where M was.
    if (current)
        writeParts<13>(hyphenated, characters.data(), {3, 1, publisherLength, itemLength, 1});
    else
        writeParts<10>(hyphenated, characters.data(), {1, publisherLength, itemLength, 1});
    return hyphenated;
}

Hyphenated hyphenateIssn(std::string_view characters)
{
    if (!hasDigitsThenCheck<8>(characters))
        return refused("an ISSN has 7 digits and a check character, a digit or X");
    Hyphenated hyphenated;
    writeParts<8>(hyphenated, characters.data(), {4, 4});
    return hyphenated;
}
