#include "helptext.h"

#include "gs1/aitable.h"
#include "numbers/conversions.h"
#include "numbers/kinds.h"
#include "text/listing.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fendrilux::cli {

namespace {

// Appends the words of `text` to `out`, wrapped to the help's width, each
// line after the first indented by `indent` blanks; `column` is where the
// first line's text begins.
// A text that goes on a line already begun (`lineStarted`) comes after a
// blank, or on the next line when its first word does not fit.
void appendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent,
                   bool lineStarted = false)
{
    std::size_t at = column;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(end);
        if (lineStarted && at + 1 + word.size() > helpWidth) {
            out += '\n';
            out.append(indent, ' ');
            at = indent;
            lineStarted = false;
        }
        if (lineStarted) {
            out += ' ';
            ++at;
        }
        out += word;
        at += word.size();
        lineStarted = true;
    }
    out += '\n';
}

// "digits", or what else a part of an AI's data holds.
std::string_view charactersOf(gs1::CharacterSet set) noexcept
{
    switch (set) {
    case gs1::CharacterSet::numeric: return "digits";
    case gs1::CharacterSet::set82: return "characters";
    case gs1::CharacterSet::set39: return "characters of GS1 set 39";
    case gs1::CharacterSet::base64url: return "characters of base 64";
    }
    return "characters";
}

// "1 to 30", or "up to 16" of a part that may be left out.
std::string lengthsOf(const gs1::DataComponent& part)
{
    if (part.minLength == part.maxLength)
        return std::to_string(part.maxLength);
    return (part.optional ? "up to " : std::to_string(part.minLength) + " to ") + std::to_string(part.maxLength);
}

// What the AI table says of a key's data besides its number: the parts
// after its check digit, or its length and characters where it has no
// check digit or two check characters.
std::string aiDataText(const NumberKind& kind)
{
    const gs1::AiEntry* entry = kind.dataOfAi;
    if (entry == nullptr)
        return {};
    const gs1::DataComponent& last = entry->components.back();
    switch (checkCharacterCount(kind)) {
    case 0: return ": " + lengthsOf(last) + " " + std::string(charactersOf(last.characters)) + ", no check digit";
    case 2:
        return ": 1 to " + std::to_string(last.maxLength - 2) + " " + std::string(charactersOf(last.characters))
               + " and two check characters";
    default: break;
    }
    std::vector<std::string> after;
    std::size_t at = 0;
    for (const gs1::DataComponent& part : entry->components) {
        if (at > kind.bodyLength)
            after.push_back(lengthsOf(part) + " " + std::string(charactersOf(part.characters)));
        at += part.maxLength;
    }
    return ", then " + listed(after, "and") + " after the check digit";
}

// The kind's text in the help's table: its label, a GS1 key's AIs and
// data, and what its row says.
std::string helpLineOf(const NumberKind& kind)
{
    std::string line(kind.label);
    if (kind.helpNamesAi) {
        std::vector<std::string> ais(kind.ais.begin(), kind.ais.end());
        line += " (AI " + listed(ais, "or") + ")" + aiDataText(kind);
    }
    return line + std::string(kind.help);
}

// The characters before the check character ("12"), a range for a key of
// several ("1-23"), or nothing for a key without a check character.
std::string helpLengthOf(const NumberKind& kind)
{
    switch (checkCharacterCount(kind)) {
    case 0: return {};
    case 2: return "1-" + std::to_string(kind.dataOfAi->components.back().maxLength - 2);
    default: return std::to_string(kind.bodyLength);
    }
}

// "a, b, and c": clauses of a sentence, the last after a comma.
std::string clauses(std::span<const std::string> items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? ", and " : ", ") + items[i];
    return text;
}

} // namespace

std::string helpTable(std::span<const HelpRow> rows, std::size_t longestBeside)
{
    std::size_t width = 0;
    for (const HelpRow& row : rows)
        if (row.term.size() <= longestBeside)
            width = std::max(width, row.term.size());
    const std::size_t column = 2 + width + 2;
    std::string table;
    for (const HelpRow& row : rows) {
        table += "  ";
        table += row.term;
        if (row.text.empty()) {
            table += '\n';
            continue;
        }
        if (row.term.size() > longestBeside) {
            table += '\n';
            table.append(column, ' ');
        } else {
            table.append(column - 2 - row.term.size(), ' ');
        }
        appendWrapped(table, row.text, column, column);
    }
    return table;
}

std::string optionsTable(std::span<const DeclaredOption> options)
{
    std::vector<HelpRow> rows;
    for (const DeclaredOption& option : options) {
        std::string term;
        if (!option.shortName.empty()) {
            term += option.shortName;
            term += ", ";
        }
        term += option.name;
        if (!option.valueName.empty()) {
            term += ' ';
            term += option.valueName;
        }
        rows.push_back({std::move(term), option.help});
    }
    return helpTable(rows);
}

std::string wrapped(std::string_view text)
{
    std::string out;
    appendWrapped(out, text, 0, 0);
    return out;
}

void appendWrappedOn(std::string& help, std::string_view text)
{
    const std::size_t lineStart = help.rfind('\n') + 1;
    appendWrapped(help, text, help.size() - lineStart, 0, lineStart < help.size());
}

const std::string& kindsTable()
{
    static const std::string table = [] {
        std::vector<std::string> lines;
        for (const NumberKind& kind : numberKinds())
            lines.push_back(helpLineOf(kind));
        std::vector<HelpRow> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const NumberKind& kind = numberKinds()[i];
            // The name, and the length aligned on its last digit.
            const std::string length = helpLengthOf(kind);
            std::string term(kind.name);
            term.append(6 - kind.name.size() + 4 - length.size(), ' ');
            term += length;
            rows.push_back({std::move(term), lines[i]});
        }
        return helpTable(rows);
    }();
    return table;
}

