// Completes, checks or converts one value, read strictly: unlike the desktop
// window, which takes what was typed and counts a letter as 0, a batch tool
// has no one watching each result, so it refuses what cannot be a number.
#pragma once

#include "numberkinds.h"

#include <cstddef>
#include <string>
#include <string_view>

enum class Command {
    complete, // appends the check digit of the chosen kind
    check,    // verifies a complete number of any kind
    toIsbn10, // ISBN-13 to ISBN-10
    toIsbn13, // ISBN-10 to ISBN-13
};

// The texts stay valid until the next value is processed, and no longer
// than the value itself: they may be parts of it.
struct Outcome {
    bool valid = false;       // the number itself is right
    bool unwritten = false;   // valid, but its file could not be written: the message says why
    bool digitsOnly = false;  // the value holds nothing but digits
    std::string_view result;  // the completed, checked or converted number
    std::string_view bookEan; // complete isbn: the ISBN-10's EAN-13
    std::string_view message; // its kind, or what is wrong with the value
};

class ValueProcessor {
public:
    // `kind` is the kind to complete; the other commands find the kind
    // themselves and take nullptr.
    ValueProcessor(Command command, const NumberKind* kind);

    // Whether an outcome has the book's EAN-13 beside its result: complete
    // isbn gives both, each meant for a field of its own.
    bool givesBookEan() const noexcept;

    // The outcome stays valid until the next call. A value holds digits,
    // and "X" as the check character of an ISBN-10; blanks and hyphens
    // between them are dropped, as in a printed ISBN; anything else makes
    // it invalid.
    const Outcome& process(std::string_view value);

private:
    void complete(std::string_view value);
    void check(std::string_view value);
    void checkGs1Value(std::string_view value);
    void toIsbn10(std::string_view value);
    void toIsbn13(std::string_view value);

    // The failures are apart from the tests, which are made for every
    // value, so that building their messages costs the valid ones nothing.
    bool readDigits(std::string_view value, bool isbn10Allowed);
    bool readSeparatedDigits(std::string_view value, bool isbn10Allowed);
    bool hasLength(const NumberKind& kind, std::size_t expected);
    void failUnknownLength();
    bool hasBookPrefixOrSays();
    bool endsInCheckDigitOf(const NumberKind& kind);
    void failWrongCheckDigit(const NumberKind& kind, char expected);
    // The book's EAN-13 of an ISBN-10's first nine digits: 978, the
    // digits and its own check digit.
    std::string_view bookEan(std::string_view isbnBody);
    void succeed(std::string_view message);
    void fail(std::string message);

    Command command_;
    const NumberKind* kind_;
    const NumberKind& isbn10_;
    const NumberKind& isbn13_;
    Outcome outcome_;
    // The value's digits, "X" included when it ends an ISBN-10: the value
    // itself when it holds nothing else, or else `separatedDigits_`.
    std::string_view digits_;
    // Kept between calls so that a value costs no allocation.
    std::string separatedDigits_;
    std::string result_;
    std::string bookEan_;
    std::string message_;
};
