#include "valuereader.h"

#include "digits.h"

#include "gs1/aitable.h"
#include "gs1/digitallink.h"
#include "gs1/linters.h"
#include "text/listing.h"
#include "text/names.h"
#include "text/quoting.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fendrilux {

namespace {

bool isSeparator(char c) noexcept
{
    return c == ' ' || c == '-';
}

std::string digitCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " digit" : " digits");
}

constexpr std::uint32_t lengthBit(std::size_t length) noexcept
{
    return length < 32 ? std::uint32_t{1} << length : 0;
}

// "7, 11, 12 or 13": the lengths of `kind`, with or without its check
// character.
std::string lengthsOf(const NumberKind& kind, std::size_t checkLength)
{
    std::vector<std::size_t> lengths(kind.shorterBodies.begin(), kind.shorterBodies.end());
    lengths.push_back(kind.bodyLength);
    std::vector<std::string> texts;
    for (const std::size_t length : lengths)
        texts.push_back(std::to_string(length + checkLength));
    return listed(texts, "or");
}

// Whether `length` is one of the kind's lengths of a number without its
// check character.
bool isBodyLength(const NumberKind& kind, std::size_t length) noexcept
{
    return length == kind.bodyLength
           || std::find(kind.shorterBodies.begin(), kind.shorterBodies.end(), length) != kind.shorterBodies.end();
}

// The kinds that a number read with `kind`, or with any kind check tells
// when it is nullptr, can be.
template <typename Visit>
void forEachKindMeant(const NumberKind* kind, Visit visit)
{
    if (kind != nullptr) {
        visit(*kind);
        return;
    }
    for (const NumberKind& told : numberKinds())
        if (told.told != Told::onlyByKind)
            visit(told);
}

} // namespace

ValueReader::ValueReader(const NumberKind* kind)
    : kind_(kind), expectedLengths_(completeLengths()), takesGs1Values_(kind == nullptr)
{
    forEachKindMeant(kind, [this](const NumberKind& meant) {
        if (fendrilux::mayEndInX(meant))
            xLengths_ |= lengthBit(meant.bodyLength + 1);
        if (meant.oldForm.letter != 0)
            oldFormLetter_ = meant.oldForm.letter;
    });
}

ValueReader::ValueReader(KindOfNumber kindOf, std::string_view expectedLengths) : ValueReader(nullptr)
{
    kindOf_ = kindOf;
    expectedLengths_ = expectedLengths;
    takesGs1Values_ = false;
}

const TypedValue* ValueReader::read(std::string_view value)
{
    typed_.addOn = {};
    // The common case: a valid number of digits alone, of a kind check
    // tells by itself, as kindOfValidNumber tells it.
    if (kind_ == nullptr && kindOf_ == kindOfNumber && allDigits(value)) {
        if (const NumberKind* kind = kindOfValidNumber(value)) {
            kindRead_ = kind;
            typed_.type = ValueType::number;
            typed_.kind = kind;
            typed_.number = value;
            typed_.digitsOnly = true;
            return &typed_;
        }
    }
    kindRead_ = nullptr;
    if (takesGs1Values_ && gs1::looksLikeGs1Value(value))
        return readGs1Value(value);
    if (readsAiData())
        return readAiData(value);
    // A value of digits alone has no add-on: this costs the plain number
    // nothing.
    if (!allDigits(value)) {
        if (const std::optional<AddOnReading> reading = readAddOn(value, kind_, kindOf_)) {
            // A book's number with a wrong check digit before its price:
            // its fault is told, unless all the digits make another number.
            if (!reading->certain)
                if (const TypedValue* number = readNumber(value))
                    return number;
            return readWithAddOn(value, *reading) ? &typed_ : nullptr;
        }
    }
    return readNumber(value);
}

