// The kinds of numbers the tool completes, checks and converts, each with
// the rule that gives its check character (engine/checkcharacter.h).
#pragma once

#include "engine/checkcharacter.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

enum class KindRule {
    plain,
    bookPrefix, // an ISBN-13: an EAN-13 that begins with 978 or 979
    isbn10,     // its check character may be "X"
};

struct NumberKind {
    std::string_view name;         // on the command line of `complete`: "ean13"
    std::string_view label;        // in messages: "EAN-13"
    std::string_view validMessage; // what check says of a valid number: "valid EAN-13"
    std::size_t bodyLength;        // digits before the check character
    CheckRule check;               // how the check character is computed
    KindRule rule;
};

// The kind `complete` knows by `name`, in any case ("EAN13", "ean13"),
// or nullptr.
const NumberKind* kindNamed(std::string_view name);

// The kinds `check` tells apart by the length of a complete number: the
// kind of each length, or nullptr where no kind has it. Looked up for
// every number check reads, and so inline with what uses it.
extern const std::span<const NumberKind* const> kindsByLength;

// The kind of a complete number of `length` characters, as `check` tells
// them apart, or nullptr when no kind has that length.
inline const NumberKind* kindOfLength(std::size_t length) noexcept
{
    return length < kindsByLength.size() ? kindsByLength[length] : nullptr;
}

// The kind of `number`, digits as check reads them ("X" may end an
// ISBN-10), when it is a complete number of a length check knows whose
// last character is the check character of the others; nullptr otherwise.
inline const NumberKind* kindOfValidNumber(std::string_view number) noexcept
{
    const NumberKind* kind = kindOfLength(number.size());
    if (kind == nullptr || checkCharacter(number.substr(0, kind->bodyLength), kind->check) != number.back())
        return nullptr;
    return kind;
}

// The names `complete` knows, for the usage message: "ean8, upca, ...".
const std::string& kindNames();

// The lengths `check` knows: "8 (EAN-8), 10 (ISBN-10), ... or 18 (SSCC)".
const std::string& completeLengths();

// True when `digits` begins with a prefix of books, 978 or 979.
bool hasBookPrefix(std::string_view digits) noexcept;
