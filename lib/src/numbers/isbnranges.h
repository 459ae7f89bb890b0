// The International ISBN Agency's ranges as one sorted table, generated from
// the agency's range file by tools/gen_isbn_ranges.py (isbnranges.cpp).
//
// A key is the nine digits after the prefix, group, registrant and
// publication, as a number, plus 1000000000 after 979. The keys are cut
// into stretches, each from its start to the next one's; every key lies in
// exactly one.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fendrilux {

inline constexpr std::uint16_t isbnNoAgency = 0xFFFF;

struct IsbnStretch {
    // The registration group's agency (an index into the agencies), or
    // isbnNoAgency where no group is assigned.
    std::uint16_t agency;
    // The group's digits; where no group is assigned, as many as name the
    // unassigned group in a message: 66 in 978-66.
    std::uint8_t groupLength;
    // Assigned: the registrant's digits. Unassigned: as many as name the
    // unassigned registrants in a message, 0 when the group has none at all.
    std::uint8_t registrantLength;
    bool assigned;
};

struct IsbnRangeTable {
    std::span<const std::string_view> agencies;
    std::span<const std::uint32_t> starts; // of the stretches, ascending, from 0
    std::span<const IsbnStretch> stretches;
    // Entry b is the stretch that holds key b * 1000000: the key's stretch
    // lies between those of its bucket and the next one.
    std::span<const std::uint16_t> buckets;
};

inline constexpr std::uint32_t isbnKeysPerBucket = 1000000;

extern const IsbnRangeTable isbnRangeTable;

} // namespace fendrilux
