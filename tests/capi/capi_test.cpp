// The C API as its callers have it, in-process, through fendrilux.h and the
// shared library alone: its texts held to the built fendrilux-cli's output
// lines over many values, its pictures to the files the command writes,
// its answers when memory runs out and from several threads at once.
#include "fendrilux.h"

#include "tests/capi/failingallocation.h"
#include "tests/support/programrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern "C" int c_caller_answers(void);

namespace {

namespace fs = std::filesystem;
using fendrilux::tests::readWhole;
using fendrilux::tests::runProgram;
using fendrilux::tests::TemporaryFolder;
using fendrilux::tests::allocationFailed;
using fendrilux::tests::allocationsLeft;

struct FreeResult {
    void operator()(fendrilux_result* result) const noexcept { fendrilux_result_free(result); }
};
using Result = std::unique_ptr<fendrilux_result, FreeResult>;

struct FreeOptions {
    void operator()(fendrilux_options* options) const noexcept { fendrilux_options_free(options); }
};
using Options = std::unique_ptr<fendrilux_options, FreeOptions>;

std::string textOf(const char* text, std::size_t length)
{
    return text == nullptr ? std::string() : std::string(text, length);
}

// The fields after the first that the command's line has for `result`:
// the result or "invalid", for complete isbn the EAN-13 or "invalid", and
// the message.
std::vector<std::string> lineFields(const fendrilux_result* result, bool withBookEan)
{
    std::size_t length = 0;
    std::vector<std::string> fields;
    const char* text = fendrilux_result_text(result, &length);
    fields.push_back(text == nullptr ? "invalid" : textOf(text, length));
    if (withBookEan) {
        const char* ean = fendrilux_result_book_ean(result, &length);
        fields.push_back(ean == nullptr ? "invalid" : textOf(ean, length));
    }
    const char* message = fendrilux_result_message(result, &length);
    fields.push_back(textOf(message, length));
    return fields;
}

// The same fields of each line of a command's output, the last one
// whatever it holds.
std::vector<std::vector<std::string>> outputFields(const std::string& output, std::size_t fields)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> parts;
        std::size_t start = line.find('\t');
        for (std::size_t i = 0; i + 1 < fields && start != std::string::npos; ++i) {
            const std::size_t end = line.find('\t', start + 1);
            parts.push_back(line.substr(start + 1, i + 2 < fields ? end - start - 1 : std::string::npos));
            start = end;
        }
        lines.push_back(std::move(parts));
    }
    return lines;
}

// The values one a line, as standard input gives them to the command.
std::string linesOf(const std::vector<std::string>& values)
{
    std::string input;
    for (const std::string& value : values)
        input += value + "\n";
    return input;
}

