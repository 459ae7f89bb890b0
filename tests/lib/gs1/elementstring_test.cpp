// GS1 element strings and Digital Link URIs: reading and checking both forms
// against the AI table, converting between them, and the data a barcode
// carries. The valid values are GS1's own examples.
#include "gs1/digitallink.h"
#include "gs1/linters.h"
#include "gs1/textparts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace fendrilux;

namespace {

using namespace gs1;

struct ValidCase {
    std::string_view value;
    std::string_view humanForm; // as read back
    std::string_view titles;
};

TEST(Gs1ElementString, ReadsGs1ExamplesOfEveryKey)
{
    const ValidCase cases[] = {
        {"(01)09506000134352(17)261231(10)ABC123", "(01)09506000134352(17)261231(10)ABC123",
         "GTIN, USE BY or EXPIRY, BATCH/LOT"},
        {"(01)09506000134352(15)261200(3103)000195", "(01)09506000134352(15)261200(3103)000195",
         "GTIN, BEST BEFORE or BEST BY, NET WEIGHT (kg)"},
        {"(00)106141411234567897(02)09506000134352(37)10", "(00)106141411234567897(02)09506000134352(37)10",
         "SSCC, CONTENT, COUNT"},
        {"(253)4602443000331XYZ", "(253)4602443000331XYZ", "GDTI"},
        {"(255)0811625999996554433", "(255)0811625999996554433", "GCN"},
        {"(401)401234522233ABcd", "(401)401234522233ABcd", "GINC"},
        {"(402)40123452223334442", "(402)40123452223334442", "GSIN"},
        {"(414)4280000000002(254)12", "(414)4280000000002(254)12", "LOC No., GLN EXTENSION COMPONENT"},
        {"(8003)03870585000552987", "(8003)03870585000552987", "GRAI"},
        {"(8004)0180451111ABC987", "(8004)0180451111ABC987", "GIAI"},
        {"(8010)0628165987(8011)9876", "(8010)0628165987(8011)9876", "CPID, CPID SERIAL"},
        {"(8013)1987654Ad4X4bL5ttr2310c2K", "(8013)1987654Ad4X4bL5ttr2310c2K", "GMN"},
        {"(8017)440018922222222226", "(8017)440018922222222226", "GSRN - PROVIDER"},
        {"(8018)385888700111111111(7250)20000229", "(8018)385888700111111111(7250)20000229",
         "GSRN - RECIPIENT, DOB"},
        {"(415)5412345678908(8020)ABC123(3911)978123(8007)GB82WEST12345698765432",
         "(415)5412345678908(8020)ABC123(3911)978123(8007)GB82WEST12345698765432",
         "PAY TO, REF No., AMOUNT, IBAN"},
        // Day 00 where the AI allows it, and 29 February of a leap year.
        {"(01)09506000134352(11)240229(17)261200", "(01)09506000134352(11)240229(17)261200",
         "GTIN, PROD DATE, USE BY or EXPIRY"},
        // A key alone stands for its AI.
        {"09506000134352", "(01)09506000134352", "GTIN"},
        {"40123452223334442", "(402)40123452223334442", "GSIN"},
        {"106141411234567897", "(00)106141411234567897", "SSCC"},
        // An AI given twice with the same data counts once.
        {"(01)09506000134352(10)ABC(01)09506000134352", "(01)09506000134352(10)ABC", "GTIN, BATCH/LOT"},
        // A "(" in data is written "\("; ")" needs nothing.
        {"(01)09506000134352(10)AB\\(1)", "(01)09506000134352(10)AB\\(1)", "GTIN, BATCH/LOT"},
        // An AI without a title is named by its number.
        {"(8110)ABC", "(8110)ABC", "(8110)"},
        {"(01)09506000134352(3140)000005", "(01)09506000134352(3140)000005", "GTIN, AREA (m\u00b2)"},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.value);
        const ReadResult read = readGs1Value(c.value);
        ASSERT_TRUE(read.valid()) << read.fault.message;
        EXPECT_EQ(humanForm(read.elements), c.humanForm);
        EXPECT_EQ(titles(read.elements), c.titles);
    }
}

