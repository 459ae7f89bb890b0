#include "hyphens.h"

#include "digits.h"

#include "eightcharacters.h"
#include "isbnranges.h"
#include "bookean.h"
#include "ismn.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fendrilux {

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

// Whether the `length` characters from `text` are all digits: eight at a
// time, the last eight overlapping the first ones.
template <std::size_t length>
bool allDigitsOfLength(const char* text) noexcept
{
    static_assert(length >= 8 && length <= 16);
    const std::string_view digits(text, length);
    return (nonDigitBits(eightAt(digits, 0)) | nonDigitBits(eightAt(digits, length - 8))) == 0;
}

// Digits and then a check character, a digit or X.
template <std::size_t length>
bool hasDigitsThenCheck(std::string_view text) noexcept
{
    if (text.size() != length || !(isDigit(text.back()) || text.back() == 'X'))
        return false;
    if constexpr (length - 1 >= 8)
        return allDigitsOfLength<length - 1>(text.data());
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

// The group and the registrant leave the publication at least one of the
// nine digits (the range table's generator sees to it); each pair of
// lengths that does has a layout made once.
constexpr std::size_t longestPart = isbnBodyLength - 2;

// An assigned ISBN's hyphenated text is its characters with a hyphen after
// the prefix, the group, the registrant and the publication. It is made a
// word of eight characters at a time: each character of a word comes from
// the number moved by the count of hyphens before it, 0 to 4, so a word is
// the number read at five fixed offsets, each masked to the characters
// that take that offset, and the hyphens. The masks depend on the lengths
// of group and registrant alone and are made once for each pair; nothing
// is written twice and no byte waits for another just stored.
constexpr std::size_t hyphenOffsets = 5;

template <std::size_t prefixLength>
struct IsbnWords {
    static constexpr std::size_t numberLength = prefixLength + isbnBodyLength + 1;
    static constexpr std::size_t textLength = numberLength + (prefixLength != 0 ? 4 : 3);
    static constexpr std::size_t count = (textLength + 7) / 8;
    // masks[w][h]: the characters of word w that are the number's moved by
    // h hyphens; hyphens[w]: its hyphens.
    std::uint64_t masks[count][hyphenOffsets];
    std::uint64_t hyphens[count];
};

template <std::size_t prefixLength>
constexpr auto isbnWords = [] {
    using Words = IsbnWords<prefixLength>;
    std::array<Words, (longestPart + 1) * (longestPart + 1)> layouts{};
    for (std::size_t group = 1; group <= longestPart; ++group) {
        for (std::size_t registrant = 1; group + registrant < isbnBodyLength; ++registrant) {
            const std::size_t lengths[] = {prefixLength, group, registrant, isbnBodyLength - group - registrant, 1};
            Words& words = layouts[group * (longestPart + 1) + registrant];
            std::size_t to = 0;
            std::size_t hyphensBefore = 0;
            for (std::size_t length : lengths) {
                if (length == 0)
                    continue;
                if (to != 0) {
                    words.hyphens[to / 8] |= std::uint64_t{'-'} << 8 * (to % 8);
                    ++to;
                    ++hyphensBefore;
                }
                for (std::size_t k = 0; k < length; ++k, ++to)
                    words.masks[to / 8][hyphensBefore] |= std::uint64_t{0xFF} << 8 * (to % 8);
            }
        }
    }
    return layouts;
}();

// The eight characters of the number from `offset` on, which may begin
// before it or end after it: the characters outside it are zeros, which
// the masks leave out. `first` and `last` are its first and last eight.
template <std::size_t numberLength>
constexpr std::uint64_t eightFrom(const char* number, std::uint64_t first, std::uint64_t last, int offset) noexcept
{
    constexpr int lastStart = static_cast<int>(numberLength) - 8;
    if (offset < 0)
        return first << 8 * -offset;
    if (offset >= lastStart + 8)
        return 0;
    if (offset > lastStart)
        return last >> 8 * (offset - lastStart);
    return eightAt(std::string_view(number, numberLength), static_cast<std::size_t>(offset));
}

// The nine digits from `digits` as a number. The first eight are read as
// one word, the first the lowest byte, and joined in pairs, fours and
// eights: three multiplications instead of a chain of eight.
std::uint32_t nineDigits(const char* digits) noexcept
{
    std::uint64_t word = eightAt(std::string_view(digits, 8), 0) - 0x3030303030303030;
    word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
    word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
    word = (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
    return static_cast<std::uint32_t>(word) * 10 + static_cast<std::uint32_t>(digits[8] - '0');
}

void refuse(Hyphenated& hyphenated, std::string reason)
{
    hyphenated.length = 0;
    hyphenated.agency = {};
    hyphenated.reason = std::move(reason);
}

// Readies one that may hold another number's outcome for a text of its
// own, which has no registration group.
void readyForText(Hyphenated& hyphenated)
{
    hyphenated.agency = {};
    hyphenated.reason.clear();
}

const IsbnStretch& stretchOf(std::uint32_t key) noexcept
{
    const IsbnRangeTable& table = isbnRangeTable;
    const std::size_t bucket = key / isbnKeysPerBucket;
    std::size_t index = table.buckets[bucket];
    const std::size_t last = table.buckets[bucket + 1];
    // Most buckets hold no start of a stretch but their first, or a few.
    if (last - index <= 4) {
        while (index < last && table.starts[index + 1] <= key)
            ++index;
        return table.stretches[index];
    }
    const auto starts = table.starts.begin();
    const auto after = std::upper_bound(starts + static_cast<std::ptrdiff_t>(index) + 1,
                                        starts + static_cast<std::ptrdiff_t>(last) + 1, key);
    return table.stretches[static_cast<std::size_t>(after - starts) - 1];
}

// The reason, with the number's start as far as the stretch names it: the
// group, or the group and the registrant's first digits.
template <std::size_t prefixLength>
void unassigned(const char* number, const IsbnStretch& stretch, Hyphenated& hyphenated)
{
    Hyphenated start;
    writeParts<prefixLength + isbnBodyLength>(start, number,
                                              {prefixLength, stretch.groupLength, stretch.registrantLength});
    const std::string_view text = start.text();
    if (stretch.agency == isbnNoAgency) {
        refuse(hyphenated, "no registration group " + std::string(text) + " is assigned");
        return;
    }
    const std::string_view agency = isbnRangeTable.agencies[stretch.agency];
    const std::size_t groupEnd = prefixLength + (prefixLength != 0) + stretch.groupLength;
    const std::string group = std::string(text.substr(0, groupEnd)) + " (" + std::string(agency) + ")";
    if (stretch.registrantLength == 0)
        refuse(hyphenated, "registration group " + group + " has no assigned registrant ranges");
    else
        refuse(hyphenated, std::string(text) + " is in no assigned registrant range of group " + group);
    hyphenated.agency = agency;
}

template <std::size_t prefixLength>
void assigned(const char* number, const IsbnStretch& stretch, Hyphenated& hyphenated)
{
    using Words = IsbnWords<prefixLength>;
    constexpr std::size_t numberLength = Words::numberLength;
    hyphenated.agency = isbnRangeTable.agencies[stretch.agency];
    hyphenated.reason.clear();
    const Words& words = isbnWords<prefixLength>[stretch.groupLength * (longestPart + 1) + stretch.registrantLength];
    const std::string_view digits(number, numberLength);
    const std::uint64_t first = eightAt(digits, 0);
    const std::uint64_t last = eightAt(digits, numberLength - 8);
    static_assert(Words::textLength <= maxHyphenatedLength && maxHyphenatedLength < 8 * Words::count + 8);
    for (std::size_t w = 0; w < Words::count; ++w) {
        std::uint64_t word = words.hyphens[w];
        for (std::size_t h = 0; h < hyphenOffsets; ++h)
            word |= eightFrom<numberLength>(number, first, last, static_cast<int>(8 * w) - static_cast<int>(h))
                    & words.masks[w][h];
        // The last word may reach past the text: only its own characters
        // are written.
        const std::size_t bytes = std::min<std::size_t>(8, Words::textLength - 8 * w);
        for (std::size_t b = 0; b < bytes; ++b)
            hyphenated.characters[8 * w + b] = static_cast<char>(word >> 8 * b);
    }
    hyphenated.length = Words::textLength;
}

// `prefixLength` is 3 for an ISBN-13, 0 for an ISBN-10, whose nine digits
// are those after 978.
template <std::size_t prefixLength>
void hyphenateIsbn(const char* number, Hyphenated& hyphenated)
{
    const std::uint32_t key =
        (prefixLength != 0 && number[2] == '9' ? 1000000000 : 0) + nineDigits(number + prefixLength);
    const IsbnStretch& stretch = stretchOf(key);
    if (stretch.assigned)
        assigned<prefixLength>(number, stretch, hyphenated);
    else
        unassigned<prefixLength>(number, stretch, hyphenated);
}

// A new one, made by one of the functions that write into one.
template <void (*hyphenate)(std::string_view, Hyphenated&)>
Hyphenated made(std::string_view text)
{
    Hyphenated hyphenated;
    hyphenate(text, hyphenated);
    return hyphenated;
}

} // namespace

void hyphenateIsbn13(std::string_view digits, Hyphenated& hyphenated)
{
    if (digits.size() != 13 || !allDigitsOfLength<13>(digits.data()))
        refuse(hyphenated, "an ISBN-13 has 13 digits");
    else if (!digits.starts_with("978") && !digits.starts_with("979"))
        refuse(hyphenated, "an ISBN-13 begins with 978 or 979");
    else if (digits.starts_with(ismnPrefix))
        refuse(hyphenated, std::string(ismnPrefixIsNoIsbn));
    else
        hyphenateIsbn<3>(digits.data(), hyphenated);
}

void hyphenateIsbn10(std::string_view characters, Hyphenated& hyphenated)
{
    if (!hasDigitsThenCheck<10>(characters))
        refuse(hyphenated, "an ISBN-10 has 9 digits and a check character, a digit or X");
    else
        hyphenateIsbn<0>(characters.data(), hyphenated);
}

void hyphenateIsmn(std::string_view characters, Hyphenated& hyphenated)
{
    const bool current = characters.size() == 13 && characters.starts_with(ismnPrefix) && allDigitsOfLength<13>(characters.data());
    const bool old = characters.size() == 10 && characters.starts_with(ismnLetter) && allDigitsOfLength<9>(characters.data() + 1);
    if (!current && !old) {
        refuse(hyphenated, "an ISMN has 13 digits beginning 9790, or M and 9 digits");
        return;
    }
    const char publisherStart = characters[characters.size() - 1 - ismnBodyLength];
    const std::size_t publisherLength = ismnPublisherLength[static_cast<std::size_t>(publisherStart - '0')];
    const std::size_t itemLength = ismnBodyLength - publisherLength;
    readyForText(hyphenated);
    // The current form keeps the old one's hyphens, 979-0 where M was.
    if (current)
        writeParts<13>(hyphenated, characters.data(), {3, 1, publisherLength, itemLength, 1});
    else
        writeParts<10>(hyphenated, characters.data(), {1, publisherLength, itemLength, 1});
}

void hyphenateIssn(std::string_view characters, Hyphenated& hyphenated)
{
    if (!hasDigitsThenCheck<8>(characters)) {
        refuse(hyphenated, "an ISSN has 7 digits and a check character, a digit or X");
        return;
    }
    readyForText(hyphenated);
    writeParts<8>(hyphenated, characters.data(), {4, 4});
}

Hyphenated hyphenateIsbn13(std::string_view digits)
{
    return made<hyphenateIsbn13>(digits);
}

Hyphenated hyphenateIsbn10(std::string_view characters)
{
    return made<hyphenateIsbn10>(characters);
}

Hyphenated hyphenateIsmn(std::string_view characters)
{
    return made<hyphenateIsmn>(characters);
}

Hyphenated hyphenateIssn(std::string_view characters)
{
    return made<hyphenateIssn>(characters);
}

} // namespace fendrilux
