// The file names of element strings: what each field becomes, that no two
// element strings share a name (not even where a file system ignores
// case), that the cut of a long name and its hash are the same on every
// build, and that no name can lead out of its folder or name a device.
#include "gs1/filename.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace fendrilux;

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The element string as the readers would give it, without their checks:
// a name must be safe whatever the data holds.
gs1::ElementString elementsOf(const Fields& fields)
{
    gs1::ElementString elements;
    for (const auto& [ai, data] : fields) {
        const gs1::AiEntry* entry = gs1::findAi(ai);
        EXPECT_NE(entry, nullptr) << ai;
        elements.push_back({entry, data});
    }
    return elements;
}

std::string nameOf(const Fields& fields, std::string_view extension = ".svg")
{
    return gs1::fileName(elementsOf(fields), extension);
}

const std::string gtin = "09506000134352";

TEST(ElementStringFileName, EachFieldAndItsData)
{
    const struct {
        Fields fields;
        std::string extension;
        std::string name;
    } cases[] = {
        {{{"01", gtin}, {"10", "ABC123"}}, ".svg", "01_09506000134352_10_ABC123.svg"},
        {{{"00", "106141411234567897"}}, ".png", "00_106141411234567897.png"},
        {{{"01", gtin}, {"17", "261231"}, {"10", "AB-12"}}, ".svg", "01_09506000134352_17_261231_10_AB-12.svg"},
        // The separator and the escape character in data are escaped.
        {{{"01", gtin}, {"10", "A_B%C"}}, ".svg", "01_09506000134352_10_A%5FB%25C.svg"},
        // Lower-case letters too, so that ABC and abc differ without case.
        {{{"01", gtin}, {"21", "abc-XYZ"}}, ".svg", "01_09506000134352_21_%61%62%63-XYZ.svg"},
        // Paths, drives and streams are only characters of a name.
        {{{"01", gtin}, {"10", "../../x"}}, ".svg", "01_09506000134352_10_%2E%2E%2F%2E%2E%2F%78.svg"},
        {{{"01", gtin}, {"10", "..\\..\\x"}}, ".png", "01_09506000134352_10_%2E%2E%5C%2E%2E%5C%78.png"},
        {{{"01", gtin}, {"21", "C:"}}, ".svg", "01_09506000134352_21_C%3A.svg"},
        {{{"01", gtin}, {"21", "CON"}}, ".svg", "01_09506000134352_21_CON.svg"},
        {{{"8004", "0950600013435212345"}}, ".svg", "8004_0950600013435212345.svg"},
        // Any byte at all: spaces, controls, UTF-8.
        {{{"91", "a b\t\x1D\xC3\xA9"}}, ".svg", "91_%61%20%62%09%1D%C3%A9.svg"},
        {{{"01", gtin}}, "", "01_09506000134352"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nameOf(c.fields, c.extension), c.name);
    }
}