// The text printed under a symbol is for the eye: the data as the symbol
// carries it, without the escape that only reading back needs.
TEST(Gs1ElementString, PrintsDataWithoutTheEscapeOfItsHumanForm)
{
    const ReadResult read = readGs1Value("(01)09506000134352(10)AB\\(1)");
    ASSERT_TRUE(read.valid()) << read.fault.message;
    EXPECT_EQ(printedForm(read.elements), "(01)09506000134352(10)AB(1)");
    EXPECT_EQ(printedForm({read.elements[1]}), "(10)AB(1)");
}

struct FaultCase {
    std::string value;
    std::string_view error;
};

void expectFaults(std::span<const FaultCase> cases)
{
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.value);
        const ReadResult read = readGs1Value(c.value);
        EXPECT_EQ(read.fault.message, c.error);
    }
}

TEST(Gs1ElementString, NamesTheAiAndTheFault)
{
    constexpr std::string_view gtin = "(01)09506000134352";
    const std::string batch = std::string(gtin) + "(10)";
    const FaultCase cases[] = {
        // Unknown AIs, and what is not an AI at all.
        {"(01)09506000134352(23)X", "unknown AI (23)"},
        {"(0)1", "unknown AI (0)"},
        {"(12345)1", "unknown AI (12345)"},
        {"(1A)X", "not an AI: (1A)"},
        {"(01)09506000134352(10)A(B)", "not an AI: (B); a \"(\" in data is written \"\\(\""},
        {"(01", "no \")\" after the \"(\" at position 1"},
        {"", "empty value"},
        {"0950600013435", "a key alone has 14 digits (GTIN), 17 (GSIN) or 18 (SSCC), not 13"},
        {"01)09506000134352", "an element string begins with an AI in parentheses, such as (01)"},
        // Lengths.
        {"(01)0950600013435", "(01) has 13 digits; it takes 14"},
        {"(01)095060001343520", "(01) has 15 digits; it takes 14"},
        {batch + "ABCDEFGHIJKLMNOPQRSTU", "(10) has 21 characters; it takes 1 to 20"},
        {batch, "(10) has no data; it takes 1 to 20"},
        {"(423)0400", "(423) has 4 characters: its part at position 4 takes 3"},
        // Character sets: digits, set 82, set 39, base 64.
        {"(01)0950600013435A", "(01) invalid character \"A\" at position 14 (digits only)"},
        {batch + "AB~C", "(10) invalid character \"~\" at position 3 (not in GS1 character set 82)"},
        {batch + "\xc3\xa9", "(10) invalid character \"\xc3\xa9\" (U+00E9) at position 1 (not in GS1 character set 82)"},
        {batch + "A\xef\xbb\xbf", "(10) invalid character \"\\xEF\\xBB\\xBF\" (U+FEFF) at position 2 (not in GS1 "
                                "character set 82)"},
        {batch + "A\xff", "(10) invalid character \"\\xFF\" at position 2 (not in GS1 character set 82)"},
        // A blank is named as such, wherever it stands: in data, after it,
        // before the next AI.
        {batch + "AB C", "(10) invalid character \" \" at position 3 (a blank is not allowed in an element string)"},
        {"(01) 09506000134352", "(01) invalid character \" \" at position 1 (a blank is not allowed in an element "
                                "string)"},
        {"(01)09506000134352 (10)A", "(01) invalid character \" \" at position 15 (a blank is not allowed in an "
                                     "element string)"},
        // A wrong character is said before a wrong length, which would
        // count it, and a character beyond ASCII by its bytes.
        {"(01)095060001343A52", "(01) invalid character \"A\" at position 13 (digits only)"},
        {"(01)0950600013435\xc3\xa9", "(01) invalid character \"\xc3\xa9\" (U+00E9) at position 14 (digits only)"},
        {batch + "ABCDEFGHIJKLMNOPQRST~", "(10) invalid character \"~\" at position 21 (not in GS1 character set 82)"},
        {"(423)040 0", "(423) invalid character \" \" at position 4 (a blank is not allowed in an element string)"},
        {"(8010)0628165987a", "(8010) invalid character \"a\" at position 11 (not in GS1 character set 39)"},
        {"(00)106141411234567897(8030)AB=C",
         "(8030) invalid character \"=\" at position 3 (not in the URI-safe base 64 alphabet)"},
        // Check digits of every kind of key.
        {"(00)106141411234567898", "(00) wrong check digit: 8, expected 7"},
        {"(01)09506000134353", "(01) wrong check digit: 3, expected 2"},
        {"(00)106141411234567897(02)09506000134351(37)10", "(02) wrong check digit: 1, expected 2"},
        {"(414)4280000000003", "(414) wrong check digit: 3, expected 2"},
        {"(8003)03870585000553987", "(8003) wrong check digit: 3, expected 2"},
        {"(8017)440018922222222227", "(8017) wrong check digit: 7, expected 6"},
        {"(402)40123452223334443", "(402) wrong check digit: 3, expected 2"},
        {"(253)4602443000332XYZ", "(253) wrong check digit: 2, expected 1"},
        {"(8013)1987654Ad4X4bL5ttr2310c2L", "(8013) wrong check characters: 2L, expected 2K"},
        // Impossible dates.
        {std::string(gtin) + "(17)261331", "(17) impossible date 261331 (YYMMDD)"},
        {std::string(gtin) + "(17)260431", "(17) impossible date 260431 (YYMMDD)"},
        {std::string(gtin) + "(11)250229", "(11) impossible date 250229 (YYMMDD)"},
        {std::string(gtin) + "(17)260000", "(17) impossible date 260000 (YYMMDD)"},
        {std::string(gtin) + "(7006)260200", "(7006) impossible date 260200 (YYMMDD); day 00 is not allowed here"},
        {"(8018)385888700111111111(7250)19000229", "(7250) impossible date 19000229 (YYYYMMDD)"},
        // An AI twice with different data.
        {batch + "A(10)B", "(10) given twice with different data: A and B"},
        // Associations the table requires or excludes.
        {"(10)ABC123", "(10) needs (01), (02), (03), (8006) or (8026)"},
        {std::string(gtin) + "(250)X", "(250) needs (01)+(21), (03)+(21) or (8006)+(21)"},
        {std::string(gtin) + "(3100)000123(3101)000123", "(3100) may not be used with (3101)"},
        {"(01)09506000134352(02)09506000134352(37)5", "(37) needs (00)+(02) or (00)+(8026)"},
        {"(01)09506000134352(255)0811625999996554433", "(01) may not be used with (255)"},
        {std::string(gtin) + "(21)A(235)B", "(21) may not be used with (235)"},
    };
    expectFaults(cases);
}

