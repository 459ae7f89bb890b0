// The conversions of numbers to another kind or form, and of element
// strings to Digital Link URIs and back: one row of a table for each. A
// row of numbers names the kind its values are checked as first, as check
// --kind checks them, and the form of that kind the result is (its row in
// the kinds' table makes it, and may refuse, with the reason); a row of GS1
// data names the step from the value to the result. A conversion with
// settings of its own (the variant, the domain) names them in its row.
#pragma once

#include "valueprocessor.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux {

// An ISSN's EAN-13 without --variant.
inline constexpr std::string_view defaultVariant = "00";

// Why `value` is no --variant (two digits), or the empty text.
std::string variantFault(std::string_view value);

// The options' values for one run: each as given, or its default.
struct ConversionSettings {
    std::string_view variant; // an ISSN's EAN-13's two digits after the ISSN
    std::string_view domain;  // where a Digital Link URI begins
};

// Writes the result of a GS1 value into `result`, and answers
// FaultCode::none, or the fault's code with the reason in `reason`.
using ConversionStep = FaultCode (*)(std::string_view value, const ConversionSettings& settings,
                                     std::string& result, std::string& reason);

struct Conversion {
    std::string_view from;      // on the command line: "upce"
    std::string_view to;        // "upca"
    std::string_view checkedAs; // the kind the value is checked as, by its name ("upce"); empty for GS1 data
    std::string_view form;      // the form of that kind the result is ("upca")
    std::string_view label;     // the message of a result: "UPC-A"
    std::string_view help;      // what the result is, for the help's table
    ConversionStep step = nullptr; // for GS1 data
    // Why a value already in the form TO has no result, or nothing where
    // the form cannot be the number's own.
    std::string_view whenAlready{};
    // The settings it takes, by name: "variant", "domain".
    std::span<const std::string_view> settings{};
};

// Every row, in the order of the help.
std::span<const Conversion> conversions();

// The row of FROM and TO, in any case, or nullptr.
const Conversion* conversionNamed(std::string_view from, std::string_view to);

// "upce upca": FROM and TO.
std::string conversionName(const Conversion& conversion);

// "isbn10 isbn13, isbn13 isbn10, ...", for a usage message.
std::string conversionNames();

// Whether `conversion` takes the setting named so.
bool takesSetting(const Conversion& conversion, std::string_view setting) noexcept;

// Converts one value after another, each checked first where its row
// says so, with three fields a line, as complete has them.
class Converter {
public:
    Converter(const Conversion& conversion, const ConversionSettings& settings);

    // The outcome stays valid until the next call.
    const Outcome& process(std::string_view value);

private:
    const Outcome& refuse(FaultCode code, std::size_t at, std::size_t length);

    const Conversion& conversion_;
    ConversionSettings settings_;
    std::optional<ValueProcessor> checker_;
    const KindForm* form_ = nullptr;
    Outcome outcome_;
    std::string result_;
    std::string reason_;
};

} // namespace fendrilux
