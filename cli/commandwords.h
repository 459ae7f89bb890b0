// Reads the words after a command's name: the options it declares, wherever
// they stand among its operands, up to a "--" after which every word is an
// operand. One reader for every command, so that they all take "--opt
// value" and "--opt=value" alike and refuse what they do not know in the
// same words.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fendrilux::cli {

struct DeclaredOption {
    std::string_view name;      // with its hyphens: "--column"
    std::string_view shortName; // "-o", or empty
    bool takesValue = false;    // "--column 3" or "--column=3"; a short name only "-o FILE"
    std::string_view valueName = {}; // in the help: "N|NAME"
    std::string_view help = {};      // what it does, for the help's table of options
};

// What every command takes, besides its own options.
inline constexpr DeclaredOption helpOption{"--help", "-h", false, "", "show this help"};
inline constexpr DeclaredOption versionOption{"--version", "-V", false, "", "show the version"};
inline constexpr DeclaredOption commonOptions[] = {helpOption, versionOption};

struct GivenOption {
    const DeclaredOption* declared = nullptr;
    std::string_view value; // empty for an option that takes none
};

struct CommandWords {
    // --help (-h) and --version (-V) win wherever they stand before "--",
    // even after a word that is wrong.
    enum class Request { run, help, version };

    Request request = Request::run;
    std::vector<GivenOption> options; // in the order given, each at most once
    std::vector<std::string_view> operands;

    // The option named by its long name when it was given, or nullptr.
    const GivenOption* find(std::string_view name) const;
};

// A wrong command line: the reason, said on standard error with exit
// status 2.
struct UsageError {
    std::string reason;
};

// The option of `options` that `name` names, by its long or short name, or
// nullptr.
const DeclaredOption* optionNamed(std::span<const DeclaredOption> options, std::string_view name);

// Answers the names of the commands that take an option this command does
// not ("convert", "check and convert"), or "" when no command takes it.
using OptionOwners = std::function<std::string(std::string_view option)>;

// Reads `words` (all that follow the command's name) for a command that
// takes the options `accepted`. "-" alone is an operand. Throws UsageError
// for an unknown option, one that `command` does not take, a value missing
// or given to an option without one, and an option given twice with
// different values; the first of them when there are several, and none when
// --help or --version is there too.
CommandWords readCommandWords(std::string_view command, std::span<const std::string_view> words,
                              std::span<const DeclaredOption> accepted, const OptionOwners& owners = {});

} // namespace fendrilux::cli