// One row for each content rule the table names, each with the AIs its
// AI needs around it.
TEST(Gs1ElementString, ChecksTheContentRules)
{
    const FaultCase cases[] = {
        {"(00)106141411234567897(422)999", "(422) unknown country code 999 (ISO 3166)"},
        {"(01)09506000134352(7030)998ABC", "(7030) unknown country code 998 (ISO 3166)"},
        {"(00)106141411234567897(4307)XX", "(4307) unknown country code \"XX\" (ISO 3166 alpha-2)"},
        {"(415)5412345678908(8020)A(3911)000123", "(3911) unknown currency code 000 (ISO 4217)"},
        {"(00)106141411234567897(4300)AB%2",
         "(4300) bad percent-encoding at position 3: \"%\" takes two hexadecimal digits"},
        {"(00)106141411234567897(4300)AB%2G",
         "(4300) bad percent-encoding at position 3: \"%\" takes two hexadecimal digits"},
        {"(00)106141411234567897(4309)18000000013600000000",
         "(4309) latitude out of range: 1800000001 (at most 1800000000)"},
        {"(00)106141411234567897(4309)18000000003600000001",
         "(4309) longitude out of range: 3600000001 (at most 3600000000)"},
        {"(00)106141411234567897(4321)2", "(4321) must be 0 or 1, not \"2\""},
        {"(00)106141411234567897(4324)2612312400", "(4324) impossible time 2400 (HHMM)"},
        {"(00)106141411234567897(4330)001500+", "(4330) must be \"-\", not \"+\""},
        {"(01)09506000134352(8008)26123124", "(8008) impossible hour 24"},
        {"(01)09506000134352(8008)2612312360", "(8008) impossible minute 60"},
        {"(01)09506000134352(8008)261231235960", "(8008) impossible second 60"},
        {"(8006)095060001343520300", "(8006) piece 03 of 00 is not a piece of the total"},
        {"(8006)095060001343520302", "(8006) piece 03 of 02 is not a piece of the total"},
        {"(8006)095060001343520002", "(8006) piece 00 of 02 is not a piece of the total"},
        {"(415)5412345678908(8007)GB83WEST12345698765432", "(8007) wrong IBAN check digits 83"},
        {"(415)5412345678908(8007)QQ82WEST12345698765432", "(8007) not an IBAN: unknown country code \"QQ\""},
        {"(415)5412345678908(8007)GB82west12345698765432",
         "(8007) not an IBAN: two capital letters, two digits, then digits and capital letters"},
        {"(01)09506000134352(8001)00000010000115", "(8001) must not be zero"},
        {"(01)09506000134352(8001)01230000000115", "(8001) must not be zero"},
        {"(01)09506000134352(8001)01230123400015", "(8001) must not be zero"},
        {"(01)09506000134352(8001)01230123400125", "(8001) winding direction must be 0, 1 or 9, not \"2\""},
        {"(8018)385888700111111111(7252)3", "(7252) sex code must be 0, 1, 2 or 9 (ISO/IEC 5218), not \"3\""},
        {"(8018)385888700111111111(7259)A(7258)3/2", "(7258) not a position in a sequence such as 1/2: \"3/2\""},
        {"(8018)385888700111111111(7259)A(7258)0/2", "(7258) not a position in a sequence such as 1/2: \"0/2\""},
        {"(8010)0628165987(8011)0123", "(8011) must not begin with 0"},
        {"(01)09506000134352(8014)952123402999923", "(8014) must hold a character other than a digit"},
        {"(8003)13870585000552987", "(8003) must be 0, not \"1\""},
        {"(414)4280000000002(7040)1AB!", "(7040) invalid importer index \"!\": a digit, a letter, \"-\" or \"_\""},
        {"(01)09506000134352(7003)2612312460", "(7003) impossible time 2460 (HHMM)"},
    };
    expectFaults(cases);
}

