#include "barcodeoptions.h"

#include "cli/io/batch.h"
#include "text/quoting.h"

#include <algorithm>
#include <utility>

namespace fendrilux::cli {

namespace {

// Sets a where-to option, which must say the same if given again: which of
// two folders was meant cannot be guessed.
void setOnce(std::optional<std::string>& option, std::string_view value, std::string_view name)
{
    if (option && *option != value)
        throw UsageError{givenTwice(name, *option, value)};
    option = std::string(value);
}

void refuseOnFault(const std::optional<Fault>& fault)
{
    if (fault)
        throw UsageError{fault->message};
}

// The options that read a column, as the commands over numbers take them,
// and the one of barcode's own that goes with them.
const DeclaredOption* columnOptionNamed(std::string_view name)
{
    return name == nameColumnOption.name ? &nameColumnOption : optionNamed(columnOptions, name);
}

// Notes a column option in `words`, which must say the same if given again.
void addColumnOption(CommandWords& words, const DeclaredOption& option, std::string_view value)
{
    if (const GivenOption* earlier = words.find(option.name); earlier == nullptr)
        words.options.push_back({&option, value});
    else if (earlier->value != value)
        throw UsageError{givenTwice(option.name, earlier->value, value)};
}

// The column of the values and of the files' names, from the column
// options given.
std::optional<ColumnChoice> columnOf(const CommandWords& words)
{
    std::optional<ColumnChoice> column = columnChoiceOf(words);
    if (const GivenOption* name = words.find(nameColumnOption.name)) {
        if (!column)
            throw UsageError{"--name-column goes with --column, which says which column holds the values"};
        column->beside = columnPlaceOf(nameColumnOption.name, name->value, column->header);
    }
    return column;
}

} // namespace

BarcodeRequest readBarcodeOptions(std::span<const std::string_view> arguments, BarcodeOptions& options)
{
    CommandWords columnWords;
    bool valuesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        if (valuesOnly || word == standardInputValue || !word.starts_with('-')) {
            options.values.push_back(word);
            continue;
        }
        if (word == "--") {
            valuesOnly = true;
            continue;
        }
        if (word == "-h" || word == "--help")
            return BarcodeRequest::help;
        if (word == "-V" || word == "--version")
            return BarcodeRequest::version;
        if (word == "--parents") {
            options.parents = true;
            continue;
        }
        if (word == "--quiet") {
            options.quiet = true;
            continue;
        }
        // The options that take a value: "--dpi 300" or "--dpi=300".
        std::optional<std::string_view> attached;
        if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos) {
            attached = word.substr(equals + 1);
            word = word.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (attached)
                return *attached;
            if (i + 1 == arguments.size())
                throw UsageError{std::string(word) + " needs a value"};
            return arguments[++i];
        };
        const std::string_view name = word == "-f" ? "format" : word.starts_with("--") ? word.substr(2) : "";
        if (word == "-o" || word == "--output") {
            setOnce(options.output, takeValue(), "--output");
        } else if (word == "-d" || word == "--dir") {
            setOnce(options.dir, takeValue(), "--dir");
        } else if (const DeclaredOption* column = columnOptionNamed(word)) {
            if (!column->takesValue && attached)
                throw UsageError{std::string(word) + " takes no value"};
            addColumnOption(columnWords, *column, column->takesValue ? takeValue() : std::string_view());
        } else if ((name == "no-text" || name == "marks") && !attached) {
            refuseOnFault(setPictureOption(options.picture, name, {}));
        } else if (pictureOptionTakesValue(name)) {
            refuseOnFault(setPictureOption(options.picture, name, takeValue()));
        } else {
            throw UsageError{"unknown option \"" + std::string(arguments[i])
                             + "\"; a NUMBER that begins with a hyphen goes after --"};
        }
    }
    refuseOnFault(settlePictureOptions(options.picture));
    options.column = columnOf(columnWords);
    if (options.column) {
        refuseValuesBesideColumn(options.values);
        if (options.output)
            throw UsageError{"--output takes exactly one NUMBER, and --column reads one from each row; --dir takes "
                             "several"};
    }
    if (options.output) {
        if (options.dir)
            throw UsageError{"--output and --dir cannot go together"};
        if (options.parents)
            throw UsageError{"--parents makes the --dir, which --output does not take"};
        options.outputOfInput = options.values.empty()
                                || (options.values.size() == 1 && options.values.front() == standardInputValue);
        if (options.values.size() > 1)
            throw UsageError{"--output takes exactly one NUMBER; --dir takes several"};
        const PictureFormat*& format = options.picture.format;
        const PictureFormat* extension = pictureFormatOfFile(*options.output);
        if (extension != nullptr && format != nullptr && extension != format)
            throw UsageError{"--output \"" + *options.output + "\" ends in " + std::string(extension->extension)
                             + ", but --format says " + std::string(format->name)};
        if (extension != nullptr)
            format = extension;
        else if (format == nullptr && *options.output != standardOutputName)
            throw UsageError{"cannot tell the format of \"" + *options.output + "\": end it in "
                             + pictureFormatExtensions("or") + ", or give --format"};
    }
    return BarcodeRequest::run;
}

} // namespace fendrilux::cli
