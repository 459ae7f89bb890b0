// fendrilux-cli: the engine's check digits for lists of numbers, from the
// command line or a pipe.
#include "barcode/command.h"
#include "batch.h"
#include "numberkinds.h"
#include "valueprocessor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr std::string_view helpText = R"(fendrilux-cli: check digits of EAN-8, UPC-A, EAN-13, EAN-14, GSIN, SSCC, GLN
and ISBN numbers.

Usage:
  fendrilux-cli complete KIND [VALUE...]  append the check digit to each value
  fendrilux-cli check [NUMBER...]         verify complete numbers
  fendrilux-cli isbn10 [ISBN-13...]       convert ISBN-13s (978) to ISBN-10s
  fendrilux-cli isbn13 [ISBN-10...]       convert ISBN-10s to ISBN-13s
  fendrilux-cli barcode [OPTIONS] [NUMBER...]
                                          write barcode pictures, SVG or PNG
                                          (fendrilux-cli barcode --help)
  fendrilux-cli --help                    show this help

KIND, and the digits a value has before its check digit:
  ean8     7  EAN-8
  upca    11  UPC-A
  ean13   12  EAN-13
  ean14   13  EAN-14
  sscc    17  SSCC
  gsin    16  GSIN
  gln     12  GLN
  isbn     9  ISBN-10, given with its 978 EAN-13 (the ISBN-13)
  isbn13  12  ISBN-13, beginning with 978 or 979

check tells the kind by the length: 8 digits EAN-8, 10 characters ISBN-10
(the last may be X), 12 UPC-A, 13 EAN-13, 14 EAN-14, 17 GSIN, 18 SSCC.
A 979 ISBN-13 has no ISBN-10.

Values: digits only, and X as the last character of an ISBN-10. Blanks and
hyphens are separators and are dropped, as in 978-0-306-40615-7; any other
character makes the value invalid.

Input: the values on the command line, or, when there are none, standard
input, one value a line. Lines may end in LF or CR LF; a line longer than
1048576 bytes is reported as too long.

Output: one line per value, in order, ending in LF on every system, with
three fields separated by tabs:
  1. the value as given; a backslash, tab, CR and any byte that is not
     printable ASCII are shown as \\, \t, \r and \xHH, and a value longer
     than 64 bytes is cut there and followed by ...[N bytes]
  2. the completed, valid or converted number, or "invalid"
  3. the kind of number, or what is wrong: the invalid character and its
     position (counted in bytes from 1, separators included), the wrong
     length and the lengths there are, or the wrong check digit and the
     one expected

Exit status: 0 when every value was completed, valid or converted, 1 when
any was invalid, 2 for a usage error (the reason on standard error), 3 when
standard input could not be read or the output could not be written.

Examples:
  $ fendrilux-cli complete ean13 400638133393
  400638133393	4006381333931	EAN-13
  $ fendrilux-cli complete isbn 0-306-40615
  0-306-40615	0306406152 9780306406157	ISBN-10 and its EAN-13
  $ fendrilux-cli check 4006381333932 96385074
  4006381333932	invalid	wrong check digit: 2, expected 1 (EAN-13)
  96385074	96385074	valid EAN-8
  $ fendrilux-cli isbn10 979-10-90636-07-1
  979-10-90636-07-1	invalid	a 979 ISBN-13 has no ISBN-10; only 978 ones have one
  $ cut -f 1 articles.tsv | fendrilux-cli check > checked.tsv
)";

constexpr int exitValid = 0;
constexpr int exitInvalid = 1;
constexpr int exitUsage = 2;
constexpr int exitInputOutput = 3;

struct Invocation {
    Command command = Command::check;
    const NumberKind* kind = nullptr;
    std::vector<std::string_view> values;
};

int usageError(const std::string& reason)
{
    std::fprintf(stderr, "fendrilux-cli: %s\nTry 'fendrilux-cli --help'.\n", reason.c_str());
    return exitUsage;
}

std::optional<Command> commandNamed(std::string_view name)
{
    if (name == "complete")
        return Command::complete;
    if (name == "check")
        return Command::check;
    if (name == "isbn10")
        return Command::toIsbn10;
    if (name == "isbn13")
        return Command::toIsbn13;
    return std::nullopt;
}

// Everything after the command is a value, except "--help" and "-h"
// anywhere, and other words that begin with "--", which are refused as
// options this program does not have; "--" makes the rest values, even
// "--help". A value may begin with a single hyphen, a separator.
bool isHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

std::ptrdiff_t readStandardInput(char* buffer, std::size_t capacity)
{
#ifdef _WIN32
    return _read(0, buffer, static_cast<unsigned>(capacity));
#else
    for (;;) {
        const ssize_t size = ::read(0, buffer, capacity);
        if (size >= 0 || errno != EINTR)
            return size;
    }
#endif
}

bool writeStandardOutput(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

int run(const Invocation& invocation)
{
    ValueProcessor processor(invocation.command, invocation.kind);
    const BatchResult result = invocation.values.empty()
                                   ? processStream(processor, readStandardInput, writeStandardOutput)
                                   : processValues(processor, invocation.values, writeStandardOutput);
    switch (result) {
    case BatchResult::allValid: return exitValid;
    case BatchResult::someInvalid: return exitInvalid;
    case BatchResult::readFailed:
        std::fprintf(stderr, "fendrilux-cli: cannot read standard input: %s\n", std::strerror(errno));
        return exitInputOutput;
    case BatchResult::writeFailed:
        std::fprintf(stderr, "fendrilux-cli: cannot write the output: %s\n", std::strerror(errno));
        return exitInputOutput;
    }
    return exitInputOutput;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Line ends are the program's own business: CR LF is taken apart by the
    // line splitter, and every output line ends in LF, as on Linux.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // The barcode command reads options of its own.
    if (!arguments.empty() && arguments.front() == "barcode")
        return runBarcodeCommand(std::span(arguments).subspan(1), readStandardInput, writeStandardOutput);
    Invocation invocation;
    bool valuesOnly = false;
    std::vector<std::string_view> words;
    for (const std::string_view argument : arguments) {
        if (valuesOnly) {
            words.push_back(argument);
        } else if (argument == "--") {
            valuesOnly = true;
        } else if (isHelp(argument)) {
            std::fwrite(helpText.data(), 1, helpText.size(), stdout);
            return std::fflush(stdout) == 0 ? exitValid : exitInputOutput;
        } else if (argument.starts_with("--")) {
            return usageError("unknown option \"" + std::string(argument) + "\"");
        } else {
            words.push_back(argument);
        }
    }
    if (words.empty())
        return usageError("no command: complete, check, isbn10 or isbn13");
    const std::optional<Command> command = commandNamed(words.front());
    if (!command)
        return usageError("unknown command \"" + std::string(words.front())
                          + "\"; the commands are complete, check, isbn10 and isbn13");
    invocation.command = *command;
    auto firstValue = words.begin() + 1;
    if (invocation.command == Command::complete) {
        if (firstValue == words.end())
            return usageError("complete needs a KIND: " + kindNames());
        invocation.kind = kindNamed(*firstValue);
        if (invocation.kind == nullptr)
            return usageError("unknown KIND \"" + std::string(*firstValue) + "\"; the kinds are " + kindNames());
        ++firstValue;
    }
    invocation.values.assign(firstValue, words.end());
    return run(invocation);
}