TEST(Gs1ElementString, ContentRulesAcceptTheirEdges)
{
    const std::string_view values[] = {
        "(00)106141411234567897(4309)00000000000000000000",
        "(00)106141411234567897(4309)18000000003600000000",
        "(00)106141411234567897(4330)001500-",
        "(00)106141411234567897(4330)001500",
        "(00)106141411234567897(4300)AB%2Fc",
        "(01)09506000134352(8008)261231235959",
        "(01)09506000134352(8008)26123100",
        "(01)09506000134352(7030)999ABC",
        "(8006)095060001343520202",
        "(8010)0628165987(8011)0",
        "(8018)385888700111111111(7252)9",
        "(8018)385888700111111111(7259)A(7258)2/2",
        "(414)4280000000002(7040)1AB_",
        "(01)09506000134352(8001)01230123400190",
        "(00)106141411234567897(8030)AB-_c9==",
    };
    for (const std::string_view value : values) {
        const ReadResult read = readGs1Value(value);
        EXPECT_TRUE(read.valid()) << value << ": " << read.fault.message;
    }
}

// Every rule the table names is known, checked or deliberately left out,
// so that a newer dictionary with a new rule cannot pass unnoticed.
TEST(Gs1AiTable, NamesOnlyKnownRulesAndAis)
{
    for (const AiEntry& entry : aiTable()) {
        SCOPED_TRACE(entry.ai);
        for (const DataComponent& part : entry.components)
            forEachPart(part.linters, ',', [](std::string_view name) { EXPECT_NE(findLinter(name), nullptr) << name; });
        forEachPart(entry.qualifiers, '|', [](std::string_view order) {
            forEachPart(order, ',', [](std::string_view ai) { EXPECT_NE(findAi(ai), nullptr) << ai; });
        });
    }
    EXPECT_EQ(findAi("3105")->title, "NET WEIGHT (kg)");
    EXPECT_EQ(findAi("3106"), nullptr);
    EXPECT_EQ(findAi("99")->title, "INTERNAL");
}