// A complete number of the kind asked for or told by the number.
const TypedValue* ValueReader::readNumber(std::string_view value)
{
    if (!readDigits(value, true))
        return nullptr;
    const NumberKind* kind = kind_ != nullptr ? kind_ : kindOf_(digits_);
    if (kind == nullptr) {
        failUnknownLength();
        return nullptr;
    }
    kindRead_ = kind;
    // A kind told by the number has its length already; one without
    // rules of form, as nearly every number is, costs nothing more.
    if (((kind_ != nullptr || !kind->plainForm) && !hasFormOf(*kind, true)) || !endsInCheckDigitOf(*kind))
        return nullptr;
    typed_.type = ValueType::number;
    typed_.kind = kind;
    typed_.number = digits_;
    return &typed_;
}

// The number, then its add-on: 2 or 5 digits (blanks and hyphens between
// them are separators, as in a number) after a kind that takes one. Of
// several faults the one said is the first of: no number at all, a
// character the add-on cannot hold, a kind that takes no add-on, the
// add-on's length, and then whatever is wrong with the number.
bool ValueReader::readWithAddOn(std::string_view value, const AddOnReading& reading)
{
    kindRead_ = nullptr;
    typed_.digitsOnly = false;
    if (reading.number.find_first_not_of(" -") == std::string_view::npos) {
        fail(FaultCode::empty, 0, 0, "no number before the +");
        return false;
    }
    const bool numberValid = readNumber(reading.number) != nullptr;
    const NumberKind* kind = kindRead_;
    // The value holds more than the number's digits: it is not echoed as
    // they are.
    typed_.digitsOnly = false;
    // The add-on as written, with the "+" that may stand before it.
    const std::size_t addOnStart = value[reading.addOnAt - 1] == '+' ? reading.addOnAt - 1 : reading.addOnAt;
    const std::size_t addOnBytes = value.size() - addOnStart;
    addOn_.clear();
    for (std::size_t i = 0; i < reading.addOn.size(); ++i) {
        const char c = reading.addOn[i];
        if (isDigit(c)) {
            addOn_ += c;
        } else if (!isSeparator(c)) {
            value_ = value;
            failCharacter(value, reading.addOnAt + i, " in the add-on");
            return false;
        }
    }
    // A fault of the add-on is said whatever the number before it is.
    if (kind != nullptr && !takesAddOn(*kind)) {
        fail(FaultCode::addOn, addOnStart, addOnBytes,
                  "no add-on can follow " + std::string(kind->label) + ": only " + kindsTakingAddOn() + " take one");
        return false;
    }
    if (addOn_.size() != 2 && addOn_.size() != 5) {
        fail(FaultCode::addOn, addOnStart, addOnBytes,
                  "an add-on has 2 or 5 digits, not " + std::to_string(addOn_.size()));
        return false;
    }
    if (!numberValid)
        return false;
    typed_.addOn = addOn_;
    typed_.addOnAt = addOnStart;
    return true;
}

const TypedValue* ValueReader::readGs1Value(std::string_view value)
{
    typed_.digitsOnly = false;
    gs1::ReadResult read = gs1::readGs1Value(value);
    const bool digitalLink = gs1::looksLikeDigitalLink(value);
    if (!read.valid()) {
        fail(read.fault.code, read.fault.position, read.fault.length, std::move(read.fault.message));
        return nullptr;
    }
    typed_.type = digitalLink ? ValueType::digitalLink : ValueType::elementString;
    typed_.kind = nullptr;
    typed_.number = {};
    typed_.elements = std::move(read.elements);
    return &typed_;
}

// A key whose data holds more than a number: checked as its AI's data is
// in an element string.
const TypedValue* ValueReader::readAiData(std::string_view value)
{
    kindRead_ = kind_;
    typed_.digitsOnly = nonEmptyDigits(value);
    if (value.empty()) {
        fail(FaultCode::empty, 0, 0, "empty value");
        return nullptr;
    }
    if (Fault fault = gs1::aiDataError(*kind_->dataOfAi, value); !fault.message.empty()) {
        fail(fault.code, 0, 0, std::move(fault.message));
        return nullptr;
    }
    typed_.type = ValueType::number;
    typed_.kind = kind_;
    typed_.number = value;
    return &typed_;
}

