// What a program learns of a value the library refuses: the fault's code,
// where it is in the value (bytes from 0) and how long it is, beside the
// message the command line gives; through the public API, for real
// numbers with one thing wrong each.
#include "fendrilux/numbers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

using namespace fendrilux;

namespace {

struct FaultCase {
    std::string_view operation; // what is called: "check", "check ean13", "complete isbn", "convert upca upce", ...
    std::string value;
    FaultCode code;
    std::size_t position;
    std::size_t length;
    std::string message;
};

// The words of `operation` after its first, as the call's arguments.
Result<Answer> run(std::string_view operation, std::string_view value)
{
    const std::size_t blank = operation.find(' ');
    const std::string_view name = operation.substr(0, blank);
    const std::string_view rest = blank == std::string_view::npos ? "" : operation.substr(blank + 1);
    if (name == "check")
        return check(value, rest);
    if (name == "complete")
        return complete(rest, value);
    if (name == "hyphenate")
        return hyphenate(value);
    const std::size_t second = rest.find(' ');
    return convert(rest.substr(0, second), rest.substr(second + 1), value);
}

const FaultCase faultCases[] = {
    // No number at all.
    {"check", "", FaultCode::empty, 0, 0, "empty value"},
    {"check", " - ", FaultCode::empty, 0, 0, "no digits, only blanks and hyphens"},
    {"check", " - +05", FaultCode::empty, 0, 0, "no number before the +"},
    // A character, by its bytes: separators count, one beyond ASCII is
    // all of its bytes.
    {"check", "40063813A3931", FaultCode::character, 8, 1, "invalid character \"A\" at position 9"},
    {"check", "978-0-306-4O615-7", FaultCode::character, 11, 1, "invalid character \"O\" at position 12"},
    {"check", "4006\xEF\xBC\x93" "81333931", FaultCode::character, 4, 3,
     "invalid character \"\xEF\xBC\x93\" (U+FF13) at position 5"},
    {"check", "4006381\xC2\xA0" "333931", FaultCode::character, 7, 2,
     "invalid character \"\xC2\xA0\" (U+00A0) at position 8"},
    {"check", "1\xEF", FaultCode::character, 1, 1, "invalid character \"\\xEF\" at position 2"},
    {"check", "0-8044-X2957", FaultCode::character, 7, 1,
     "invalid character \"X\" at position 8: only the last of the 10 characters of an ISBN-10 or of the 8 "
     "characters of an ISSN can be X"},
    {"check ean13", "M230671187", FaultCode::character, 0, 1, "invalid character \"M\" at position 1"},
    {"check", "9780306406157+9O000", FaultCode::character, 15, 1,
     "invalid character \"O\" at position 16 in the add-on"},
    // A length, of the value as a whole.
    {"check", "12345678901", FaultCode::length, 0, 0,
     "wrong length: 11 digits, expected 8 (EAN-8), 10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (EAN-14), 17 (GSIN) "
     "or 18 (SSCC)"},
    {"check issn", "031784710", FaultCode::length, 0, 0, "wrong length: 9 digits, expected 8 (ISSN)"},
    {"check ismn", "M-2306-7118", FaultCode::length, 0, 0,
     "wrong length: M and 8 digits, expected M and 9 (old-form ISMN)"},
    {"complete ean13", "4006381333931", FaultCode::length, 0, 0,
     "wrong length: 13 digits, expected 12 (EAN-13 without its check digit; check verifies a complete number)"},
    {"check gtin", "0361234567", FaultCode::length, 0, 0, "wrong length: 10 digits, expected 8, 12, 13 or 14 (GTIN)"},
    {"hyphenate", "036000291452", FaultCode::length, 0, 0,
     "wrong length: 12 digits, expected 8 (ISSN), 10 (ISBN-10), 13 (ISBN-13 or ISMN) or M and 9 (ISMN)"},
    // The check character, where it stands.
    {"check", "4006381333932", FaultCode::checkDigit, 12, 1, "wrong check digit: 2, expected 1 (EAN-13)"},
    {"check", "978-0-306-40615-8", FaultCode::checkDigit, 16, 1, "wrong check digit: 8, expected 7 (EAN-13)"},
    {"check issn", "1050-1240", FaultCode::checkDigit, 8, 1, "wrong check digit: 0, expected X (ISSN)"},
    {"check ismn", "M-2306-7118-8", FaultCode::checkDigit, 12, 1, "wrong check digit: 8, expected 7 (ISMN)"},
    {"check upce", "04252615", FaultCode::checkDigit, 7, 1, "wrong check digit: 5, expected 4 (UPC-E)"},
    {"check gsrn", "095060001234567898", FaultCode::checkDigit, 17, 1, "wrong check digit: 8, expected 3 (GSRN)"},
    {"hyphenate", "9780131103628", FaultCode::checkDigit, 12, 1, "wrong check digit: 8, expected 7 (ISBN-13)"},
    // What the kind asks of its first digits: the prefix, with its
    // separators; a UPC-E's number system; a UPC-E as a whole.
    {"check isbn13", "4006381333931", FaultCode::form, 0, 3, "not an ISBN-13: it does not begin with 978 or 979"},
    {"check isbn13", "979-0-2600-0043-8", FaultCode::form, 0, 5, "979-0 is the ISMN's prefix, not an ISBN's"},
    {"check ismn", "978-0-306-40615-7", FaultCode::form, 0, 5,
     "not an ISMN: an ISMN begins with 979-0, or with M in the old form"},
    {"check upce", "24252614", FaultCode::form, 0, 1,
     "not a UPC-E: its number system, the first digit, is 2; a UPC-E's is 0 or 1"},
    {"check upce", "01200058", FaultCode::form, 0, 0,
     "not the UPC-E of its UPC-A: 01200058 stands for 012000000058, whose UPC-E is 01200508"},
    {"complete grai", "1950-6000-13435", FaultCode::form, 0, 1, "not a GRAI: the digit at position 1 must be 0, not \"1\""},
    // The add-on as written, its "+" with it.
    {"check", "9780306406157+123", FaultCode::addOn, 13, 4, "an add-on has 2 or 5 digits, not 3"},
    {"check", "96385074 05", FaultCode::addOn, 9, 2,
     "no add-on can follow EAN-8: only EAN-13, UPC-A, UPC-E, ISBN-13, ISMN and ISSN take one"},
    {"check gln", "4006381333931 05", FaultCode::addOn, 14, 2,
     "no add-on can follow GLN: only EAN-13, UPC-A, UPC-E, ISBN-13, ISMN and ISSN take one"},
    {"convert isbn13 isbn10", "9780306406157 90000", FaultCode::addOn, 14, 5,
     "convert takes the number alone, without the add-on 90000"},
    {"hyphenate", "978-0-306-40615-7+90000", FaultCode::addOn, 17, 6,
     "hyphenate takes the number alone, without the add-on 90000"},
    // Numbers in no assigned range, and conversions without a result.
    {"hyphenate", "9786600000008", FaultCode::range, 0, 0, "no registration group 978-66 is assigned"},
    {"convert upca upce", "036000291452", FaultCode::conversion, 0, 0,
     "its zeros fit no UPC-E: the manufacturer number must end in 000, 100 or 200 with an item number below 1000, "
     "in 00 with one below 100, in 0 with one below 10, or the item number must be 5 to 9"},
    {"convert isbn13 isbn10", "979-10-90636-07-1", FaultCode::conversion, 0, 0,
     "a 979 ISBN-13 has no ISBN-10; only 978 ones have one"},
    {"convert ismn10 ismn13", "9790260000438", FaultCode::conversion, 0, 0,
     "not an old-form ISMN: that is M and 9 digits; this is already the 13-digit form"},
    {"convert element dl", "(99)ABC", FaultCode::conversion, 0, 0,
     "no primary key for a Digital Link URI; it needs one of (00), (01), (253), (255), (401), (402), (414), (415), "
     "(417), (8003), (8004), (8006), (8010), (8013), (8017) or (8018)"},
    // GS1 data, as its readers say it.
    {"check", "(01)09506000134353", FaultCode::checkDigit, 0, 18, "(01) wrong check digit: 3, expected 2"},
    {"check grai", "09506000134353", FaultCode::checkDigit, 0, 0, "(8003) wrong check digit: 3, expected 2"},
    {"convert element dl", "(01)0950600013435", FaultCode::length, 0, 0, "(01) has 13 digits; it takes 14"},
    {"convert dl element", "(01)09506000134352", FaultCode::uri, 0, 0,
     "a Digital Link URI begins with http:// or https://"},
    // A kind that is not known, and one without a check character to
    // complete.
    {"check ean12", "4006381333931", FaultCode::name, 0, 0, ""},
    {"complete giai", "ABC123", FaultCode::name, 0, 0, "a GIAI has no check character to append"},
};

TEST(NumberFaults, SayWhatIsWrongAndWhere)
{
    for (const FaultCase& c : faultCases) {
        SCOPED_TRACE(std::string(c.operation) + " \"" + c.value + "\"");
        const Result<Answer> result = run(c.operation, c.value);
        ASSERT_FALSE(result.ok()) << result.value().text;
        const Fault& fault = result.fault();
        EXPECT_EQ(fault.code, c.code);
        EXPECT_EQ(fault.position, c.position);
        EXPECT_EQ(fault.length, c.length);
        if (!c.message.empty()) {
            EXPECT_EQ(fault.message, c.message);
        }
        EXPECT_LE(fault.position + fault.length, c.value.size());
    }
}

// A fault of a character names the position it is at, counted from 1.
TEST(NumberFaults, OfACharacterAreAtThePositionTheMessageSays)
{
    for (const FaultCase& c : faultCases) {
        if (c.code != FaultCode::character)
            continue;
        SCOPED_TRACE(c.value);
        const Fault fault = run(c.operation, c.value).fault();
        EXPECT_NE(fault.message.find(" at position " + std::to_string(fault.position + 1)), std::string::npos)
            << fault.message;
    }
}

// A valid value after a faulty one, and a faulty one after a valid one,
// carry nothing of the other: each call stands alone.
TEST(NumberFaults, BelongToTheirValueAlone)
{
    ASSERT_FALSE(check("4006381333932").ok());
    const Result<Answer> valid = check("978-0-306-40615-7 90000");
    ASSERT_TRUE(valid.ok());
    EXPECT_EQ(valid.value().text, "9780306406157+90000");
    const Result<Answer> invalid = check("96385074 05");
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.fault().code, FaultCode::addOn);
}

} // namespace
