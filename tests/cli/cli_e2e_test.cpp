// fendrilux-cli as its users run it: the built program, started with
// arguments and standard input, its output and exit status compared whole.
#include "cli/io/batch.h"
#include "cli/io/columnrun.h"
#include "tests/support/programrun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

namespace fs = std::filesystem;

using fendrilux::tests::readWhole;
using fendrilux::tests::TemporaryFolder;
using CliRun = fendrilux::tests::ProgramRun;

CliRun runCli(const std::vector<std::string>& arguments, std::string_view input = {})
{
    return fendrilux::tests::runProgram(FENDRILUX_CLI, arguments, input);
}

struct LineCase {
    std::vector<std::string> arguments;
    std::string line; // the whole output, one line
};

// Each case gives one value and expects one output line; `status` is the
// exit status all of them have.
void expectLines(const std::vector<LineCase>& cases, int status)
{
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.out, c.line + "\n");
        EXPECT_EQ(run.status, status);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliComplete, AppendsTheCheckDigitOfEachKind)
{
    expectLines({
        {{"complete", "ean8", "9638507"}, "9638507\t96385074\tEAN-8"},
        {{"complete", "upca", "03600029145"}, "03600029145\t036000291452\tUPC-A"},
        {{"complete", "ean13", "400638133393"}, "400638133393\t4006381333931\tEAN-13"},
        {{"complete", "ean13", "4006 3813-3393"}, "4006 3813-3393\t4006381333931\tEAN-13"},
        {{"complete", "ean14", "1540014128876"}, "1540014128876\t15400141288763\tEAN-14"},
        {{"complete", "sscc", "10614141123456789"}, "10614141123456789\t106141411234567897\tSSCC"},
        {{"complete", "gsin", "0614141123456789"}, "0614141123456789\t06141411234567890\tGSIN"},
        {{"complete", "gln", "123456789012"}, "123456789012\t1234567890128\tGLN"},
        {{"complete", "isbn", "0-306-40615"}, "0-306-40615\t0306406152\t9780306406157\tISBN-10 and its EAN-13"},
        {{"complete", "isbn", "080442957"}, "080442957\t080442957X\t9780804429573\tISBN-10 and its EAN-13"},
        {{"complete", "isbn13", "978-0-306-40615"}, "978-0-306-40615\t9780306406157\tISBN-13"},
        {{"complete", "isbn13", "979109063607"}, "979109063607\t9791090636071\tISBN-13"},
        {{"complete", "issn", "0317-847"}, "0317-847\t03178471\tISSN"},
        {{"complete", "issn", "1050124"}, "1050124\t1050124X\tISSN"},
        {{"complete", "ismn", "979-0-2600-0043"}, "979-0-2600-0043\t9790260000438\tISMN"},
        {{"complete", "ismn", "M-2306-7118"}, "M-2306-7118\tM230671187\tISMN"},
        {{"complete", "ismn", "m23067118"}, "m23067118\tM230671187\tISMN"},
        {{"complete", "upce", "0425261"}, "0425261\t04252614\tUPC-E"},
        {{"complete", "upce", "1272012"}, "1272012\t12720123\tUPC-E"},
        // The kind's name in any case.
        {{"complete", "EAN13", "400638133393"}, "400638133393\t4006381333931\tEAN-13"},
        {{"complete", "Isbn", "030640615"}, "030640615\t0306406152\t9780306406157\tISBN-10 and its EAN-13"},
        {{"complete", "uPcA", "03600029145"}, "03600029145\t036000291452\tUPC-A"},
    }, 0);
}

TEST(CliCheck, TellsEachKindByItsLength)
{
    expectLines({
        {{"check", "96385074"}, "96385074\t96385074\tvalid EAN-8"},
        {{"check", "0-306-40615-2"}, "0-306-40615-2\t0306406152\tvalid ISBN-10"},
        {{"check", "080442957X"}, "080442957X\t080442957X\tvalid ISBN-10"},
        {{"check", "080442957x"}, "080442957x\t080442957X\tvalid ISBN-10"},
        {{"check", "036000291452"}, "036000291452\t036000291452\tvalid UPC-A"},
        {{"check", "978-0-306-40615-7"}, "978-0-306-40615-7\t9780306406157\tvalid EAN-13"},
        {{"check", "15400141288763"}, "15400141288763\t15400141288763\tvalid EAN-14"},
        {{"check", "06141411234567890"}, "06141411234567890\t06141411234567890\tvalid GSIN"},
        {{"check", "106141411234567897"}, "106141411234567897\t106141411234567897\tvalid SSCC"},
        // An X at the end of 8 makes an ISSN, an M at the start an ISMN, and
        // 979-0 an EAN-13 that is an ISMN.
        {{"check", "1050-124X"}, "1050-124X\t1050124X\tvalid ISSN"},
        {{"check", "1050-124x"}, "1050-124x\t1050124X\tvalid ISSN"},
        {{"check", "M-2306-7118-7"}, "M-2306-7118-7\tM230671187\tvalid ISMN"},
        {{"check", "979-0-2600-0043-8"}, "979-0-2600-0043-8\t9790260000438\tvalid ISMN"},
    }, 0);
    // An ISSN of digits only is taken for an EAN-8 by its length; --kind
    // issn checks it as an ISSN.
    expectLines({{{"check", "20493630"}, "20493630\tinvalid\twrong check digit: 0, expected 9 (EAN-8)"}}, 1);
}

// Over standard input check takes a run of valid numbers at once; the
// kinds come out as for one value: 979-0 an ISMN among EAN-13s, and with
// --kind each line that kind, an ISSN of digits included.
TEST(CliCheck, TellsTheKindsAlikeInRunsFromStandardInput)
{
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string output;
    } cases[] = {
        {{"check"}, "4006381333931\n9790260000438\n9790260000438\n4006381333931\n",
         "4006381333931\t4006381333931\tvalid EAN-13\n9790260000438\t9790260000438\tvalid ISMN\n"
         "9790260000438\t9790260000438\tvalid ISMN\n4006381333931\t4006381333931\tvalid EAN-13\n"},
        {{"check", "--kind", "issn"}, "20493630\n00280836\n20493630\n",
         "20493630\t20493630\tvalid ISSN\n00280836\t00280836\tvalid ISSN\n20493630\t20493630\tvalid ISSN\n"},
        // UPC-Es whose last digit is an EAN-8's check digit too.
        {{"check", "--kind", "upce"}, "04252614\n02345673\n02020150\n",
         "04252614\t04252614\tvalid UPC-E\n02345673\t02345673\tvalid UPC-E\n02020150\t02020150\tvalid UPC-E\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, 0);
    }
}

// Published numbers of every kind, each checked as the kind given, in any
// case, with the option anywhere among the values.
TEST(CliCheck, ChecksEachNumberAsTheKindGiven)
{
    expectLines({
        {{"check", "--kind", "ean8", "96385074"}, "96385074\t96385074\tvalid EAN-8"},
        {{"check", "--kind", "upca", "036000291452"}, "036000291452\t036000291452\tvalid UPC-A"},
        {{"check", "--kind", "ean13", "9790260000438"}, "9790260000438\t9790260000438\tvalid EAN-13"},
        {{"check", "--kind", "ean14", "15400141288763"}, "15400141288763\t15400141288763\tvalid EAN-14"},
        {{"check", "--kind", "sscc", "106141411234567897"}, "106141411234567897\t106141411234567897\tvalid SSCC"},
        {{"check", "--kind", "gsin", "06141411234567890"}, "06141411234567890\t06141411234567890\tvalid GSIN"},
        {{"check", "--kind", "gln", "4006381333931"}, "4006381333931\t4006381333931\tvalid GLN"},
        {{"check", "--kind", "isbn", "0-8044-2957-X"}, "0-8044-2957-X\t080442957X\tvalid ISBN-10"},
        {{"check", "--kind", "isbn13", "979-10-90636-07-1"}, "979-10-90636-07-1\t9791090636071\tvalid ISBN-13"},
        // ISSNs of journals: Nature, Science, The Lancet, Fontes Artis Musicae.
        {{"check", "--kind", "issn", "0028-0836"}, "0028-0836\t00280836\tvalid ISSN"},
        {{"check", "--kind", "issn", "0036-8075"}, "0036-8075\t00368075\tvalid ISSN"},
        {{"check", "--kind", "issn", "0140-6736"}, "0140-6736\t01406736\tvalid ISSN"},
        {{"check", "--kind", "issn", "0015-6191"}, "0015-6191\t00156191\tvalid ISSN"},
        {{"check", "--kind", "issn", "2049-3630"}, "2049-3630\t20493630\tvalid ISSN"},
        {{"check", "--kind", "issn", "0317-8471"}, "0317-8471\t03178471\tvalid ISSN"},
        {{"check", "--kind", "issn", "1050-124X"}, "1050-124X\t1050124X\tvalid ISSN"},
        // ISMNs: publishers of three, four and seven digits, and the old form.
        {{"check", "--kind", "ismn", "979-0-060-11561-5"}, "979-0-060-11561-5\t9790060115615\tvalid ISMN"},
        {{"check", "--kind", "ismn", "979-0-2600-0043-8"}, "979-0-2600-0043-8\t9790260000438\tvalid ISMN"},
        {{"check", "--kind", "ismn", "979-0-9016791-7-7"}, "979-0-9016791-7-7\t9790901679177\tvalid ISMN"},
        {{"check", "--kind", "ismn", "M-2306-7118-7"}, "M-2306-7118-7\tM230671187\tvalid ISMN"},
        // UPC-E: a can of Coca-Cola, and one of each sixth digit's patterns.
        {{"check", "--kind", "upce", "04963406"}, "04963406\t04963406\tvalid UPC-E"},
        {{"check", "--kind", "upce", "04252614"}, "04252614\t04252614\tvalid UPC-E"},
        {{"check", "--kind", "upce", "02060139"}, "02060139\t02060139\tvalid UPC-E"},
        {{"check", "--kind", "upce", "04035747"}, "04035747\t04035747\tvalid UPC-E"},
        {{"check", "--kind", "upce", "02345673"}, "02345673\t02345673\tvalid UPC-E"},
        {{"check", "--kind", "upce", "12720123"}, "12720123\t12720123\tvalid UPC-E"},
        // The option anywhere, in both forms, the kind in any case.
        {{"check", "20493630", "--kind=ISSN"}, "20493630\t20493630\tvalid ISSN"},
        {{"check", "--kind", "UpcE", "--", "04252614"}, "04252614\t04252614\tvalid UPC-E"},
    }, 0);
    expectLines({
        {{"check", "--kind", "issn", "0317-8472"}, "0317-8472\tinvalid\twrong check digit: 2, expected 1 (ISSN)"},
        {{"check", "--kind", "issn", "1050-1240"}, "1050-1240\tinvalid\twrong check digit: 0, expected X (ISSN)"},
        {{"check", "--kind", "issn", "031784710"}, "031784710\tinvalid\twrong length: 9 digits, expected 8 (ISSN)"},
        {{"check", "--kind", "issn", "03X78471"},
         "03X78471\tinvalid\tinvalid character \"X\" at position 3: only the last of the 8 characters of an ISSN "
         "can be X"},
        {{"check", "--kind", "issn", "080442957X"},
         "080442957X\tinvalid\tinvalid character \"X\" at position 10: only the last of the 8 characters of an "
         "ISSN can be X"},
        {{"check", "--kind", "ean13", "1050124X"},
         "1050124X\tinvalid\tinvalid character \"X\" at position 8"},
        {{"check", "--kind", "ismn", "979-0-2600-0043-9"},
         "979-0-2600-0043-9\tinvalid\twrong check digit: 9, expected 8 (ISMN)"},
        {{"check", "--kind", "ismn", "M-2306-7118-8"}, "M-2306-7118-8\tinvalid\twrong check digit: 8, expected 7 (ISMN)"},
        {{"check", "--kind", "ismn", "978-0-306-40615-7"},
         "978-0-306-40615-7\tinvalid\tnot an ISMN: an ISMN begins with 979-0, or with M in the old form"},
        {{"check", "--kind", "ismn", "M-2306-7118"},
         "M-2306-7118\tinvalid\twrong length: M and 8 digits, expected M and 9 (old-form ISMN)"},
        {{"check", "--kind", "ismn", "23067118M7"}, "23067118M7\tinvalid\tinvalid character \"M\" at position 9"},
        {{"check", "--kind", "ean13", "M230671187"}, "M230671187\tinvalid\tinvalid character \"M\" at position 1"},
        {{"check", "--kind", "upce", "04252615"}, "04252615\tinvalid\twrong check digit: 5, expected 4 (UPC-E)"},
        {{"check", "--kind", "upce", "24252614"},
         "24252614\tinvalid\tnot a UPC-E: its number system, the first digit, is 2; a UPC-E's is 0 or 1"},
        {{"check", "--kind", "upce", "042526"}, "042526\tinvalid\twrong length: 6 digits, expected 8 (UPC-E)"},
        {{"check", "--kind", "isbn13", "979-0-2600-0043-8"},
         "979-0-2600-0043-8\tinvalid\t979-0 is the ISMN's prefix, not an ISBN's"},
        {{"check", "--kind", "isbn13", "4006381333931"},
         "4006381333931\tinvalid\tnot an ISBN-13: it does not begin with 978 or 979"},
        // With a kind, an element string is a value like any other.
        {{"check", "--kind", "ean14", "(01)09506000134352"},
         "(01)09506000134352\tinvalid\tinvalid character \"(\" at position 1"},
    }, 1);
}

