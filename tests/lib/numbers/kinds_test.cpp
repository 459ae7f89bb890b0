// The kinds as a program sees them through the public API: the GS1 keys
// that the AI table gives check digits to, each checked as its AI's data
// is in an element string; a GTIN of any of its four lengths; what each
// kind's row says of it (the lengths check tells, the add-ons, the
// symbols, the AIs).
#include "fendrilux/barcode.h"
#include "fendrilux/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

const KindInfo& kindNamed(const std::vector<KindInfo>& kinds, std::string_view name)
{
    const auto found = std::find_if(kinds.begin(), kinds.end(), [name](const KindInfo& kind) { return kind.name == name; });
    if (found == kinds.end())
        throw std::invalid_argument("no kind " + std::string(name));
    return *found;
}

// A key of each kind, valid, and the same with one thing wrong: check
// --kind must take the one and refuse the other, as an element string of
// each of the kind's AIs does.
struct KeyCase {
    std::string_view kind;
    std::string valid;
    std::string invalid;
};

const KeyCase keyCases[] = {
    {"gtin", "09506000134352", "09506000134353"},
    {"gtin", "4006381333931", "4006381333932"},
    {"sscc", "106141411234567897", "106141411234567898"},
    {"gsin", "06141411234567890", "06141411234567891"},
    {"gln", "4280000000002", "4280000000003"},
    {"gsrn", "095060001234567893", "095060001234567898"},
    // With a serial after the check digit, or more digits.
    {"grai", "09506000134352ABC", "09506000134353ABC"},
    {"grai", "09506000134352", "19506000134352"},
    {"gdti", "9506000134352ABC", "9506000134352ABC\xC3\xA9"},
    {"gcn", "9506000134352123", "95060001343521A"},
    {"itip", "095060001343520102", "095060001343520302"},
    // No check digit: their characters and lengths; the GMN's check
    // character pair.
    {"giai", "9506000134352ABC", "9506000134352 ABC"},
    {"ginc", "950600013435ABC", std::string(31, 'A')},
    {"cpid", "9506000ABC-1", "9506000abc-1"},
    {"gmn", "1987654Ad4X4bL5ttr2310c2K", "1987654Ad4X4bL5ttr2310c2L"},
};

TEST(Kinds, TakeEachGs1KeyAsItsAiTakesItsData)
{
    const std::vector<KindInfo> kinds = fendrilux::kinds();
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.valid);
        const KindInfo& kind = kindNamed(kinds, c.kind);
        ASSERT_FALSE(kind.gs1Ais.empty());
        const Result<Answer> valid = check(c.valid, c.kind);
        ASSERT_TRUE(valid.ok()) << valid.fault().message;
        EXPECT_EQ(valid.value().text, c.valid);
        EXPECT_EQ(valid.value().message, "valid " + kind.label);
        EXPECT_FALSE(check(c.invalid, c.kind).ok());
        // A GTIN shorter than 14 digits is one with zeros before it.
        const std::string zeros(c.kind == "gtin" ? 14 - c.valid.size() : 0, '0');
        for (const std::string& ai : kind.gs1Ais) {
            SCOPED_TRACE("(" + ai + ")");
            // (415) needs a (8020) with it: the key alone is no element
            // string of its own.
            const std::string with = ai == "415" ? "(8020)1" : "";
            EXPECT_TRUE(check("(" + ai + ")" + zeros + c.valid + with).ok());
            EXPECT_FALSE(check("(" + ai + ")" + zeros + c.invalid + with).ok());
        }
    }
}

