// What a value is, told once, for check, convert and barcode alike: a
// number of a kind, perhaps with its add-on; a GS1 element string; or a
// GS1 Digital Link URI; or why it is none of them, with a fault's code and
// where in the value it is. The value is read strictly: unlike the desktop
// window, which takes what was typed and counts a letter as 0, a batch
// tool has no one watching each result, so it refuses what cannot be a
// number.
#pragma once

#include "addonreading.h"
#include "kinds.h"

#include "fendrilux/fault.h"
#include "gs1/elementstring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fendrilux {

enum class ValueType : unsigned char {
    number,        // a number of a kind, or a GS1 key given as its AI's data
    elementString, // "(01)09506000134352(10)ABC"
    digitalLink,   // "https://id.gs1.org/01/09506000134352"
};

// A value as the reader tells it. Its texts may be parts of the value, and
// stay valid until the next value is read.
struct TypedValue {
    ValueType type = ValueType::number;
    // A number's kind, and its characters: digits, "X" and "M" in upper
    // case, the separators left out; a key read as its AI's data has the
    // data as given.
    const NumberKind* kind = nullptr;
    std::string_view number;
    // Its add-on's digits, or nothing, and where the add-on as written
    // begins in the value, with its "+" or after its blank; it goes on to
    // the value's end.
    std::string_view addOn;
    std::size_t addOnAt = 0;
    // The value is the number's digits and nothing else.
    bool digitsOnly = false;
    // An element string's or a URI's elements, in the order given; those
    // of an earlier value when this one is a number.
    gs1::ElementString elements;
};

class ValueReader {
public:
    // `kind`: the kind every number is read as (check --kind), or nullptr:
    // the kind each number tells by itself (kindOfNumber), with element
    // strings and Digital Link URIs besides.
    explicit ValueReader(const NumberKind* kind);
    // Numbers of the kinds `kindOf` tells, whose complete lengths
    // `expectedLengths` lists for a message ("8 (ISSN) or 10 (ISBN-10)"); no
    // GS1 values.
    ValueReader(KindOfNumber kindOf, std::string_view expectedLengths);

    // The value, or nullptr when it is no valid one; fault() then says
    // why. A value holds digits, "X" as the check character of an ISBN-10
    // or ISSN and "M" at the start of an old-form ISMN, where the kinds
    // that can be meant allow them; blanks and hyphens between them are
    // dropped, as in a printed ISBN; anything else makes it invalid. A key
    // whose data holds more than a number (a GRAI's serial) is read as its
    // AI's data, character for character, as in an element string.
    const TypedValue* read(std::string_view value);

    // A number of the reader's kind without its check character, as
    // complete takes it: its characters, as read() gives a number's, or
    // nullptr with the fault.
    const std::string_view* readBody(std::string_view value);

    // Why the last value is none; only after a read that gave nothing.
    const Fault& fault() const noexcept { return fault_; }

    // Whether the last value held nothing but digits, even one that was not
    // valid: it is then shown as it came.
    bool digitsOnly() const noexcept { return typed_.digitsOnly; }

    // The kind of the last number read, once it was told, even of one that
    // was not valid; nullptr before.
    const NumberKind* kindRead() const noexcept { return kindRead_; }

    // Whether the reader reads a number for complete, or a complete
    // number, of its kind as the data of its AI.
    bool readsAiData() const noexcept { return kind_ != nullptr && kind_->dataOfAi != nullptr; }

private:
    const TypedValue* readNumber(std::string_view value);
    bool readWithAddOn(std::string_view value, const AddOnReading& reading);
    const TypedValue* readGs1Value(std::string_view value);
    const TypedValue* readAiData(std::string_view value);

    // The failures are apart from the tests, which are made for every
    // value, so that building their messages costs the valid ones nothing.
    bool readDigits(std::string_view value, bool withCheck);
    bool readSeparatedDigits(std::string_view value, bool withCheck);
    bool mayEndInX(std::size_t length) const noexcept;
    void failMisplacedX(std::string_view value, std::size_t index);
    // Its length, and what the kind asks of its first digits, with or
    // without the check character.
    bool hasFormOf(const NumberKind& kind, bool withCheck);
    void failLength(const NumberKind& kind, bool withCheck);
    void failUnknownLength();
    bool endsInCheckDigitOf(const NumberKind& kind);
    void failWrongCheckDigit(const NumberKind& kind, char expected);

    // Where the character `index` of the number's characters is in the
    // value read, in bytes from 0, and how many bytes `count` of them from
    // there take.
    std::size_t byteOf(std::size_t index) const noexcept;
    std::size_t bytesOf(std::size_t index, std::size_t count) const noexcept;
    void fail(FaultCode code, std::size_t at, std::size_t length, std::string message);
    void failCharacter(std::string_view value, std::size_t at, std::string_view after = {});

    const NumberKind* kind_;
    KindOfNumber kindOf_ = kindOfNumber;
    std::string_view expectedLengths_;
    bool takesGs1Values_ = false;
    // What a value may hold besides digits, by the kinds it can be: the
    // complete lengths (bit n for n characters) it may end in X at, and the
    // letter an old form may begin with.
    std::uint32_t xLengths_ = 0;
    char oldFormLetter_ = 0;
    const NumberKind* kindRead_ = nullptr;
    TypedValue typed_;
    Fault fault_;
    // The value being read, and its characters as a number: the value
    // itself when it holds nothing but digits, or else `separatedDigits_`.
    std::string_view value_;
    std::string_view digits_;
    // Kept between calls so that a value costs no allocation.
    std::string separatedDigits_;
    std::string addOn_;
    std::string body_;
    std::string_view bodyView_;
};

} // namespace fendrilux