std::string shown(std::string_view value)
{
    std::string text;
    for (const unsigned char c : value) {
        if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return "\"" + text + "\"";
}

struct Kind {
    std::string name;
    std::size_t digits;
    std::size_t checkCharacters;
};

std::vector<Kind> kinds()
{
    std::vector<Kind> all;
    std::size_t digits = 0;
    std::size_t checkCharacters = 0;
    for (std::size_t i = 0; const char* name = fendrilux_kind(i, nullptr, &digits, &checkCharacters); ++i)
        all.push_back({name, digits, checkCharacters});
    return all;
}

// Values of every shape the commands meet: numbers of each kind, right and
// wrong, with separators, add-ons and stray characters; element strings
// and Digital Link URIs, right and wrong; anything else. The same every
// run. No value holds a line end, and the first is a plain number, so that
// the command reads the lines as they are.
class ValueMaker {
public:
    std::vector<std::string> values(std::size_t count)
    {
        std::vector<std::string> made{"4006381333931"};
        while (made.size() < count)
            made.push_back(value());
        return made;
    }

    // A number of `kind` without its check character, or one not quite so.
    std::string body(const Kind& kind)
    {
        std::string digits = this->digits(kind.digits);
        if (kind.name == "isbn13" || kind.name == "ismn")
            digits.replace(0, 4, pick({"9780", "9781", "9790", "9791", "9786"}));
        if (kind.name == "upce")
            digits[0] = pick({"0", "1", "2"})[0];
        return chance(4) ? mutated(digits) : digits;
    }

    std::string number()
    {
        const std::vector<Kind>& all = kinds_;
        const Kind& kind = all[below(all.size())];
        std::string body = this->body(kind);
        const Result complete(fendrilux_complete(kind.name.c_str(), body.data(), body.size()));
        std::size_t length = 0;
        const char* text = fendrilux_result_text(complete.get(), &length);
        return text == nullptr ? body : textOf(text, length);
    }

    std::string value()
    {
        switch (below(10)) {
        case 0: return digits(below(21));
        case 1: return mutated(pick(gs1Values));
        case 2: return pick(gs1Values);
        case 3: return mutated(pick(bookValues));
        default: return chance(2) ? number() : mutated(number());
        }
    }

private:
    static constexpr const char* gs1Values[] = {
        "(01)09506000134352(17)261231(10)ABC123",
        "(01)09506000134352(10)AB\\(C",
        "(00)106141411234567897",
        "(414)9506000000005(254)A1",
        "(01)09506000134352(21)12345(10)ABC123",
        "(01)09506000134352(17)261331",
        "(8003)095060001343501",
        "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231",
        "https://example.com/shop/01/09506000134352/21/X%2F1",
        "http://id.gs1.org/00/106141411234567897",
        "https://id.gs1.org/01/9506000134352",
    };
    static constexpr const char* bookValues[] = {
        "978-0-306-40615-7", "0-306-40615-2", "979-10-90636-07-1", "9790260000438", "M-2306-7118-7", "0317-8471",
        "1050-124X", "9780306406157+90000", "978-0-306-40615-7 90000", "04252614", "0317-8471 05", "9786600000008",
    };
    static constexpr const char* stray[] = {
        "X", "x", "M", "m", "a", "-", " ", "+", "(", ")", "%", "/", "\t", "\\", "\xEF\xBC\x94" /* ４ */,
        "\xE2\x80\x93" /* – */, "\xEF\xBB\xBF", "\xFF", "\xC3", "" /* NUL */, "\x1D", "\"",
    };

    std::size_t below(std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_); }
    bool chance(std::size_t oneIn) { return below(oneIn) == 0; }

    template <std::size_t N>
    std::string pick(const char* const (&choices)[N])
    {
        const std::size_t i = below(N);
        // The empty text stands for a NUL.
        return choices[i][0] == '\0' ? std::string(1, '\0') : std::string(choices[i]);
    }

    std::string digits(std::size_t count)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += static_cast<char>('0' + below(10));
        return text;
    }

    // `text` with one change or a few: a character changed, dropped,
    // doubled or put in, separators, an add-on.
    std::string mutated(std::string text)
    {
        for (std::size_t changes = 1 + below(2); changes > 0; --changes) {
            const std::size_t at = text.empty() ? 0 : below(text.size());
            switch (below(7)) {
            case 0:
                if (!text.empty())
                    text[at] = static_cast<char>('0' + below(10));
                break;
            case 1:
                if (!text.empty())
                    text.erase(at, 1);
                break;
            case 2: text.insert(at, pick(stray)); break;
            case 3: text.insert(at, chance(2) ? "-" : " "); break;
            case 4: text += (chance(2) ? "+" : " ") + digits(pick({"2", "5", "3", "1"})[0] - '0'); break;
            case 5: text.insert(at, 1, static_cast<char>('0' + below(10))); break;
            case 6:
                if (!text.empty())
                    text.insert(at, 1, text[at]);
                break;
            }
        }
        return text;
    }

    std::mt19937 random_{20260104};
    std::vector<Kind> kinds_ = kinds();
};

// Runs the command over `values` on standard input and holds each output
// line's fields to what `answer` gives the same value.
template <typename Answer>
void expectLinesOf(const std::vector<std::string>& arguments, const std::vector<std::string>& values, Answer answer,
                   bool withBookEan = false)
{
    const fendrilux::tests::ProgramRun run = runProgram(FENDRILUX_CLI, arguments, linesOf(values));
    SCOPED_TRACE("fendrilux-cli " + testing::PrintToString(arguments));
    const std::vector<std::vector<std::string>> lines = outputFields(run.out, withBookEan ? 4 : 3);
    ASSERT_EQ(lines.size(), values.size()) << run.err;
    std::size_t differences = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Result result(answer(values[i]));
        ASSERT_NE(result, nullptr);
        const std::vector<std::string> fields = lineFields(result.get(), withBookEan);
        if (fields != lines[i] && ++differences <= 10)
            ADD_FAILURE() << "line " << i + 1 << ", " << shown(values[i]) << ": the command says "
                          << testing::PrintToString(lines[i]) << ", the C API " << testing::PrintToString(fields);
    }
    EXPECT_EQ(differences, 0u);
}

