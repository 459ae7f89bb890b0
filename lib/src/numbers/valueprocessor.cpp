#include "valueprocessor.h"

#include "bookean.h"
#include "digits.h"

#include "text/quoting.h"
#include "checkcharacter.h"
#include "ismn.h"
#include "zerosuppression.h"
#include "gs1/digitallink.h"

#include <utility>

namespace fendrilux {

namespace {

bool isSeparator(char c) noexcept
{
    return c == ' ' || c == '-';
}

// `index` counts from 0; the position said counts bytes from 1.
std::string invalidCharacter(std::string_view value, std::size_t index)
{
    std::string message = "invalid character ";
    appendQuotedCharacter(message, value, index);
    message += " at position " + std::to_string(index + 1);
    return message;
}

std::string digitCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " digit" : " digits");
}

constexpr std::uint32_t lengthBit(std::size_t length) noexcept
{
    return length < 32 ? std::uint32_t{1} << length : 0;
}

// The kinds checked by modulo 11, whose check character may be X.
constexpr std::string_view xKinds[] = {"isbn", "issn"};

} // namespace

ValueProcessor::ValueProcessor(Command command, const NumberKind* kind)
    : command_(command), kind_(kind), expectedLengths_(completeLengths()),
      checksEveryKind_(command == Command::check && kind == nullptr)
{
    // A number to check may have an X or an M where the kinds it can be
    // have one; a value to complete has its M but never its check
    // character.
    mayBeginWithM_ = kind == nullptr || kind->rule == KindRule::ismn;
    for (const std::string_view name : xKinds) {
        const NumberKind* xKind = kindNamed(name);
        if (command == Command::check && (kind == nullptr || kind == xKind))
            xLengths_ |= lengthBit(xKind->bodyLength + 1);
    }
}

ValueProcessor::ValueProcessor(KindOfNumber kindOf, std::string_view expectedLengths)
    : ValueProcessor(Command::check, nullptr)
{
    kindOf_ = kindOf;
    expectedLengths_ = expectedLengths;
    checksEveryKind_ = false;
}

bool ValueProcessor::givesBookEan() const noexcept
{
    return command_ == Command::complete && kind_->rule == KindRule::isbn10;
}

const Outcome& ValueProcessor::process(std::string_view value)
{
    outcome_ = Outcome();
    checkedKind_ = nullptr;
    switch (command_) {
    case Command::complete: complete(value); break;
    case Command::check: check(value); break;
    }
    return outcome_;
}

void ValueProcessor::complete(std::string_view value)
{
    if (!readDigits(value) || !hasFormOf(*kind_, false))
        return;
    result_.assign(digits_);
    result_ += checkCharacterOf(*kind_, digits_);
    outcome_.result = result_;
    if (kind_->rule == KindRule::isbn10) {
        // As the window's ISBN calculator: the ISBN-10 and the book's EAN-13.
        outcome_.bookEan = bookEan(digits_);
        succeed("ISBN-10 and its EAN-13");
        return;
    }
    succeed(kind_->label);
}

void ValueProcessor::check(std::string_view value)
{
    if (checksEveryKind_ && gs1::looksLikeGs1Value(value)) {
        checkGs1Value(value);
        return;
    }
    // A value of digits alone has no add-on: this costs the plain number
    // nothing.
    if (!allDigits(value)) {
        if (const std::optional<AddOnReading> reading = readAddOn(value, kind_, kindOf_)) {
            // A book's number with a wrong check digit before its price:
            // its fault is told, unless all the digits make another number.
            if (reading->certain || !checkNumber(value))
                checkWithAddOn(value, *reading);
            return;
        }
    }
    checkNumber(value);
}

// A complete number of the kind asked for or told by the number; answers
// whether it is valid.
bool ValueProcessor::checkNumber(std::string_view value)
{
    if (!readDigits(value))
        return false;
    const NumberKind* kind = kind_ != nullptr ? kind_ : kindOf_(digits_);
    if (kind == nullptr) {
        failUnknownLength();
        return false;
    }
    checkedKind_ = kind;
    // A plain kind told by the number has its length already; the form of
    // nearly every number costs nothing more.
    const bool toldPlain = kind_ == nullptr && kind->rule == KindRule::plain;
    if ((!toldPlain && !hasFormOf(*kind, true)) || !endsInCheckDigitOf(*kind))
        return false;
    outcome_.result = digits_;
    succeed(kind->validMessage);
    return true;
}

