// libFuzzer target for the reading of command lines: the words after a
// command's name, split at NUL bytes, read by the reader every command
// shares (with check's options and --column's) and by barcode's own
// (--column and --name-column among them). The
// first byte chooses the reader. Whatever the words, a reader answers or
// refuses with a reason; what it answers must hold up: the operands are
// the words that are no options, in their order, each option once with the
// value it was given, and reading the options back in their canonical form
// gives the same.
#include "cli/commands/barcodeoptions.h"
#include "cli/io/columnrun.h"
#include "cli/commandwords.h"
#include "fuzzrequire.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

constexpr DeclaredOption checkOptions[] = {
    {"--kind", "", true},
    columnOptions[0],
    columnOptions[1],
    columnOptions[2],
    {"--output", "-o", true},
};

std::vector<std::string_view> wordsOf(std::string_view input)
{
    std::vector<std::string_view> words;
    for (;;) {
        const std::size_t end = input.find('\0');
        words.push_back(input.substr(0, end));
        if (end == std::string_view::npos)
            return words;
        input.remove_prefix(end + 1);
    }
}

// Whether `part` is `whole` with some words left out, the rest in order.
bool inOrderWithin(const std::vector<std::string_view>& part, const std::vector<std::string_view>& whole)
{
    auto at = whole.begin();
    for (const std::string_view word : part) {
        at = std::find(at, whole.end(), word);
        if (at == whole.end())
            return false;
        ++at;
    }
    return true;
}

// A reason goes to standard error after the program's name: not empty,
// and no longer than the words it may quote, each byte perhaps escaped in
// four, and a sentence about them.
void requireReason(const UsageError& error, std::string_view input)
{
    require(!error.reason.empty() && error.reason.size() <= 4 * input.size() + 400);
}

void readSharedWords(const std::vector<std::string_view>& words, std::string_view input)
{
    CommandWords read;
    try {
        read = readCommandWords("check", words, checkOptions);
    } catch (const UsageError& error) {
        requireReason(error, input);
        return;
    }
    require(inOrderWithin(read.operands, words));
    std::vector<std::string> canonical;
    for (const GivenOption& given : read.options) {
        require(read.find(given.declared->name) == &given);
        canonical.push_back(std::string(given.declared->name) + (given.declared->takesValue ? "=" : "")
                            + std::string(given.value));
    }
    canonical.emplace_back("--");
    canonical.insert(canonical.end(), read.operands.begin(), read.operands.end());
    const std::vector<std::string_view> again(canonical.begin(), canonical.end());
    const CommandWords reread = readCommandWords("check", again, checkOptions);
    if (read.request != CommandWords::Request::run)
        return;
    require(reread.request == read.request && reread.operands == read.operands
            && reread.options.size() == read.options.size());
    for (std::size_t i = 0; i < read.options.size(); ++i)
        require(reread.options[i].declared == read.options[i].declared
                && reread.options[i].value == read.options[i].value);
    try {
        const std::optional<ColumnChoice> column = columnChoiceOf(read);
        require(!column || (column->number == 0) != column->name.empty());
    } catch (const UsageError& error) {
        requireReason(error, input);
    }
}

void readBarcodeWords(const std::vector<std::string_view>& words, std::string_view input)
{
    BarcodeOptions options;
    try {
        if (readBarcodeOptions(words, options) != BarcodeRequest::run)
            return;
    } catch (const UsageError& error) {
        requireReason(error, input);
        return;
    }
    const PictureOptions& picture = options.picture;
    require(inOrderWithin(options.values, words));
    require(!options.output
            || (options.values.size() <= 1 && !options.dir
                && (picture.format != nullptr || *options.output == standardOutputName)));
    require(!picture.ecc || picture.symbol->name == "qr");
    require(!picture.variant || picture.variant->size() == 2);
    require(!picture.dpi || (*picture.dpi >= lowestDpi && *picture.dpi <= highestDpi));
    require(!picture.module || *picture.module > 0);
    require((picture.symbol != nullptr) == !picture.chosenBy.empty());
    // A column's rows come from standard input, and each makes a file.
    const std::optional<ColumnChoice>& column = options.column;
    require(!column
            || (!options.output && options.values.size() <= 1 && (column->number == 0) != column->name.empty()
                && (!column->beside || (column->beside->number == 0) != column->beside->name.empty())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const std::vector<std::string_view> words = wordsOf(input);
    if (bytes[0] % 2 == 0)
        readSharedWords(words, input);
    else
        readBarcodeWords(words, input);
    return 0;
}