TEST(CapiLines, CheckIsTheCommandsLineWithAndWithoutKind)
{
    const std::vector<std::string> values = ValueMaker().values(4000);
    expectLinesOf({"check"}, values, [](const std::string& value) {
        return fendrilux_check(value.data(), value.size(), nullptr);
    });
    for (const Kind& kind : kinds())
        expectLinesOf({"check", "--kind", kind.name}, values, [&kind](const std::string& value) {
            return fendrilux_check(value.data(), value.size(), kind.name.c_str());
        });
}

TEST(CapiLines, CompleteIsTheCommandsLineForEveryKind)
{
    ValueMaker maker;
    for (const Kind& kind : kinds()) {
        if (kind.checkCharacters == 0)
            continue; // checked as it is: complete refuses the kind itself
        std::vector<std::string> bodies;
        for (std::size_t i = 0; i < 300; ++i)
            bodies.push_back(i % 3 == 0 ? maker.value() : maker.body(kind));
        bodies.front() = std::string(kind.digits, '1');
        expectLinesOf(
            {"complete", kind.name}, bodies,
            [&kind](const std::string& value) { return fendrilux_complete(kind.name.c_str(), value.data(), value.size()); },
            kind.name == "isbn");
    }
}

TEST(CapiLines, ConvertIsTheCommandsLineForEveryConversionAndSetting)
{
    struct Conversion {
        const char* from;
        const char* to;
        const char* variant = nullptr;
        const char* domain = nullptr;
    };
    const Conversion conversions[] = {
        {"isbn10", "isbn13"}, {"isbn13", "isbn10"}, {"upce", "upca"}, {"upca", "upce"},
        {"issn", "ean13"}, {"issn", "ean13", "05"}, {"ean13", "issn"}, {"ismn10", "ismn13"}, {"ismn13", "ismn10"},
        {"element", "dl"}, {"element", "dl", nullptr, "https://example.com/shop"}, {"dl", "element"},
        {"UPCE", "UPCA"},
    };
    ValueMaker maker;
    const std::vector<std::string> values = maker.values(1500);
    for (const Conversion& conversion : conversions) {
        std::vector<std::string> arguments{"convert", conversion.from, conversion.to};
        if (conversion.variant != nullptr)
            arguments.insert(arguments.end(), {"--variant", conversion.variant});
        if (conversion.domain != nullptr)
            arguments.insert(arguments.end(), {"--domain", conversion.domain});
        expectLinesOf(arguments, values, [&conversion](const std::string& value) {
            return conversion.variant == nullptr && conversion.domain == nullptr
                       ? fendrilux_convert(conversion.from, conversion.to, value.data(), value.size())
                       : fendrilux_convert_with(conversion.from, conversion.to, value.data(), value.size(),
                                                conversion.variant, conversion.domain);
        });
    }
}

TEST(CapiLines, HyphenateIsTheCommandsLine)
{
    ValueMaker maker;
    std::vector<std::string> values = maker.values(2000);
    // Books of many registration groups, and ranges not assigned.
    const Kind isbn13{"isbn13", 12, 1};
    for (std::size_t i = 0; i < 2000; ++i) {
        std::string body = maker.body(isbn13);
        const Result complete(fendrilux_complete("ean13", body.data(), body.size()));
        std::size_t length = 0;
        const char* text = fendrilux_result_text(complete.get(), &length);
        values.push_back(text == nullptr ? body : textOf(text, length));
    }
    expectLinesOf({"hyphenate"}, values, [](const std::string& value) {
        return fendrilux_hyphenate(value.data(), value.size());
    });
}

TEST(CapiLines, CompleteIsbnGivesTheBookEanInAFieldOfItsOwn)
{
    const Result result(fendrilux_complete("isbn", "0-306-40615", 11));
    EXPECT_EQ(lineFields(result.get(), true),
              (std::vector<std::string>{"0306406152", "9780306406157", "ISBN-10 and its EAN-13"}));
    const Result other(fendrilux_complete("ean13", "400638133393", 12));
    EXPECT_EQ(fendrilux_result_book_ean(other.get(), nullptr), nullptr);
}

