#include "commands.h"

#include "text/listing.h"

#include <vector>

namespace fendrilux::cli {

namespace {

constexpr const CommandEntry* commands[] = {
    &completeCommand, &checkCommand,  &convertCommand, &hyphenateCommand,
    &isbn10Command,   &isbn13Command, &barcodeCommand,
};

// "a, b and c", of the commands that `chosen` picks.
template <typename Chosen>
std::string commandNames(Chosen chosen)
{
    std::vector<std::string> names;
    for (const CommandEntry* command : commands)
        if (chosen(*command))
            names.emplace_back(command->name);
    return listed(names, "and");
}

} // namespace

std::span<const CommandEntry* const> commandTable() noexcept
{
    return commands;
}

const CommandEntry* commandNamed(std::string_view name) noexcept
{
    for (const CommandEntry* command : commands)
        if (command->name == name)
            return command;
    return nullptr;
}

std::string commandNames()
{
    return commandNames([](const CommandEntry&) { return true; });
}

std::string commandsTaking(std::string_view option)
{
    return commandNames([option](const CommandEntry& command) {
        return optionNamed(command.options, option) != nullptr;
    });
}

} // namespace fendrilux::cli