TEST(ElementStringFileName, ALongNameIsCutAndEndsInTheHashOfTheWholeName)
{
    // The hash is FNV-1a of 64 bits over the whole name before the
    // extension, so these digits must be the same on every system and build.
    const std::string a90(90, 'A'), y90(90, 'Y'), y20(20, 'Y');
    const auto withEscapeAt = [&](std::size_t at) {
        return Fields{{"91", y90}, {"92", std::string(at, 'Y') + '%' + std::string(89 - at, 'Y')}, {"93", y20}};
    };
    const struct {
        std::string what;
        Fields fields;
        std::string extension;
        std::string name;
    } cases[] = {
        {"exactly 200 characters", {{"91", std::string(193, 'Y')}}, ".svg",
         "91_" + std::string(193, 'Y') + ".svg"},
        {"201 characters", {{"91", std::string(194, 'Y')}}, ".svg",
         "91_" + std::string(176, 'Y') + "~E2037D5F4DA2ADC6.svg"},
        {"three fields", {{"01", gtin}, {"91", a90}, {"92", std::string(90, 'B')}}, ".svg",
         "01_09506000134352_91_" + a90 + "_92_" + std::string(64, 'B') + "~073B813D6A6D247C.svg"},
        // Differing only after the cut: the hash tells them apart.
        {"three fields, the last character another", {{"01", gtin}, {"91", a90}, {"92", std::string(89, 'B') + "C"}},
         ".svg", "01_09506000134352_91_" + a90 + "_92_" + std::string(64, 'B') + "~073B823D6A6D262F.svg"},
        // The cut keeps a "%25" whole or leaves it out whole.
        {"an escape just inside", withEscapeAt(79), ".png", "91_" + y90 + "_92_" + std::string(79, 'Y') + "%25~4FADE34B56AEBEA4.png"},
        {"an escape cut after its %", withEscapeAt(81), ".png", "91_" + y90 + "_92_" + std::string(81, 'Y') + "~92E70D40D38597CC.png"},
        {"an escape cut after its first digit", withEscapeAt(80), ".png",
         "91_" + y90 + "_92_" + std::string(80, 'Y') + "~AAE1723B912E7EB6.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = nameOf(c.fields, c.extension);
        EXPECT_EQ(name, c.name);
        EXPECT_LE(name.size(), gs1::longestFileName);
    }
}

TEST(TextFileName, EachByteAsInAnElementStringsDataAndNoDevice)
{
    const struct {
        std::string text;
        std::string extension;
        std::string name;
    } cases[] = {
        {"10001", ".svg", "10001.svg"},
        {"A-7/2", ".png", "A-7%2F2.png"},
        {"abc", ".svg", "%61%62%63.svg"},
        {"\xC3\x9C x", ".svg", "%C3%9C%20%78.svg"},
        {"../x", ".svg", "%2E%2E%2F%78.svg"},
        {"100%_1", ".svg", "100%25%5F1.svg"},
        // Windows's devices, whatever the extension: the first letter
        // escaped, so that the name stays one that reads back as the text.
        {"CON", ".svg", "%43ON.svg"},
        {"NUL", ".png", "%4EUL.png"},
        {"PRN", ".svg", "%50RN.svg"},
        {"AUX", ".svg", "%41UX.svg"},
        {"COM1", ".svg", "%43OM1.svg"},
        {"LPT9", ".svg", "%4CPT9.svg"},
        {"COM10", ".svg", "COM10.svg"},
        {"CONX", ".svg", "CONX.svg"},
        {"con", ".svg", "%63%6F%6E.svg"},
        {std::string(196, 'Y'), ".svg", std::string(196, 'Y') + ".svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gs1::fileNameOfText(c.text, c.extension), c.name);
    }
    // One character more is cut as an element string's name is: its
    // beginning, "~" and the hash of the whole.
    const std::string cut = gs1::fileNameOfText(std::string(197, 'Y'), ".svg");
    EXPECT_EQ(cut.size(), gs1::longestFileName);
    EXPECT_EQ(cut.substr(0, 180), std::string(179, 'Y') + "~");
    EXPECT_EQ(cut.substr(180).find_first_not_of("0123456789ABCDEF"), 16U);
}

// The fields back from an uncut name: split at each "_" into AI and data,
// and each "%XX" back into its byte. That this always gives the element
// string back proves that no two element strings share an uncut name.
Fields fieldsOfName(std::string_view name)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : name) {
        if (c == '_') {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    Fields fields;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string data;
        for (std::size_t at = 0; at < parts[i + 1].size(); ++at) {
            if (parts[i + 1][at] == '%') {
                data += static_cast<char>(std::stoi(parts[i + 1].substr(at + 1, 2), nullptr, 16));
                at += 2;
            } else {
                data += parts[i + 1][at];
            }
        }
        fields.emplace_back(parts[i], data);
    }
    return fields;
}

// Of an element string's name, the stem begins with a digit, its first
// AI's; of a text's, with any character a name may hold.
bool safeName(const std::string& name, std::string_view extension, bool ofElementString = true)
{
    const std::string stem = name.substr(0, name.size() - extension.size());
    if (stem.empty() || (ofElementString && !std::isdigit(static_cast<unsigned char>(stem[0])))
        || name.size() > gs1::longestFileName)
        return false;
    for (const char c : stem)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-'
              || c == '_' || c == '%' || c == '~'))
            return false;
    return true;
}

