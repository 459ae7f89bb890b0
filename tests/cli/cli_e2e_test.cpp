// fendrilux-cli as its users run it: the built program, started with
// arguments and standard input, its output and exit status compared whole.
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct CliRun {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or -1 when the program did not exit
};

std::string readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files rather than pipes carry the three streams, so that neither side can
// block on a full pipe whatever the sizes.
CliRun runCli(const std::vector<std::string>& arguments, std::string_view input = {})
{
    std::string dirTemplate = (fs::temp_directory_path() / "fendrilux-cli-test-XXXXXX").string();
    const fs::path dir = mkdtemp(dirTemplate.data());
    const fs::path in = dir / "in", out = dir / "out", err = dir / "err";
    std::ofstream(in, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&streams, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = FENDRILUX_CLI;
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    CliRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &streams, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        if (WIFEXITED(wstatus))
            run.status = WEXITSTATUS(wstatus);
    } else {
        ADD_FAILURE() << "cannot start " << program;
    }
    posix_spawn_file_actions_destroy(&streams);
    run.out = readWhole(out);
    run.err = readWhole(err);
    fs::remove_all(dir);
    return run;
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
    }, 0);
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

TEST(CliValues, RefuseWhatCannotBeANumberAndSayWhy)
{
    const std::string lengths = "expected 8 (EAN-8), 10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (EAN-14), 17 (GSIN) "
                                "or 18 (SSCC)";
    const std::string xOnlyLast = ": only the last of the 10 characters of an ISBN-10 can be X";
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
        {{"isbn13", "08044295x7"}, "08044295x7\tinvalid\tinvalid character \"x\" at position 9" + xOnlyLast},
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

TEST(CliUsage, HelpWinsAnywhereButAfterDoubleHyphen)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"check", "-h"}, {"complete", "ean13", "1", "--help"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const CliRun run = runCli(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with("fendrilux-cli: check digits")) << run.out;
        EXPECT_NE(run.out.find("Exit status"), std::string::npos);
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
    std::string dirTemplate = (fs::temp_directory_path() / "fendrilux-cli-file-XXXXXX").string();
    const fs::path dir = mkdtemp(dirTemplate.data());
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
    fs::remove_all(dir);
}

// With -o -, standard output is the picture, to the byte, and nothing else:
// the output line goes to standard error.
TEST(CliBarcode, OutputHyphenWritesThePictureAloneToStandardOutput)
{
    std::string dirTemplate = (fs::temp_directory_path() / "fendrilux-cli-picture-XXXXXX").string();
    const fs::path dir = mkdtemp(dirTemplate.data());
    for (const std::string format : {"png", "svg"}) {
        SCOPED_TRACE(format);
        const std::string file = (dir / ("picture." + format)).string();
        ASSERT_EQ(runCli({"barcode", "--dpi", "300", "-o", file, "4006381333931"}).status, 0);
        const CliRun run = runCli({"barcode", "--dpi", "300", "-o", "-", "-f", format, "4006381333931"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, readWhole(file));
        EXPECT_EQ(run.err, "4006381333931\t-\tEAN-13\n");
    }
    fs::remove_all(dir);
    EXPECT_TRUE(runCli({"barcode", "-o", "-", "96385074"}).out.starts_with("<?xml")) << "SVG by default";
    const CliRun invalid = runCli({"barcode", "-o", "-", "4006381333932"});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "");
    EXPECT_EQ(invalid.err, "4006381333932\tinvalid\twrong check digit: 2, expected 1 (EAN-13)\n");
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

TEST(CliColumn, ReportsARowOverTheLimitAndGoesOn)
{
    const std::string tooLong = "1," + std::string(maxLineLength, '7') + ",\"z\"\r\n";
    const CliRun run =
        runCli({"check", "--column", "1", "--delimiter", ","}, "96385074\r\n" + tooLong + "96385074\r\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "96385074,96385074,valid EAN-8\r\n"
                       ",,,invalid,\"row too long: " + std::to_string(tooLong.size() - 2) + " bytes, the limit is "
                           + std::to_string(maxLineLength) + "\"\r\n"
                       "96385074,96385074,valid EAN-8\r\n");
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
