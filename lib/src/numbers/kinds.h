// The kinds of numbers the tool completes, checks and converts, each with
// the rule that gives its check character (engine/checkcharacter.h).
#pragma once

#include "checkcharacter.h"

#include "text/names.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux {

enum class KindRule {
    plain,
    bookPrefix, // an ISBN-13: an EAN-13 that begins with 978 or 979, but not 979-0
    isbn10,     // complete gives its 978 EAN-13 beside it
    ismn,       // 979-0 and 9 digits, or the old form: M and 9 digits
    upcE,       // number system 0 or 1; the check digit is that of its UPC-A
};

// Whether a kind's check character is that of its own digits by its
// CheckRule, rather than that of another form of the number.
constexpr bool checksItsOwnDigits(KindRule rule) noexcept
{
    return rule != KindRule::ismn && rule != KindRule::upcE;
}

// A kind whose check is modulo 11 may end in "X" (ISBN-10, ISSN).
struct NumberKind {
    std::string_view name;         // on the command line of `complete`: "ean13"
    std::string_view label;        // in messages: "EAN-13"
    std::string_view validMessage; // what check says of a valid number: "valid EAN-13"
    std::size_t bodyLength;        // digits before the check character
    CheckRule check;               // how the check character is computed
    KindRule rule;
    std::string_view help;         // its line in the help's table of kinds, after the length
};

// The ISMN's prefix in its current form, which ISBNs do not begin with.
inline constexpr std::string_view ismnPrefix = "9790";
// The old form's letter, which stands for 979-0.
inline constexpr char ismnLetter = 'M';
// Why a 979-0 number is no ISBN.
inline constexpr std::string_view ismnPrefixIsNoIsbn = "979-0 is the ISMN's prefix, not an ISBN's";

// Every kind, in the order of the help's table.
std::span<const NumberKind> numberKinds() noexcept;

// The kind `complete` knows by `name`, in any case ("EAN13", "ean13"),
// or nullptr.
const NumberKind* kindNamed(std::string_view name);

// The kinds `check` tells apart by the length of a complete number: the
// kind of each length, or nullptr where no kind has it. Looked up for
// every number check reads, and so inline with what uses it.
extern const std::span<const NumberKind* const> kindsByLength;

// The ISMN, which 13 digits are when they begin with 979-0.
extern const NumberKind* const ismnKind;

// The kind of a complete number of `length` characters, as `check` tells
// them apart by length alone, or nullptr when no kind has that length.
inline const NumberKind* kindOfLength(std::size_t length) noexcept
{
    return length < kindsByLength.size() ? kindsByLength[length] : nullptr;
}

// Tells the kind of a complete number by its characters as the value
// reader gives them (digits, an "X" at the end, an "M" first), or answers
// nullptr when it cannot. A kind of the plain rule is told only for a
// number of its length.
using KindOfNumber = const NumberKind* (*)(std::string_view characters) noexcept;

// The kind `check` takes a complete number for, or nullptr when none has
// its length. The length decides: 8 characters are an EAN-8, unless they
// end in X, an ISSN; 13 an EAN-13, unless they begin with 979-0, an ISMN; a
// value that begins with M is an old-form ISMN whatever its length.
const NumberKind* kindOfNumber(std::string_view characters) noexcept;

// The kind of `number`, digits as check reads them ("X" may end an
// ISBN-10), when it is a complete number of a length check knows whose
// last character is the check character of the others; nullptr otherwise.
// The kind is kindOfNumber's: 13 digits that begin with 979-0 are an ISMN.
inline const NumberKind* kindOfValidNumber(std::string_view number) noexcept
{
    const NumberKind* kind = kindOfLength(number.size());
    if (kind == nullptr || checkCharacter(number.substr(0, kind->bodyLength), kind->check) != number.back())
        return nullptr;
    return number.size() == ismnKind->bodyLength + 1 && number.starts_with(ismnPrefix) ? ismnKind : kind;
}

// The digits a number of `kind` has before its check character, as the
// value reader gives its characters: an old-form ISMN's M stands for the
// four digits 979-0.
inline std::size_t bodyLengthOf(const NumberKind& kind, std::string_view characters) noexcept
{
    const bool oldIsmn = kind.rule == KindRule::ismn && !characters.empty() && characters.front() == ismnLetter;
    return oldIsmn ? kind.bodyLength - ismnPrefix.size() + 1 : kind.bodyLength;
}

// Whether `characters` have the length of a number of `kind`, with or
// without its check character, and what the kind's rule asks of them: the
// prefix of books, 979-0 or M, a number system, or, for a UPC-E, that it
// is the UPC-E of its UPC-A.
bool fitsFormOf(const NumberKind& kind, std::string_view characters, bool withCheck) noexcept;

// The check character of a kind's digits before it: `body` has the kind's
// form. A UPC-E's is that of its UPC-A, an ISMN's that of its 979-0 form.
char checkCharacterOf(const NumberKind& kind, std::string_view body) noexcept;

// Whether `characters` (digits, an "X" at the end, an "M" first, as the
// value reader gives them) are a complete, valid number of `kind`.
bool isNumberOf(const NumberKind& kind, std::string_view characters) noexcept;

// The names `complete` knows, for the usage message: "ean8, upca, ...".
const std::string& kindNames();

// The lengths `check` knows: "8 (EAN-8), 10 (ISBN-10), ... or 18 (SSCC)".
const std::string& completeLengths();

// True when `digits` begins with a prefix of books, 978 or 979.
inline bool hasBookPrefix(std::string_view digits) noexcept
{
    return digits.starts_with("978") || digits.starts_with("979");
}

} // namespace fendrilux
