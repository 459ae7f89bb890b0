// The kinds of numbers the library completes, checks, converts, hyphenates
// and draws: one row each, holding every fact of the kind, from its name to
// its default symbol. What the rest of the library and the help know of the
// kinds (the lengths check tells apart, the kinds that take an add-on or
// have hyphens, the GS1 keys) is made from the rows. A GS1 key's lengths
// and characters come from the AI table.
#pragma once

#include "checkcharacter.h"
#include "eightcharacters.h"

#include "fendrilux/fault.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux {

namespace gs1 {
struct AiEntry;
}
struct Hyphenated;

// What another form of a number may need besides the number: the two
// digits after an ISSN's seven in its EAN-13.
struct FormSettings {
    std::string_view variant;
};

// Writes a checked number of a kind in another form into `result`, and
// answers the empty text, or why the number has no such form.
using FormStep = std::string (*)(std::string_view number, const FormSettings& settings, std::string& result);

// Another form of a number of a kind, as conversions and symbols name it.
struct KindForm {
    std::string_view name; // "upce", "ean13"
    FormStep step;
};

// What is wrong with a number's characters (the value's separators left
// out): the code, where among the characters, how many of them (0 for the
// number as a whole), and the message.
struct CharacterFault {
    FaultCode code = FaultCode::none;
    std::size_t at = 0;
    std::size_t length = 0;
    std::string message;
};

// What a kind asks of the first digits of its numbers.
struct PrefixRule {
    std::span<const std::string_view> begins{}; // one of these ("978", "979"); none: any
    std::string_view notBegins{};    // but not this one ("9790"); empty: none
    std::string_view whenNot{};      // the message when a number begins otherwise
    std::string_view whenExcluded{}; // the message when it begins with notBegins
    std::string_view printed{};      // the first of `begins` as printed, for the help: "979-0"
};

// A rule of a kind that its prefixes cannot say: a UPC-E must be the one
// its UPC-A has. `fits` is asked of every number of the kind's length,
// with or without its check character; `whyNot` only of one that does not
// fit.
struct OtherRule {
    bool (*fits)(std::string_view characters) noexcept = nullptr;
    CharacterFault (*whyNot)(std::string_view characters) = nullptr;
};

// A kind's old form: a letter first that stands for its prefix, and for
// the same digits in the check character (an ISMN's M for 979-0).
struct OldForm {
    char letter = 0;            // in upper case; 0 for none
    std::string_view standsFor{}; // "9790"
    std::string_view example{};   // a number of the old form, for the help
};

// How check tells a number of the kind without --kind.
enum class Told : unsigned char {
    onlyByKind, // it does not: only check --kind takes it
    byLength,   // the kind of its length
    byLastX,    // of its length, when it ends in X
    byPrefix,   // of its length, when it begins with its prefix; and by its old form's letter
};

struct NumberKind {
    std::string_view name{};  // on the command line: "ean13"
    std::string_view label{}; // in messages: "EAN-13"
    // The rest of its line in the help's table, after the label. A GS1 key
    // whose row says `helpNamesAi` has its AIs and the data the AI table
    // gives it after the check digit between the label and this text.
    std::string_view help{};
    bool helpNamesAi = false;
    // A sentence for the help's paragraph on check, or nothing.
    std::string_view note{};

    // Its lengths and characters: digits, "X" last where the check rule
    // gives one, the old form's letter first.
    std::size_t bodyLength = 0; // characters before the check character; a GS1 key's from its AI
    std::span<const std::size_t> shorterBodies{}; // other lengths of it: a GTIN-8, -12, -13
    OldForm oldForm{};

    // Its check character: by `check` over its own digits, or over those of
    // its other form when `checkOfOtherForm` is given (a UPC-E's is its
    // UPC-A's). `body` has the kind's form.
    CheckRule check = CheckRule::gs1Modulo10;
    char (*checkOfOtherForm)(std::string_view body) noexcept = nullptr;
    // What else it asks of its digits.
    PrefixRule prefix{};
    OtherRule other{};

    // Its other forms: what conversions and symbols make of it.
    std::span<const KindForm> forms{};
    // complete gives this form in a field of its own beside the number, as
    // the desktop window's ISBN calculator does, with this message.
    std::string_view completedWith{};
    std::string_view completedMessage{};

    // Its hyphens, where its agency puts them, or nullptr. It refuses any
    // number that the kind's form does not fit.
    void (*hyphenate)(std::string_view characters, Hyphenated& hyphenated) = nullptr;
    // Whether an EAN-2 or EAN-5 may follow it: 0 when none may, or else
    // where the messages name it among the kinds that take one, from 1.
    unsigned char addOnPlace = 0;