// The GS1 keys are kinds of their own: complete appends a key's check
// digit (a GMN's two check characters) where the AI table puts it, check
// --kind checks a key whose data holds more than a number as its AI's data,
// with the element string's messages, and one without a check digit has
// nothing to complete.
TEST(CliKinds, TakeTheGs1KeysOfTheAiTable)
{
    expectLines({
        {{"complete", "gtin", "400638133393"}, "400638133393\t4006381333931\tGTIN"},
        {{"complete", "gtin", "0950-6000-13435"}, "0950-6000-13435\t09506000134352\tGTIN"},
        {{"complete", "gsrn", "09506000123456789"}, "09506000123456789\t095060001234567893\tGSRN"},
        {{"complete", "grai", "0950600013435"}, "0950600013435\t09506000134352\tGRAI"},
        {{"complete", "GMN", "1987654Ad4X4bL5ttr2310c"}, "1987654Ad4X4bL5ttr2310c\t1987654Ad4X4bL5ttr2310c2K\tGMN"},
        {{"check", "--kind", "gtin", "96385074"}, "96385074\t96385074\tvalid GTIN"},
        {{"check", "--kind", "gtin", "0 36000 29145 2"}, "0 36000 29145 2\t036000291452\tvalid GTIN"},
        {{"check", "--kind", "gsrn", "095060001234567893"}, "095060001234567893\t095060001234567893\tvalid GSRN"},
        {{"check", "--kind", "grai", "09506000134352ABC-1"}, "09506000134352ABC-1\t09506000134352ABC-1\tvalid GRAI"},
        {{"check", "--kind", "gdti", "9506000134352ABC"}, "9506000134352ABC\t9506000134352ABC\tvalid GDTI"},
        {{"check", "--kind", "itip", "095060001343520102"}, "095060001343520102\t095060001343520102\tvalid ITIP"},
        {{"check", "--kind", "giai", "9506000134352ABC"}, "9506000134352ABC\t9506000134352ABC\tvalid GIAI"},
        {{"check", "--kind", "cpid", "9506000ABC-1"}, "9506000ABC-1\t9506000ABC-1\tvalid CPID"},
        // A GSRN has an SSCC's length and check digit: without --kind, 18
        // digits are an SSCC.
        {{"check", "095060001234567893"}, "095060001234567893\t095060001234567893\tvalid SSCC"},
    }, 0);
    expectLines({
        {{"check", "--kind", "gtin", "0361234567"},
         "0361234567\tinvalid\twrong length: 10 digits, expected 8, 12, 13 or 14 (GTIN)"},
        {{"complete", "gtin", "96385074"},
         "96385074\tinvalid\twrong length: 8 digits, expected 7, 11, 12 or 13 (GTIN without its check digit; check "
         "verifies a complete number)"},
        {{"complete", "grai", "1950600013435"},
         "1950600013435\tinvalid\tnot a GRAI: the digit at position 1 must be 0, not \"1\""},
        {{"check", "--kind", "grai", "09506000134353ABC"}, "09506000134353ABC\tinvalid\t(8003) wrong check digit: 3, expected 2"},
        {{"check", "--kind", "grai", "0950 6000 134352"},
         "0950 6000 134352\tinvalid\t(8003) invalid character \" \" at position 5 (a blank is not allowed in an element "
         "string)"},
        {{"check", "--kind", "itip", "095060001343520302"},
         "095060001343520302\tinvalid\t(8006) piece 03 of 02 is not a piece of the total"},
        {{"check", "--kind", "gmn", "1987654Ad4X4bL5ttr2310c2L"},
         "1987654Ad4X4bL5ttr2310c2L\tinvalid\t(8013) wrong check characters: 2L, expected 2K"},
        {{"check", "--kind", "cpid", "abc"}, "abc\tinvalid\t(8010) invalid character \"a\" at position 1 (not in GS1 character set 39)"},
        {{"check", "--kind", "gln", "4006381333931+05"},
         "4006381333931+05\tinvalid\tno add-on can follow GLN: only EAN-13, UPC-A, UPC-E, ISBN-13, ISMN and ISSN take one"},
    }, 1);
    for (const std::string kind : {"giai", "ginc", "cpid"}) {
        SCOPED_TRACE(kind);
        const CliRun run = runCli({"complete", kind, "9506000ABC"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("has no check character to append; check --kind " + kind + " checks one as its AI's data"),
                  std::string::npos)
            << run.err;
    }
}

// The checks themselves are in gs1_elementstring_test.cpp; here what the
// user sees: the element string a URI carries in field 2, the titles or the
// fault in field 3, and the exit status.
TEST(CliCheck, TakesGs1ElementStringsAndDigitalLinkUris)
{
    expectLines({
        {{"check", "(01)09506000134352(17)261231(10)ABC123"},
         "(01)09506000134352(17)261231(10)ABC123\t(01)09506000134352(17)261231(10)ABC123\t"
         "valid GTIN, USE BY or EXPIRY, BATCH/LOT"},
        {{"check", "https://example.com/01/09506000134352/10/AB%2F1?17=261231&x=y"},
         "https://example.com/01/09506000134352/10/AB%2F1?17=261231&x=y\t"
         "(01)09506000134352(10)AB/1(17)261231\tvalid GTIN, BATCH/LOT, USE BY or EXPIRY"},
    }, 0);
    expectLines({
        {{"check", "(01)09506000134352(17)261331"},
         "(01)09506000134352(17)261331\tinvalid\t(17) impossible date 261331 (YYMMDD)"},
        {{"check", "https://id.gs1.org/01/09506000134352?21=5"},
         "https://id.gs1.org/01/09506000134352?21=5\tinvalid\t(21) is not a Digital Link data attribute and "
         "cannot be in the query; it goes in the path after (01)"},
    }, 1);
    const CliRun run = runCli({"check"}, "(10)ABC\r\n09506000134352\n(01)09506000134352\n");
    EXPECT_EQ(run.out, "(10)ABC\tinvalid\t(10) needs (01), (02), (03), (8006) or (8026)\n"
                       "09506000134352\t09506000134352\tvalid EAN-14\n"
                       "(01)09506000134352\t(01)09506000134352\tvalid GTIN\n");
    EXPECT_EQ(run.status, 1);
}

TEST(CliCheck, NamesTheCheckDigitItExpected)
{
    expectLines({
        {{"check", "96385075"}, "96385075\tinvalid\twrong check digit: 5, expected 4 (EAN-8)"},
        {{"check", "0306406153"}, "0306406153\tinvalid\twrong check digit: 3, expected 2 (ISBN-10)"},
        {{"check", "0804429570"}, "0804429570\tinvalid\twrong check digit: 0, expected X (ISBN-10)"},
        {{"check", "036000291453"}, "036000291453\tinvalid\twrong check digit: 3, expected 2 (UPC-A)"},
        {{"check", "4006381333932"}, "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)"},
        {{"check", "15400141288764"}, "15400141288764\tinvalid\twrong check digit: 4, expected 3 (EAN-14)"},
        {{"check", "06141411234567891"}, "06141411234567891\tinvalid\twrong check digit: 1, expected 0 (GSIN)"},
        {{"check", "106141411234567898"}, "106141411234567898\tinvalid\twrong check digit: 8, expected 7 (SSCC)"},
    }, 1);
}

// A price after a book's number, an issue after a periodical's: the digits
// before the last blank a valid EAN-13 or UPC-A, 2 or 5 after it, or any
// number and add-on on either side of a "+".
TEST(CliCheck, ReadsAnAddOnAsBooksAndPeriodicalsPrintIt)
{
    expectLines({
        // 18 digits that are also a valid SSCC when joined: the add-on wins.
        {{"check", "978-1-4028-9462-6 52494"}, "978-1-4028-9462-6 52494\t9781402894626+52494\tvalid EAN-13 with "
                                                 "the add-on 52494"},
        {{"check", "9771234567003 05"}, "9771234567003 05\t9771234567003+05\tvalid EAN-13 with the add-on 05"},
        // An ISSN stands for its serial's EAN-13, which carries the issue.
        {{"check", "1050-124X 05"}, "1050-124X 05\t1050124X+05\tvalid ISSN with the add-on 05"},
        {{"check", "--kind", "issn", "0317-8471+05"}, "0317-8471+05\t03178471+05\tvalid ISSN with the add-on 05"},
        {{"check", "0 36000 29145 2 12345"}, "0 36000 29145 2 12345\t036000291452+12345\tvalid UPC-A with the "
                                               "add-on 12345"},
        {{"check", "9780306406157+90000"}, "9780306406157+90000\t9780306406157+90000\tvalid EAN-13 with the add-on "
                                           "90000"},
        {{"check", "978-0-306-40615-7 + 90 000"}, "978-0-306-40615-7 + 90 000\t9780306406157+90000\tvalid EAN-13 "
                                                  "with the add-on 90000"},
        // The last group is no add-on: 3 digits, 13 digits before it that
        // make no EAN-13 of their own, or nothing before it but a group.
        {{"check", "4006 3813 33931"}, "4006 3813 33931\t4006381333931\tvalid EAN-13"},
        {{"check", "400638 1333931"}, "400638 1333931\t4006381333931\tvalid EAN-13"},
        {{"check", "10614141123 4567897"}, "10614141123 4567897\t106141411234567897\tvalid SSCC"},
        // The digits after the blank make a valid number with those before
        // it, which are none of their own.
        {{"check", "400638133393 1"}, "400638133393 1\t4006381333931\tvalid EAN-13"},
        // A UPC-E asked for takes its add-on after a blank too.
        {{"check", "--kind", "upce", "04252614 05"}, "04252614 05\t04252614+05\tvalid UPC-E with the add-on 05"},
        {{"check", "--kind", "upce", "0425 2614"}, "0425 2614\t04252614\tvalid UPC-E"},
    }, 0);
}

TEST(CliCheck, RefusesAWrongAddOnAndSaysWhy)
{
    const std::string takers = ": only EAN-13, UPC-A, UPC-E, ISBN-13, ISMN and ISSN take one";
    expectLines({
        {{"check", "9780306406157+123"}, "9780306406157+123\tinvalid\tan add-on has 2 or 5 digits, not 3"},
        {{"check", "9780306406157+"}, "9780306406157+\tinvalid\tan add-on has 2 or 5 digits, not 0"},
        {{"check", "9780306406157+9O000"},
         "9780306406157+9O000\tinvalid\tinvalid character \"O\" at position 16 in the add-on"},
        {{"check", "9780306406157+90+00"},
         "9780306406157+90+00\tinvalid\tinvalid character \"+\" at position 17 in the add-on"},
        {{"check", "+90000"}, "+90000\tinvalid\tno number before the +"},
        {{"check", "96385074+12"}, "96385074+12\tinvalid\tno add-on can follow EAN-8" + takers},
        {{"check", "0306406152+90000"}, "0306406152+90000\tinvalid\tno add-on can follow ISBN-10" + takers},
        {{"check", "15400141288763 12"}, "15400141288763 12\tinvalid\tno add-on can follow EAN-14" + takers},
        // The number before the add-on is checked as any number: a book's
        // wrong check digit is told as such, not as a wrong SSCC.
        {{"check", "9780306406158 90000"}, "9780306406158 90000\tinvalid\twrong check digit: 8, expected 7 (EAN-13)"},
        {{"check", "9780306406158+90000"}, "9780306406158+90000\tinvalid\twrong check digit: 8, expected 7 (EAN-13)"},
        {{"check", "97803064061x7+90000"},
         "97803064061x7+90000\tinvalid\tinvalid character \"x\" at position 12: only the last of the 10 characters "
         "of an ISBN-10 or of the 8 characters of an ISSN can be X"},
    }, 1);
}

// Each message names what is really wrong: a UPC-E that is not its
// UPC-A's, a blank in an element string, an add-on of a wrong length or
// after a number that takes none (where all the digits make no valid
// number), a "+" with nothing before it, a character beyond ASCII in GS1
// data; in every command that reads the value so.
TEST(CliCheck, NamesWhatIsReallyWrong)
{
    const std::string takers = ": only EAN-13, UPC-A, UPC-E, ISBN-13, ISMN and ISSN take one";
    const std::string notItsUpcE = "not the UPC-E of its UPC-A: 01200058 stands for 012000000058, whose UPC-E is "
                                   "01200508";
    expectLines({
        {{"check", "--kind", "upce", "01200058"}, "01200058\tinvalid\t" + notItsUpcE},
        {{"convert", "upce", "upca", "01200058"}, "01200058\tinvalid\t" + notItsUpcE},
        {{"check", "--kind", "upce", "0120-0051"},
         "0120-0051\tinvalid\tnot the UPC-E of its UPC-A: 01200051 stands for 012000000058, whose UPC-E is "
         "01200508"},
        {{"complete", "upce", "0120005"},
         "0120005\tinvalid\tnot the UPC-E of its UPC-A: 0120005 stands for 012000000058, whose UPC-E is 01200508"},
        {{"check", "--kind", "upce", "14560741"},
         "14560741\tinvalid\tnot the UPC-E of its UPC-A: 14560741 stands for 145600000071, whose UPC-E is "
         "14560731"},
        {{"check", "(01) 09506000134352"},
         "(01) 09506000134352\tinvalid\t(01) invalid character \" \" at position 1 (a blank is not allowed in an "
         "element string)"},
        {{"check", "(01)09506000134352 (10)ABC"},
         "(01)09506000134352 (10)ABC\tinvalid\t(01) invalid character \" \" at position 15 (a blank is not allowed "
         "in an element string)"},
        {{"check", "9780306406157 9000"}, "9780306406157 9000\tinvalid\tan add-on has 2 or 5 digits, not 4"},
        {{"check", "9780306406157 5"}, "9780306406157 5\tinvalid\tan add-on has 2 or 5 digits, not 1"},
        {{"check", "96385074 05"}, "96385074 05\tinvalid\tno add-on can follow EAN-8" + takers},
        {{"check", "0-306-40615-2 05"}, "0-306-40615-2 05\tinvalid\tno add-on can follow ISBN-10" + takers},
        {{"check", "0306406152 90000"}, "0306406152 90000\tinvalid\tno add-on can follow ISBN-10" + takers},
        {{"check", "0-8044-2957-X 90000"}, "0-8044-2957-X 90000\tinvalid\tno add-on can follow ISBN-10" + takers},
        {{"check", "--kind", "ean8", "96385074+05"}, "96385074+05\tinvalid\tno add-on can follow EAN-8" + takers},
        {{"check", "--kind", "gln", "4006381333931 05"},
         "4006381333931 05\tinvalid\tno add-on can follow GLN" + takers},
        {{"check", "+4006381333931"}, "+4006381333931\tinvalid\tno number before the +"},
        {{"check", " - +05"}, " - +05\tinvalid\tno number before the +"},
        {{"check", "(01)09506000134352(10)\xC3\x84" "BC"},
         "(01)09506000134352(10)\\xC3\\x84BC\tinvalid\t(10) invalid character \"\xC3\x84\" (U+00C4) at position 1 "
         "(not in GS1 character set 82)"},
        // Its bytes are not counted as digits.
        {{"check", "(01)0950600013435\xC3\x84"},
         "(01)0950600013435\\xC3\\x84\tinvalid\t(01) invalid character \"\xC3\x84\" (U+00C4) at position 14 (digits "
         "only)"},
        {{"check", "https://id.gs1.org/01/09506000134352/10/\xC3\x84" "BC"},
         "https://id.gs1.org/01/09506000134352/10/\\xC3\\x84BC\tinvalid\tinvalid character \"\xC3\x84\" (U+00C4) at "
         "position 41 of the URI (it must be percent-encoded)"},
        // A number with its add-on is checked, but neither converted nor
        // hyphenated.
        {{"convert", "upce", "upca", "04252614+05"},
         "04252614+05\tinvalid\tconvert takes the number alone, without the add-on 05"},
        {{"convert", "isbn13", "isbn10", "9780306406157 90000"},
         "9780306406157 90000\tinvalid\tconvert takes the number alone, without the add-on 90000"},
        {{"hyphenate", "978-0-306-40615-7 90000"},
         "978-0-306-40615-7 90000\tinvalid\thyphenate takes the number alone, without the add-on 90000"},
    }, 1);
}

// barcode reads a number, with its add-on, as check does: the same line
// for each fault, and no file.
TEST(CliBarcode, RefusesAWrongNumberAsCheckDoes)
{
    const TemporaryFolder folder("fendrilux-cli-numbers");
    const std::string dir = folder.path().string();
    const std::vector<std::string> values = {"96385074 05", "9780306406157 9000", "0-306-40615-2 05",
                                             "+4006381333931", "(01) 09506000134352"};
    std::vector<std::string> arguments{"check"};
    arguments.insert(arguments.end(), values.begin(), values.end());
    const CliRun checked = runCli(arguments);
    arguments = {"barcode", "-d", dir};
    arguments.insert(arguments.end(), values.begin(), values.end());
    const CliRun drawn = runCli(arguments);
    EXPECT_EQ(drawn.out, checked.out);
    EXPECT_EQ(drawn.status, 1);
    EXPECT_EQ(std::count(drawn.out.begin(), drawn.out.end(), '\n'), std::ssize(values));
    EXPECT_EQ(drawn.out.find("\tvalid"), std::string::npos) << drawn.out;
    const std::string file = (folder.path() / "x.svg").string();
    expectLines({
        {{"barcode", "-o", file, "96385074 05"}, "96385074 05\tinvalid\tno add-on can follow EAN-8: only EAN-13, UPC-A, "
                                                 "UPC-E, ISBN-13, ISMN and ISSN take one"},
        {{"barcode", "-o", file, "--symbol", "upce", "01200058"},
         "01200058\tinvalid\tnot the UPC-E of its UPC-A: 01200058 stands for 012000000058, whose UPC-E is 01200508"},
    }, 1);
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // A UPC-E's add-on after a blank, as after a +.
    expectLines({{{"barcode", "-o", file, "--symbol", "upce", "04252614 05"},
                  "04252614 05\t" + file + "\tUPC-E with the EAN-2 add-on 05"}}, 0);
    EXPECT_TRUE(fs::exists(file));
}

TEST(CliValues, RefuseWhatCannotBeANumberAndSayWhy)
{
    const std::string lengths = "expected 8 (EAN-8), 10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (EAN-14), 17 (GSIN) "
                                "or 18 (SSCC)";
    const std::string xOnlyLast = ": only the last of the 10 characters of an ISBN-10 or of the 8 characters of an "
                                  "ISSN can be X";
    const std::string xOnlyLastOfIsbn10 = ": only the last of the 10 characters of an ISBN-10 can be X";
    expectLines({
        // Positions count bytes from 1, separators included.
        {{"check", "40063813A3931"}, "40063813A3931\tinvalid\tinvalid character \"A\" at position 9"},
        {{"check", "978-0-306-4O615-7"}, "978-0-306-4O615-7\tinvalid\tinvalid character \"O\" at position 12"},
        {{"check", "4006381333931."}, "4006381333931.\tinvalid\tinvalid character \".\" at position 14"},
        {{"check", "4006381333931\t"},
         "4006381333931\\t\tinvalid\tinvalid character \"\\t\" at position 14"},
        {{"check", "12\\34"}, "12\\\\34\tinvalid\tinvalid character \"\\\\\" at position 3"},
        {{"check", "1234567890123X"}, "1234567890123X\tinvalid\tinvalid character \"X\" at position 14" + xOnlyLast},
        {{"check", "0-8044-X2957"}, "0-8044-X2957\tinvalid\tinvalid character \"X\" at position 8" + xOnlyLast},
        {{"isbn13", "08044295x7"}, "08044295x7\tinvalid\tinvalid character \"x\" at position 9" + xOnlyLastOfIsbn10},
        {{"complete", "isbn", "08044295X"}, "08044295X\tinvalid\tinvalid\tinvalid character \"X\" at position 9"},
        {{"complete", "isbn", "08044295"},
         "08044295\tinvalid\tinvalid\twrong length: 8 digits, expected 9 (ISBN-10 without its check digit)"},
        {{"check", ""}, "\tinvalid\tempty value"},
        {{"check", " - "}, " - \tinvalid\tno digits, only blanks and hyphens"},
        {{"check", "12345678901"}, "12345678901\tinvalid\twrong length: 11 digits, " + lengths},
        {{"check", std::string(100, '1')},
         std::string(64, '1') + "...[100 bytes]\tinvalid\twrong length: 100 digits, " + lengths},
        {{"complete", "upca", "1"}, "1\tinvalid\twrong length: 1 digit, expected 11 (UPC-A without its check digit)"},
        {{"complete", "ean13", "4006381333931"},
         "4006381333931\tinvalid\twrong length: 13 digits, expected 12 (EAN-13 without its check digit; "
         "check verifies a complete number)"},
        {{"complete", "isbn13", "123456789012"},
         "123456789012\tinvalid\tnot an ISBN-13: it does not begin with 978 or 979"},
        {{"isbn10", "1234567890128"}, "1234567890128\tinvalid\tnot an ISBN-13: it does not begin with 978 or 979"},
        {{"isbn10", "978030640615"}, "978030640615\tinvalid\twrong length: 12 digits, expected 13 (ISBN-13)"},
        {{"isbn10", "9780306406158"}, "9780306406158\tinvalid\twrong check digit: 8, expected 7 (ISBN-13)"},
        {{"isbn13", "0306406153"}, "0306406153\tinvalid\twrong check digit: 3, expected 2 (ISBN-10)"},
        {{"isbn13", "030640615"}, "030640615\tinvalid\twrong length: 9 digits, expected 10 (ISBN-10)"},
    }, 1);
}

// A character beyond ASCII is named as the character it is, not as its
// first byte; the echo of the value in the first field stays in bytes.
TEST(CliValues, NameACharacterBeyondAsciiAsItIs)
{
    const struct {
        std::string value;
        std::string reason;
    } cases[] = {
        {"４００６３８１３３３９３１", "\"４\" (U+FF14) at position 1"},
        {"40063813３3931", "\"３\" (U+FF13) at position 9"}, // positions count bytes
        {"978-0-306-40615–7", "\"–\" (U+2013) at position 16"},
        {"4006381\u00A0333931", "\"\u00A0\" (U+00A0) at position 8"},
        {"\xC3\xA9", "\"é\" (U+00E9) at position 1"},
        {"😀", "\"😀\" (U+1F600) at position 1"},
        // Characters that would not show, or would turn the line around,
        // are given by their bytes.
        {"\xEF\xBB\xBF" "4006381333931", "\"\\xEF\\xBB\\xBF\" (U+FEFF) at position 1"},
        {"4006\u202E381333931", "\"\\xE2\\x80\\xAE\" (U+202E) at position 5"},
        {"\xC2\x85", "\"\\xC2\\x85\" (U+0085) at position 1"},
        // Bytes that are not UTF-8: a lone lead, one cut short, an overlong
        // form, a surrogate, beyond U+10FFFF, a lone continuation.
        {"\xEF", "\"\\xEF\" at position 1"},
        {"1\xEF\xBC" "1", "\"\\xEF\" at position 2"},
        {"\xC0\x80", "\"\\xC0\" at position 1"},
        {"\xE0\x80\xB0", "\"\\xE0\" at position 1"},
        {"\xED\xA0\x80", "\"\\xED\" at position 1"},
        {"\xF4\x90\x80\x80", "\"\\xF4\" at position 1"},
        {"\x80", "\"\\x80\" at position 1"},
    };
    const std::string fields = "\tinvalid\tinvalid character ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const CliRun run = runCli({"check", c.value});
        const std::size_t field = run.out.find(fields);
        ASSERT_NE(field, std::string::npos) << run.out;
        EXPECT_EQ(run.out.substr(field + fields.size()), c.reason + "\n");
        EXPECT_EQ(run.out.substr(0, field).find_first_not_of("0123456789-\\xABCDEF"), std::string::npos)
            << "the echo is not in bytes: " << run.out;
    }
}

