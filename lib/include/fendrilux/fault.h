// What the library answers for a value it cannot take: one type for every
// layer, with a code a program can act on, where in the value the fault is,
// and the message the command line gives.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace fendrilux {

// The codes are part of the C API (fendrilux.h) too: new ones are added at
// the end, and none changes its number.
enum class FaultCode : int {
    none = 0,
    empty = 1,        // no value, or nothing in it but blanks and hyphens
    character = 2,    // a character the value may not hold there
    length = 3,       // a length the kind or the symbol does not have
    checkDigit = 4,   // a wrong check character
    form = 5,         // what the kind asks of its digits: a prefix, a number system, a UPC-E's zeros
    addOn = 6,        // an add-on of a wrong length, or after a number that takes none
    range = 7,        // a number outside the ranges that are assigned
    ai = 8,           // an AI that is not known, or its data
    association = 9,  // an AI given twice with other data, or one that another needs or excludes
    uri = 10,         // a Digital Link URI's syntax, path or percent-encoding
    conversion = 11,  // a number with no result of the form asked for
    symbol = 12,      // a symbol that does not draw the value
    capacity = 13,    // more than the symbol holds: data characters, length, size
    dimension = 14,   // an X-dimension outside the symbol's range, or no whole pixels for it
    option = 15,      // an option that is not known, has a wrong value, or contradicts another
    name = 16,        // a kind, conversion, symbol or format that is not known
    unwritten = 17,   // a valid value whose picture or file could not be written
};

struct Fault {
    FaultCode code = FaultCode::none;
    // Where in the value the fault is, in bytes from 0, and how many bytes
    // it takes; a length of 0 says the value as a whole.
    std::size_t position = 0;
    std::size_t length = 0;
    // As the command line says it, the output line's third field.
    std::string message;
};

// The value an operation gives, or the fault that stops it.
template <typename Value>
class Result {
public:
    Result(Value value) : outcome_(std::move(value)) {}
    Result(Fault fault) : outcome_(std::move(fault)) {}

    bool ok() const noexcept { return outcome_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    // Only when ok().
    const Value& value() const& { return std::get<0>(outcome_); }
    Value& value() & { return std::get<0>(outcome_); }
    Value&& value() && { return std::get<0>(std::move(outcome_)); }
    // Only when not ok().
    const Fault& fault() const& { return std::get<1>(outcome_); }

private:
    std::variant<Value, Fault> outcome_;
};

} // namespace fendrilux
