// Hyphens in book, music and periodical numbers, where their agencies put
// them: an ISBN by the International ISBN Agency's registration groups and
// registrant ranges, an ISMN by its publisher ranges, an ISSN in the middle.
//
// Each function takes the characters of one number of its kind whose check
// digit the caller has verified; it does not look at the check digit. Any
// other text gets a reason, never a crash. A number in an assigned range
// costs no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fendrilux {

// "979-0-2600-0043-8": 13 digits and 4 hyphens, the longest form.
inline constexpr std::size_t maxHyphenatedLength = 17;

struct Hyphenated {
    std::array<char, maxHyphenatedLength> characters{};
    std::uint8_t length = 0;
    // An ISBN's registration group as the agency names it, "English
    // language", also when only its registrant is unassigned; otherwise
    // empty.
    std::string_view agency;
    // Why the number has no hyphens: "no registration group 978-66 is
    // assigned". Empty when it has them.
    std::string reason;

    bool assigned() const noexcept { return reason.empty(); }
    // "978-0-306-40615-7"; empty when the number is in no assigned range.
    std::string_view text() const noexcept { return {characters.data(), length}; }
};

// Each function has a form that writes into `hyphenated`, for a loop over
// many numbers that keeps one from the first to the last.

// 13 digits beginning 978 or 979 (not 979-0, the ISMN's prefix):
// 978-0-306-40615-7.
Hyphenated hyphenateIsbn13(std::string_view digits);
void hyphenateIsbn13(std::string_view digits, Hyphenated& hyphenated);

// 9 digits and the check character, a digit or X: 0-306-40615-2.
Hyphenated hyphenateIsbn10(std::string_view characters);
void hyphenateIsbn10(std::string_view characters, Hyphenated& hyphenated);

// 13 digits beginning 9790, 979-0-2600-0043-8, or the old form, M and 9
// digits: M-2306-7118-7.
Hyphenated hyphenateIsmn(std::string_view characters);
void hyphenateIsmn(std::string_view characters, Hyphenated& hyphenated);

// 7 digits and the check character, a digit or X: 0317-8471.
Hyphenated hyphenateIssn(std::string_view characters);
void hyphenateIssn(std::string_view characters, Hyphenated& hyphenated);

} // namespace fendrilux