TEST(ElementStringFileName, NoTwoElementStringsShareANameEvenWithoutCase)
{
    // Pairs that a careless scheme would give one name.
    const std::pair<Fields, Fields> pairs[] = {
        {{{"10", "A_21_B"}}, {{"10", "A"}, {"21", "B"}}},
        {{{"10", "A"}, {"21", "B"}}, {{"10", "A_21"}, {"21", "B"}}},
        {{{"10", "%5F"}}, {{"10", "_"}}},
        {{{"10", "%25"}}, {{"10", "%"}}},
        {{{"10", "a"}}, {{"10", "%61"}}},
        {{{"10", "abc"}}, {{"10", "ABC"}}},
        {{{"10", "aBc"}}, {{"10", "AbC"}}},
        {{{"10", "x.svg"}}, {{"10", "x%2Esvg"}}},
        {{{"01", gtin}, {"10", "1"}}, {{"10", "1"}, {"01", gtin}}},
        {{{"10", "1~"}}, {{"10", "1%7E"}}},
        // Long names alike up to the cut.
        {{{"91", std::string(194, 'Y')}}, {{"91", std::string(193, 'Y') + 'Z'}}},
        {{{"91", std::string(194, 'Y')}}, {{"91", std::string(176, 'Y')}, {"92", "E2037D5F4DA2ADC6"}}},
    };
    const auto folded = [](std::string name) {
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    for (const auto& [first, second] : pairs) {
        const std::string a = nameOf(first), b = nameOf(second);
        SCOPED_TRACE(a + " / " + b);
        EXPECT_NE(folded(a), folded(b));
    }

    // Element strings of any AI and any bytes, with the characters that
    // matter most: every uncut name gives its fields back and folds to no
    // other's name.
    std::mt19937 random(17);
    const std::string tricky = "_%~-.:/\\aAbBfF09 \x1D\xE9";
    const auto table = gs1::aiTable();
    std::set<std::string> names;
    int uncut = 0;
    for (int round = 0; round < 3000; ++round) {
        Fields fields;
        const int count = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < count; ++f) {
            std::string data;
            const std::size_t length = 1 + random() % 24;
            for (std::size_t i = 0; i < length; ++i)
                data += random() % 3 == 0 ? static_cast<char>(random() % 256) : tricky[random() % tricky.size()];
            fields.emplace_back(std::string(table[random() % table.size()].ai), data);
        }
        const std::string name = nameOf(fields, ".png");
        SCOPED_TRACE(name);
        EXPECT_TRUE(safeName(name, ".png"));
        EXPECT_TRUE(names.insert(folded(name)).second) << "a name given twice";
        if (name.find('~') == std::string::npos) {
            ++uncut;
            EXPECT_EQ(fieldsOfName(name.substr(0, name.size() - 4)), fields);
        }
    }
    EXPECT_GT(uncut, 2000);
}

TEST(ElementStringFileName, NoNameLeavesTheFolderOrNamesADevice)
{
    // Windows takes these as devices in any case and with any extension;
    // data that spells them, or a path, stays inside one plain name.
    const std::vector<std::string> hostile = {"CON", "con", "PRN", "AUX", "NUL", "nul.txt", "COM1", "com9.svg", "LPT1",
                                              "..", "../..", "..\\..", "/etc/passwd", "C:\\x", "c:x", "x:y:z",
                                              "a.", "a ", ".", "~1", "CONIN$", "\\\\server\\share"};
    const std::set<std::string> devices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "COM1", "COM9", "LPT1"};
    for (const std::string& data : hostile) {
        // A text as a name too, as a column of article numbers gives it.
        const std::string ofText = gs1::fileNameOfText(data, ".svg");
        for (const Fields& fields : {Fields{{"10", data}}, Fields{{"01", gtin}, {"21", data}}, Fields{{"91", data}}}) {
            const bool isText = fields.size() == 1 && fields.front().first == "91";
            const std::string name = isText ? ofText : nameOf(fields);
            SCOPED_TRACE(name);
            EXPECT_TRUE(safeName(name, ".svg", !isText));
            EXPECT_EQ(name.find(".."), std::string::npos);
            // Only the extension's dot, so what Windows takes for the
            // device part is the whole stem, which begins with an AI.
            EXPECT_EQ(name.find('.'), name.size() - 4);
            EXPECT_FALSE(devices.contains(name.substr(0, name.size() - 4)));
        }
    }
}

} // namespace