const std::string_view* ValueReader::readBody(std::string_view value)
{
    kindRead_ = kind_;
    const gs1::AiEntry* entry = kind_->dataOfAi;
    if (checkCharacterCount(*kind_) == 2) {
        // Two check characters after the data, whose characters are those
        // of GS1 set 82.
        value_ = digits_ = value;
        typed_.digitsOnly = nonEmptyDigits(value);
        const std::size_t longest = entry->components.back().maxLength - 2u;
        if (value.empty() || value.size() > longest) {
            fail(FaultCode::length, 0, 0,
                 "wrong length: " + std::to_string(value.size()) + " characters, expected 1 to "
                     + std::to_string(longest) + " (" + std::string(kind_->label)
                     + " without its check characters)");
            return nullptr;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (gs1::characterSet82.find(value[i]) == std::string_view::npos) {
                failCharacter(value, i, " (not in GS1 character set 82)");
                return nullptr;
            }
        }
        bodyView_ = value;
        return &bodyView_;
    }
    if (!readDigits(value, false) || !hasFormOf(*kind_, false))
        return nullptr;
    if (entry != nullptr) {
        // The rules of the parts of a key's data before its check digit (a
        // GRAI's first digit is 0).
        std::size_t at = 0;
        for (const gs1::DataComponent& part : entry->components) {
            if (at + part.maxLength > digits_.size())
                break;
            const std::string_view piece = digits_.substr(at, part.maxLength);
            if (const Fault fault = gs1::partFault(part, piece); !fault.message.empty()) {
                fail(FaultCode::form, byteOf(at), bytesOf(at, piece.size()),
                     "not a " + std::string(kind_->label) + ": " + (piece.size() == 1 ? "the digit at position "
                                                                                      : "the digits from position ")
                         + std::to_string(byteOf(at) + 1) + " " + fault.message);
                return nullptr;
            }
            at += part.maxLength;
        }
    }
    bodyView_ = digits_;
    return &bodyView_;
}

inline bool ValueReader::readDigits(std::string_view value, bool withCheck)
{
    value_ = value;
    if (nonEmptyDigits(value)) {
        digits_ = value;
        typed_.digitsOnly = true;
        return true;
    }
    typed_.digitsOnly = false;
    return readSeparatedDigits(value, withCheck);
}

bool ValueReader::readSeparatedDigits(std::string_view value, bool withCheck)
{
    if (value.empty()) {
        fail(FaultCode::empty, 0, 0, "empty value");
        return false;
    }
    // A value to complete has its old form's letter but never its check
    // character.
    const std::uint32_t xLengths = withCheck ? xLengths_ : 0;
    separatedDigits_.clear();
    std::size_t xPosition = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (isSeparator(c))
            continue;
        if (xPosition != 0) {
            failMisplacedX(value, xPosition - 1);
            return false;
        }
        if (isDigit(c)) {
            separatedDigits_ += c;
        } else if (xLengths != 0 && (c == 'X' || c == 'x')) {
            xPosition = i + 1;
            separatedDigits_ += 'X';
        } else if (oldFormLetter_ != 0 && separatedDigits_.empty() && lowerCase(c) == lowerCase(oldFormLetter_)) {
            separatedDigits_ += oldFormLetter_;
        } else {
            failCharacter(value, i);
            return false;
        }
    }
    digits_ = separatedDigits_;
    if (digits_.empty()) {
        fail(FaultCode::empty, 0, 0, "no digits, only blanks and hyphens");
        return false;
    }
    if (xPosition != 0 && !mayEndInX(digits_.size())) {
        failMisplacedX(value, xPosition - 1);
        return false;
    }
    return true;
}

bool ValueReader::mayEndInX(std::size_t length) const noexcept
{
    return (xLengths_ & lengthBit(length)) != 0 && digits_.front() != oldFormLetter_;
}

void ValueReader::failMisplacedX(std::string_view value, std::size_t index)
{
    std::string kinds;
    forEachKindMeant(kind_, [&](const NumberKind& kind) {
        if (!fendrilux::mayEndInX(kind) || (xLengths_ & lengthBit(kind.bodyLength + 1)) == 0)
            return;
        kinds += kinds.empty() ? "the last of the " : " or of the ";
        kinds += std::to_string(kind.bodyLength + 1) + " characters of an " + std::string(kind.label);
    });
    failCharacter(value, index, ": only " + kinds + " can be X");
}

