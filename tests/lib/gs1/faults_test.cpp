// The faults of GS1 element strings and Digital Link URIs as a program gets
// them: the code, and the part of the value at fault, which a form or an
// editor can mark.
#include "fendrilux/gs1.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using fendrilux::FaultCode;

struct FaultCase {
    std::string value;
    FaultCode code;
    std::string part;          // what the fault points at, its last place; empty: the value as a whole
    std::string messageStart;  // as check says it
    bool firstByteOnly = false; // the fault is the part's first byte
};

template <std::size_t count>
void expectFaults(const FaultCase (&cases)[count], bool uris)
{
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.value);
        const auto read = uris ? fendrilux::readDigitalLink(c.value) : fendrilux::readElementString(c.value);
        ASSERT_FALSE(read.ok());
        const fendrilux::Fault& fault = read.fault();
        EXPECT_EQ(fault.code, c.code);
        EXPECT_EQ(fault.message.substr(0, c.messageStart.size()), c.messageStart);
        if (c.part.empty()) {
            EXPECT_EQ(fault.length, 0u);
        } else {
            const std::size_t at = c.value.rfind(c.part);
            EXPECT_EQ(fault.position, at);
            EXPECT_EQ(fault.length, c.firstByteOnly ? 1 : c.part.size());
        }
    }
}

TEST(Gs1Faults, OfElementStringsPointAtTheElement)
{
    const std::string gtin = "(01)09506000134352";
    const FaultCase cases[] = {
        {"", FaultCode::empty, "", "empty value"},
        {"01)09506000134352", FaultCode::character, "01)", "an element string begins with an AI in parentheses", true},
        {gtin + "(10", FaultCode::character, "(", "no \")\" after the \"(\" at position 19", true},
        {gtin + "(9999)A", FaultCode::ai, "(9999)", "unknown AI (9999)"},
        {gtin + "(1O)A", FaultCode::ai, "(1O)", "not an AI: (1O)"},
        {"(01)09506000134353", FaultCode::checkDigit, "(01)09506000134353", "(01) wrong check digit"},
        {"(01)0950600013435", FaultCode::length, "(01)0950600013435", "(01) has 13 digits; it takes 14"},
        {gtin + "(10)\xC3\x84" "BC", FaultCode::character, "(10)\xC3\x84" "BC", "(10) invalid character \"\xC3\x84\""},
        {gtin + "(17)261331", FaultCode::ai, "(17)261331", "(17) impossible date 261331"},
        {"(10)ABC", FaultCode::association, "(10)ABC", "(10) needs (01)"},
        {gtin + "(10)A(10)B", FaultCode::association, "(10)B", "(10) given twice with different data: A and B"},
        {gtin + "(3100)000100(3101)000010", FaultCode::association, "(3101)000010",
         "(3100) may not be used with (3101)"},
        // A "(" in data is written "\(": the element takes its escape too.
        {gtin + "(10)A\\(B(17)261331", FaultCode::ai, "(17)261331", "(17) impossible date"},
        {"061414112345678", FaultCode::length, "", "a key alone has 14 digits (GTIN), 17 (GSIN) or 18 (SSCC), not 15"},
    };
    expectFaults(cases, false);
}

TEST(Gs1Faults, OfDigitalLinkUrisPointAtThePathOrTheQuery)
{
    const std::string root = "https://id.gs1.org";
    const FaultCase cases[] = {
        {"ftp://id.gs1.org/01/09506000134352", FaultCode::uri, "", "a Digital Link URI begins with http"},
        {root + "/01/09506000134352/10/A B", FaultCode::uri, "", "invalid character \" \" at position"},
        {"https:///01/09506000134352", FaultCode::uri, "", "no domain in the URI"},
        {root + "/", FaultCode::uri, "/", "no primary key in the path"},
        {root + "/01/09506000134353", FaultCode::checkDigit, "/01/09506000134353", "(01) wrong check digit"},
        {root + "/01/09506000134352/99/A", FaultCode::uri, "/99/A", "(99) is not a key qualifier of (01)"},
        {root + "/01/09506000134352/9x/A", FaultCode::ai, "/9x/A", "not an AI: (9x) in the path after (01)"},
        {root + "/01/09506000134352/21/1/10/A", FaultCode::uri, "/01/09506000134352/21/1/10/A",
         "the key qualifiers of (01) go in the path in the order"},
        {root + "/01/09506000134352?9999=1", FaultCode::ai, "9999=1", "unknown AI (9999) in the query"},
        {root + "/01/09506000134352?22=A", FaultCode::uri, "22=A", "(22) is not a Digital Link data attribute"},
        {root + "/01/09506000134352?17=261331", FaultCode::ai, "17=261331", "(17) impossible date"},
        {root + "/01/09506000134352/10/%C3%84", FaultCode::character, "/10/%C3%84", "(10) invalid character"},
        {root + "/01/09506000134352/10/A?10=B&linkType=x", FaultCode::association, "10=B",
         "(10) given twice with different data: A and B"},
        {root + "/01/09506000134352?3100=000100&3101=000010", FaultCode::association, "3101=000010",
         "(3100) may not be used with (3101)"},
    };
    expectFaults(cases, true);
}

// Elements a program made itself are checked as read ones: their faults
// stand nowhere in a value.
TEST(Gs1Faults, OfElementsMadeByAProgramNameTheWhole)
{
    fendrilux::ElementString made;
    made.elements.push_back({"01", "09506000134353", ""});
    const auto human = fendrilux::humanForm(made);
    ASSERT_FALSE(human.ok());
    EXPECT_EQ(human.fault().code, FaultCode::checkDigit);
    EXPECT_EQ(human.fault().length, 0u);
    made.elements = {{"9999", "A", ""}};
    ASSERT_FALSE(fendrilux::carrierData(made).ok());
    EXPECT_EQ(fendrilux::carrierData(made).fault().code, FaultCode::ai);
    made.elements = {{"01", "09506000134352", ""}, {"10", "ABC(1", ""}};
    EXPECT_EQ(fendrilux::humanForm(made).value(), "(01)09506000134352(10)ABC\\(1");
    EXPECT_EQ(fendrilux::carrierData(made).value(), "010950600013435210ABC(1");
    EXPECT_EQ(fendrilux::digitalLinkUri(made, "https://example.com").value(),
              "https://example.com/01/09506000134352/10/ABC%281");
    EXPECT_EQ(fendrilux::digitalLinkUri(made, "example.com").fault().code, FaultCode::option);
}

} // namespace