TEST(CliConvert, GoesBothWaysButNotFrom979)
{
    expectLines({
        {{"isbn10", "978-0-306-40615-7"}, "978-0-306-40615-7\t0306406152\tISBN-10"},
        {{"isbn10", "9780804429573"}, "9780804429573\t080442957X\tISBN-10"},
        {{"isbn13", "0-306-40615-2"}, "0-306-40615-2\t9780306406157\tISBN-13"},
        {{"isbn13", "080442957x"}, "080442957x\t9780804429573\tISBN-13"},
    }, 0);
    expectLines({
        {{"isbn10", "979-10-90636-07-1"},
         "979-10-90636-07-1\tinvalid\ta 979 ISBN-13 has no ISBN-10; only 978 ones have one"},
    }, 1);
}

// Real numbers through every conversion, both ways where there are two.
TEST(CliConvert, TurnsEachKindIntoItsOtherForm)
{
    expectLines({
        {{"convert", "isbn10", "isbn13", "0-306-40615-2"}, "0-306-40615-2\t9780306406157\tISBN-13"},
        {{"convert", "isbn13", "isbn10", "978-0-8044-2957-3"}, "978-0-8044-2957-3\t080442957X\tISBN-10"},
        {{"convert", "upce", "upca", "04963406"}, "04963406\t049000006346\tUPC-A"},
        {{"convert", "upce", "upca", "04252614"}, "04252614\t042100005264\tUPC-A"},
        {{"convert", "upce", "upca", "12720123"}, "12720123\t127200002013\tUPC-A"},
        {{"convert", "upca", "upce", "049000006346"}, "049000006346\t04963406\tUPC-E"},
        {{"convert", "upca", "upce", "0-42100-00526-4"}, "0-42100-00526-4\t04252614\tUPC-E"},
        {{"convert", "upca", "upce", "020600000019"}, "020600000019\t02060139\tUPC-E"},
        {{"convert", "upca", "upce", "040350000077"}, "040350000077\t04035747\tUPC-E"},
        {{"convert", "upca", "upce", "023456000073"}, "023456000073\t02345673\tUPC-E"},
        // A UPC-A whose UPC-E another UPC-E expands to as well.
        {{"convert", "upca", "upce", "012000000058"}, "012000000058\t01200508\tUPC-E"},
        {{"convert", "issn", "ean13", "0317-8471"}, "0317-8471\t9770317847001\tEAN-13"},
        {{"convert", "issn", "ean13", "2049-3630"}, "2049-3630\t9772049363002\tEAN-13"},
        {{"convert", "issn", "ean13", "1050-124X"}, "1050-124X\t9771050124008\tEAN-13"},
        // The variant before or after the names, in both forms.
        {{"convert", "--variant", "05", "issn", "ean13", "0028-0836"}, "0028-0836\t9770028083057\tEAN-13"},
        {{"convert", "issn", "ean13", "--variant", "05", "0028-0836"}, "0028-0836\t9770028083057\tEAN-13"},
        {{"convert", "issn", "ean13", "0140-6736", "--variant=12"}, "0140-6736\t9770140673129\tEAN-13"},
        {{"convert", "ean13", "issn", "977-0317-847-00-1"}, "977-0317-847-00-1\t03178471\tISSN"},
        {{"convert", "ean13", "issn", "9771050124008"}, "9771050124008\t1050124X\tISSN"},
        {{"convert", "ean13", "issn", "9770028083057"}, "9770028083057\t00280836\tISSN"},
        {{"convert", "ismn10", "ismn13", "M-2306-7118-7"}, "M-2306-7118-7\t9790230671187\tISMN"},
        {{"convert", "ismn13", "ismn10", "979-0-2600-0043-8"}, "979-0-2600-0043-8\tM260000438\tISMN, old form"},
        {{"convert", "ismn13", "ismn10", "9790060115615"}, "9790060115615\tM060115615\tISMN, old form"},
        // The names in any case.
        {{"convert", "UPCE", "UpcA", "04252614"}, "04252614\t042100005264\tUPC-A"},
        // The commands of old do the same.
        {{"isbn10", "978-0-306-40615-7"}, "978-0-306-40615-7\t0306406152\tISBN-10"},
        {{"isbn13", "080442957X"}, "080442957X\t9780804429573\tISBN-13"},
    }, 0);
}

