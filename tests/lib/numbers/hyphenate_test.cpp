// hyphenate through the public API: ISBNs by the International ISBN
// Agency's ranges (January 2026), ISMNs by their publisher ranges and
// ISSNs, told apart by their lengths and prefixes as the command tells
// them; published numbers as their publishers print them, the edges of the
// ranges, and the reasons for numbers in no assigned range.
#include "fendrilux/numbers.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

using namespace fendrilux;

namespace {

std::string withoutHyphens(std::string_view text)
{
    std::string digits(text);
    std::erase(digits, '-');
    return digits;
}

struct Published {
    std::string_view printed; // with the publisher's hyphens
    std::string_view message; // an ISBN's registration group, or the kind
};

// Each number, given without its hyphens, comes back as it was printed,
// with its registration group's agency or its kind.
void expectPrintedForms(std::span<const Published> numbers)
{
    for (const Published& number : numbers) {
        const Result<Answer> hyphenated = hyphenate(withoutHyphens(number.printed));
        ASSERT_TRUE(hyphenated.ok()) << number.printed << ": " << hyphenated.fault().message;
        EXPECT_EQ(hyphenated.value().text, number.printed);
        EXPECT_EQ(hyphenated.value().message, number.message) << number.printed;
    }
}

// The text of a number that has hyphens, or the fault's message.
std::string hyphenatedText(std::string_view number)
{
    const Result<Answer> hyphenated = hyphenate(number);
    return hyphenated.ok() ? hyphenated.value().text : hyphenated.fault().message;
}

// A number of the kind given with hyphens and without its check digit,
// completed: the check digit does not move a hyphen, but a real number
// keeps the table readable.
std::string completed(std::string_view kind, std::string_view body)
{
    const Result<Answer> number = complete(kind, body);
    return number.ok() ? number.value().text : "not completed: " + number.fault().message;
}

// A valid number in no assigned range: a fault of the number as a whole.
void expectUnassigned(const Result<Answer>& hyphenated, std::string_view reason, std::string_view number)
{
    ASSERT_FALSE(hyphenated.ok()) << number << " is " << hyphenated.value().text;
    EXPECT_EQ(hyphenated.fault().message, reason) << number;
    EXPECT_EQ(hyphenated.fault().code, FaultCode::range) << number;
    EXPECT_EQ(hyphenated.fault().position, 0u) << number;
    EXPECT_EQ(hyphenated.fault().length, 0u) << number;
}

TEST(HyphenateIsbn13, PrintsPublishedNumbersAsTheirPublishersDo)
{
    const Published books[] = {
        // English: registrants of two, three and four digits.
        {"978-0-13-110362-7", "English language"},
        {"978-0-306-40615-7", "English language"},
        {"978-1-4028-9462-6", "English language"},
        // French, German, Japanese, former USSR, Chinese: short to long registrants.
        {"978-2-07-036002-4", "French language"},
        {"978-2-07-040850-4", "French language"},
        {"978-3-16-148410-0", "German language"},
        {"978-3-540-42487-1", "German language"},
        {"978-3-7643-8721-1", "German language"},
        {"978-3-86680-192-9", "German language"},
        {"978-4-10-104703-4", "Japan"},
        {"978-4-8144-0180-2", "Japan"},
        {"978-4-9908720-0-7", "Japan"},
        {"978-5-04-172815-1", "former U.S.S.R"},
        {"978-5-699-12014-7", "former U.S.S.R"},
        {"978-5-91359-102-9", "former U.S.S.R"},
        {"978-5-907889-33-0", "former U.S.S.R"},
        {"978-7-111-48654-1", "China, People's Republic"},
        {"978-7-5213-7178-9", "China, People's Republic"},
        // Two-digit groups, and Brazil's second one, 65.
        {"978-85-216-2936-8", "Brazil"},
        {"978-85-7522-250-8", "Brazil"},
        {"978-85-62938-04-7", "Brazil"},
        {"978-65-5564-102-8", "Brazil"},
        {"978-88-203-5762-7", "Italy"},
        {"978-88-8080-574-8", "Italy"},
        {"978-88-97524-02-1", "Italy"},
        {"978-92-4-151657-0", "International NGO Publishers and EU Organizations"},
        // 979: France's 10 and the United States' 8.
        {"979-10-343-8464-8", "France"},
        {"979-10-90636-07-1", "France"},
        {"979-10-92620-08-5", "France"},
        {"979-8-4007-1477-1", "United States"},
        {"979-8-89176-189-6", "United States"},
        // Small groups of three, four and five digits.
        {"978-952-92-0267-6", "Finland"},
        {"978-981-4415-49-1", "Singapore"},
        {"978-983-047-315-4", "Malaysia"},
        {"978-9910-271-27-4", "Uzbekistan"},
        {"978-9937-1-9286-6", "Nepal"},
        {"978-9949-03-436-9", "Estonia"},
        {"978-9968-526-27-2", "Costa Rica"},
        {"978-9971-5-0107-5", "Singapore"},
        {"978-99936-15-21-7", "Bhutan"},
        {"978-99953-99-06-1", "Paraguay"},
        {"978-99956-798-6-6", "Albania"},
        {"978-99961-341-1-1", "El Salvador"},
        {"978-99973-1-893-0", "Mongolia"},
        {"978-99974-349-2-0", "Bolivia"},
        {"978-99985-61-21-2", "Tajikistan"},
        {"978-99990-0-049-9", "Ethiopia"},
    };
    expectPrintedForms(books);
}

TEST(HyphenateIsbn10, SplitsLikeTheIsbn13WithoutItsPrefix)
{
    const Published books[] = {
        {"0-7475-3269-9", "English language"},
        {"0-8044-2957-X", "English language"},
        {"3-88053-113-7", "German language"},
        {"4-10-102002-7", "Japan"},
        {"9971-5-0107-4", "Singapore"},
    };
    expectPrintedForms(books);
}

struct Edge {
    std::string_view body;   // with the hyphens expected, without the check digit
    std::string_view reason; // empty where the number is assigned
};

TEST(HyphenateIsbn13, FollowsTheRangesToTheirEdges)
{
    const Edge edges[] = {
        // The registrant's length changes inside a group, 7 digits included.
        {"978-0-19-999999", ""},
        {"978-0-200-00000", ""},
        {"978-0-6397-9999", ""},
        {"978-0-6398000-0", ""},
        {"978-1-9165059-9", ""},
        {"978-1-916506-00", ""},
        // From the last registrant of one group to the first of the next.
        {"978-5-9999-9999", ""},
        {"978-600-00-0000", ""},
        {"978-99998-80-00", ""},
        {"978-99998-89-99", ""},
        {"979-8-200-00000", ""},
        {"979-8-9999999-9", ""},
        // Just outside.
        {"978-99998-79-99", "978-99998-7 is in no assigned registrant range of group 978-99998 (Namibia)"},
        {"978-99998-90-00", "978-99998-9 is in no assigned registrant range of group 978-99998 (Namibia)"},
        {"979-8-199-99999", "979-8-1 is in no assigned registrant range of group 979-8 (United States)"},
        {"979-8-9960000-0", "979-8-996 is in no assigned registrant range of group 979-8 (United States)"},
        {"979-13-01-00000", "979-13-01 is in no assigned registrant range of group 979-13 (Spain)"},
        {"978-65-02-00000", "978-65-02 is in no assigned registrant range of group 978-65 (Brazil)"},
        // Groups that the agency has opened but given no ranges yet.
        {"978-611-000000", "registration group 978-611 (Thailand) has no assigned registrant ranges"},
        {"978-99902-0000", "registration group 978-99902 (Reserved Agency) has no assigned registrant ranges"},
        // No group: in a range of group lengths without a group, or outside them all.
        {"978-635-000000", "no registration group 978-635 is assigned"},
        {"978-66-0000000", "no registration group 978-66 is assigned"},
        {"978-99907-0000", "no registration group 978-99907 is assigned"},
        {"978-99999-9999", "no registration group 978-99999 is assigned"},
        {"979-16-0000000", "no registration group 979-16 is assigned"},
        {"979-2-00000000", "no registration group 979-2 is assigned"},
        {"979-9-99999999", "no registration group 979-9 is assigned"},
    };
    for (const Edge& edge : edges) {
        const std::string number = completed("isbn13", edge.body);
        const Result<Answer> hyphenated = hyphenate(number);
        if (edge.reason.empty()) {
            ASSERT_TRUE(hyphenated.ok()) << number << ": " << hyphenated.fault().message;
            EXPECT_EQ(hyphenated.value().text, std::string(edge.body) + "-" + number.back());
        } else {
            expectUnassigned(hyphenated, edge.reason, number);
        }
    }
}

TEST(HyphenateIsbn10, NamesUnassignedRangesWithoutThePrefix)
{
    expectUnassigned(hyphenate("6600000007"), "no registration group 66 is assigned", "6600000007");
    expectUnassigned(hyphenate("9999879993"), "99998-7 is in no assigned registrant range of group 99998 (Namibia)",
                     "9999879993");
}

TEST(HyphenateIsmn, SplitsPublisherAndItemByThePublisherRanges)
{
    const Published scores[] = {
        {"979-0-060-11561-5", "ISMN"}, {"M-006-49329-6", "ISMN"},     {"979-0-2600-0043-8", "ISMN"},
        {"979-0-3217-6543-6", "ISMN"}, {"M-2306-7118-7", "ISMN"},     {"M-2042-2521-7", "ISMN"},
        {"979-0-50012-966-0", "ISMN"}, {"979-0-9016674-5-7", "ISMN"},
    };
    expectPrintedForms(scores);

    // The first and last publisher of each length, in both forms.
    const std::string_view edges[] = {
        "979-0-000-00000", "979-0-099-99999", "979-0-1000-0000", "979-0-3999-9999", "979-0-40000-000",
        "979-0-69999-999", "979-0-700000-00", "979-0-899999-99", "979-0-9000000-0", "979-0-9999999-9",
    };
    for (std::string_view body : edges) {
        const std::string number = completed("ismn", body);
        const std::string expected = std::string(body) + "-" + number.back();
        EXPECT_EQ(hyphenatedText(number), expected);
        const std::string oldForm = 'M' + number.substr(4);
        EXPECT_EQ(hyphenatedText(oldForm), "M-" + expected.substr(6)) << oldForm;
    }
}

TEST(HyphenateIssn, PutsTheHyphenInTheMiddle)
{
    const Published periodicals[] = {
        {"0317-8471", "ISSN"}, {"2049-3630", "ISSN"}, {"0028-0836", "ISSN"}, {"1476-4687", "ISSN"}, {"0018-926X", "ISSN"},
    };
    expectPrintedForms(periodicals);
}

} // namespace
