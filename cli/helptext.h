// The tables of the help texts, made from the tables of commands, kinds,
// conversions and options, so that a new row in one of them is in the help
// with nothing else to change.
#pragma once

#include "commandwords.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// The width the help is wrapped to.
inline constexpr std::size_t helpWidth = 77;

struct HelpRow {
    std::string term;      // "--column N|NAME"
    std::string_view text; // what it is, wrapped beside the term
};

// Rows indented by two, each text beside its term in one column and
// wrapped under itself; a term longer than `longestBeside` has its text
// on the lines below it. Each row ends in a line end.
std::string helpTable(std::span<const HelpRow> rows, std::size_t longestBeside = 40);

// The table of options: "  --column N|NAME  the values are ...".
std::string optionsTable(std::span<const DeclaredOption> options);

// `text` wrapped to the help's width, each line ending in a line end.
std::string wrapped(std::string_view text);

// Appends `text` to `help`, going on from the end of its last line,
// wrapped to the help's width; ends in a line end.
void appendWrappedOn(std::string& help, std::string_view text);

// The help's table of kinds, a row each: "  ean8     7  EAN-8".
const std::string& kindsTable();

// "a GLN", "an ISSN": a kind's label with its article, as its letters are
// spoken.
std::string withArticle(std::string_view label);

// The help's paragraph on how check tells the kinds apart, and on what it
// takes only with --kind, made from the kinds' rows.
std::string kindsTellingText();

// The help's sentence on how hyphenate tells the kinds it takes, made from
// the kinds' rows: "8 characters are an ISSN, 10 an ISBN-10, ...".
std::string hyphenatedKindsText();

// The help's table of conversions: "  upce upca  the UPC-A ...".
std::string conversionsTable();

} // namespace fendrilux::cli