// The number, then its add-on: 2 or 5 digits (blanks and hyphens between
// them are separators, as in a number) after a kind that takes one. Of
// several faults the one said is the first of: no number at all, a
// character the add-on cannot hold, a kind that takes no add-on, the
// add-on's length, and then whatever is wrong with the number.
void ValueProcessor::checkWithAddOn(std::string_view value, const AddOnReading& reading)
{
    outcome_ = Outcome();
    checkedKind_ = nullptr;
    if (reading.number.find_first_not_of(" -") == std::string_view::npos) {
        fail("no number before the +");
        return;
    }
    const bool numberValid = checkNumber(reading.number);
    const NumberKind* kind = checkedKind_;
    // The value holds more than the number's digits: it is not echoed as
    // they are.
    outcome_.digitsOnly = false;
    addOn_.clear();
    for (std::size_t i = 0; i < reading.addOn.size(); ++i) {
        const char c = reading.addOn[i];
        if (isDigit(c)) {
            addOn_ += c;
        } else if (!isSeparator(c)) {
            failAddOn(invalidCharacter(value, reading.addOnAt + i) + " in the add-on");
            return;
        }
    }
    if (kind != nullptr && !takesAddOn(kind->name)) {
        failAddOn("no add-on can follow " + std::string(kind->label) + ": only " + kindsTakingAddOn() + " take one");
        return;
    }
    if (addOn_.size() != 2 && addOn_.size() != 5) {
        failAddOn("an add-on has 2 or 5 digits, not " + std::to_string(addOn_.size()));
        return;
    }
    if (!numberValid)
        return;
    result_.assign(digits_);
    result_ += '+';
    result_ += addOn_;
    outcome_.result = result_;
    outcome_.addOn = addOn_;
    message_ = std::string(kind->validMessage) + " with the add-on " + addOn_;
    succeed(message_);
}

// A fault of the add-on, whatever the number before it is.
void ValueProcessor::failAddOn(std::string message)
{
    outcome_ = Outcome();
    fail(std::move(message));
}

void ValueProcessor::failUnknownLength()
{
    fail("wrong length: " + digitCount(digits_.size()) + ", expected " + std::string(expectedLengths_));
}

// A GS1 element string or Digital Link URI: the element string in its human
// form and the titles of its AIs.
void ValueProcessor::checkGs1Value(std::string_view value)
{
    gs1::ReadResult read = gs1::readGs1Value(value);
    if (!read.valid()) {
        fail(std::move(read.fault.message));
        return;
    }
    result_ = gs1::humanForm(read.elements);
    outcome_.result = result_;
    message_ = "valid " + gs1::titles(read.elements);
    succeed(message_);
}

std::string_view ValueProcessor::bookEan(std::string_view isbnBody)
{
    appendBookEan(isbnBody, bookEan_);
    return bookEan_;
}

inline bool ValueProcessor::readDigits(std::string_view value)
{
    if (!value.empty() && allDigits(value)) {
        digits_ = value;
        outcome_.digitsOnly = true;
        return true;
    }
    return readSeparatedDigits(value);
}

bool ValueProcessor::readSeparatedDigits(std::string_view value)
{
    if (value.empty()) {
        fail("empty value");
        return false;
    }
    separatedDigits_.clear();
    std::size_t xPosition = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (isSeparator(c))
            continue;
        if (xPosition != 0) {
            fail(misplacedX(value, xPosition - 1));
            return false;
        }
        if (isDigit(c)) {
            separatedDigits_ += c;
        } else if (xLengths_ != 0 && (c == 'X' || c == 'x')) {
            xPosition = i + 1;
            separatedDigits_ += 'X';
        } else if (mayBeginWithM_ && separatedDigits_.empty() && (c == ismnLetter || c == 'm')) {
            separatedDigits_ += ismnLetter;
        } else {
            fail(invalidCharacter(value, i));
            return false;
        }
    }
    digits_ = separatedDigits_;
    if (digits_.empty()) {
        fail("no digits, only blanks and hyphens");
        return false;
    }
    if (xPosition != 0 && !mayEndInX(digits_.size())) {
        fail(misplacedX(value, xPosition - 1));
        return false;
    }
    return true;
}