    // Its GS1 AIs, the first the one a key alone stands for.
    std::span<const std::string_view> ais{};
    // The symbol that draws it by default (a symbology's --symbol name);
    // the registry's row says how the number becomes the symbol's data.
    std::string_view symbol{};
    Told told = Told::onlyByKind;

    // Made from the AI table, not written: "valid EAN-13"; and, for a key
    // whose data holds more than digits and their check digit (a serial
    // after it, or no check digit at all), the AI whose data a value is
    // read and checked as, as an element string's.
    std::string_view validMessage{};
    const gs1::AiEntry* dataOfAi = nullptr;
    // Whether it asks nothing of its digits besides their one length: no
    // prefix, no other rule, no old form.
    bool plainForm = false;
};

// Every kind, in the order of the help's table.
std::span<const NumberKind> numberKinds() noexcept;

// The kind named so, in any case ("EAN13", "ean13"), or nullptr.
const NumberKind* kindNamed(std::string_view name) noexcept;

// The form of `kind` named so, or nullptr.
const KindForm* formNamed(const NumberKind& kind, std::string_view name) noexcept;

// How many check characters complete appends to a number of `kind`: 1,
// 2 for a GMN's pair, 0 for a key without any (a GIAI, GINC or CPID).
std::size_t checkCharacterCount(const NumberKind& kind) noexcept;

constexpr bool takesAddOn(const NumberKind& kind) noexcept
{
    return kind.addOnPlace != 0;
}

// Whether `text` begins with `prefix`, a few characters: compared one by
// one, which for the short prefixes of kinds costs less than a call.
constexpr bool beginsWith(std::string_view text, std::string_view prefix) noexcept
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (text[i] != prefix[i])
            return false;
    return true;
}

// Whether a number of `kind` may end in X: its check rule gives X for ten.
constexpr bool mayEndInX(const NumberKind& kind) noexcept
{
    return kind.check == CheckRule::modulo11;
}

// The kinds of the complete numbers of each length, as check tells them by
// length alone: the kind told by the length, the one that a number of that
// length is when it begins with that kind's prefix (13 digits that begin
// with 979-0 are an ISMN), and the one it is when it ends in X (8
// characters an ISSN). Looked up for every number check reads.
struct KindsOfLength {
    const NumberKind* kind = nullptr;
    const NumberKind* byPrefix = nullptr;
    const NumberKind* byLastX = nullptr;
    // The prefix of `byPrefix` as the bytes of a word (eightAt), and the
    // mask of its bytes: a number of the length, which has at least eight
    // characters, begins with it when its first eight masked are the word.
    std::uint64_t prefixWord = 0;
    std::uint64_t prefixMask = 0;

    bool beginsWithPrefix(std::string_view number) const noexcept
    {
        return (eightAt(number, 0) & prefixMask) == prefixWord;
    }
};
extern const std::span<const KindsOfLength> kindsByLength;
// The kind told by its old form's letter, whatever the length (a value that
// begins with M is an old-form ISMN), or nullptr.
extern const NumberKind* const toldInOldForm;

// The kind check tells by the length of a complete number, or nullptr.
inline const NumberKind* kindOfLength(std::size_t length) noexcept
{
    return length < kindsByLength.size() ? kindsByLength[length].kind : nullptr;
}

// Tells the kind of a complete number by its characters as the value
// reader gives them (digits, an "X" at the end, an "M" first), or answers
// nullptr when it cannot.
using KindOfNumber = const NumberKind* (*)(std::string_view characters) noexcept;

// The kind `check` takes a complete number for, or nullptr when none has
// its length: the kind of its length, unless its prefix, its last X or its
// old form's letter tell another (8 characters that end in X are an ISSN,
// a value that begins with M an old-form ISMN).
const NumberKind* kindOfNumber(std::string_view characters) noexcept;

// The kind of `number`, digits as check reads them, when it is a complete
// number of a length check knows whose last character is the check
// character of the others; nullptr otherwise. The kind is kindOfNumber's.
// The common case of check, kept free of allocations and calls.
inline const NumberKind* kindOfValidNumber(std::string_view number) noexcept
{
    if (number.size() >= kindsByLength.size())
        return nullptr;
    const KindsOfLength& kinds = kindsByLength[number.size()];
    const NumberKind* kind = kinds.kind;
    if (kind == nullptr || checkCharacter(number.substr(0, kind->bodyLength), kind->check) != number.back())
        return nullptr;
    // A kind told by its prefix has the check character of the kind of
    // its length.
    if (kinds.byPrefix != nullptr && kinds.beginsWithPrefix(number))
        return kinds.byPrefix;
    return kind;
}