TEST(Gs1ElementString, CarrierDataSeparatesOnlyFieldsOfVariableLength)
{
    const struct {
        std::string_view value;
        std::string_view data;
    } cases[] = {
        {"(01)09506000134352(17)261231(10)ABC123", "0109506000134352" "17261231" "10ABC123"},
        {"(01)09506000134352(10)ABC123(17)261231", "0109506000134352" "10ABC123\x1d" "17261231"},
        {"(01)09506000134352(10)ABC(21)XYZ(3103)000195",
         "0109506000134352" "10ABC\x1d" "21XYZ\x1d" "3103000195"},
        {"(00)106141411234567897", "00106141411234567897"},
    };
    for (const auto& c : cases) {
        const ReadResult read = readGs1Value(c.value);
        ASSERT_TRUE(read.valid()) << c.value << ": " << read.fault.message;
        EXPECT_EQ(carrierData(read.elements), c.data) << c.value;
    }
}

struct ConversionCase {
    std::string_view elementString;
    std::string_view uri;
};

// Both ways: the element string gives the URI, and the URI gives the
// element string back. Every order of key qualifiers the table allows.
TEST(Gs1DigitalLink, ConvertsBothWays)
{
    const ConversionCase cases[] = {
        {"(01)09506000134352", "https://id.gs1.org/01/09506000134352"},
        {"(01)09506000134352(22)2A", "https://id.gs1.org/01/09506000134352/22/2A"},
        {"(01)09506000134352(10)ABC123", "https://id.gs1.org/01/09506000134352/10/ABC123"},
        {"(01)09506000134352(21)12345", "https://id.gs1.org/01/09506000134352/21/12345"},
        {"(01)09506000134352(22)2A(10)ABC123", "https://id.gs1.org/01/09506000134352/22/2A/10/ABC123"},
        {"(01)09506000134352(22)2A(21)12345", "https://id.gs1.org/01/09506000134352/22/2A/21/12345"},
        {"(01)09506000134352(10)ABC123(21)12345", "https://id.gs1.org/01/09506000134352/10/ABC123/21/12345"},
        {"(01)09506000134352(22)2A(10)ABC123(21)12345",
         "https://id.gs1.org/01/09506000134352/22/2A/10/ABC123/21/12345"},
        {"(01)09506000134352(235)TPX-1", "https://id.gs1.org/01/09506000134352/235/TPX-1"},
        {"(01)09506000134352(235)TPX-1(10)ABC", "https://id.gs1.org/01/09506000134352/235/TPX-1?10=ABC"},
        {"(00)106141411234567897", "https://id.gs1.org/00/106141411234567897"},
        {"(253)4602443000331XYZ", "https://id.gs1.org/253/4602443000331XYZ"},
        {"(255)0811625999996554433", "https://id.gs1.org/255/0811625999996554433"},
        {"(401)401234522233ABcd", "https://id.gs1.org/401/401234522233ABcd"},
        {"(402)40123452223334442", "https://id.gs1.org/402/40123452223334442"},
        {"(414)4280000000002(254)12", "https://id.gs1.org/414/4280000000002/254/12"},
        {"(414)4280000000002(7040)1AB-", "https://id.gs1.org/414/4280000000002/7040/1AB-"},
        {"(415)5412345678908(8020)ABC123", "https://id.gs1.org/415/5412345678908/8020/ABC123"},
        {"(417)4226350800008(7040)1AB-", "https://id.gs1.org/417/4226350800008/7040/1AB-"},
        {"(8003)03870585000552987", "https://id.gs1.org/8003/03870585000552987"},
        {"(8004)0180451111ABC987(7040)1AB-", "https://id.gs1.org/8004/0180451111ABC987/7040/1AB-"},
        {"(8006)095060001343520102(10)AB(21)CD", "https://id.gs1.org/8006/095060001343520102/10/AB/21/CD"},
        {"(8010)0628165987(8011)9876", "https://id.gs1.org/8010/0628165987/8011/9876"},
        {"(8013)1987654Ad4X4bL5ttr2310c2K", "https://id.gs1.org/8013/1987654Ad4X4bL5ttr2310c2K"},
        {"(8017)440018922222222226(8019)123", "https://id.gs1.org/8017/440018922222222226/8019/123"},
        {"(8018)385888700111111111(8019)45", "https://id.gs1.org/8018/385888700111111111/8019/45"},
        // Data attributes in the query, in the element string's order.
        {"(01)09506000134352(10)ABC123(17)261231(3103)000195",
         "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231&3103=000195"},
        {"(00)106141411234567897(02)09506000134352(37)10",
         "https://id.gs1.org/00/106141411234567897?02=09506000134352&37=10"},
        // Percent-encoding of everything but the unreserved characters.
        {"(01)09506000134352(21)AB/12%+&=?", "https://id.gs1.org/01/09506000134352/21/AB%2F12%25%2B%26%3D%3F"},
        {"(01)09506000134352(10)A-1.2_b(21)\"x'y\"", "https://id.gs1.org/01/09506000134352/10/A-1.2_b/21/%22x%27y%22"},
        {"(01)09506000134352(10)AB\\(C)", "https://id.gs1.org/01/09506000134352/10/AB%28C%29"},
        {"(01)09506000134352(99)a&b=c!", "https://id.gs1.org/01/09506000134352?99=a%26b%3Dc%21"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.elementString);
        const ReadResult elements = readGs1Value(c.elementString);
        ASSERT_TRUE(elements.valid()) << elements.fault.message;
        const UriResult uri = digitalLinkUri(elements.elements);
        ASSERT_TRUE(uri.valid()) << uri.fault.message;
        EXPECT_EQ(uri.uri, c.uri);
        const ReadResult back = readGs1Value(c.uri);
        ASSERT_TRUE(back.valid()) << back.fault.message;
        EXPECT_EQ(humanForm(back.elements), c.elementString);
    }
}

