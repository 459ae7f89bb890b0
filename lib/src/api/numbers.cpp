// The public operations on numbers: each a fresh processor of the kind the
// commands use, so that a call keeps nothing and gives the command's texts.
#include "fendrilux/numbers.h"

#include "outcomes.h"

#include "gs1/digitallink.h"
#include "numbers/conversions.h"
#include "numbers/hyphenate.h"
#include "numbers/kinds.h"
#include "numbers/valueprocessor.h"

#include "gs1/aitable.h"

namespace fendrilux {

namespace {

Fault unknownKind(std::string_view name)
{
    return Fault{FaultCode::name, 0, 0, "unknown KIND \"" + std::string(name) + "\"; the kinds are " + kindNames()};
}

} // namespace

Result<Answer> check(std::string_view value, std::string_view kind)
{
    const NumberKind* chosen = nullptr;
    if (!kind.empty() && (chosen = kindNamed(kind)) == nullptr)
        return unknownKind(kind);
    ValueProcessor processor(Command::check, chosen);
    return answerOf(processor.process(value));
}

Result<Answer> complete(std::string_view kind, std::string_view value)
{
    const NumberKind* chosen = kindNamed(kind);
    if (chosen == nullptr)
        return unknownKind(kind);
    if (checkCharacterCount(*chosen) == 0)
        return Fault{FaultCode::name, 0, 0, "a " + std::string(chosen->label) + " has no check character to append"};
    ValueProcessor processor(Command::complete, chosen);
    return answerOf(processor.process(value));
}

Result<Answer> convert(std::string_view from, std::string_view to, std::string_view value,
                       const ConvertSettings& settings)
{
    const Conversion* conversion = conversionNamed(from, to);
    if (conversion == nullptr)
        return Fault{FaultCode::name, 0, 0,
                     "no conversion from \"" + std::string(from) + "\" to \"" + std::string(to)
                         + "\"; the conversions are " + conversionNames()};
    if (takesSetting(*conversion, "variant"))
        if (std::string fault = variantFault(settings.variant); !fault.empty())
            return Fault{FaultCode::option, 0, 0, std::move(fault)};
    if (takesSetting(*conversion, "domain"))
        if (const std::string fault = gs1::domainError(settings.domain); !fault.empty())
            return Fault{FaultCode::option, 0, 0, "--domain \"" + settings.domain + "\": " + fault};
    Converter converter(*conversion, ConversionSettings{settings.variant, settings.domain});
    return answerOf(converter.process(value));
}

Result<Answer> hyphenate(std::string_view value)
{
    Hyphenator hyphenator;
    return answerOf(hyphenator.process(value));
}

std::vector<KindInfo> kinds()
{
    std::vector<KindInfo> all;
    for (const NumberKind& kind : numberKinds()) {
        const std::size_t checkCharacters = checkCharacterCount(kind);
        std::size_t before = kind.bodyLength;
        if (checkCharacters == 2)
            before = kind.dataOfAi->components.back().maxLength - 2u;
        all.push_back({std::string(kind.name), std::string(kind.label), before, checkCharacters,
                       std::vector<std::string>(kind.ais.begin(), kind.ais.end()), std::string(kind.symbol),
                       kind.told != Told::onlyByKind, takesAddOn(kind), kind.hyphenate != nullptr});
    }
    return all;
}

} // namespace fendrilux
