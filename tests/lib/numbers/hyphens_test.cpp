// The hyphens of lib/src/numbers/hyphens.h, which hyphenate puts into a
// number it has checked: the generated table of ISBN ranges stretch by
// stretch, what each function refuses when it is given what is not a
// number of its kind, and a Hyphenated reused from one number to the next,
// none of which the public API can reach. What a number's hyphens are is
// tested through the API, in hyphenate_test.cpp.
#include "numbers/checkcharacter.h"
#include "numbers/hyphens.h"
#include "numbers/isbnranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

using namespace fendrilux;

namespace {

// The 12 digits of `body` and their check digit.
std::string isbn13Of(std::string_view body)
{
    std::string number(body);
    number += checkCharacter(number, CheckRule::gs1Modulo10);
    return number;
}

// Every stretch of the table, at its first number and at the one before
// it: whatever the table says there, the text keeps the number's digits in
// five parts, or no text and a reason. A table whose lengths leave no digit
// for the publication, or overrun the number, fails here.
TEST(IsbnRangeTable, EveryStretchGivesWholeNumbers)
{
    const IsbnRangeTable& table = isbnRangeTable;
    ASSERT_FALSE(table.starts.empty());
    EXPECT_EQ(table.starts.front(), 0u);
    EXPECT_TRUE(std::is_sorted(table.starts.begin(), table.starts.end()));
    std::size_t assigned = 0;
    for (std::uint32_t start : table.starts) {
        for (std::uint32_t key : {start, start == 0 ? start : start - 1}) {
            const std::string body = std::to_string(key % 1000000000 + 1000000000).substr(1);
            const std::string number = isbn13Of((key < 1000000000 ? "978" : "979") + body);
            const Hyphenated hyphenated = hyphenateIsbn13(number);
            if (number.starts_with("9790")) {
                EXPECT_FALSE(hyphenated.assigned());
                continue;
            }
            EXPECT_NE(hyphenated.assigned(), hyphenated.text().empty()) << number;
            if (!hyphenated.assigned())
                continue;
            ++assigned;
            std::string digits(hyphenated.text());
            std::erase(digits, '-');
            EXPECT_EQ(digits, number);
            EXPECT_EQ(std::count(hyphenated.text().begin(), hyphenated.text().end(), '-'), 4) << hyphenated.text();
            EXPECT_FALSE(hyphenated.agency.empty()) << number;
        }
    }
    EXPECT_GT(assigned, table.starts.size() / 2);
}

TEST(Hyphens, RefuseWhatIsNotANumberOfItsKind)
{
    struct Refusal {
        Hyphenated (*hyphenate)(std::string_view);
        std::string_view value;
        std::string_view reason;
    };
    const Refusal refusals[] = {
        {hyphenateIsbn13, "", "an ISBN-13 has 13 digits"},
        {hyphenateIsbn13, "978030640615", "an ISBN-13 has 13 digits"},
        {hyphenateIsbn13, "97803064061570", "an ISBN-13 has 13 digits"},
        {hyphenateIsbn13, "978030640615X", "an ISBN-13 has 13 digits"},
        {hyphenateIsbn13, "978-030640615", "an ISBN-13 has 13 digits"},
        // The characters on either side of the digits in ASCII.
        {hyphenateIsbn13, "978030640615:", "an ISBN-13 has 13 digits"},
        {hyphenateIsbn13, "97803/6406157", "an ISBN-13 has 13 digits"},
        {hyphenateIsbn10, "0306:06152", "an ISBN-10 has 9 digits and a check character, a digit or X"},
        {hyphenateIsbn13, "9771234567003", "an ISBN-13 begins with 978 or 979"},
        {hyphenateIsbn13, "9790260000438", "979-0 is the ISMN's prefix, not an ISBN's"},
        {hyphenateIsbn10, "030640615", "an ISBN-10 has 9 digits and a check character, a digit or X"},
        {hyphenateIsbn10, "03064061X2", "an ISBN-10 has 9 digits and a check character, a digit or X"},
        {hyphenateIsbn10, "030640615x", "an ISBN-10 has 9 digits and a check character, a digit or X"},
        {hyphenateIsmn, "9791090636071", "an ISMN has 13 digits beginning 9790, or M and 9 digits"},
        {hyphenateIsmn, "M23067118", "an ISMN has 13 digits beginning 9790, or M and 9 digits"},
        {hyphenateIsmn, "m230671187", "an ISMN has 13 digits beginning 9790, or M and 9 digits"},
        {hyphenateIsmn, "M23067118X", "an ISMN has 13 digits beginning 9790, or M and 9 digits"},
        {hyphenateIssn, "0317847", "an ISSN has 7 digits and a check character, a digit or X"},
        {hyphenateIssn, "031X8471", "an ISSN has 7 digits and a check character, a digit or X"},
        {hyphenateIssn, std::string_view("0317847\0", 8), "an ISSN has 7 digits and a check character, a digit or X"},
    };
    for (const Refusal& refusal : refusals) {
        const Hyphenated hyphenated = refusal.hyphenate(refusal.value);
        EXPECT_EQ(hyphenated.reason, refusal.reason) << refusal.value;
        EXPECT_EQ(hyphenated.text(), "");
        EXPECT_EQ(hyphenated.agency, "");
    }
}

// A loop over many numbers writes each outcome into the one before: every
// number after every other, a refusal's reason, a group's name and a
// longer text among them, comes out as a new one does.
TEST(Hyphens, WriteOverTheNumberBeforeWholly)
{
    const struct {
        void (*into)(std::string_view, Hyphenated&);
        Hyphenated (*made)(std::string_view);
        std::string_view value;
    } numbers[] = {
        {hyphenateIsbn13, hyphenateIsbn13, "9780306406157"},
        {hyphenateIsbn13, hyphenateIsbn13, "9786600000008"}, // no group
        {hyphenateIsbn13, hyphenateIsbn13, "9789999879996"}, // a group, no registrant
        {hyphenateIsbn13, hyphenateIsbn13, "978030640615"},  // refused
        {hyphenateIsbn10, hyphenateIsbn10, "080442957X"},
        {hyphenateIsmn, hyphenateIsmn, "9790260000438"},
        {hyphenateIsmn, hyphenateIsmn, "M230671187"},
        {hyphenateIssn, hyphenateIssn, "00280836"},
    };
    for (const auto& before : numbers) {
        for (const auto& number : numbers) {
            Hyphenated reused;
            before.into(before.value, reused);
            number.into(number.value, reused);
            const Hyphenated fresh = number.made(number.value);
            EXPECT_EQ(reused.text(), fresh.text()) << before.value << " then " << number.value;
            EXPECT_EQ(reused.agency, fresh.agency) << before.value << " then " << number.value;
            EXPECT_EQ(reused.reason, fresh.reason) << before.value << " then " << number.value;
        }
    }
}

} // namespace
