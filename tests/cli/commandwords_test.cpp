// The one reader of every command's options: options anywhere among the
// operands, in their long and short forms, "--" and "-", and the usage
// errors, with --help and --version winning over them.
#include "cli/commandwords.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

constexpr DeclaredOption options[] = {
    {"--variant", "", true},
    {"--output", "-o", true},
    {"--header", "", false},
};

// The commands that take options this one does not.
std::string owners(std::string_view option)
{
    return option == "--domain" ? "convert" : "";
}

// The options read, as "name=value" in order, then the operands.
std::vector<std::string> readAll(const std::vector<std::string_view>& words)
{
    const CommandWords read = readCommandWords("check", words, options, owners);
    std::vector<std::string> all;
    for (const GivenOption& option : read.options)
        all.push_back(std::string(option.declared->name) + "=" + std::string(option.value));
    for (const std::string_view operand : read.operands)
        all.emplace_back(operand);
    return all;
}

TEST(CommandWords, TakesOptionsAnywhereAmongTheOperands)
{
    const struct {
        std::vector<std::string_view> words;
        std::vector<std::string> read;
    } cases[] = {
        {{}, {}},
        {{"issn", "ean13", "1"}, {"issn", "ean13", "1"}},
        {{"--variant", "05", "issn", "1"}, {"--variant=05", "issn", "1"}},
        {{"issn", "--variant", "05", "1"}, {"--variant=05", "issn", "1"}},
        {{"issn", "1", "--variant=05"}, {"--variant=05", "issn", "1"}},
        {{"--variant="}, {"--variant="}},
        {{"--variant=a=b"}, {"--variant=a=b"}},
        // A value may begin with a hyphen: it is the value all the same.
        {{"--variant", "-5", "x"}, {"--variant=-5", "x"}},
        {{"-o", "out.svg", "1", "--header"}, {"--output=out.svg", "--header=", "1"}},
        // "-" is an operand; after "--" every word is one.
        {{"-", "--header", "-"}, {"--header=", "-", "-"}},
        {{"1", "--", "--header", "-o", "--"}, {"1", "--header", "-o", "--"}},
        // Given again with the same value, an option means the same.
        {{"--variant", "05", "1", "--variant=05"}, {"--variant=05", "1"}},
        {{"-o", "a.svg", "--output=a.svg", "--header", "--header"}, {"--output=a.svg", "--header="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(readAll(c.words), c.read);
    }
}

TEST(CommandWords, RefusesWhatTheCommandDoesNotTake)
{
    const struct {
        std::vector<std::string_view> words;
        std::string reason;
    } cases[] = {
        {{"1", "--verbose"}, "unknown option \"--verbose\"; a value that begins with a hyphen goes after --"},
        {{"-4006381333931"}, "unknown option \"-4006381333931\""},
        {{"-o=x.svg", "1"}, "unknown option \"-o=x.svg\""},
        {{"--domain", "x", "1"}, "check does not take --domain; it is an option of convert"},
        {{"--domain=x"}, "check does not take --domain; it is an option of convert"},
        {{"1", "--variant"}, "--variant needs a value"},
        {{"-o"}, "-o needs a value"},
        {{"--header=yes"}, "--header takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--variant", "05", "--variant=06"}, "--variant is given twice, as \"05\" and \"06\""},
        {{"-o", "a", "--output", "b"}, "--output is given twice, as \"a\" and \"b\""},
        {{"--variant=05", "--variant="}, "--variant is given twice, as \"05\" and \"\""},
        // The first of several.
        {{"--bad", "--header=1"}, "unknown option \"--bad\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        try {
            readCommandWords("check", c.words, options, owners);
            ADD_FAILURE() << "no usage error";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.reason.substr(0, c.reason.size()), c.reason);
        }
    }
}

TEST(CommandWords, HelpAndVersionWinOverWrongWordsButNotAfterDoubleHyphen)
{
    using Request = CommandWords::Request;
    const struct {
        std::vector<std::string_view> words;
        Request request;
    } cases[] = {
        {{"--help"}, Request::help},
        {{"1", "-h"}, Request::help},
        {{"--bad", "--variant", "05", "--variant=6", "--help"}, Request::help},
        {{"-V", "--help"}, Request::version},
        {{"--version", "--bad"}, Request::version},
        {{"1", "--", "--help"}, Request::run},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        EXPECT_EQ(readCommandWords("check", c.words, options, owners).request, c.request);
    }
}

} // namespace
