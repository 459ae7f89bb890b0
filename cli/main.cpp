// fendrilux-cli: the check digits of the library for lists of numbers,
// from the command line or a pipe, and their barcodes. The commands are
// rows of the table in commands/commands.cpp.
#include "helppages.h"

#include "cli/commands/commands.h"
#include "cli/io/batch.h"
#include "cli/io/interruption.h"
#include "cli/io/standardio.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include "cli/io/utf16.h"
#endif

namespace fendrilux::cli {

namespace {

// Reads the words after the command's name and runs it; help and version
// are given even after a command that does not exist.
int runCommand(std::string_view name, Operands words)
{
    const CommandEntry* command = commandNamed(name);
    if (command != nullptr && command->runReadingOwnOptions != nullptr)
        return command->runReadingOwnOptions(words);
    try {
        const CommandWords read = readCommandWords(
            name, words, command != nullptr ? command->options : std::span<const DeclaredOption>(), commandsTaking);
        switch (read.request) {
        case CommandWords::Request::help: return showText(command != nullptr ? commandHelp(*command) : generalHelp());
        case CommandWords::Request::version: return showVersion();
        case CommandWords::Request::run: break;
        }
        if (command != nullptr)
            return command->run(read);
    } catch (const UsageError& error) {
        // Pointed to the command's own help, which has its options.
        if (command != nullptr)
            return usageError(std::string(programName) + " " + std::string(name), error.reason);
    }
    return usageError(programName, "unknown command \"" + std::string(name) + "\"; the commands are " + commandNames());
}

// The words of the command line after the program's name, in UTF-8.
int runCommandLine(const std::vector<std::string_view>& arguments)
{
    // Before the command's name only --help, --version and "--" may stand;
    // the command's own options follow its name.
    bool optionsEnded = false;
    std::size_t first = 0;
    for (; first < arguments.size(); ++first) {
        const std::string_view word = arguments[first];
        if (optionsEnded || word == standardInputValue || !word.starts_with('-'))
            break;
        if (word == "--")
            optionsEnded = true;
        else if (word == "--help" || word == "-h")
            return showText(generalHelp());
        else if (word == "--version" || word == "-V")
            return showVersion();
        else if (const std::string_view name = word.substr(0, word.find('=')); !commandsTaking(name).empty())
            return usageError(programName, std::string(name) + " goes after the command's name");
        else
            return usageError(programName, "unknown option \"" + std::string(word)
                                           + "\"; a value that begins with a hyphen goes after --");
    }
    if (first == arguments.size())
        return usageError(programName, "no command: " + commandNames());
    // What follows a "--" before the command is operands only for it too.
    std::vector<std::string_view> words(optionsEnded ? 1 : 0, "--");
    words.insert(words.end(), arguments.begin() + static_cast<std::ptrdiff_t>(first) + 1, arguments.end());
    return runCommand(arguments[first], words);
}

} // namespace

} // namespace fendrilux::cli

#ifdef _WIN32
// The arguments as Windows has them, in UTF-16: the narrow ones would be in
// the ANSI code page, which holds few of the names a user can give.
int wmain(int argc, wchar_t** argv)
{
    fendrilux::cli::catchInterruptions();
    std::vector<std::string> utf8;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument = argv[i];
        utf8.push_back(fendrilux::cli::utf8FromUtf16(std::u16string(argument.begin(), argument.end())));
    }
    return fendrilux::cli::runCommandLine(std::vector<std::string_view>(utf8.begin(), utf8.end()));
}
#else
int main(int argc, char** argv)
{
    fendrilux::cli::catchInterruptions();
    return fendrilux::cli::runCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
}
#endif
