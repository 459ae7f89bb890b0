#include "commandwords.h"

#include "text/quoting.h"

#include <algorithm>

namespace fendrilux::cli {


const DeclaredOption* optionNamed(std::span<const DeclaredOption> options, std::string_view name)
{
    const auto found = std::find_if(options.begin(), options.end(), [name](const DeclaredOption& option) {
        return option.name == name || (!option.shortName.empty() && option.shortName == name);
    });
    return found == options.end() ? nullptr : &*found;
}

const GivenOption* CommandWords::find(std::string_view name) const
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [name](const GivenOption& given) { return given.declared->name == name; });
    return found == options.end() ? nullptr : &*found;
}

CommandWords readCommandWords(std::string_view command, std::span<const std::string_view> words,
                              std::span<const DeclaredOption> accepted, const OptionOwners& owners)
{
    CommandWords result;
    std::optional<UsageError> firstError;
    const auto refuse = [&firstError](std::string reason) {
        if (!firstError)
            firstError = UsageError{std::move(reason)};
    };
    bool operandsOnly = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (operandsOnly || word == "-" || !word.starts_with('-')) {
            result.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            operandsOnly = true;
            continue;
        }
        // "--name=value" for the long names; a short name takes its value
        // from the next word only.
        std::string_view name = word;
        std::optional<std::string_view> attached;
        if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos) {
            name = word.substr(0, equals);
            attached = word.substr(equals + 1);
        }
        const DeclaredOption* declared = optionNamed(accepted, name);
        if (declared == nullptr)
            declared = optionNamed(commonOptions, name);
        if (declared == nullptr) {
            const std::string others = owners ? owners(name) : std::string();
            if (others.empty())
                refuse("unknown option \"" + std::string(word) + "\"; a value that begins with a hyphen goes after --");
            else
                refuse(std::string(command) + " does not take " + std::string(name) + "; it is an option of " + others);
            continue;
        }
        std::string_view value;
        if (declared->takesValue && attached) {
            value = *attached;
        } else if (declared->takesValue && i + 1 < words.size()) {
            value = words[++i];
        } else if (declared->takesValue) {
            refuse(std::string(name) + " needs a value");
            continue;
        } else if (attached) {
            refuse(std::string(name) + " takes no value");
            continue;
        }
        if (declared->name == helpOption.name || declared->name == versionOption.name) {
            if (result.request == CommandWords::Request::run)
                result.request =
                    declared->name == helpOption.name ? CommandWords::Request::help : CommandWords::Request::version;
            continue;
        }
        if (const GivenOption* earlier = result.find(declared->name); earlier == nullptr)
            result.options.push_back({declared, value});
        else if (earlier->value != value)
            refuse(givenTwice(declared->name, earlier->value, value));
    }
    if (firstError && result.request == CommandWords::Request::run)
        throw *firstError;
    return result;
}

} // namespace fendrilux::cli