// Each value is checked as its kind first, and then refused where the
// conversion has no result, saying why.
TEST(CliConvert, SaysWhyAValueHasNoResult)
{
    expectLines({
        {{"convert", "upce", "upca", "04252615"}, "04252615\tinvalid\twrong check digit: 5, expected 4 (UPC-E)"},
        {{"convert", "upce", "upca", "24252614"},
         "24252614\tinvalid\tnot a UPC-E: its number system, the first digit, is 2; a UPC-E's is 0 or 1"},
        {{"convert", "upca", "upce", "036000291452"},
         "036000291452\tinvalid\tits zeros fit no UPC-E: the manufacturer number must end in 000, 100 or 200 "
         "with an item number below 1000, in 00 with one below 100, in 0 with one below 10, or the item number "
         "must be 5 to 9"},
        {{"convert", "upca", "upce", "212345678992"},
         "212345678992\tinvalid\tonly a UPC-A of number system 0 or 1 has a UPC-E"},
        {{"convert", "upca", "upce", "04252614"},
         "04252614\tinvalid\twrong length: 8 digits, expected 12 (UPC-A)"},
        {{"convert", "issn", "ean13", "0317-8472"}, "0317-8472\tinvalid\twrong check digit: 2, expected 1 (ISSN)"},
        {{"convert", "ean13", "issn", "9780306406157"},
         "9780306406157\tinvalid\tnot a serial's EAN-13: only one that begins with 977 carries an ISSN"},
        {{"convert", "ean13", "issn", "9770317847002"},
         "9770317847002\tinvalid\twrong check digit: 2, expected 1 (EAN-13)"},
        {{"convert", "ismn10", "ismn13", "9790260000438"},
         "9790260000438\tinvalid\tnot an old-form ISMN: that is M and 9 digits; this is already the 13-digit "
         "form"},
        {{"convert", "ismn13", "ismn10", "M230671187"},
         "M230671187\tinvalid\tnot a 13-digit ISMN: that begins with 979-0; this is already the old form"},
        {{"convert", "ismn13", "ismn10", "9780306406157"},
         "9780306406157\tinvalid\tnot an ISMN: an ISMN begins with 979-0, or with M in the old form"},
        // 979-0 belongs to the ISMN: no ISBN conversion takes it.
        {{"convert", "isbn13", "isbn10", "9790260000438"},
         "9790260000438\tinvalid\t979-0 is the ISMN's prefix, not an ISBN's"},
        {{"isbn10", "979-0-2600-0043-8"}, "979-0-2600-0043-8\tinvalid\t979-0 is the ISMN's prefix, not an ISBN's"},
        {{"complete", "isbn13", "979026000043"}, "979026000043\tinvalid\t979-0 is the ISMN's prefix, not an ISBN's"},
        {{"convert", "isbn13", "isbn10", "979-10-90636-07-1"},
         "979-10-90636-07-1\tinvalid\ta 979 ISBN-13 has no ISBN-10; only 978 ones have one"},
    }, 1);
}

