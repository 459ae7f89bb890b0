#include "convertoptions.h"

#include "gs1/digitallink.h"

#include <string>
#include <utility>

namespace fendrilux::cli {

namespace {

constexpr DeclaredOption settingOptions[] = {variantOption, domainOption};

// "variant" for --variant: the setting an option gives.
std::string_view settingOf(const DeclaredOption& option) noexcept
{
    return option.name.substr(2);
}

} // namespace

ConversionSettings conversionSettings(const Conversion& conversion, const CommandWords& words)
{
    ConversionSettings settings{defaultVariant, gs1::defaultDomain};
    for (const DeclaredOption& option : settingOptions) {
        const GivenOption* given = words.find(option.name);
        if (given == nullptr)
            continue;
        if (!takesSetting(conversion, settingOf(option))) {
            std::string takers;
            for (const Conversion& other : conversions())
                if (takesSetting(other, settingOf(option)))
                    takers += (takers.empty() ? "" : " or ") + ("convert " + conversionName(other));
            throw UsageError{"convert " + conversionName(conversion) + " does not take " + std::string(option.name)
                             + "; it goes with " + takers};
        }
        if (option.name == variantOption.name) {
            if (std::string fault = variantFault(given->value); !fault.empty())
                throw UsageError{std::move(fault)};
            settings.variant = given->value;
        } else {
            const std::string fault = gs1::domainError(given->value);
            if (!fault.empty())
                throw UsageError{"--domain \"" + std::string(given->value) + "\": " + fault};
            settings.domain = given->value;
        }
    }
    return settings;
}

} // namespace fendrilux::cli