// Forms of the URI that read as the same element string.
TEST(Gs1DigitalLink, ReadsTheFormsAUriMayTake)
{
    const ConversionCase cases[] = {
        // The qualifiers come after the key, then the query's AIs.
        {"(01)09506000134352(10)ABC123(17)261231", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231"},
        {"(01)09506000134352(10)ABC123(17)261231", "HTTPS://id.gs1.org/01/09506000134352/10/ABC123?17=261231"},
        {"(01)09506000134352", "http://example.com/01/09506000134352"},
        // A path of the domain's own before the key, a port, a final "/".
        {"(01)09506000134352(21)5", "https://example.com:8443/shop/products/01/09506000134352/21/5"},
        {"(01)09506000134352", "https://example.com/01/09506000134352/"},
        {"(01)09506000134352(21)5", "https://example.com/01/x/01/09506000134352/21/5"},
        // A GTIN of 8, 12 or 13 digits in its 14-digit form.
        {"(01)09506000134352", "https://id.gs1.org/01/9506000134352"},
        {"(01)00614141000036", "https://id.gs1.org/01/614141000036"},
        {"(01)00000095012346", "https://id.gs1.org/01/95012346"},
        // Escapes in either case; parameters that are not AIs and a fragment are not data.
        {"(01)09506000134352(21)AB/12", "https://id.gs1.org/01/09506000134352/21/AB%2f12"},
        {"(01)09506000134352(17)261231", "https://id.gs1.org/01/09506000134352?linkType=gs1:pip&17=261231#top"},
        {"(01)09506000134352(17)261231", "https://id.gs1.org/01/09506000134352?17=261231&&"},
        // The same AI in the path and the query with the same data.
        {"(01)09506000134352(10)A", "https://id.gs1.org/01/09506000134352/10/A?10=A"},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.uri);
        const ReadResult read = readGs1Value(c.uri);
        ASSERT_TRUE(read.valid()) << read.fault.message;
        EXPECT_EQ(humanForm(read.elements), c.elementString);
    }
}