// The picture options as the command takes them, and as the C API sets them.
struct PictureCase {
    std::vector<std::string> arguments;
    std::vector<std::pair<const char*, const char*>> options;
    const char* format = nullptr;
};

TEST(CapiBarcode, PicturesAreTheFilesTheCommandWritesWithItsMessages)
{
    const PictureCase cases[] = {
        {{}, {}},
        {{"-f", "png", "--dpi", "300"}, {{"dpi", "300"}}, "png"},
        {{"--module", "0.4", "--no-text"}, {{"module", "0.4"}, {"no-text", nullptr}}},
        {{"--symbol", "qr", "--ecc", "H", "--format", "png"}, {{"symbol", "qr"}, {"ecc", "H"}, {"format", "png"}}},
        {{"--symbol", "datamatrix"}, {{"symbol", "datamatrix"}}},
        {{"--variant", "05"}, {{"variant", "05"}}},
        {{"--rotate", "90", "-f", "png"}, {{"rotate", "90"}, {"format", "png"}}},
        {{"--rotate", "270"}, {{"rotate", "270"}}},
        {{"--marks"}, {{"marks", nullptr}}},
        {{"--marks", "-f", "png"}, {{"marks", ""}}, "png"},
    };
    ValueMaker maker;
    const std::vector<std::string> sample = maker.values(400);
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const Options options(fendrilux_options_new());
        for (const auto& [name, value] : c.options)
            ASSERT_EQ(fendrilux_options_set(options.get(), name, value), 0) << name;
        // Each picture's file once: a second value of the same file name
        // would be the command's "unwritten".
        std::vector<std::string> values;
        std::vector<Result> results;
        std::map<std::string, std::string> pictures;
        std::set<std::string> names;
        for (const std::string& value : sample) {
            unsigned char* data = nullptr;
            std::size_t size = 0;
            Result result(fendrilux_barcode(value.data(), value.size(), c.format, options.get(), &data, &size));
            ASSERT_NE(result, nullptr);
            std::size_t length = 0;
            const char* name = fendrilux_result_text(result.get(), &length);
            EXPECT_EQ(data != nullptr, name != nullptr);
            if (name != nullptr) {
                const std::string file = textOf(name, length);
                pictures[value] = std::string(reinterpret_cast<const char*>(data), size);
                fendrilux_free(data);
                if (!names.insert(file).second)
                    continue;
            }
            values.push_back(value);
            results.push_back(std::move(result));
        }
        const TemporaryFolder folder("fendrilux-capi-pictures");
        std::vector<std::string> arguments{"barcode", "-d", folder.path().string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const fendrilux::tests::ProgramRun run = runProgram(FENDRILUX_CLI, arguments, linesOf(values));
        const std::vector<std::vector<std::string>> lines = outputFields(run.out, 3);
        ASSERT_EQ(lines.size(), values.size()) << run.err;
        for (std::size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(shown(values[i]));
            std::vector<std::string> fields = lineFields(results[i].get(), false);
            if (fendrilux_result_valid(results[i].get()) != 0) {
                // The command names the file in its folder.
                EXPECT_EQ(lines[i][0], (folder.path() / fields[0]).string());
                EXPECT_EQ(readWhole(folder.path() / fields[0]), pictures[values[i]]);
                fields[0] = lines[i][0];
            }
            EXPECT_EQ(fields, lines[i]);
        }
        EXPECT_GE(names.size(), 5u);
    }
}