// The kinds that have hyphens, by the length of a complete number, as
// hyphenate tells them: the one of that length, or the one whose prefix
// the number begins with (13 digits that begin with 979-0 are an ISMN, any
// other 13 an ISBN-13), and the one whose old form begins with a letter.
extern const std::span<const KindsOfLength> hyphenatedByLength;
extern const NumberKind* const hyphenatedInOldForm;

// The kind hyphenate takes a complete number for, or nullptr.
inline const NumberKind* kindToHyphenate(std::string_view characters) noexcept
{
    if (!characters.empty() && hyphenatedInOldForm != nullptr && characters.front() == hyphenatedInOldForm->oldForm.letter)
        return hyphenatedInOldForm;
    if (characters.size() >= hyphenatedByLength.size())
        return nullptr;
    const KindsOfLength& kinds = hyphenatedByLength[characters.size()];
    if (kinds.byPrefix != nullptr && kinds.beginsWithPrefix(characters))
        return kinds.byPrefix;
    return kinds.kind;
}

// "8 (ISSN), 10 (ISBN-10), 13 (ISBN-13 or ISMN) or M and 9 (ISMN)": the
// numbers hyphenate takes, for its message of a wrong length.
const std::string& hyphenatedLengths();

// Whether `characters` begin with the letter of `kind`'s old form.
inline bool inOldForm(const NumberKind& kind, std::string_view characters) noexcept
{
    return kind.oldForm.letter != 0 && !characters.empty() && characters.front() == kind.oldForm.letter;
}

// The characters a number of `kind` has before its check character, as the
// value reader gives them: an old-form letter stands for its prefix's
// digits. Of a kind of several lengths, the one nearest `characters`.
std::size_t bodyLengthOf(const NumberKind& kind, std::string_view characters, bool withCheck) noexcept;

// Whether `characters` have a length of a number of `kind`, with or
// without its check character.
bool hasLengthOf(const NumberKind& kind, std::string_view characters, bool withCheck) noexcept;

// Whether `characters`, of a length of `kind`, meet what the kind asks of
// its digits (its prefix, a UPC-E's zeros). An old form's letter stands for
// the prefix.
inline bool fitsFormOf(const NumberKind& kind, std::string_view characters) noexcept
{
    const PrefixRule& prefix = kind.prefix;
    if (!inOldForm(kind, characters)) {
        bool begins = prefix.begins.empty();
        for (const std::string_view one : prefix.begins)
            begins = begins || beginsWith(characters, one);
        if (!begins || (!prefix.notBegins.empty() && beginsWith(characters, prefix.notBegins)))
            return false;
    }
    return kind.other.fits == nullptr || kind.other.fits(characters);
}

// Why `characters` do not fit the form of `kind`; only for those that
// fitsFormOf refuses.
CharacterFault formFaultOf(const NumberKind& kind, std::string_view characters);

// The check character of a kind's characters before it: `body` has the
// kind's length and form. An old-form ISMN's M counts as 979-0, a UPC-E's
// check digit is its UPC-A's.
char checkCharacterOf(const NumberKind& kind, std::string_view body) noexcept;

// Whether `characters` (digits, an "X" at the end, an "M" first, as the
// value reader gives them) are a complete, valid number of `kind`; false
// for a kind whose values are its AI's data.
bool isNumberOf(const NumberKind& kind, std::string_view characters) noexcept;

// "ean8, upca, ...": every kind's name, for the usage messages.
const std::string& kindNames();

// The lengths check tells kinds by, for its message of a wrong length:
// "8 (EAN-8), 10 (ISBN-10), ... or 18 (SSCC)".
const std::string& completeLengths();

// "EAN-13, UPC-A, UPC-E, ISBN-13, ISMN and ISSN": the kinds that take an
// add-on, for messages.
const std::string& kindsTakingAddOn();

// The kind check tells by the length of a complete number and that is a
// GS1 key, whose AI a key alone of that length stands for (14 digits a
// GTIN, 17 a GSIN, 18 an SSCC), or nullptr.
const NumberKind* keyKindOfLength(std::size_t length) noexcept;

// Every such kind, shortest first.
std::span<const NumberKind* const> keyKinds() noexcept;

// The name a key alone goes by, the title of its AI: "GTIN" for an EAN-14.
std::string_view keyName(const NumberKind& kind) noexcept;

} // namespace fendrilux