// The element strings and URIs themselves are tested with the GS1 module;
// here the wiring: both ways, the key alone, the key qualifiers put in
// their order, percent-encoding, --domain, and the faults with exit 1.
TEST(CliConvert, TurnsElementStringsIntoDigitalLinkUrisAndBack)
{
    expectLines({
        {{"convert", "element", "dl", "(01)09506000134352(17)261231(10)ABC123"},
         "(01)09506000134352(17)261231(10)ABC123\thttps://id.gs1.org/01/09506000134352/10/ABC123?17=261231\t"
         "Digital Link URI"},
        {{"convert", "element", "dl", "09506000134352"},
         "09506000134352\thttps://id.gs1.org/01/09506000134352\tDigital Link URI"},
        {{"convert", "element", "dl", "(01)09506000134352(21)12345(10)ABC123(22)2A"},
         "(01)09506000134352(21)12345(10)ABC123(22)2A\thttps://id.gs1.org/01/09506000134352/22/2A/10/ABC123/21/12345"
         "\tDigital Link URI"},
        {{"convert", "element", "dl", "(414)4280000000002(254)12"},
         "(414)4280000000002(254)12\thttps://id.gs1.org/414/4280000000002/254/12\tDigital Link URI"},
        {{"convert", "element", "dl", "(01)09506000134352(21)AB/12%+&=?"},
         "(01)09506000134352(21)AB/12%+&=?\thttps://id.gs1.org/01/09506000134352/21/AB%2F12%25%2B%26%3D%3F\t"
         "Digital Link URI"},
        {{"convert", "--domain", "https://example.com/shop", "element", "dl", "(01)09506000134352(10)ABC"},
         "(01)09506000134352(10)ABC\thttps://example.com/shop/01/09506000134352/10/ABC\tDigital Link URI"},
        {{"convert", "element", "dl", "(00)106141411234567897", "--domain=http://example.com:8080/"},
         "(00)106141411234567897\thttp://example.com:8080/00/106141411234567897\tDigital Link URI"},
        {{"convert", "dl", "element", "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231"},
         "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231\t(01)09506000134352(10)ABC123(17)261231\t"
         "element string"},
        {{"convert", "dl", "element", "https://example.com/01/09506000134352/22/2A/10/ABC123/21/12345"},
         "https://example.com/01/09506000134352/22/2A/10/ABC123/21/12345\t"
         "(01)09506000134352(22)2A(10)ABC123(21)12345\telement string"},
        {{"convert", "dl", "element", "https://id.gs1.org/01/09506000134352/21/AB%2f12%25%2B%26%3D%3F"},
         "https://id.gs1.org/01/09506000134352/21/AB%2f12%25%2B%26%3D%3F\t(01)09506000134352(21)AB/12%+&=?\t"
         "element string"},
    }, 0);
    expectLines({
        {{"convert", "dl", "element", "https://id.gs1.org/01/09506000134352/21/X/10/Y"},
         "https://id.gs1.org/01/09506000134352/21/X/10/Y\tinvalid\tthe key qualifiers of (01) go in the path in "
         "the order /22/10/21 or /235, each at most once"},
        {{"convert", "dl", "element", "(01)09506000134352"},
         "(01)09506000134352\tinvalid\ta Digital Link URI begins with http:// or https://"},
        {{"convert", "element", "dl", "https://id.gs1.org/01/09506000134352"},
         "https://id.gs1.org/01/09506000134352\tinvalid\talready a Digital Link URI; convert dl element gives its "
         "element string"},
        {{"convert", "element", "dl", "(01)09506000134353"},
         "(01)09506000134353\tinvalid\t(01) wrong check digit: 3, expected 2"},
        {{"convert", "element", "dl", "(99)ABC"},
         "(99)ABC\tinvalid\tno primary key for a Digital Link URI; it needs one of (00), (01), (253), (255), (401), "
         "(402), (414), (415), (417), (8003), (8004), (8006), (8010), (8013), (8017) or (8018)"},
    }, 1);
}

TEST(CliConvert, RefusesAConversionItDoesNotHaveOrAWrongOption)
{
    const std::string conversions = "the conversions are isbn10 isbn13, isbn13 isbn10, upce upca, upca upce, "
                                    "issn ean13, ean13 issn, ismn10 ismn13, ismn13 ismn10, element dl, dl element";
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"convert"}, "fendrilux-cli convert: convert needs FROM and TO: isbn10 isbn13"},
        {{"convert", "upce"}, "convert needs FROM and TO"},
        {{"convert", "upce", "ean8", "04252614"},
         "fendrilux-cli convert: no conversion from \"upce\" to \"ean8\"; " + conversions + "\n"
         "Try 'fendrilux-cli convert --help'.\n"},
        {{"convert", "upca", "isbn13", "036000291452"}, "no conversion from \"upca\" to \"isbn13\""},
        {{"convert", "--variant", "5", "issn", "ean13", "03178471"}, "--variant takes two digits, 00 to 99, not \"5\""},
        {{"convert", "issn", "ean13", "--variant", "0A", "03178471"}, "not \"0A\""},
        {{"convert", "issn", "ean13", "--variant", "005", "03178471"}, "not \"005\""},
        {{"convert", "upce", "upca", "--variant", "05", "04252614"},
         "convert upce upca does not take --variant; it goes with convert issn ean13"},
        {{"convert", "issn", "ean13", "--domain", "https://example.com", "03178471"},
         "convert issn ean13 does not take --domain; it goes with convert element dl"},
        {{"convert", "--domain", "example.com", "element", "dl", "09506000134352"},
         "--domain \"example.com\": the domain must begin with http:// or https://"},
        {{"convert", "--domain", "https://example.com/?a=b", "element", "dl", "09506000134352"},
         "the domain may not have a query or a fragment"},
        {{"check", "--variant", "05", "03178471"}, "check does not take --variant; it is an option of convert"},
        {{"hyphenate", "--kind", "issn", "03178471"}, "hyphenate does not take --kind; it is an option of check"},
        {{"check", "--kind", "ean12", "4006381333931"}, "unknown KIND \"ean12\"; the kinds are ean8, upca, upce"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = runCli(c.arguments, "03178471\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// ISBNs of the large registration groups and of small ones, of both
// prefixes and lengths, ISMNs and ISSNs, as their publishers print them.
TEST(CliHyphenate, PutsTheHyphensWhereTheAgenciesDo)
{
    expectLines({
        {{"hyphenate", "9780131103627"}, "9780131103627\t978-0-13-110362-7\tEnglish language"},
        {{"hyphenate", "978-1-4028-9462-6"}, "978-1-4028-9462-6\t978-1-4028-9462-6\tEnglish language"},
        {{"hyphenate", "9782070360024"}, "9782070360024\t978-2-07-036002-4\tFrench language"},
        {{"hyphenate", "9783161484100"}, "9783161484100\t978-3-16-148410-0\tGerman language"},
        {{"hyphenate", "9784101047034"}, "9784101047034\t978-4-10-104703-4\tJapan"},
        {{"hyphenate", "9785699120147"}, "9785699120147\t978-5-699-12014-7\tformer U.S.S.R"},
        {{"hyphenate", "9787111486541"}, "9787111486541\t978-7-111-48654-1\tChina, People's Republic"},
        {{"hyphenate", "9788521629368"}, "9788521629368\t978-85-216-2936-8\tBrazil"},
        {{"hyphenate", "9789993615217"}, "9789993615217\t978-99936-15-21-7\tBhutan"},
        {{"hyphenate", "9789995399061"}, "9789995399061\t978-99953-99-06-1\tParaguay"},
        {{"hyphenate", "9791090636071"}, "9791090636071\t979-10-90636-07-1\tFrance"},
        {{"hyphenate", "9798400714771"}, "9798400714771\t979-8-4007-1477-1\tUnited States"},
        {{"hyphenate", "080442957X"}, "080442957X\t0-8044-2957-X\tEnglish language"},
        {{"hyphenate", "4101020027"}, "4101020027\t4-10-102002-7\tJapan"},
        {{"hyphenate", "9790060115615"}, "9790060115615\t979-0-060-11561-5\tISMN"},
        {{"hyphenate", "9790260000438"}, "9790260000438\t979-0-2600-0043-8\tISMN"},
        {{"hyphenate", "9790901679177"}, "9790901679177\t979-0-9016791-7-7\tISMN"},
        {{"hyphenate", "M230671187"}, "M230671187\tM-2306-7118-7\tISMN"},
        {{"hyphenate", "00280836"}, "00280836\t0028-0836\tISSN"},
        {{"hyphenate", "1050124x"}, "1050124x\t1050-124X\tISSN"},
        {{"hyphenate", "0-306-40615-2"}, "0-306-40615-2\t0-306-40615-2\tEnglish language"},
    }, 0);
    expectLines({
        {{"hyphenate", "9786600000008"}, "9786600000008\tinvalid\tno registration group 978-66 is assigned"},
        {{"hyphenate", "9789999879996"},
         "9789999879996\tinvalid\t978-99998-7 is in no assigned registrant range of group 978-99998 (Namibia)"},
        {{"hyphenate", "9780131103628"}, "9780131103628\tinvalid\twrong check digit: 8, expected 7 (ISBN-13)"},
        {{"hyphenate", "00280837"}, "00280837\tinvalid\twrong check digit: 7, expected 6 (ISSN)"},
        {{"hyphenate", "4006381333931"},
         "4006381333931\tinvalid\tnot an ISBN-13: it does not begin with 978 or 979"},
        {{"hyphenate", "036000291452"},
         "036000291452\tinvalid\twrong length: 12 digits, expected 8 (ISSN), 10 (ISBN-10), 13 (ISBN-13 or ISMN) or "
         "M and 9 (ISMN)"},
        {{"hyphenate", "(01)09506000134352"},
         "(01)09506000134352\tinvalid\tinvalid character \"(\" at position 1"},
    }, 1);
}

// Over standard input hyphenate takes a run of valid numbers at once; each
// line comes out as the number given alone does, whatever comes before it.
TEST(CliHyphenate, WritesRunsFromStandardInputAsEachNumberAlone)
{
    const std::vector<std::string> numbers = {
        "9780306406157", "9780306406157", "9786600000008", "9790260000438", "9780306406158", "080442957X",
        "4101020027", "00280836", "1050124X", "4006381333931", "9789993615217", "9791090636071", "M230671187",
        "00280836", "9780131103627",
    };
    std::string input;
    std::string expected;
    for (const std::string& number : numbers) {
        input += number + "\n";
        expected += runCli({"hyphenate", number}).out;
    }
    const CliRun run = runCli({"hyphenate"}, input);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 1);
}

TEST(CliExitStatus, IsOneWhenAnyValueIsInvalid)
{
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        int status;
    } cases[] = {
        {{"check", "4006381333931", "96385074"}, "", 0},
        {{"check", "4006381333931", "4006381333932", "96385074"}, "", 1},
        {{"complete", "ean13", "400638133393", "40063813339"}, "", 1},
        {{"check"}, "4006381333931\n96385074\n", 0},
        {{"check"}, "4006381333931\n\n96385074\n", 1},
        {{"check"}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments) + " < " + testing::PrintToString(c.input));
        EXPECT_EQ(runCli(c.arguments, c.input).status, c.status);
    }
}

