// fendrilux-cli check: whether each number, GS1 element string or Digital
// Link URI is complete and valid, and what it is.
#include "commands.h"
#include "numbercommands.h"

#include "cli/helptext.h"
#include "cli/io/columnrun.h"

#include "numbers/valueprocessor.h"

#include <string>

namespace fendrilux::cli {

namespace {

constexpr std::string_view addOnText =
    "check reads an EAN-13, UPC-A, UPC-E (--kind upce) or ISSN with its add-on (2 or 5 digits, a book's price or a "
    "periodical's issue) after a +, or after a blank when the digits before it are a valid EAN-13 or UPC-A: "
    "9780306406157+90000 and \"978-0-306-40615-7 90000\" give 9780306406157+90000, \"valid EAN-13 with the add-on "
    "90000\". When the digits before the last blank are a valid number and all the digits together make none, the "
    "last group is read as an add-on all the same, and the value is invalid with the reason: \"96385074 05\", no "
    "add-on can follow EAN-8; \"9780306406157 9000\", an add-on has 2 or 5 digits.";

constexpr std::string_view gs1Text = R"(check also takes GS1 element strings, (01)09506000134352(17)261231(10)ABC,
with a "(" inside data written \(, and GS1 Digital Link URIs,
https://id.gs1.org/01/09506000134352/10/ABC?17=261231. It gives the element
string and the AIs' titles, or the AI and what is wrong: its data (length,
characters, a blank among them, check digit, date, ...), an AI given twice
with other data, an AI another needs or excludes, a URI's path or its
percent-encoding.
)";

int check(const CommandWords& words)
{
    const GivenOption* kind = words.find(kindOption.name);
    ValueProcessor processor(Command::check, kind != nullptr ? &kindOfWord(kind->value) : nullptr);
    return processNumbers(processor, false, words, words.operands);
}

std::string checkParagraphs()
{
    return kindsTellingParagraph() + "\n" + addOnParagraph() + "\n" + gs1Paragraph() + "\n" + kindsParagraph();
}

constexpr DeclaredOption checkOptions[] = {kindOption, columnOptions[0], columnOptions[1], columnOptions[2],
                                           quietOption};

} // namespace

std::string kindsTellingParagraph()
{
    return wrapped(kindsTellingText());
}

std::string addOnParagraph()
{
    return wrapped(addOnText);
}

std::string gs1Paragraph()
{
    return std::string(gs1Text);
}

const CommandEntry checkCommand{"check", "[NUMBER...]", "verify complete numbers, GS1 element strings and Digital Link URIs",
                                check, checkOptions, checkParagraphs};

} // namespace fendrilux::cli