TEST(CapiBarcode, RefusedOptionsSayWhatTheCommandSays)
{
    const std::vector<std::pair<const char*, const char*>> refused[] = {
        {{"dpi", "7"}}, {{"module", "thin"}}, {{"symbol", "ean99"}}, {{"ecc", "Z"}}, {{"variant", "5"}},
        {{"domain", "ftp://example.com"}}, {{"format", "gif"}}, {{"dpi", "300"}, {"dpi", "600"}},
        {{"rotate", "45"}}, {{"rotate", "90"}, {"rotate", "180"}},
    };
    for (const auto& options : refused) {
        std::vector<std::string> arguments{"barcode"};
        const Options set(fendrilux_options_new());
        int code = 0;
        for (const auto& [name, value] : options) {
            arguments.insert(arguments.end(), {"--" + std::string(name), value});
            code = fendrilux_options_set(set.get(), name, value);
        }
        SCOPED_TRACE(testing::PrintToString(arguments));
        arguments.push_back("4006381333931");
        std::size_t length = 0;
        const char* message = fendrilux_options_message(set.get(), &length);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(code == FENDRILUX_FAULT_OPTION || code == FENDRILUX_FAULT_NAME) << code;
        EXPECT_EQ(runProgram(FENDRILUX_CLI, arguments).err,
                  "fendrilux-cli barcode: " + textOf(message, length) + "\nTry 'fendrilux-cli barcode --help'.\n");
    }
    // Options that contradict each other are told when the picture is made.
    const Options set(fendrilux_options_new());
    ASSERT_EQ(fendrilux_options_set(set.get(), "symbol", "ean8"), 0);
    ASSERT_EQ(fendrilux_options_set(set.get(), "ecc", "H"), 0);
    EXPECT_EQ(fendrilux_options_message(set.get(), nullptr), nullptr);
    unsigned char* data = reinterpret_cast<unsigned char*>(&data);
    std::size_t size = 7;
    const Result result(fendrilux_barcode("96385074", 8, nullptr, set.get(), &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(fendrilux_result_fault(result.get(), nullptr, nullptr), FENDRILUX_FAULT_OPTION);
    EXPECT_EQ(runProgram(FENDRILUX_CLI, {"barcode", "--symbol", "ean8", "--ecc", "H", "96385074"}).err,
              "fendrilux-cli barcode: " + lineFields(result.get(), false).back()
                  + "\nTry 'fendrilux-cli barcode --help'.\n");
}

TEST(CapiBarcode, AFormatAgainstTheOptionsOneIsRefused)
{
    const Options set(fendrilux_options_new());
    ASSERT_EQ(fendrilux_options_set(set.get(), "format", "png"), 0);
    const Result same(fendrilux_barcode("4006381333931", 13, "png", set.get(), nullptr, nullptr));
    EXPECT_EQ(fendrilux_result_valid(same.get()), 1);
    const Result other(fendrilux_barcode("4006381333931", 13, "svg", set.get(), nullptr, nullptr));
    EXPECT_EQ(fendrilux_result_fault(other.get(), nullptr, nullptr), FENDRILUX_FAULT_OPTION);
    const Result unknown(fendrilux_barcode("4006381333931", 13, "gif", nullptr, nullptr, nullptr));
    EXPECT_EQ(fendrilux_result_fault(unknown.get(), nullptr, nullptr), FENDRILUX_FAULT_NAME);
}

TEST(CapiLists, KindsAreThoseCompleteTakesAndFormatsDrawPictures)
{
    const std::vector<Kind> all = kinds();
    ASSERT_GE(all.size(), 12u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char* label = nullptr;
        EXPECT_EQ(fendrilux_kind(i, &label, nullptr, nullptr), all[i].name);
        EXPECT_NE(label, nullptr);
        EXPECT_TRUE(names.insert(all[i].name).second) << all[i].name;
        const std::string body(all[i].digits, '0');
        const Result result(fendrilux_complete(all[i].name.c_str(), body.data(), body.size()));
        // A key without a check character is checked as it is, never completed.
        EXPECT_EQ(fendrilux_result_fault(result.get(), nullptr, nullptr) == FENDRILUX_FAULT_NAME,
                  all[i].checkCharacters == 0)
            << all[i].name;
    }
    const char* label = "kept";
    std::size_t digits = 7;
    std::size_t checkCharacters = 7;
    EXPECT_EQ(fendrilux_kind(all.size(), &label, &digits, &checkCharacters), nullptr);
    EXPECT_EQ(checkCharacters, 0u);
    EXPECT_EQ(label, nullptr);
    EXPECT_EQ(digits, 0u);
    const Result unknown(fendrilux_complete("ean99", "1", 1));
    EXPECT_EQ(fendrilux_result_fault(unknown.get(), nullptr, nullptr), FENDRILUX_FAULT_NAME);

    const std::map<std::string, std::string> signatures{{"svg", "<?xml"}, {"png", "\x89PNG\r\n\x1A\n"}};
    std::size_t count = 0;
    for (; const char* format = fendrilux_format(count); ++count) {
        ASSERT_TRUE(signatures.contains(format)) << format;
        unsigned char* data = nullptr;
        std::size_t size = 0;
        const Result result(fendrilux_barcode("4006381333931", 13, format, nullptr, &data, &size));
        ASSERT_NE(data, nullptr);
        const std::string& signature = signatures.at(format);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), std::min(size, signature.size())), signature);
        fendrilux_free(data);
    }
    EXPECT_EQ(count, signatures.size());
}