TEST(CliUsage, RefusesAWrongCommandLineWithTheReasonOnStandardError)
{
    const struct {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {{}, "no command"},
        {{"verify", "4006381333931"}, "unknown command \"verify\""},
        {{"complete"}, "complete needs a KIND"},
        {{"complete", "ean12", "400638133393"}, "unknown KIND \"ean12\""},
        {{"Check", "4006381333931"}, "unknown command \"Check\""},
        // Options are options wherever they stand, up to "--".
        {{"check", "--verbose", "4006381333931"}, "unknown option \"--verbose\""},
        {{"check", "-q"}, "unknown option \"-q\""},
        {{"-q", "check"}, "unknown option \"-q\""},
        {{"complete", "ean13", "400638133393", "-x"}, "unknown option \"-x\""},
        {{"check", "-4006381333931"}, "unknown option \"-4006381333931\""},
        {{"--version=2", "check"}, "unknown option \"--version=2\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = runCli(c.arguments, "4006381333931\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

// The program's help, or the command's own with its options, wherever
// --help stands.
TEST(CliUsage, HelpWinsAnywhereButAfterDoubleHyphen)
{
    const struct {
        std::vector<std::string> arguments;
        std::string start;
        std::string part;
    } cases[] = {
        {{"--help"}, "fendrilux-cli: check digits", "\nExit status:"},
        {{"check", "-h"}, "fendrilux-cli check: verify", "\n  --kind KIND "},
        {{"complete", "ean13", "1", "--help"}, "fendrilux-cli complete: append", "\n  --column N|NAME "},
        {{"convert", "upce", "--help", "upca"}, "fendrilux-cli convert: convert", "\n  --variant NN "},
        {{"verify", "--help"}, "fendrilux-cli: check digits", "\nExit status:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with(c.start)) << run.out;
        EXPECT_NE(run.out.find(c.part), std::string::npos) << run.out;
    }
    expectLines({{{"check", "--", "--help"}, "--help\tinvalid\tinvalid character \"h\" at position 3"}}, 1);
}

TEST(CliUsage, ValuesThatBeginWithAHyphenGoAfterDoubleHyphen)
{
    expectLines({
        {{"check", "--", "-4006381333931"}, "-4006381333931\t4006381333931\tvalid EAN-13"},
        {{"--", "complete", "ean8", "-963-8507"}, "-963-8507\t96385074\tEAN-8"},
    }, 0);
}

TEST(CliUsage, TellsItsVersion)
{
    for (const char* option : {"--version", "-V"}) {
        const CliRun run = runCli({"check", option, "4006381333931"});
        EXPECT_EQ(run.out, "fendrilux-cli " FENDRILUX_VERSION "\n") << option;
        EXPECT_EQ(run.status, 0);
    }
}

// The README shows the help whole; the two must not drift apart.
TEST(CliUsage, HelpIsTheOneInTheReadme)
{
    const std::string readme = readWhole(FENDRILUX_CLI_README);
    const std::string heading = "\n## `fendrilux-cli --help`\n";
    const std::size_t section = readme.find(heading);
    ASSERT_NE(section, std::string::npos) << "no heading " << heading;
    const std::size_t start = readme.find("```\n", section + heading.size());
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = readme.find("\n```\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(readme.substr(start + 4, end + 1 - (start + 4)), runCli({"--help"}).out);
}

TEST(CliStandardInput, IsReadWhereAHyphenStandsAmongTheValues)
{
    const struct {
        std::vector<std::string> arguments;
        std::string output;
    } cases[] = {
        {{"check", "96385074", "-", "4006381333932"},
         "96385074\t96385074\tvalid EAN-8\n"
         "036000291452\t036000291452\tvalid UPC-A\n"
         "0306406152\t0306406152\tvalid ISBN-10\n"
         "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n"},
        {{"check", "-"},
         "036000291452\t036000291452\tvalid UPC-A\n"
         "0306406152\t0306406152\tvalid ISBN-10\n"},
        {{"isbn13", "--", "-"}, "036000291452\tinvalid\twrong length: 12 digits, expected 10 (ISBN-10)\n"
                                "0306406152\t9780306406157\tISBN-13\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = runCli(c.arguments, "036000291452\r\n0306406152\n");
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliStandardInput, AFileNamedAsAValueGetsAHint)
{
    const TemporaryFolder folder("fendrilux-cli-file");
    const fs::path& dir = folder.path();
    const std::string file = (dir / "articles.txt").string();
    std::ofstream(file) << "4006381333931\n";
    const std::string hint = "\"" + file + "\" is a file, not a number; to read the numbers in it, give it as "
                             "standard input: < " + file + "\n";

    const CliRun named = runCli({"check", file, "96385074"});
    EXPECT_EQ(named.status, 1);
    EXPECT_TRUE(named.out.starts_with(file + "\tinvalid\tinvalid character")) << named.out;
    EXPECT_TRUE(named.err.ends_with(hint)) << named.err;

    // A directory is no file to read, and a number stays a number even
    // when a file has its name.
    const std::string number = (dir / "4006381333931").string();
    std::ofstream(number) << "\n";
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    for (const std::string& value : {dir.string(), std::string("4006381333931")}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(runCli({"check", value}).err, "");
    }
    fs::current_path(before);
}

// With -o -, standard output is the picture, to the byte, and nothing else:
// the output line goes to standard error.
TEST(CliBarcode, OutputHyphenWritesThePictureAloneToStandardOutput)
{
    const TemporaryFolder folder("fendrilux-cli-picture");
    const fs::path& dir = folder.path();
    for (const std::string format : {"png", "svg"}) {
        SCOPED_TRACE(format);
        const std::string file = (dir / ("picture." + format)).string();
        ASSERT_EQ(runCli({"barcode", "--dpi", "300", "-o", file, "4006381333931"}).status, 0);
        const CliRun run = runCli({"barcode", "--dpi", "300", "-o", "-", "-f", format, "4006381333931"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, readWhole(file));
        EXPECT_EQ(run.err, "4006381333931\t-\tEAN-13\n");
    }
    EXPECT_TRUE(runCli({"barcode", "-o", "-", "96385074"}).out.starts_with("<?xml")) << "SVG by default";
    const CliRun invalid = runCli({"barcode", "-o", "-", "4006381333932"});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "");
    EXPECT_EQ(invalid.err, "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n");
}

// An element string or a Digital Link URI that check refuses gets the line
// check gives it, in every carrier, and no file: one row for each fault
// that check names.
TEST(CliBarcode, RefusesAFaultyElementStringAsCheckDoes)
{
    const TemporaryFolder folder("fendrilux-cli-carriers");
    const std::string dir = folder.path().string();
    const std::string values[] = {
        "(01)09506000134353",                                     // a key's check digit
        "(414)4280000000003(254)12",                              // another key's check digit
        "(23)1",                                                  // an unknown AI
        "(01)0950600013435",                                      // data too short
        "(10)ABCDEFGHIJKLMNOPQRSTU(01)09506000134352",            // data too long
        "(01)09506000134352(10)AB\xC3\xA9",                       // a character beyond set 82
        "(01)09506000134352(3103)00012A",                         // a letter in numeric data
        "(01)09506000134352(17)261331",                           // an impossible date
        "(01)09506000134352(21)1(21)2",                           // an AI twice, with other data
        "(17)261231",                                             // an AI that another must go with
        "(01)09506000134352(3100)000001(3101)000001",             // AIs that exclude each other
        "(01)09506000134352(10",                                  // an AI left open
        "https://id.gs1.org/01/09506000134352/21/X/10/Y",         // the key qualifiers' order
        "https://id.gs1.org/01/09506000134352?21=5",              // a qualifier in the query
        "https://id.gs1.org/10/ABC",                              // a path without a primary key
        "https://id.gs1.org/01/09506000134352/10/AB%2",           // a bad percent-escape
        "https://id.gs1.org/01/09506000134352/10/A%20B",          // a blank, outside set 82
    };
    std::vector<std::string> checkArguments{"check"};
    checkArguments.insert(checkArguments.end(), std::begin(values), std::end(values));
    const CliRun checked = runCli(checkArguments);
    ASSERT_EQ(std::count(checked.out.begin(), checked.out.end(), '\t'), 2 * std::ssize(values));
    ASSERT_EQ(checked.out.find("\tvalid"), std::string::npos) << checked.out;
    const std::vector<std::string> carriers[] = {{}, {"--symbol", "gs1-128"}, {"--symbol", "datamatrix"},
                                                 {"--symbol", "qr"}};
    for (const std::vector<std::string>& carrier : carriers) {
        std::vector<std::string> arguments{"barcode", "-d", dir, "-f", "png"};
        arguments.insert(arguments.end(), carrier.begin(), carrier.end());
        SCOPED_TRACE(testing::PrintToString(arguments));
        arguments.insert(arguments.end(), std::begin(values), std::end(values));
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.out, checked.out);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A value that is right but that the carrier asked for cannot draw: each
// with its message, exit status 1 and no file. Among them, the values on
// the edge that a carrier still draws.
TEST(CliBarcode, RefusesWhatACarrierCannotDraw)
{
    const TemporaryFolder folder("fendrilux-cli-carriers");
    const std::string dir = folder.path().string();
    const std::string gtin = "(01)09506000134352";
    const std::string invalid = "invalid\t";
    const std::string carriersOfNumbers = "--symbol datamatrix draws element strings, Digital Link URIs and keys of "
                                          "14 (GTIN), 17 (GSIN) or 18 (SSCC) digits, not ";
    // 48 data characters, most of them digit pairs.
    const std::string longest = gtin + "(91)" + std::string(30, '7');
    // 28 symbol characters with the stop character: 330 modules with the
    // quiet zones, 163.35 mm at 0.495 mm.
    const std::string widest = gtin + "(10)A1B2C3D4E5F6G7";
    const auto tooMany = [&](const std::string& count) {
        return invalid + "GS1-128 holds at most 48 data characters, and this element string needs " + count +
               "; use --symbol datamatrix";
    };
    // With the largest X-dimension at which it would fit, where GS1-128 has one.
    const auto tooLong = [&](const std::string& length, const std::string& module, const std::string& fitting = "") {
        return invalid + "GS1-128 would be " + length + " mm long with its quiet zones at an X-dimension of " + module +
               " mm, more than the 165.1 mm GS1 allows; use --symbol datamatrix" +
               (fitting.empty() ? "" : ", or --module " + fitting + " or less");
    };
    const struct {
        std::vector<std::string> options;
        std::string value;
        std::string answer; // the output line's second and third fields
    } cases[] = {
        // Element strings and URIs in a symbol of numbers.
        {{"--symbol", "ean13"}, gtin,
         invalid + "--symbol ean13 draws numbers, not element strings: gs1-128, datamatrix or qr draw them"},
        {{"--symbol", "itf14"}, "https://id.gs1.org/01/09506000134352",
         invalid + "--symbol itf14 draws numbers, not Digital Link URIs: gs1-128, datamatrix or qr draw them"},
        // Numbers of the wrong length in a carrier of element strings.
        {{"--symbol", "datamatrix"}, "4006381333931", invalid + carriersOfNumbers + "13 digits"},
        {{"--symbol", "DataMatrix"}, "96385074", invalid + carriersOfNumbers + "8 digits"},
        {{"--symbol", "datamatrix"}, "0-306-40615-2", invalid + carriersOfNumbers + "10 digits"},
        {{"--symbol", "qr"}, "036000291452",
         invalid + "--symbol qr draws element strings, Digital Link URIs and keys of 14 (GTIN), 17 (GSIN) or 18 (SSCC) "
         "digits, not 12 digits"},
        {{"--symbol", "gs1-128"}, "4006381333931",
         invalid + "--symbol gs1-128 draws element strings, Digital Link URIs and keys of 14 (GTIN), 17 (GSIN) or 18 "
         "(SSCC) digits, not 13 digits"},
        // An X-dimension outside the carrier's range.
        {{"--module", "0.45"}, gtin, invalid + "X-dimension 0.45 mm is outside the 0.495 to 1.016 mm of GS1-128"},
        {{"--module", "0.991"}, "https://id.gs1.org/01/09506000134352",
         invalid + "X-dimension 0.991 mm is outside the 0.396 to 0.99 mm of QR Code"},
        // GS1-128's 48 data characters, and its 165.10 mm with the quiet zones.
        {{}, longest + "7", tooMany("49")},
        // Too long on both counts: the data characters are named.
        {{}, gtin + "(91)" + std::string(31, 'X'), tooMany("49")},
        // Too long even at the smallest X: no --module would do.
        {{}, widest + "H", tooLong("168.8", "0.495")},
        // At 300 dpi the PNG's module is 6 pixels, 0.508 mm; 5 pixels are
        // narrower than GS1-128's smallest X.
        {{"-f", "png", "--dpi", "300"}, widest, tooLong("167.64", "0.508")},
        // 242 modules fit 165.1 mm up to 0.68223 mm; in a PNG at 300 dpi up
        // to 8 pixels, 0.67733 mm.
        {{"--module", "1"}, gtin + "(10)ABCDEF", tooLong("242", "1", "0.6822")},
        {{"--module", "1", "-f", "png", "--dpi", "300"}, gtin + "(10)ABCDEF", tooLong("245.88", "1.016", "0.6773")},
        // An SSCC has a logistic unit's X-dimensions, 0.495 to 0.940 mm, as
        // a number and as an element string alike, and within them the
        // 165.1 mm: its 176 modules take up to 0.938 mm.
        {{"--module", "1.016"}, "(00)106141411234567897",
         invalid + "X-dimension 1.016 mm is outside the 0.495 to 0.94 mm of GS1-128"},
        {{"--module", "1.016"}, "106141411234567897",
         invalid + "X-dimension 1.016 mm is outside the 0.495 to 0.94 mm of GS1-128"},
        {{"--module", "0.94"}, "(00)106141411234567897", tooLong("165.44", "0.94", "0.938")},
        {{"--module", "0.94"}, "106141411234567897", tooLong("165.44", "0.94", "0.938")},
        {{"--module", "0.939", "--symbol", "gs1-128"}, "106141411234567897", tooLong("165.27", "0.939", "0.938")},
        // Drawn, at the edge.
        {{}, longest, dir + "/01_09506000134352_91_777777777777777777777777777777.svg\tGS1-128 " + longest},
        {{}, widest, dir + "/01_09506000134352_10_A1B2C3D4E5F6G7.svg\tGS1-128 " + widest},
        {{"--module", "0.938"}, "(00)106141411234567897",
         dir + "/00_106141411234567897.svg\tGS1-128 (00)106141411234567897"},
        {{"--module", "0.938"}, "106141411234567897", dir + "/106141411234567897.svg\tGS1-128 (00) SSCC"},
        {{"--module", "0.6822"}, gtin + "(10)ABCDEF", dir + "/01_09506000134352_10_ABCDEF.svg\tGS1-128 " + gtin + "(10)ABCDEF"},
        {{"--module", "0.396", "--symbol", "datamatrix"}, gtin,
         dir + "/01_09506000134352.svg\tGS1 DataMatrix 16x16 " + gtin},
        {{"--module", "0.99", "-f", "png"}, "https://id.gs1.org/01/09506000134352",
         dir + "/01_09506000134352.png\tQR Code 3-M https://id.gs1.org/01/09506000134352"},
    };
    std::vector<std::string> written;
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"barcode", "-d", dir};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(c.value);
        SCOPED_TRACE(testing::PrintToString(arguments));
        const CliRun run = runCli(arguments);
        const bool drawn = !c.answer.starts_with(invalid);
        EXPECT_EQ(run.out, c.value + "\t" + c.answer + "\n");
        EXPECT_EQ(run.status, drawn ? 0 : 1);
        EXPECT_EQ(run.err, "");
        if (drawn)
            written.push_back(c.answer.substr(0, c.answer.find('\t')));
    }
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path()))
        found.push_back(entry.path().string());
    std::ranges::sort(found);
    std::ranges::sort(written);
    EXPECT_EQ(found, written);
}

// The carriers' options: a usage error, before any output, where they
// cannot hold or contradict --symbol.
TEST(CliBarcode, RefusesCarrierOptionsThatCannotHold)
{
    const TemporaryFolder folder("fendrilux-cli-carriers");
    const std::string levels = "--ecc needs a QR code's error correction level, L, M, Q or H, not ";
    const std::string onlyQr = " sets the QR code of a Digital Link URI, but --symbol says ";
    const struct {
        std::vector<std::string> options;
        std::string reason;
    } cases[] = {
        {{"--ecc", "X"}, levels + "\"X\""},
        {{"--ecc", "MM"}, levels + "\"MM\""},
        {{"--ecc="}, levels + "\"\""},
        {{"--ecc", "L", "--ecc", "M"}, "--ecc is given twice, as \"L\" and \"M\""},
        {{"--ecc", "L", "--symbol", "datamatrix"}, "--ecc" + onlyQr + "datamatrix"},
        {{"--symbol", "gs1-128", "--ecc", "h"}, "--ecc" + onlyQr + "gs1-128"},
        {{"--ecc", "Q", "--symbol", "ean13"}, "--ecc" + onlyQr + "ean13"},
        {{"--domain", "https://example.com", "--symbol", "datamatrix"}, "--domain" + onlyQr + "datamatrix"},
        {{"--symbol=itf14", "--domain=https://example.com"}, "--domain" + onlyQr + "itf14"},
        {{"--domain", "example.com"}, "--domain: the domain must begin with http:// or https://"},
        {{"--domain", "ftp://example.com"}, "--domain: the domain must begin with http:// or https://"},
        {{"--domain", "https://example.com/?a=b"}, "--domain: the domain may not have a query or a fragment"},
        {{"--domain", "https://a.example", "--domain", "https://b.example"},
         "--domain is given twice, as \"https://a.example\" and \"https://b.example\""},
        // An X-dimension that the symbol asked for cannot have.
        {{"--module", "0.39", "--symbol", "datamatrix"},
         "--module 0.39 is outside the 0.396 to 0.99 mm that --symbol datamatrix takes"},
        {{"--ecc", "H", "--module", "1.2"}, "--module 1.2 is outside the 0.396 to 0.99 mm that the QR code (--ecc) takes"},
        {{"--variant", "05", "--ecc", "H"}, "--variant sets the EAN-13 of an ISSN, but --ecc asks for the QR code"},
        {{"--variant", "05", "--symbol", "gs1-128"}, "--variant sets the EAN-13 of an ISSN, but --symbol says gs1-128"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"barcode", "-d", folder.path().string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("(01)09506000134352");
        SCOPED_TRACE(testing::PrintToString(arguments));
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "fendrilux-cli barcode: " + c.reason + "\nTry 'fendrilux-cli barcode --help'.\n");
    }
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(CliStandardInput, AnswersEveryLineInOrderWhateverItHolds)
{
    using namespace std::string_literals;
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string output;
    } cases[] = {
        {{"check"},
         "4006381333931\r\n\r\n96385074\n\n978-0-306-40615-7\r\n 4006381333932"s,
         "4006381333931\t4006381333931\tvalid EAN-13\n"
         "\tinvalid\tempty value\n"
         "96385074\t96385074\tvalid EAN-8\n"
         "\tinvalid\tempty value\n"
         "978-0-306-40615-7\t9780306406157\tvalid EAN-13\n"
         " 4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n"},
        {{"check"},
         "12\0" "3\r\n\xC3\xA9\n40063\r81333931\r\n\r\r\n"s,
         "12\\x003\tinvalid\tinvalid character \"\\x00\" at position 3\n"
         "\\xC3\\xA9\tinvalid\tinvalid character \"é\" (U+00E9) at position 1\n"
         "40063\\r81333931\tinvalid\tinvalid character \"\\r\" at position 6\n"
         "\\r\tinvalid\tinvalid character \"\\r\" at position 1\n"},
        {{"complete", "ean13"},
         "400638133393\r\n590123412345\r\n",
         "400638133393\t4006381333931\tEAN-13\n"
         "590123412345\t5901234123457\tEAN-13\n"},
        {{"isbn10"}, "978-0-306-40615-7\r\n", "978-0-306-40615-7\t0306406152\tISBN-10\n"},
        {{"isbn13"}, "080442957X\n", "080442957X\t9780804429573\tISBN-13\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments) + " < " + testing::PrintToString(c.input));
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliStandardInput, ReportsALineOverTheLimitAndGoesOn)
{
    const std::string tooLong(maxLineLength + 1, '7');
    const std::string longest(maxLineLength, '8');
    const std::string input = "4006381333931\n" + tooLong + "\r\n" + longest + "\r\n96385074";
    const CliRun run = runCli({"check"}, input);
    EXPECT_EQ(run.status, 1);
    const std::string limit = std::to_string(maxLineLength);
    EXPECT_EQ(run.out,
              "4006381333931\t4006381333931\tvalid EAN-13\n"
                  + std::string(64, '7') + "...[" + std::to_string(maxLineLength + 1) + " bytes]\tinvalid\t"
                  + "line too long: " + std::to_string(maxLineLength + 1) + " bytes, the limit is " + limit + "\n"
                  + std::string(64, '8') + "...[" + limit + " bytes]\tinvalid\twrong length: " + limit
                  + " digits, expected 8 (EAN-8), 10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (EAN-14), "
                    "17 (GSIN) or 18 (SSCC)\n"
                  + "96385074\t96385074\tvalid EAN-8\n");
}

struct ColumnCase {
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
    int status;
};

void expectColumnRuns(const std::vector<ColumnCase>& cases)
{
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments) + " < " + testing::PrintToString(c.input));
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliColumn, AppendsTheResultAndTheMessageToEachRowAsItCame)
{
    const std::string wrongDigit = "wrong check digit: 2, expected 1 (EAN-13)";
    expectColumnRuns({
        {{"check", "--column", "2"},
         "A\t4006381333931\nB\t4006381333932\n",
         "A\t4006381333931\t4006381333931\tvalid EAN-13\nB\t4006381333932\tinvalid\t" + wrongDigit + "\n", 1},
        // Options anywhere, in both forms; the delimiter by its name.
        {{"check", "-", "--delimiter=,", "--column=1"}, "96385074,x\r\n", "96385074,x,96385074,valid EAN-8\r\n", 0},
        {{"check", "--delimiter", "tab", "--column", "2"}, "a\t96385074\n", "a\t96385074\t96385074\tvalid EAN-8\n", 0},
        {{"check", "--delimiter", "\\t", "--column", "2"}, "a\t96385074\n", "a\t96385074\t96385074\tvalid EAN-8\n", 0},
        // An appended field is quoted when it holds the delimiter or a quote,
        // and only then.
        {{"check", "--column", "1", "--delimiter", ","},
         "\"4006381333932\",\"a,b\"\n\"12\t3\"\n",
         "\"4006381333932\",\"a,b\",invalid,\"" + wrongDigit + "\"\n"
         "\"12\t3\",invalid,\"invalid character \"\"\\t\"\" at position 3\"\n", 1},
        {{"check", "--column", "1", "--delimiter", ";"},
         "4006381333932;\"a;b\"\n",
         "4006381333932;\"a;b\";invalid;" + wrongDigit + "\n", 1},
        // The value is the field's text, out of its quotes, separators and all.
        {{"check", "--column", "2", "--delimiter", ","},
         "x,\"978-0-306-40615-7\"\ny,\"4006 3813 3393 1\"\n",
         "x,\"978-0-306-40615-7\",9780306406157,valid EAN-13\ny,\"4006 3813 3393 1\",4006381333931,valid EAN-13\n",
         0},
        // complete isbn appends the ISBN-10, the EAN-13 and the message.
        {{"complete", "isbn", "--header", "--column", "ISBN"},
         "Title\tISBN\n\"A book\tin two\"\t0-306-40615\nB\t12\n",
         "Title\tISBN\tresult\tEAN-13\tmessage\n"
         "\"A book\tin two\"\t0-306-40615\t0306406152\t9780306406157\tISBN-10 and its EAN-13\n"
         "B\t12\tinvalid\tinvalid\twrong length: 2 digits, expected 9 (ISBN-10 without its check digit)\n", 1},
        {{"complete", "--column", "1", "ean13"}, "400638133393\n", "400638133393\t4006381333931\tEAN-13\n", 0},
        {{"isbn13", "--column", "1"}, "080442957X\n", "080442957X\t9780804429573\tISBN-13\n", 0},
        {{"isbn10", "--column", "1"}, "978-0-306-40615-7\n", "978-0-306-40615-7\t0306406152\tISBN-10\n", 0},
        // With --header and a number, the header row is repeated all the same.
        {{"check", "--header", "--column", "2"}, "n\tgtin\nx\t96385074\n",
         "n\tgtin\tresult\tmessage\nx\t96385074\t96385074\tvalid EAN-8\n", 0},
        // Each row keeps its line end; a last one without gets the others'.
        {{"check", "--column", "1"}, "96385074\r\n96385074\n96385074\r\n96385074",
         "96385074\t96385074\tvalid EAN-8\r\n96385074\t96385074\tvalid EAN-8\n"
         "96385074\t96385074\tvalid EAN-8\r\n96385074\t96385074\tvalid EAN-8\r\n", 0},
        {{"check", "--column", "1"}, "96385074", "96385074\t96385074\tvalid EAN-8\n", 0},
        // A row without the column, a blank one among them, is invalid on
        // its own line, and the rows after it are read.
        {{"check", "--column", "2"}, "a\t96385074\n\nb\nc\t96385074\n",
         "a\t96385074\t96385074\tvalid EAN-8\n\tinvalid\tno column 2: the row has 1 field\n"
         "b\tinvalid\tno column 2: the row has 1 field\nc\t96385074\t96385074\tvalid EAN-8\n", 1},
        // A quote left open by the end of the input is closed, so that the
        // appended fields are fields of their own.
        {{"check", "--column", "1", "--delimiter", ","}, "96385074,\"open\n",
         "96385074,\"open\n\",invalid,the input ends inside a quoted field\n", 1},
        // The byte-order mark stays, and is no part of the header's name.
        {{"check", "--column", "GTIN", "--header", "--delimiter", ","}, "\xEF\xBB\xBFGTIN\r\n96385074\r\n",
         "\xEF\xBB\xBFGTIN,result,message\r\n96385074,96385074,valid EAN-8\r\n", 0},
        {{"check", "--column", "GTIN", "--header"}, "", "", 0},
    });
}

TEST(CliColumn, RefusesWhatMakesNoSenseBeforeAnyOutput)
{
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string reason;
    } cases[] = {
        {{"check", "--column", "GTIN"}, "GTIN\n96385074\n", "--column GTIN names a column: give --header too"},
        {{"check", "--column", "0"}, "96385074\n", "--column 0 is not a column number: columns are counted from 1"},
        {{"check", "--column", "99999999999999999999999"}, "96385074\n", "is not a column number"},
        {{"check", "--column="}, "96385074\n", "--column needs a column number"},
        {{"check", "--column"}, "96385074\n", "--column needs a value"},
        {{"check", "--column", "1", "--column", "2"}, "96385074\n", "--column is given twice"},
        {{"check", "--header", "96385074"}, "", "--header goes with --column"},
        {{"check", "--delimiter", ","}, "96385074\n", "--delimiter goes with --column"},
        {{"check", "--column", "1", "--delimiter", "ab"}, "96385074\n", "--delimiter takes one character"},
        {{"check", "--column", "1", "--delimiter", "\""}, "96385074\n", "--delimiter takes one character"},
        {{"check", "--column", "1", "--delimiter", "\xC3\xA9"}, "96385074\n", "not \"\\xC3\\xA9\""},
        {{"check", "--column", "EAN", "--header"}, "GTIN\t\"Na\tme\"\n96385074\tx\n",
         "the header row has no column \"EAN\"; its columns are \"GTIN\", \"Na\\tme\""},
        {{"check", "--column", "GTIN", "--header"}, "GTIN\tName\tGTIN\n96385074\tx\t96385074\n",
         "the header row names columns 1 and 3 \"GTIN\"; choose one by its number"},
        {{"check", "--column", "1", "export.csv"}, "96385074\n",
         "with --column the rows come from standard input (< FILE), not from \"export.csv\""},
        {{"check", "--column", "1", "-", "-"}, "96385074\n", "standard input, which is read once"},
        {{"complete", "--column", "1"}, "96385074\n", "complete needs a KIND"},
        {{"--column", "1", "check"}, "96385074\n", "--column goes after the command's name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const CliRun run = runCli(c.arguments, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

// Every row comes back byte for byte, however long: one of more than a
// MiB, as a long description makes it, is checked as any other; one past
// the limit goes through as it came, invalid, and the run goes on.
TEST(CliColumn, WritesLongRowsBackWholeAndGoesOn)
{
    const std::string longRow = "1001,\"" + std::string(1100000, 'x') + ", grey\",4006381333931";
    const std::string tooLong = "1," + std::string(maxRowLength, '7') + ",\"z\"";
    const CliRun run = runCli({"check", "--column", "3", "--delimiter", ","},
                              "1,a,96385074\r\n" + longRow + "\r\n" + tooLong + "\r\n2,b,96385074\r\n");
    EXPECT_EQ(run.status, 1);
    const std::string expected = "1,a,96385074,96385074,valid EAN-8\r\n" + longRow
                                 + ",4006381333931,valid EAN-13\r\n" + tooLong + ",invalid,\"row too long: "
                                 + std::to_string(tooLong.size()) + " bytes, the limit is "
                                 + std::to_string(maxRowLength) + "\"\r\n2,b,96385074,96385074,valid EAN-8\r\n";
    EXPECT_EQ(run.out.size(), expected.size());
    EXPECT_TRUE(run.out == expected) << "the output begins " << run.out.substr(0, 200);
}

// convert and hyphenate read a column as check does, their options and the
// column's anywhere among the words.
TEST(CliColumn, ConvertsAndHyphenatesAColumn)
{
    expectColumnRuns({
        {{"convert", "issn", "--header", "ean13", "--column", "ISSN", "--variant", "07", "--delimiter", ","},
         "Title,ISSN\r\n\"Nature, weekly\",0028-0836\r\nThe Lancet,0140-6737\r\n",
         "Title,ISSN,result,message\r\n\"Nature, weekly\",0028-0836,9770028083071,EAN-13\r\n"
         "The Lancet,0140-6737,invalid,\"wrong check digit: 7, expected 6 (ISSN)\"\r\n", 1},
        {{"hyphenate", "--column", "2"}, "a\t9780306406157\nb\tM230671187\n",
         "a\t9780306406157\t978-0-306-40615-7\tEnglish language\nb\tM230671187\tM-2306-7118-7\tISMN\n", 0},
    });
}

// An export as a spreadsheet or an ERP system writes it: a byte-order mark,
// CR LF, quoted names with commas, doubled quotes and a line break, UTF-8,
// an empty and a missing cell.
TEST(CliColumn, ChecksTheGtinColumnOfAnErpExport)
{
    const std::string data = FENDRILUX_CLI_TEST_DATA;
    const CliRun run = runCli({"check", "--column", "GTIN", "--header", "--delimiter", ","},
                              readWhole(data + "/erp-export.csv"));
    EXPECT_EQ(run.out, readWhole(data + "/erp-export-checked.csv"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
}

} // namespace
