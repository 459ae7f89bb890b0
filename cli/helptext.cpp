#include "helptext.h"

#include "numbers/conversions.h"
#include "numbers/kinds.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fendrilux::cli {

namespace {

// Appends the words of `text` to `out`, wrapped to the help's width, each
// line after the first indented by `indent` blanks; `column` is where the
// first line's text begins.
void appendWrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent)
{
    std::size_t at = column;
    bool lineStarted = false;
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

const std::string& kindsTable()
{
    static const std::string table = [] {
        std::vector<HelpRow> rows;
        for (const NumberKind& kind : numberKinds()) {
            // The name, and the length aligned on its last digit.
            const std::string length = std::to_string(kind.bodyLength);
            std::string term(kind.name);
            term.append(6 - kind.name.size() + 4 - length.size(), ' ');
            term += length;
            rows.push_back({std::move(term), kind.help});
        }
        return helpTable(rows);
    }();
    return table;
}

std::string conversionsTable()
{
    std::vector<HelpRow> rows;
    for (const Conversion& conversion : conversions())
        rows.push_back({conversionName(conversion), conversion.help});
    return helpTable(rows);
}

} // namespace fendrilux::cli
