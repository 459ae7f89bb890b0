// The commands of fendrilux-cli: a row each, which its own file
// (complete.cpp, check.cpp, ...) holds beside its help's paragraphs and the
// function that runs it, and the table of them (commands.cpp) that the
// program runs a command by and makes the help from.
#pragma once

#include "cli/commandwords.h"

#include <span>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// What the user types before the command's name.
inline constexpr std::string_view programName = "fendrilux-cli";

using Operands = std::span<const std::string_view>;

struct CommandEntry {
    std::string_view name;
    std::string_view operands; // after the name in its usage line
    std::string_view summary;  // what it does, in the usage lines
    int (*run)(const CommandWords& words) = nullptr;
    std::span<const DeclaredOption> options{};
    // The paragraphs of its own help between its usage line and its options.
    std::string (*paragraphs)() = nullptr;
    // A command that reads its own options, and has its own help, is given
    // every word after its name, options included, instead.
    int (*runReadingOwnOptions)(Operands words) = nullptr;
};

extern const CommandEntry completeCommand;
extern const CommandEntry checkCommand;
extern const CommandEntry convertCommand;
extern const CommandEntry hyphenateCommand;
extern const CommandEntry isbn10Command;
extern const CommandEntry isbn13Command;
extern const CommandEntry barcodeCommand;

// Every command, in the order of the usage lines.
std::span<const CommandEntry* const> commandTable() noexcept;

// The command named so, or nullptr.
const CommandEntry* commandNamed(std::string_view name) noexcept;

// "complete, check, ... and barcode": every command's name.
std::string commandNames();

// "check and convert": the commands that take an option, for saying so
// when another is given it; "" when none does.
std::string commandsTaking(std::string_view option);

// The paragraphs of the commands' own help that the program's help has
// too, each ending in a line end.
std::string kindsParagraph();        // complete's, and check's: the table of kinds
std::string kindsTellingParagraph(); // check's: how it tells the kinds
std::string addOnParagraph();        // check's: numbers with their add-ons
std::string gs1Paragraph();          // check's: element strings and Digital Link URIs
std::string conversionsParagraph();  // convert's: the table of conversions
std::string hyphenateParagraph();    // hyphenate's

} // namespace fendrilux::cli