TEST(CapiGs1, ReadGivesCheckTextsAndTheElements)
{
    const std::string uri = "https://id.gs1.org/01/09506000134352/10/ABC%2F1?17=261231";
    const Result read(fendrilux_gs1_read(uri.data(), uri.size()));
    const Result checked(fendrilux_check(uri.data(), uri.size(), nullptr));
    EXPECT_EQ(lineFields(read.get(), false), lineFields(checked.get(), false));
    ASSERT_EQ(fendrilux_result_element_count(read.get()), 3u);
    std::vector<std::string> elements;
    for (std::size_t i = 0; i < 4; ++i) {
        const char* data = nullptr;
        const char* title = nullptr;
        std::size_t length = 0;
        const char* ai = fendrilux_result_element(read.get(), i, &data, &length, &title);
        if (ai == nullptr) {
            EXPECT_EQ(i, 3u);
            EXPECT_EQ(data, nullptr);
            break;
        }
        elements.push_back(std::string(ai) + "=" + textOf(data, length) + " " + title);
    }
    EXPECT_EQ(elements, (std::vector<std::string>{"01=09506000134352 GTIN", "10=ABC/1 BATCH/LOT",
                                                  "17=261231 USE BY or EXPIRY"}));

    for (const std::string_view value : {"(17)261331", "4006381333931", ""}) {
        const Result refused(fendrilux_gs1_read(value.data(), value.size()));
        EXPECT_EQ(fendrilux_result_valid(refused.get()), 0) << value;
        EXPECT_EQ(fendrilux_result_element_count(refused.get()), 0u);
        EXPECT_NE(fendrilux_result_message(refused.get(), nullptr), nullptr);
    }
}