TEST(Gs1DigitalLink, NamesWhatIsWrongWithAUri)
{
    const FaultCase cases[] = {
        {"https:///01/09506000134352", "no domain in the URI"},
        {"https://id.gs1.org", "no primary key in the path: it ends in a key and its value, such as "
                               "/01/09506000134352, and the key's qualifiers"},
        {"https://id.gs1.org/products/123", "no primary key in the path: it ends in a key and its value, such as "
                                            "/01/09506000134352, and the key's qualifiers"},
        {"https://id.gs1.org/01/09506000134352/10", "no primary key in the path: it ends in a key and its value, "
                                                    "such as /01/09506000134352, and the key's qualifiers"},
        {"https://id.gs1.org/01/09506000134352/10/a%zz", "bad percent-encoding \"%zz\" at position 42 of the URI"},
        {"https://id.gs1.org/01/09506000134352/10/a%4", "bad percent-encoding \"%4\" at position 42 of the URI"},
        {"https://id.gs1.org/01/09506000134352/10/A B",
         "invalid character \" \" at position 42 of the URI (it must be percent-encoded)"},
        {"https://id.gs1.org/01/09506000134352/10/A\"B",
         "invalid character \"\"\" at position 42 of the URI (it must be percent-encoded)"},
        {"https://id.gs1.org/01/09506000134352/10/A\xc3\xa9",
         "invalid character \"\xc3\xa9\" (U+00E9) at position 42 of the URI (it must be percent-encoded)"},
        {"https://id.gs1.org/01/09506000134352/10/A\xc3",
         "invalid character \"\\xC3\" at position 42 of the URI (it must be percent-encoded)"},
        // Qualifiers out of order, repeated, mixed, or not qualifiers at all.
        {"https://id.gs1.org/01/09506000134352/21/X/10/Y",
         "the key qualifiers of (01) go in the path in the order /22/10/21 or /235, each at most once"},
        {"https://id.gs1.org/01/09506000134352/10/X/22/Y",
         "the key qualifiers of (01) go in the path in the order /22/10/21 or /235, each at most once"},
        {"https://id.gs1.org/01/09506000134352/10/X/10/X",
         "the key qualifiers of (01) go in the path in the order /22/10/21 or /235, each at most once"},
        {"https://id.gs1.org/01/09506000134352/10/X/235/Y",
         "the key qualifiers of (01) go in the path in the order /22/10/21 or /235, each at most once"},
        {"https://id.gs1.org/01/09506000134352/17/261231",
         "(17) is not a key qualifier of (01) and cannot be in the path; it goes in the query, ?17=..."},
        {"https://id.gs1.org/00/106141411234567897/21/5",
         "(21) is not a key qualifier of (00) and cannot be in the path"},
        {"https://id.gs1.org/01/09506000134352/23/5", "unknown AI (23) in the path after (01)"},
        {"https://id.gs1.org/01/09506000134352/ab/5", "not an AI: (ab) in the path after (01)"},
        // The query holds data attributes only.
        {"https://id.gs1.org/01/09506000134352?21=5",
         "(21) is not a Digital Link data attribute and cannot be in the query; it goes in the path after (01)"},
        {"https://id.gs1.org/01/09506000134352?8200=x",
         "(8200) is not a Digital Link data attribute and cannot be in the query"},
        {"https://id.gs1.org/01/09506000134352?23=5", "unknown AI (23) in the query"},
        {"https://id.gs1.org/01/09506000134352?17", "(17) has no data; it takes 6"},
        // The element string it carries is checked as any other.
        {"https://id.gs1.org/01/09506000134353", "(01) wrong check digit: 3, expected 2"},
        {"https://id.gs1.org/01/950600013435", "(01) wrong check digit: 5, expected 9"},
        {"https://id.gs1.org/01/09506000134352?17=261331", "(17) impossible date 261331 (YYMMDD)"},
        {"https://id.gs1.org/01/09506000134352/10/A?10=B", "(10) given twice with different data: A and B"},
        {"https://id.gs1.org/01/09506000134352/10/A%7E",
         "(10) invalid character \"~\" at position 2 (not in GS1 character set 82)"},
        {"https://id.gs1.org/01/09506000134352/10/A%0A",
         "(10) invalid character \"\\n\" at position 2 (not in GS1 character set 82)"},
        {"https://id.gs1.org/01/09506000134352/10/A%C3%A9",
         "(10) invalid character \"\xc3\xa9\" (U+00E9) at position 2 (not in GS1 character set 82)"},
        {"https://id.gs1.org/01/09506000134352/10/A%20B",
         "(10) invalid character \" \" at position 2 (a blank is not allowed in an element string)"},
        {"https://id.gs1.org/8006/095060001343520102/22/A", "(22) needs (01)"},
        {"https://id.gs1.org/01/09506000134352?02=09506000134352", "(02) needs (37)"},
    };
    expectFaults(cases);
}

