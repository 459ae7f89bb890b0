// The program's help, fendrilux-cli --help, and each command's own, made
// from the table of commands: their usage lines, their options and the
// paragraphs of their help.
#pragma once

#include "cli/commands/commands.h"

#include <string>

namespace fendrilux::cli {

const std::string& generalHelp();

// A command's own help: its usage, its paragraphs and its options.
std::string commandHelp(const CommandEntry& command);

} // namespace fendrilux::cli
