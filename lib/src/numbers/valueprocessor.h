// Completes, checks or converts one value, read strictly: unlike the desktop
// window, which takes what was typed and counts a letter as 0, a batch tool
// has no one watching each result, so it refuses what cannot be a number.
#pragma once

#include "addonreading.h"
#include "kinds.h"

#include "fendrilux/fault.h"

#include <cstddef>
#include <cstdint>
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
    ValueProcessor(Command command, const NumberKind* kind);
    // Checks numbers of the kinds `kindOf` tells, which `expectedLengths`
    // lists for a message ("8 (ISSN) or 10 (ISBN-10)"); no GS1 values.
    ValueProcessor(KindOfNumber kindOf, std::string_view expectedLengths);

    // Whether an outcome has the book's EAN-13 beside its result: complete
    // isbn gives both, each meant for a field of its own.
    bool givesBookEan() const noexcept;

    // The outcome stays valid until the next call. A value holds digits,
    // "X" as the check character of an ISBN-10 or ISSN and "M" at the start
    // of an old-form ISMN, where the kinds that can be meant allow them;
    // blanks and hyphens between them are dropped, as in a printed ISBN;
    // anything else makes it invalid. A valid checked number's result is
    // its characters, "X" and "M" in upper case.
    const Outcome& process(std::string_view value);

    // The kind of the last number checked, once it is known, or nullptr.
    const NumberKind* checkedKind() const noexcept { return checkedKind_; }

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
    bool checkNumber(std::string_view value);
    void checkWithAddOn(std::string_view value, const AddOnReading& reading);
    void failAddOn(std::string message);
    void checkGs1Value(std::string_view value);

    // The failures are apart from the tests, which are made for every
    // value, so that building their messages costs the valid ones nothing.
    bool readDigits(std::string_view value);
    bool readSeparatedDigits(std::string_view value);
    bool mayEndInX(std::size_t length) const noexcept;
    std::string misplacedX(std::string_view value, std::size_t index) const;
    // Its length, and what the kind asks of its first digits, with or
    // without the check character.
    bool hasFormOf(const NumberKind& kind, bool withCheck);
    void failForm(const NumberKind& kind, bool withCheck);
    void failUpcE();
    bool hasLength(const NumberKind& kind, std::size_t expected);
    void failUnknownLength();
    bool endsInCheckDigitOf(const NumberKind& kind);
    void failWrongCheckDigit(const NumberKind& kind, char expected);
    // The book's EAN-13 of an ISBN-10's first nine digits: 978, the
    // digits and its own check digit.
    std::string_view bookEan(std::string_view isbnBody);
    void succeed(std::string_view message);
    void fail(std::string message);

    Command command_;
    const NumberKind* kind_;
    KindOfNumber kindOf_ = kindOfNumber;
    std::string_view expectedLengths_;
    bool checksEveryKind_ = false;
    // What a value may hold besides digits, by the kinds it can be: the
    // complete lengths (bit n for n characters) it may end in X at, and
    // whether it may begin with M.
    std::uint32_t xLengths_ = 0;
    bool mayBeginWithM_ = false;
    const NumberKind* checkedKind_ = nullptr;
    Outcome outcome_;
    // The value's characters as a number: the value itself when it holds
    // nothing but digits, or else `separatedDigits_`.
    std::string_view digits_;
    // Kept between calls so that a value costs no allocation.
    std::string separatedDigits_;
    std::string result_;
    std::string bookEan_;
    std::string addOn_;
    std::string message_;
};

} // namespace fendrilux