TEST(CapiResults, NullIsAnsweredAsNothing)
{
    std::size_t length = 9;
    std::size_t position = 9;
    EXPECT_EQ(fendrilux_result_valid(nullptr), 0);
    EXPECT_EQ(fendrilux_result_text(nullptr, &length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(fendrilux_result_message(nullptr, nullptr), nullptr);
    EXPECT_EQ(fendrilux_result_fault(nullptr, &position, &length), FENDRILUX_FAULT_NONE);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(fendrilux_result_element(nullptr, 0, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(fendrilux_options_set(nullptr, "dpi", "300"), -1);
    fendrilux_result_free(nullptr);
    fendrilux_options_free(nullptr);
    fendrilux_free(nullptr);

    // A NULL value is the empty one, a NULL kind none.
    const Result empty(fendrilux_check(nullptr, 0, nullptr));
    const Result given(fendrilux_check("", 0, ""));
    EXPECT_EQ(lineFields(empty.get(), false), lineFields(given.get(), false));
    EXPECT_EQ(fendrilux_result_fault(empty.get(), nullptr, nullptr),
              fendrilux_result_fault(given.get(), nullptr, nullptr));
    // A value is its bytes, NULs too, however long.
    const Result withNul(fendrilux_check("4006381333931\0", 14, nullptr));
    EXPECT_EQ(fendrilux_result_valid(withNul.get()), 0);
    const Result cut(fendrilux_check("40063813339310", 13, nullptr));
    EXPECT_EQ(fendrilux_result_valid(cut.get()), 1);
}

TEST(CapiResults, TheVersionIsTheCommands)
{
    EXPECT_EQ(runProgram(FENDRILUX_CLI, {"--version"}).out, "fendrilux-cli " + std::string(fendrilux_version()) + "\n");
}

constexpr std::string_view book = "978-0-306-40615-7 90000";
constexpr std::string_view element = "(01)09506000134352(10)ABC";
constexpr std::string_view uri = "https://id.gs1.org/01/09506000134352/10/A";

// Each operation again and again, its n-th allocation failing for n = 0, 1,
// 2, ... until one runs through: it answers NULL (or -1) or what it answers
// with memory enough, never throws, never leaks (LeakSanitizer watches).
TEST(CapiMemory, EveryOperationAnswersNullWhenMemoryRunsOut)
{
    const auto barcode = [](std::string_view value, const fendrilux_options* options) {
        unsigned char* data = nullptr;
        std::size_t size = 0;
        fendrilux_result* result = fendrilux_barcode(value.data(), value.size(), "png", options, &data, &size);
        EXPECT_EQ(data != nullptr, fendrilux_result_valid(result) != 0);
        fendrilux_free(data);
        return result;
    };
    const Options options(fendrilux_options_new());
    ASSERT_EQ(fendrilux_options_set(options.get(), "symbol", "qr"), 0);
    using Operation = std::function<fendrilux_result*()>;
    const std::pair<const char*, Operation> operations[] = {
        {"check", [] { return fendrilux_check(book.data(), book.size(), nullptr); }},
        {"check --kind", [] { return fendrilux_check("4006381333932", 13, "ean13"); }},
        {"check GS1", [] { return fendrilux_check(element.data(), element.size(), nullptr); }},
        {"complete", [] { return fendrilux_complete("isbn", "0-306-40615", 11); }},
        {"convert", [] { return fendrilux_convert_with("issn", "ean13", "0317-8471", 9, "05", nullptr); }},
        {"convert dl", [] { return fendrilux_convert("element", "dl", element.data(), element.size()); }},
        {"hyphenate", [] { return fendrilux_hyphenate("9780306406157", 13); }},
        {"gs1_read", [] { return fendrilux_gs1_read(uri.data(), uri.size()); }},
        {"barcode", [&barcode] { return barcode(book, nullptr); }},
        {"barcode qr", [&barcode, &options] { return barcode(element, options.get()); }},
    };
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        const Result expected(operation());
        ASSERT_NE(expected, nullptr);
        bool ranThrough = false;
        for (long allocations = 0; !ranThrough; ++allocations) {
            allocationsLeft = allocations;
            allocationFailed = false;
            Result result;
            EXPECT_NO_THROW(result.reset(operation()));
            ranThrough = !allocationFailed;
            allocationsLeft = -1;
            if (result != nullptr)
                EXPECT_EQ(lineFields(result.get(), true), lineFields(expected.get(), true)) << allocations;
            else
                EXPECT_TRUE(allocationFailed);
        }
    }

    for (long allocations = 0;; ++allocations) {
        allocationsLeft = allocations;
        allocationFailed = false;
        Options made(fendrilux_options_new());
        const int set = made != nullptr ? fendrilux_options_set(made.get(), "domain", "https://example.com") : -1;
        const char* format = fendrilux_format(1);
        const char* kind = fendrilux_kind(3, nullptr, nullptr, nullptr);
        allocationsLeft = -1;
        EXPECT_TRUE(set == 0 || (set == -1 && allocationFailed)) << set;
        EXPECT_TRUE(format != nullptr || allocationFailed);
        EXPECT_TRUE(kind != nullptr || allocationFailed);
        if (!allocationFailed)
            break;
    }
}

// The same answers from several threads at once as from one.
TEST(CapiThreads, CallsAtOnceAnswerAsOneAtATime)
{
    const std::vector<std::string> values = ValueMaker().values(300);
    const auto answers = [&values] {
        std::vector<std::vector<std::string>> all;
        for (const std::string& value : values) {
            const Result checked(fendrilux_check(value.data(), value.size(), nullptr));
            const Result hyphenated(fendrilux_hyphenate(value.data(), value.size()));
            unsigned char* data = nullptr;
            std::size_t size = 0;
            const Result picture(fendrilux_barcode(value.data(), value.size(), "png", nullptr, &data, &size));
            std::vector<std::string> fields = lineFields(checked.get(), false);
            for (const fendrilux_result* result : {hyphenated.get(), picture.get()}) {
                const std::vector<std::string> more = lineFields(result, false);
                fields.insert(fields.end(), more.begin(), more.end());
            }
            fields.emplace_back(reinterpret_cast<const char*>(data), size);
            fendrilux_free(data);
            all.push_back(std::move(fields));
        }
        return all;
    };
    const std::vector<std::vector<std::string>> expected = answers();
    std::vector<std::vector<std::vector<std::string>>> got(6);
    {
        std::vector<std::jthread> threads;
        for (auto& answersOfThread : got)
            threads.emplace_back([&answersOfThread, &answers] { answersOfThread = answers(); });
    }
    for (const auto& answersOfThread : got)
        EXPECT_TRUE(answersOfThread == expected);
}

TEST(CapiC, ACallerInCGetsItsAnswers)
{
    EXPECT_EQ(c_caller_answers(), 0);
}

} // namespace
