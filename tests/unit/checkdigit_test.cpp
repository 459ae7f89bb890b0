// The check-digit routines against real numbers. Several values are chosen
// so that weighting the digits from the wrong end would give another digit.
#include "engine/checkdigit.h"
#include "numbers/ismn.h"
#include "numbers/issn.h"
#include "numbers/zerosuppression.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace fendrilux;

namespace {

using CheckRoutine = void (*)(const std::string&, std::string&);

struct Case {
    std::string value;
    std::string expected;
};

void expectResults(CheckRoutine routine, const std::vector<Case>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE("value \"" + c.value + "\"");
        std::string result = "previous result";
        routine(c.value, result);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(CheckDigit, Ean13)
{
    expectResults(calculcleean13, {
        {"400638133393", "4006381333931"},
        {"590123412345", "5901234123457"},
        {"000000000000", "0000000000000"},
        {"544900000099", "5449000000996"}, // from the right with weight 1: 4
        {"301762042200", "3017620422003"}, // 9
        {"978030640615", "9780306406157"},
        {"A00638133393", "A006381333935"},
        {"40063813339 ", "40063813339 0"},
        {"            ", "            0"},
        {"12345678901", ""},
        {"1234567890123", ""},
        {"", ""},
    });
}

TEST(CheckDigit, Ean8)
{
    expectResults(calculcleean8, {
        {"9638507", "96385074"},
        {"1234567", "12345670"}, // from the right with weight 1: 8
        {"5012345", "50123452"},
        {"5449000", "54490000"},
        {"96385O7", "96385O74"},
        {"963850", ""},
        {"96385074", ""},
    });
}

TEST(CheckDigit, UpcA)
{
    expectResults(calculcleupca, {
        {"03600029145", "036000291452"}, // from the right with weight 1: 8
        {"01234567890", "012345678905"},
        {"04210000526", "042100005264"},
        {"0360002914", ""},
        {"036000291452", ""},
    });
}

TEST(CheckDigit, Ean14)
{
    expectResults(calculcleean14, {
        {"1001234567890", "10012345678902"}, // from the left: 4
        {"9999999999999", "99999999999997"},
        {"0061414100041", "00614141000418"},
        {"1061414100041", "10614141000415"},
        {"9501101020917", "95011010209176"},
        {"10012345678 0", "10012345678 01"},
        {"100123456789", ""},
        {"10012345678902", ""},
    });
}

TEST(CheckDigit, Sscc)
{
    expectResults(calculclesscc, {
        {"00614141123456789", "006141411234567890"}, // from the left: 2
        {"99999999999999999", "999999999999999995"},
        {"10614141234567890", "106141412345678908"},
        {"0061414112345678X", "0061414112345678X7"},
        {"1234", ""},
        {"0061414112345678", ""},
        {"006141411234567890", ""},
    });
}

TEST(CheckDigit, AnyLengthGs1)
{
    expectResults(calculcleean, {
        {"978", "9782"},
        {"", "0"},
        {"978030640615", "9780306406157"},
        {"979103412345", "9791034123452"},
        {"7", "79"},
    });
}

// However long the value, the check digit stays a digit from 0 to 9.
TEST(CheckDigit, AnyLengthGs1OfLongValues)
{
    const std::string nines(200, '9');
    std::string alternating;
    for (int i = 0; i < 101; ++i)
        alternating += "97";
    const std::string sevens(100'001, '7'); // a plain total of 1,400,021
    expectResults(calculcleean, {
        {nines, nines + "0"},
        {alternating, alternating + "0"},
        {"1" + nines, "1" + nines + "7"},
        {sevens, sevens + "9"},
    });
}

// The total of a long value is reduced block by block; a digit on either
// side of a block's edge keeps the weight its place gives it.
TEST(CheckDigit, AnyLengthGs1AcrossLongBlocks)
{
    const std::size_t mebibyte = std::size_t{1} << 20;
    const std::string zeros(mebibyte, '0');
    const std::string sevens(mebibyte + 1, '7'); // 524,289 weighted 3, 524,288 weighted 1
    expectResults(calculcleean, {
        {"1" + zeros, "1" + zeros + "7"},
        {"1" + zeros + "0", "1" + zeros + "09"},
        {"1" + zeros + "00", "1" + zeros + "007"},
        {zeros + "1", zeros + "17"},
        {sevens, sevens + "5"},
    });
}

TEST(CheckDigit, Isbn10)
{
    expectResults(calculcleisbn, {
        {"030640615", "0306406152"},
        {"080442957", "080442957X"},
        {"000000000", "0000000000"},
        {"019853453", "0198534531"},
        {"043942089", "043942089X"},
        {"340101319", "340101319X"},
        {"99999999 ", "99999999 5"},
        {"12345678", ""},
        {"0306406152", ""},
        {"", ""},
    });
}

TEST(CheckDigit, IsbnWithItsEan13)
{
    struct PairCase {
        std::string value, isbn, ean;
    };
    const std::vector<PairCase> cases = {
        {"030640615", "0306406152", "9780306406157"},
        {"080442957", "080442957X", "9780804429573"},
        {"000000000", "0000000000", "9780000000002"},
        {"020161622", "020161622X", "9780201616224"},
        {"99999999 ", "99999999 5", "97899999999 8"},
        {"", "", ""},
        {"12345678", "", ""},
        {"1234567890", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("value \"" + c.value + "\"");
        std::string isbn = "old", ean = "old";
        calculcleisbnean(c.value, isbn, ean);
        EXPECT_EQ(isbn, c.isbn);
        EXPECT_EQ(ean, c.ean);
    }
}

// Every routine reads the whole value before it writes the result, so one
// string may be both.
TEST(CheckDigit, SameStringAsValueAndResult)
{
    const struct {
        const char* name;
        CheckRoutine routine;
        std::vector<std::string> values; // one of the right length, others not
    } routines[] = {
        {"ean13", calculcleean13, {"400638133393", "A0063813339 ", "4006381333931"}},
        {"ean8", calculcleean8, {"9638507", "963850"}},
        {"upca", calculcleupca, {"03600029145", "036000291452"}},
        {"ean14", calculcleean14, {"1001234567890", "1001234567"}},
        {"sscc", calculclesscc, {"00614141123456789", "1234"}},
        {"ean", calculcleean, {"978030640615", ""}},
        {"isbn", calculcleisbn, {"080442957", "99999999 ", "12345678"}},
    };
    for (const auto& r : routines) {
        for (const std::string& value : r.values) {
            SCOPED_TRACE(std::string(r.name) + " of \"" + value + "\"");
            std::string apart;
            r.routine(value, apart);
            std::string both = value;
            r.routine(both, both);
            EXPECT_EQ(both, apart);
        }
    }
    for (const std::string& value : {std::string("080442957"), std::string("12345678")}) {
        SCOPED_TRACE("ISBN pair of \"" + value + "\"");
        std::string isbn, ean;
        calculcleisbnean(value, isbn, ean);
        std::string valueAndIsbn = value, otherEan;
        calculcleisbnean(valueAndIsbn, valueAndIsbn, otherEan);
        EXPECT_EQ(valueAndIsbn, isbn);
        EXPECT_EQ(otherEan, ean);
        std::string valueAndEan = value, otherIsbn;
        calculcleisbnean(valueAndEan, otherIsbn, valueAndEan);
        EXPECT_EQ(otherIsbn, isbn);
        EXPECT_EQ(valueAndEan, ean);
    }
}

TEST(CheckDigit, DigitSumsByPosition)
{
    int evensum = -1, oddsum = -1;
    EXPECT_EQ(sommechiffres("400638133393", evensum, oddsum), 0);
    EXPECT_EQ(evensum, 0 + 6 + 8 + 3 + 3 + 3);
    EXPECT_EQ(oddsum, 4 + 0 + 3 + 1 + 3 + 9);

    EXPECT_EQ(sommechiffres("a1 2", evensum, oddsum), 0);
    EXPECT_EQ(evensum, 3);
    EXPECT_EQ(oddsum, 0);

    EXPECT_EQ(sommechiffres("", evensum, oddsum), 0);
    EXPECT_EQ(evensum, 0);
    EXPECT_EQ(oddsum, 0);
}

TEST(CheckDigit, NextMultipleOfTen)
{
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 10}, {9, 10}, {89, 90}, {90, 90}, {91, 100}, {315, 320}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(dizainesuperieure(x), expected) << "x = " << x;
}

// Read eight characters at a time: every length, with one character that is
// no digit at every place, among them the neighbours of "0" and "9", bytes
// whose low half is that of a digit, and bytes that borrow from or carry
// into the next one when a word is tested. The count of leading digits must
// stop at that character and not before, whatever follows it.
TEST(CheckDigit, AllDigitsAndLeadingDigitsTellEveryOtherCharacter)
{
    EXPECT_TRUE(quedeschiffres(""));
    EXPECT_EQ(leadingDigitCount(""), 0u);
    for (std::size_t length = 1; length <= 25; ++length) {
        std::string value;
        for (std::size_t i = 0; i < length; ++i)
            value += static_cast<char>('0' + i % 10);
        EXPECT_TRUE(quedeschiffres(value)) << value;
        EXPECT_EQ(leadingDigitCount(value), length) << value;
        for (std::size_t place = 0; place < length; ++place) {
            for (const char other : {'/', ':', '?', ' ', '\0', '\x10', '\x20', 'u', 'A', '\xB5', '\xF9', '\xFF'}) {
                std::string changed = value;
                changed[place] = other;
                EXPECT_FALSE(quedeschiffres(changed)) << length << " characters, " << static_cast<int>(other)
                                                      << " at " << place;
                EXPECT_EQ(leadingDigitCount(changed), place) << length << " characters, " << static_cast<int>(other)
                                                            << " at " << place;
            }
        }
    }
}

// The plain form of both rules: each digit times its weight, from the
// rightmost one.
char plainCheckCharacter(const std::string& digits, CheckRule rule)
{
    long total = 0;
    long weight = rule == CheckRule::gs1Modulo10 ? 3 : 2;
    for (auto c = digits.rbegin(); c != digits.rend(); ++c) {
        total += weight * (*c - '0');
        weight = rule == CheckRule::gs1Modulo10 ? 4 - weight : weight + 1;
    }
    const long modulus = rule == CheckRule::gs1Modulo10 ? 10 : 11;
    const long check = (modulus - total % modulus) % modulus;
    return check == 10 ? 'X' : static_cast<char>('0' + check);
}

// The digits are read eight and sixteen at a time from the right, with the
// first few on their own: every length up to past five words, so that each
// way a value can be cut is met, with digits that differ from place to
// place, and all nines, the largest sums there are.
TEST(CheckCharacter, AgreesWithThePlainSumAtEveryLength)
{
    std::uint32_t seed = 12345;
    for (std::size_t length = 0; length <= 45; ++length) {
        for (int sample = 0; sample < 20; ++sample) {
            std::string digits(length, '9');
            for (char& digit : digits) {
                seed = seed * 1664525 + 1013904223;
                if (sample > 0)
                    digit = static_cast<char>('0' + (seed >> 24) % 10);
            }
            for (const CheckRule rule : {CheckRule::gs1Modulo10, CheckRule::modulo11})
                EXPECT_EQ(checkCharacter(digits, rule), plainCheckCharacter(digits, rule))
                    << "\"" << digits << "\" by rule " << static_cast<int>(rule);
        }
    }
}

// Modulo 11 with weights from 2 at the right serves ISSNs (seven digits)
// as well as ISBN-10s.
TEST(CheckCharacter, OfIssns)
{
    const std::vector<std::pair<std::string, char>> issns = {
        {"0317847", '1'}, {"2049363", '0'}, {"0378595", '5'}, {"1050124", 'X'},
    };
    for (const auto& [body, check] : issns)
        EXPECT_EQ(checkCharacter(body, CheckRule::modulo11), check) << body;
}

// A routine's fixed-size answer as a text, or "none" when it gave none.
template <std::size_t size>
std::string answer(bool given, const char (&digits)[size])
{
    return given ? std::string(digits, size) : "none";
}

// UPC-E codes from packs and from the published conversion tables, one
// for each sixth digit, each with the UPC-A it stands for; both ways.
TEST(UpcE, ExpandsAndSuppressesRealCodes)
{
    const std::vector<std::pair<std::string, std::string>> codes = {
        {"04308504", "043000000854"},
        {"04252614", "042100005264"},
        {"02044127", "020200004417"},
        {"12720123", "127200002013"}, // number system 1
        {"02060139", "020600000019"},
        {"04035747", "040350000077"},
        {"02020150", "020201000050"},
        {"02020464", "020204000064"},
        {"02345673", "023456000073"},
        {"02020488", "020204000088"},
        {"02020198", "020201000098"},
        {"04963406", "049000006346"}, // a can of Coca-Cola
    };
    for (const auto& [upce, upca] : codes) {
        SCOPED_TRACE(upce + " and " + upca);
        char expanded[12] = {};
        EXPECT_EQ(answer(expandUpcE(upce, expanded), expanded), upca);
        EXPECT_EQ(answer(expandUpcE(upce.substr(0, 7), expanded), expanded), upca);
        char suppressed[8] = {};
        EXPECT_EQ(suppressUpcA(upca, suppressed), "");
        EXPECT_EQ(std::string(suppressed, 8), upce);
        EXPECT_EQ(suppressUpcA(upca.substr(0, 11), suppressed), "");
        EXPECT_EQ(std::string(suppressed, 8), upce);
    }
}

TEST(UpcE, ExpandsOnlyANumberSystemAndSixDigits)
{
    for (const std::string upce : {"24252614", "9425261", "042526", "042526144", "04252A14", ""}) {
        char expanded[12] = {'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd', '.', '.', '.'};
        EXPECT_FALSE(expandUpcE(upce, expanded)) << upce;
        EXPECT_EQ(std::string(expanded, 12), "untouched...") << upce;
    }
}

TEST(UpcE, SaysWhyAUpcAHasNone)
{
    const std::vector<std::pair<std::string, std::string_view>> cases = {
        {"212345678992", "number system 0 or 1"},
        {"036000291452", "fit no UPC-E"},
        {"012345000041", "fit no UPC-E"}, // item 4 needs a manufacturer number ending in 0
        {"012000100005", "fit no UPC-E"},
        {"0420000052", "11 digits"},
        {"0421000052641", "11 digits"},
        {"04210000526X", "11 digits"},
    };
    for (const auto& [upca, reason] : cases) {
        char suppressed[8] = {'u', 'n', 't', 'o', 'u', 'c', 'h', 'd'};
        EXPECT_NE(suppressUpcA(upca, suppressed).find(reason), std::string_view::npos) << upca;
        EXPECT_EQ(std::string(suppressed, 8), "untouchd") << upca;
    }
}

// 01200508 and 01200058 both stand for 012000000058; its UPC-E is the
// first, and the second is no UPC-E.
TEST(UpcE, OfTwoFormsOnlyTheUpcAsOwnIsOne)
{
    char expanded[12] = {};
    EXPECT_EQ(answer(expandUpcE("01200508", expanded), expanded), "012000000058");
    EXPECT_EQ(answer(expandUpcE("01200058", expanded), expanded), "012000000058");
    char suppressed[8] = {};
    EXPECT_EQ(suppressUpcA("012000000058", suppressed), "");
    EXPECT_EQ(std::string(suppressed, 8), "01200508");
    EXPECT_TRUE(isUpcEOfItsUpcA("01200508"));
    EXPECT_TRUE(isUpcEOfItsUpcA("0120050"));
    EXPECT_FALSE(isUpcEOfItsUpcA("01200058"));
    EXPECT_FALSE(isUpcEOfItsUpcA("0120005"));
    EXPECT_FALSE(isUpcEOfItsUpcA("21200508"));
}

// Published ISSNs with the EAN-13 a cover carries: variant 00, and others.
TEST(Issn, ToAndFromItsEan13)
{
    struct IssnCase {
        std::string issn, variant, ean13;
    };
    const std::vector<IssnCase> cases = {
        {"03178471", "00", "9770317847001"},
        {"20493630", "00", "9772049363002"},
        {"1050124X", "00", "9771050124008"},
        {"00280836", "05", "9770028083057"}, // Nature
        {"01406736", "12", "9770140673129"}, // The Lancet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issn + " variant " + c.variant);
        char ean13[13] = {};
        EXPECT_EQ(answer(issnToEan13(c.issn, c.variant, ean13), ean13), c.ean13);
        EXPECT_EQ(answer(issnToEan13(c.issn.substr(0, 7), c.variant, ean13), ean13), c.ean13);
        char issn[8] = {};
        EXPECT_EQ(answer(ean13ToIssn(c.ean13, issn), issn), c.issn);
        EXPECT_EQ(answer(ean13ToIssn(c.ean13.substr(0, 12), issn), issn), c.issn);
    }
}

TEST(Issn, RefusesWhatIsNoIssnOrNoSerialsEan13)
{
    const std::vector<std::pair<std::string, std::string>> toEan13 = {
        {"031784", "00"}, {"031784712", "00"}, {"0317847", "0"}, {"0317847", "001"}, {"03A7847", "00"},
        {"0317847", "0A"}, {"", "00"},
    };
    for (const auto& [issn, variant] : toEan13) {
        char ean13[13] = {'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd', '.', '.', '.', '.'};
        EXPECT_FALSE(issnToEan13(issn, variant, ean13)) << issn << " " << variant;
        EXPECT_EQ(std::string(ean13, 13), "untouched....");
    }
    for (const std::string ean13 : {"9780306406157", "9760317847001", "97703178470", "97703178470012",
                                    "97703178470A1", ""}) {
        char issn[8] = {'u', 'n', 't', 'o', 'u', 'c', 'h', 'd'};
        EXPECT_FALSE(ean13ToIssn(ean13, issn)) << ean13;
        EXPECT_EQ(std::string(issn, 8), "untouchd");
    }
}

// Published ISMNs in both forms; the old form's check digit is that of
// its current form.
TEST(Ismn, BothFormsAsTheEan13)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"979026000043", "9790260000438"},
        {"9790260000438", "9790260000438"},
        {"979006011561", "9790060115615"},
        {"979090167917", "9790901679177"}, // publisher of seven digits
        {"M23067118", "9790230671187"},
        {"M230671187", "9790230671187"},
        {"m23067118", "9790230671187"},
    };
    for (const auto& [ismn, ean13] : cases) {
        char current[13] = {};
        EXPECT_EQ(answer(ismnAsEan13(ismn, current), current), ean13) << ismn;
    }
}

TEST(Ismn, RefusesWhatIsNoIsmn)
{
    for (const std::string ismn : {"978026000043", "979126000043", "97902600004", "97902600004381", "M2306711",
                                   "M23067118712", "M2306711A", "X23067118", "9790260A0043", "M-23067118", ""}) {
        char ean13[13] = {'u', 'n', 't', 'o', 'u', 'c', 'h', 'e', 'd', '.', '.', '.', '.'};
        EXPECT_FALSE(ismnAsEan13(ismn, ean13)) << ismn;
        EXPECT_EQ(std::string(ean13, 13), "untouched....");
    }
}

TEST(CheckDigit, OnlyDecimalTextsAreIntegers)
{
    for (const char* yes : {"0", "5", "9", "42", "-7", "+3", "2147483647", "-2147483648"})
        EXPECT_TRUE(estentier(yes)) << yes;
    for (const char* no : {"", " ", "a", "O", "-", "+", "٣", "\xB2", "1 ", " 1", "$F", "0x1", "2147483648", "-2147483649", "1.0"})
        EXPECT_FALSE(estentier(no)) << no;
}

} // namespace
