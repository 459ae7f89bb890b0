#include "numbercommands.h"

#include "convertoptions.h"

#include "cli/io/batch.h"
#include "cli/io/columnrun.h"
#include "cli/io/standardio.h"
#include "cli/io/utf8path.h"

#include "numbers/hyphenate.h"
#include "numbers/valueprocessor.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>

namespace fendrilux::cli {

namespace {

// A file name given where a number belongs is a common slip: say how a
// file is read. Only for values that are not numbers anyway.
void hintAtFiles(const ProcessValue& process, Operands values)
{
    for (const std::string_view value : values) {
        std::error_code error;
        const std::filesystem::path path = pathFromUtf8(value);
        if (value == standardInputValue || !std::filesystem::exists(path, error)
            || std::filesystem::is_directory(path, error) || process(value).valid)
            continue;
        const std::string name(value);
        writeStandardError(std::string(programName) + ": \"" + name
                           + "\" is a file, not a number; to read the numbers in it, give it as standard input: < "
                           + name + "\n");
    }
}

} // namespace

template <typename Processor>
int processNumbers(Processor& processor, bool withBookEan, const CommandWords& words, Operands values)
{
    const ProcessValue process = [&processor](std::string_view value) -> const Outcome& {
        return processor.process(value);
    };
    const bool quiet = words.find(quietOption.name) != nullptr;
    if (const std::optional<ColumnChoice> column = columnChoiceOf(words)) {
        refuseValuesBesideColumn(values);
        const ShownProgress progress(Operands(&standardInputValue, 1), quiet);
        return exitStatusOf(processColumn(*column, process, withBookEan, readStandardInput, writeStandardOutput));
    }
    hintAtFiles(process, values);
    const Operands valuesOrInput = values.empty() ? Operands(&standardInputValue, 1) : values;
    const ShownProgress progress(valuesOrInput, quiet);
    if constexpr (std::is_same_v<Processor, ValueProcessor>)
        return exitStatusOf(processValues(processor, valuesOrInput, readStandardInput, writeStandardOutput));
    else
        return exitStatusOf(processValuesOf(processor, valuesOrInput, readStandardInput, writeStandardOutput));
}

template int processNumbers(ValueProcessor&, bool, const CommandWords&, Operands);
template int processNumbers(Hyphenator&, bool, const CommandWords&, Operands);

int runConversion(const Conversion& conversion, const CommandWords& words, Operands values)
{
    Converter converter(conversion, conversionSettings(conversion, words));
    return processNumbers(converter, false, words, values);
}

const NumberKind& kindOfWord(std::string_view word)
{
    const NumberKind* kind = kindNamed(word);
    if (kind == nullptr)
        throw UsageError{"unknown KIND \"" + std::string(word) + "\"; the kinds are " + kindNames()};
    return *kind;
}

} // namespace fendrilux::cli
