// fendrilux-cli convert FROM TO: one row of a table for each conversion.
// A row names the kind its values are checked as first, as check --kind
// checks them, and the step from the checked value to the result; the
// step may refuse, with the reason. A conversion with options of its own
// (--variant, --domain) names them in its row.
#pragma once

#include "commandwords.h"
#include "valueprocessor.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The options of the conversions that have some.
inline constexpr DeclaredOption variantOption{
    "--variant", "", true, "NN",
    "convert issn ean13: the two digits after the ISSN's seven in its EAN-13, 00 to 99, such as an issue's "
    "number; 00 when not given"};
inline constexpr DeclaredOption domainOption{
    "--domain", "", true, "URL",
    "convert element dl: what the URI begins with, http:// or https://, a host and perhaps a path; "
    "https://id.gs1.org when not given"};

// An ISSN's EAN-13 without --variant.
inline constexpr std::string_view defaultVariant = "00";

// Why `value` is no --variant (two digits), or the empty text.
std::string variantFault(std::string_view value);

// The options' values for one run: each as given, or its default.
struct ConversionSettings {
    std::string_view variant; // an ISSN's EAN-13's two digits after the ISSN
    std::string_view domain;  // where a Digital Link URI begins
};

// Writes the result of `checked`, the value as checking it gave it (or the
// value itself for a conversion that checks nothing first), into
// `result`; answers the empty text, or why there is no result.
using ConversionStep = std::string (*)(std::string_view checked, const ConversionSettings& settings,
                                       std::string& result);

struct Conversion {
    std::string_view from;      // on the command line: "upce"
    std::string_view to;        // "upca"
    std::string_view checkedAs; // the kind the value is checked as, by its name ("upce"); empty for none
    std::string_view label;     // the message of a result: "UPC-A"
    std::string_view help;      // what the result is, for the help's table
    ConversionStep step;
    std::span<const DeclaredOption> options{};
};

// Every row, in the order of the help.
std::span<const Conversion> conversions();

// The row of FROM and TO, in any case, or nullptr.
const Conversion* conversionNamed(std::string_view from, std::string_view to);

// "isbn10 isbn13, isbn13 isbn10, ...", for a usage message.
std::string conversionNames();

// The help's table of conversions: "  upce upca  the UPC-A ...".
std::string conversionsTable();

// The settings that `words` give `conversion`. Throws UsageError for an
// option of another conversion, and for a value its option cannot take.
ConversionSettings conversionSettings(const Conversion& conversion, const CommandWords& words);

// Converts one value after another, each checked first where its row
// says so, with three fields a line, as complete has them.
class Converter {
public:
    Converter(const Conversion& conversion, const ConversionSettings& settings);

    // The outcome stays valid until the next call.
    const Outcome& process(std::string_view value);

private:
    const Conversion& conversion_;
    ConversionSettings settings_;
    std::optional<ValueProcessor> checker_;
    Outcome outcome_;
    std::string result_;
    std::string reason_;
};