// complete gives each kind's check characters, which check then takes.
TEST(Kinds, CompleteWhatCheckTakes)
{
    const struct {
        std::string_view kind;
        std::string_view body;
        std::string_view completed;
    } cases[] = {
        {"gtin", "9638507", "96385074"},
        {"gtin", "03600029145", "036000291452"},
        {"gtin", "400638133393", "4006381333931"},
        {"gtin", "0950600013435", "09506000134352"},
        {"gln", "428000000000", "4280000000002"},
        {"gsrn", "09506000123456789", "095060001234567893"},
        {"grai", "0950-6000-13435", "09506000134352"},
        {"gdti", "950600013435", "9506000134352"},
        {"gcn", "950600013435", "9506000134352"},
        {"itip", "0950600013435", "09506000134352"},
        {"gmn", "1987654Ad4X4bL5ttr2310c", "1987654Ad4X4bL5ttr2310c2K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::string(c.body));
        const Result<Answer> completed = complete(c.kind, c.body);
        ASSERT_TRUE(completed.ok()) << completed.fault().message;
        EXPECT_EQ(completed.value().text, c.completed);
        // An ITIP goes on with the piece and the total.
        if (c.kind != "itip") {
            EXPECT_TRUE(check(completed.value().text, c.kind).ok());
        }
    }
}

TEST(Kinds, SayWhatTheirRowsSay)
{
    const std::vector<KindInfo> kinds = fendrilux::kinds();
    std::set<std::string> names;
    for (const KindInfo& kind : kinds)
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name << " twice";
    // The kinds check tells without --kind, each but the ISSN (ending in X)
    // and the ISMN (979-0, M) by a length of its own.
    std::vector<std::string> told;
    for (const KindInfo& kind : kinds)
        if (kind.toldByLength)
            told.push_back(kind.name);
    EXPECT_EQ(told, (std::vector<std::string>{"ean8", "upca", "ean13", "ean14", "sscc", "gsin", "isbn", "issn", "ismn"}));
    std::vector<std::string> addOns;
    for (const KindInfo& kind : kinds)
        if (kind.takesAddOn)
            addOns.push_back(kind.name);
    EXPECT_EQ(addOns, (std::vector<std::string>{"upca", "upce", "ean13", "isbn13", "issn", "ismn"}));
    std::vector<std::string> hyphenated;
    for (const KindInfo& kind : kinds)
        if (kind.hyphenated)
            hyphenated.push_back(kind.name);
    EXPECT_EQ(hyphenated, (std::vector<std::string>{"isbn", "isbn13", "issn", "ismn"}));
    // Each default symbol is one the barcode options know, and draws a
    // number of the kind.
    const struct {
        std::string_view kind;
        std::string_view number;
    } drawn[] = {{"ean8", "96385074"},  {"upca", "036000291452"},      {"upce", "04252614"},
                 {"ean13", "4006381333931"}, {"ean14", "15400141288763"}, {"sscc", "106141411234567897"},
                 {"isbn", "0306406152"}, {"issn", "03178471"},          {"ismn", "9790260000438"}};
    for (const auto& d : drawn) {
        SCOPED_TRACE(d.kind);
        const KindInfo& kind = kindNamed(kinds, d.kind);
        BarcodeOptions options;
        ASSERT_FALSE(options.set("symbol", kind.defaultSymbol).has_value()) << kind.defaultSymbol;
        const Result<Picture> picture = barcode(d.number, options);
        EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.fault().message);
    }
    // The keys without a check character are only checked.
    for (const std::string_view name : {"giai", "ginc", "cpid"})
        EXPECT_EQ(kindNamed(kinds, name).checkCharacters, 0u) << name;
    EXPECT_EQ(kindNamed(kinds, "gmn").checkCharacters, 2u);
    EXPECT_EQ(kindNamed(kinds, "gmn").digitsBeforeCheck, 23u);
    EXPECT_EQ(kindNamed(kinds, "gtin").digitsBeforeCheck, 13u);
    EXPECT_EQ(kindNamed(kinds, "gln").gs1Ais, (std::vector<std::string>{"414", "415", "417"}));
    EXPECT_EQ(kindNamed(kinds, "gsrn").gs1Ais, (std::vector<std::string>{"8017", "8018"}));
}

// A GTIN of each of its lengths; any other length names them all.
TEST(Kinds, TakeAGtinOfEachOfItsLengths)
{
    for (const std::string_view gtin : {"96385074", "036000291452", "4006381333931", "15400141288763"}) {
        const Result<Answer> checked = check(gtin, "GTIN");
        ASSERT_TRUE(checked.ok()) << gtin;
        EXPECT_EQ(checked.value().message, "valid GTIN");
    }
    for (const std::string_view wrong : {"9638507", "036000291", "154001412887630"}) {
        const Result<Answer> checked = check(wrong, "gtin");
        ASSERT_FALSE(checked.ok()) << wrong;
        EXPECT_EQ(checked.fault().code, FaultCode::length);
    }
}

} // namespace