std::string withArticle(std::string_view label)
{
    constexpr std::string_view vowelSounds = "AEFHILMNORSX";
    return (vowelSounds.find(label.front()) != std::string_view::npos ? "an " : "a ") + std::string(label);
}

std::string kindsTellingText()
{
    // The lengths check tells, each with the kind a prefix tells there.
    std::vector<std::string> lengths;
    for (std::size_t length = 0; length < kindsByLength.size(); ++length) {
        const KindsOfLength& kinds = kindsByLength[length];
        if (kinds.kind == nullptr)
            continue;
        std::string item = std::to_string(length);
        if (lengths.empty() || mayEndInX(*kinds.kind))
            item += mayEndInX(*kinds.kind) ? " characters" : " digits";
        item += ' ';
        item += kinds.kind->label;
        if (mayEndInX(*kinds.kind))
            item += " (the last may be X)";
        if (kinds.byPrefix != nullptr)
            item += " (" + std::string(kinds.byPrefix->label) + " when it begins with "
                    + std::string(kinds.byPrefix->prefix.printed) + ")";
        lengths.push_back(std::move(item));
    }
    // What else tells a kind: a last X, an old form's letter.
    std::vector<std::string> others;
    for (const NumberKind& kind : numberKinds()) {
        if (kind.told == Told::byLastX)
            others.push_back(std::to_string(kind.bodyLength + 1) + " characters that end in X are "
                             + withArticle(kind.label));
        if (kind.told == Told::byPrefix && kind.oldForm.letter != 0)
            others.push_back(std::string("a value that begins with ") + kind.oldForm.letter + " "
                             + withArticle(kind.label) + " of the old form, " + std::string(kind.oldForm.example));
    }
    // The numbers of the lengths check tells as other kinds, by length;
    // those of several lengths after them; and the keys read as their AI's
    // data.
    std::vector<std::size_t> ownLengths;
    std::vector<std::string> severalLengths;
    std::vector<std::string> aiData;
    for (const NumberKind& kind : numberKinds()) {
        if (kind.told == Told::byLength || kind.told == Told::byPrefix)
            continue;
        if (kind.dataOfAi != nullptr) {
            aiData.emplace_back(kind.label);
        } else if (!kind.shorterBodies.empty()) {
            std::vector<std::string> each;
            for (const std::size_t body : kind.shorterBodies)
                each.push_back(std::to_string(body + 1));
            each.push_back(std::to_string(kind.bodyLength + 1));
            severalLengths.push_back(withArticle(kind.label) + " of " + listed(each, "or"));
        } else if (std::find(ownLengths.begin(), ownLengths.end(), kind.bodyLength + 1) == ownLengths.end()) {
            ownLengths.push_back(kind.bodyLength + 1);
        }
    }
    std::sort(ownLengths.begin(), ownLengths.end());
    std::vector<std::string> byKind;
    for (const std::size_t length : ownLengths) {
        std::vector<std::string> labels;
        for (const NumberKind& kind : numberKinds())
            if ((kind.told == Told::onlyByKind || kind.told == Told::byLastX) && kind.dataOfAi == nullptr
                && kind.shorterBodies.empty() && kind.bodyLength + 1 == length)
                labels.push_back(withArticle(kind.label));
        byKind.push_back(listed(labels, "or") + " of " + std::to_string(length) + (byKind.empty() ? " digits" : ""));
    }
    byKind.insert(byKind.end(), severalLengths.begin(), severalLengths.end());
    std::string text = "check tells the kind by the length: ";
    for (std::size_t i = 0; i < lengths.size(); ++i)
        text += (i == 0 ? "" : ", ") + lengths[i];
    if (!others.empty())
        text += "; " + clauses(others);
    text += ". With --kind KIND it checks each number as that kind instead: ";
    for (std::size_t i = 0; i < byKind.size(); ++i)
        text += (i == 0 ? "" : ", ") + byKind[i];
    if (!aiData.empty()) {
        aiData.front() = withArticle(aiData.front());
        text += "; and " + listed(aiData, "or")
                + " as the data of its AI, character for character as in an element string";
    }
    text += ".";
    for (const NumberKind& kind : numberKinds())
        if (!kind.note.empty()) {
            text += ' ';
            text += kind.note;
        }
    return text;
}

std::string hyphenatedKindsText()
{
    std::vector<std::string> told;
    for (std::size_t length = 0; length < hyphenatedByLength.size(); ++length) {
        const KindsOfLength& kinds = hyphenatedByLength[length];
        if (kinds.kind == nullptr)
            continue;
        std::string item = std::to_string(length);
        if (told.empty())
            item += mayEndInX(*kinds.kind) ? " characters are" : " digits are";
        // Piece by piece: mingw's g++ 12 warns of an overlapping copy in
        // " " + string at -O3.
        item += ' ';
        item += withArticle(kinds.kind->label);
        if (const NumberKind* byPrefix = kinds.byPrefix) {
            item += " or ";
            item += withArticle(byPrefix->label);
            item += " (";
            item += byPrefix->prefix.printed;
            item += ')';
        }
        told.push_back(std::move(item));
    }
    if (const NumberKind* old = hyphenatedInOldForm)
        told.push_back(std::string("a value that begins with ") + old->oldForm.letter + " " + withArticle(old->label));
    return clauses(told) + ".";
}

std::string conversionsTable()
{
    std::vector<HelpRow> rows;
    for (const Conversion& conversion : conversions())
        rows.push_back({conversionName(conversion), conversion.help});
    return helpTable(rows);
}

} // namespace fendrilux::cli