bool ValueProcessor::mayEndInX(std::size_t length) const noexcept
{
    return (xLengths_ & lengthBit(length)) != 0 && digits_.front() != ismnLetter;
}

std::string ValueProcessor::misplacedX(std::string_view value, std::size_t index) const
{
    std::string kinds;
    for (const std::string_view name : xKinds) {
        const NumberKind* kind = kindNamed(name);
        if ((xLengths_ & lengthBit(kind->bodyLength + 1)) == 0)
            continue;
        kinds += kinds.empty() ? "the last of the " : " or of the ";
        kinds += std::to_string(kind->bodyLength + 1) + " characters of an " + std::string(kind->label);
    }
    return invalidCharacter(value, index) + ": only " + kinds + " can be X";
}

inline bool ValueProcessor::hasFormOf(const NumberKind& kind, bool withCheck)
{
    const bool fits = fitsFormOf(kind, digits_, withCheck);
    if (!fits)
        failForm(kind, withCheck);
    return fits;
}

void ValueProcessor::failForm(const NumberKind& kind, bool withCheck)
{
    const std::size_t checkLength = withCheck ? 1 : 0;
    if (kind.rule == KindRule::ismn && digits_.front() == ismnLetter) {
        fail("wrong length: M and " + digitCount(digits_.size() - 1) + ", expected M and "
             + std::to_string(bodyLengthOf(kind, digits_) - 1 + checkLength) + " (old-form " + std::string(kind.label)
             + (withCheck ? ")" : " without its check digit)"));
        return;
    }
    if (!hasLength(kind, kind.bodyLength + checkLength))
        return;
    switch (kind.rule) {
    case KindRule::plain:
    case KindRule::isbn10: break;
    case KindRule::bookPrefix:
        fail(hasBookPrefix(digits_) ? std::string(ismnPrefixIsNoIsbn)
                                    : "not an ISBN-13: it does not begin with 978 or 979");
        break;
    case KindRule::ismn: fail("not an ISMN: an ISMN begins with 979-0, or with M in the old form"); break;
    case KindRule::upcE: failUpcE(); break;
    }
}

// A UPC-E is the number system 0 or 1 and six digits that GS1's rules
// give its UPC-A; another that expands to the same UPC-A is none.
void ValueProcessor::failUpcE()
{
    char upca[12];
    char upce[8];
    if (!expandUpcE(digits_, upca)) {
        fail(std::string("not a UPC-E: its number system, the first digit, is ") + digits_.front()
             + "; a UPC-E's is 0 or 1");
        return;
    }
    suppressUpcA(std::string_view(upca, sizeof upca), upce);
    fail("not the UPC-E of its UPC-A: " + std::string(digits_) + " stands for " + std::string(upca, sizeof upca)
         + ", whose UPC-E is " + std::string(upce, sizeof upce));
}

bool ValueProcessor::hasLength(const NumberKind& kind, std::size_t expected)
{
    if (digits_.size() == expected)
        return true;
    std::string message = "wrong length: " + digitCount(digits_.size()) + ", expected " + std::to_string(expected)
                          + " (" + std::string(kind.label);
    if (command_ == Command::complete) {
        message += " without its check digit";
        if (digits_.size() == expected + 1)
            message += "; check verifies a complete number";
    }
    fail(message + ")");
    return false;
}

inline bool ValueProcessor::endsInCheckDigitOf(const NumberKind& kind)
{
    const std::string_view body = digits_.substr(0, digits_.size() - 1);
    // Most kinds, nearly every number, without the call.
    const char expected =
        checksItsOwnDigits(kind.rule) ? checkCharacter(body, kind.check) : checkCharacterOf(kind, body);
    if (expected == digits_.back())
        return true;
    failWrongCheckDigit(kind, expected);
    return false;
}

void ValueProcessor::failWrongCheckDigit(const NumberKind& kind, char expected)
{
    fail(std::string("wrong check digit: ") + digits_.back() + ", expected " + expected + " ("
         + std::string(kind.label) + ")");
}

void ValueProcessor::succeed(std::string_view message)
{
    outcome_.valid = true;
    outcome_.message = message;
}

void ValueProcessor::fail(std::string message)
{
    message_ = std::move(message);
    outcome_.message = message_;
}

} // namespace fendrilux