inline bool ValueReader::hasFormOf(const NumberKind& kind, bool withCheck)
{
    if (!hasLengthOf(kind, digits_, withCheck)) {
        failLength(kind, withCheck);
        return false;
    }
    if (fitsFormOf(kind, digits_))
        return true;
    CharacterFault fault = formFaultOf(kind, digits_);
    const std::size_t at = byteOf(fault.at);
    fail(fault.code, fault.length == 0 ? 0 : at, fault.length == 0 ? 0 : bytesOf(fault.at, fault.length),
         std::move(fault.message));
    return false;
}

void ValueReader::failLength(const NumberKind& kind, bool withCheck)
{
    const std::size_t checkLength = withCheck ? 1 : 0;
    if (inOldForm(kind, digits_)) {
        fail(FaultCode::length, 0, 0,
             std::string("wrong length: ") + kind.oldForm.letter + " and " + digitCount(digits_.size() - 1)
                 + ", expected " + kind.oldForm.letter + " and "
                 + std::to_string(bodyLengthOf(kind, digits_, withCheck) - 1 + checkLength) + " (old-form "
                 + std::string(kind.label) + (withCheck ? ")" : " without its check digit)"));
        return;
    }
    std::string message = "wrong length: " + digitCount(digits_.size()) + ", expected " + lengthsOf(kind, checkLength)
                          + " (" + std::string(kind.label);
    if (!withCheck) {
        message += " without its check digit";
        if (!digits_.empty() && isBodyLength(kind, digits_.size() - 1))
            message += "; check verifies a complete number";
    }
    fail(FaultCode::length, 0, 0, message + ")");
}

void ValueReader::failUnknownLength()
{
    fail(FaultCode::length, 0, 0,
         "wrong length: " + digitCount(digits_.size()) + ", expected " + std::string(expectedLengths_));
}

inline bool ValueReader::endsInCheckDigitOf(const NumberKind& kind)
{
    const std::string_view body = digits_.substr(0, digits_.size() - 1);
    // Most kinds, nearly every number, without the call.
    const char expected = kind.checkOfOtherForm == nullptr && !inOldForm(kind, body)
                              ? checkCharacter(body, kind.check)
                              : checkCharacterOf(kind, body);
    if (expected == digits_.back())
        return true;
    failWrongCheckDigit(kind, expected);
    return false;
}

void ValueReader::failWrongCheckDigit(const NumberKind& kind, char expected)
{
    const std::size_t last = digits_.size() - 1;
    fail(FaultCode::checkDigit, byteOf(last), 1,
         std::string("wrong check digit: ") + digits_.back() + ", expected " + expected + " ("
             + std::string(kind.label) + ")");
}

std::size_t ValueReader::byteOf(std::size_t index) const noexcept
{
    if (digits_.data() == value_.data())
        return index;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value_.size(); ++i) {
        if (isSeparator(value_[i]))
            continue;
        if (characters++ == index)
            return i;
    }
    return value_.size();
}

std::size_t ValueReader::bytesOf(std::size_t index, std::size_t count) const noexcept
{
    return count == 0 ? 0 : byteOf(index + count - 1) + 1 - byteOf(index);
}

void ValueReader::fail(FaultCode code, std::size_t at, std::size_t length, std::string message)
{
    fault_.code = code;
    fault_.position = at;
    fault_.length = length;
    fault_.message = std::move(message);
}

// `at` counts from 0; the position said counts bytes from 1.
void ValueReader::failCharacter(std::string_view value, std::size_t at, std::string_view after)
{
    std::string message = "invalid character ";
    appendQuotedCharacter(message, value, at);
    message += " at position " + std::to_string(at + 1);
    message += after;
    fail(FaultCode::character, at, characterLength(value, at), std::move(message));
}

} // namespace fendrilux