TEST(Gs1DigitalLink, WritesUnderAGivenDomain)
{
    const ReadResult read = readElementString("(01)09506000134352(10)ABC");
    ASSERT_TRUE(read.valid());
    const struct {
        std::string_view domain;
        std::string_view uri;
    } cases[] = {
        {"https://example.com", "https://example.com/01/09506000134352/10/ABC"},
        {"https://example.com/", "https://example.com/01/09506000134352/10/ABC"},
        {"http://example.com:8080/shop/dl/", "http://example.com:8080/shop/dl/01/09506000134352/10/ABC"},
        {"HTTPS://Example.COM/a%20b", "HTTPS://Example.COM/a%20b/01/09506000134352/10/ABC"},
    };
    for (const auto& c : cases) {
        const UriResult uri = digitalLinkUri(read.elements, c.domain);
        ASSERT_TRUE(uri.valid()) << c.domain << ": " << uri.fault.message;
        EXPECT_EQ(uri.uri, c.uri);
    }
}

TEST(Gs1DigitalLink, RefusesWhatNoUriCanHold)
{
    const FaultCase domains[] = {
        {"id.gs1.org", "the domain must begin with http:// or https://"},
        {"ftp://id.gs1.org", "the domain must begin with http:// or https://"},
        {"https://", "the domain has no host name"},
        {"https:///path", "the domain has no host name"},
        {"https://example.com/?a=b", "the domain may not have a query or a fragment"},
        {"https://example.com#top", "the domain may not have a query or a fragment"},
        {"https://exa mple.com", "invalid character \" \" at position 12 of the domain (it must be percent-encoded)"},
        {"https://example.com/%G0", "bad percent-encoding \"%G0\" at position 21 of the domain"},
    };
    for (const FaultCase& c : domains)
        EXPECT_EQ(domainError(c.value), c.error) << c.value;

    const FaultCase elementStrings[] = {
        {"(99)ABC", "no primary key for a Digital Link URI; it needs one of (00), (01), (253), (255), (401), (402), "
                    "(414), (415), (417), (8003), (8004), (8006), (8010), (8013), (8017) or (8018)"},
        {"(01)09506000134352(22)X(235)Y",
         "(235) cannot be in a Digital Link URI whose key is (01): it is not a data attribute, and the key "
         "qualifiers go in the path in the order /22/10/21 or /235, not mixed"},
        {"(01)09506000134352(8200)x",
         "(8200) cannot be in a Digital Link URI whose key is (01): it is not a data attribute"},
        {"(00)106141411234567897(403)R1(7041)BX",
         "(7041) cannot be in a Digital Link URI whose key is (00): it is not a data attribute"},
    };
    for (const FaultCase& c : elementStrings) {
        const ReadResult read = readElementString(c.value);
        ASSERT_TRUE(read.valid()) << c.value << ": " << read.fault.message;
        EXPECT_EQ(digitalLinkUri(read.elements).fault.message, c.error) << c.value;
    }
    EXPECT_EQ(digitalLinkUri(readElementString("(01)09506000134352").elements, "https://").fault.message,
              "the domain has no host name");
}

TEST(Gs1Value, TellsTheFormsApartByTheirBeginnings)
{
    EXPECT_TRUE(looksLikeElementString("(01)1"));
    EXPECT_FALSE(looksLikeElementString("01)1"));
    EXPECT_TRUE(looksLikeDigitalLink("https://x"));
    EXPECT_TRUE(looksLikeDigitalLink("HTTP://x"));
    EXPECT_FALSE(looksLikeDigitalLink("https:/x"));
    EXPECT_FALSE(looksLikeDigitalLink("ftp://x"));
    EXPECT_FALSE(looksLikeDigitalLink("http"));
}

} // namespace
