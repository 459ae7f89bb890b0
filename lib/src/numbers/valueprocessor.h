// Completes or checks one value as the commands do: the value read once by
// the value reader, and the texts of the command's output line made from
// what it is.
#pragma once

#include "kinds.h"
#include "valuereader.h"

#include "fendrilux/fault.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fendrilux {

enum class Command {
    complete, // appends the check digit of the chosen kind
    check,    // verifies a complete number of the chosen kind, or of any
};

// The texts stay valid until the next value is processed, and no longer
// than the value itself: they may be parts of it.
struct Outcome {
    bool valid = false;       // the number itself is right
    bool unwritten = false;   // valid, but its file could not be written: the message says why
    bool digitsOnly = false;  // the value holds nothing but digits
    std::string_view result;  // the completed, checked or converted number
    std::string_view addOn;   // check: the digits of its add-on, if it has one
    std::string_view bookEan; // complete isbn: the ISBN-10's EAN-13
    std::string_view message; // its kind, or what is wrong with the value
    // What is wrong, for a program: a code, and where in the value, in
    // bytes from 0 (a length of 0 for the value as a whole).
    FaultCode fault = FaultCode::none;
    std::size_t faultAt = 0;
    std::size_t faultLength = 0;
};

// The result and message of a valid number in a command's common case,
// whose line is written without an Outcome (see batch.cpp).
struct PlainOutcome {
    std::string_view result;
    std::string_view message;
};

class ValueProcessor {
public:
    // `kind` is the kind to complete or check; check without one tells the
    // kind by the number (kindOfNumber) and takes GS1 element strings too.
    // complete takes a kind that has a check character.
    ValueProcessor(Command command, const NumberKind* kind);
    // Checks numbers of the kinds `kindOf` tells, which `expectedLengths`
    // lists for a message ("8 (ISSN) or 10 (ISBN-10)"); no GS1 values.
    ValueProcessor(KindOfNumber kindOf, std::string_view expectedLengths);

    // Whether an outcome has the book's EAN-13 beside its result: complete
    // isbn gives both, each meant for a field of its own.
    bool givesBookEan() const noexcept;

    // The outcome stays valid until the next call. A valid checked
    // number's result is its characters, "X" and "M" in upper case, and
    // its add-on after a "+".
    const Outcome& process(std::string_view value);

    // The kind of the last number checked, once it is known, or nullptr.
    const NumberKind* checkedKind() const noexcept { return reader_.kindRead(); }

    // What the last value checked is, after a valid outcome: where convert
    // and barcode go on from.
    const TypedValue& checkedValue() const noexcept { return *checked_; }

    // The common case of check without a kind, for a loop over millions of
    // lines: when `digits`, a value of digits alone, is a valid number, its
    // outcome's result and message, the value itself and the kind's valid
    // message. False for any other value, and for the other commands and
    // check --kind.
    bool plainOutcome(std::string_view digits, PlainOutcome& plain) const noexcept
    {
        const NumberKind* kind = checksEveryKind_ ? kindOfValidNumber(digits) : nullptr;
        if (kind == nullptr)
            return false;
        plain = {digits, kind->validMessage};
        return true;
    }

private:
    void complete(std::string_view value);
    void check(std::string_view value);
    void succeed(std::string_view message);
    void fail(const Fault& fault);

    Command command_;
    const NumberKind* kind_;
    bool checksEveryKind_ = false;
    ValueReader reader_;
    const TypedValue* checked_ = nullptr;
    Outcome outcome_;
    // Kept between calls so that a value costs no allocation.
    std::string result_;
    std::string bookEan_;
    std::string message_;
};

} // namespace fendrilux
