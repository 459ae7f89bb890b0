#include "valueprocessor.h"

#include "echo.h"
#include "engine/checkcharacter.h"
#include "engine/digitvalue.h"
#include "gs1/digitallink.h"

#include <utility>

namespace {

bool isSeparator(char c) noexcept
{
    return c == ' ' || c == '-';
}

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// `index` counts from 0; the position said counts bytes from 1.
std::string invalidCharacter(std::string_view value, std::size_t index)
{
    std::string message = "invalid character ";
    appendQuotedCharacter(message, value, index);
    message += " at position " + std::to_string(index + 1);
    return message;
}

std::string misplacedX(std::string_view value, std::size_t index)
{
    return invalidCharacter(value, index) + ": only the last of the 10 characters of an ISBN-10 can be X";
}

std::string digitCount(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " digit" : " digits");
}

} // namespace

ValueProcessor::ValueProcessor(Command command, const NumberKind* kind)
    : command_(command), kind_(kind), isbn10_(*kindNamed("isbn")), isbn13_(*kindNamed("isbn13"))
{
}

bool ValueProcessor::givesBookEan() const noexcept
{
    return command_ == Command::complete && kind_->rule == KindRule::isbn10;
}

const Outcome& ValueProcessor::process(std::string_view value)
{
    outcome_ = Outcome();
    switch (command_) {
    case Command::complete: complete(value); break;
    case Command::check: check(value); break;
    case Command::toIsbn10: toIsbn10(value); break;
    case Command::toIsbn13: toIsbn13(value); break;
    }
    return outcome_;
}

void ValueProcessor::complete(std::string_view value)
{
    if (!readDigits(value, false) || !hasLength(*kind_, kind_->bodyLength))
        return;
    if (kind_->rule == KindRule::bookPrefix && !hasBookPrefixOrSays())
        return;
    result_.assign(digits_);
    result_ += checkCharacter(digits_, kind_->check);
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
    if (gs1::looksLikeElementString(value) || gs1::looksLikeDigitalLink(value)) {
        checkGs1Value(value);
        return;
    }
    if (!readDigits(value, true))
        return;
    const NumberKind* kind = kindOfLength(digits_.size());
    if (kind == nullptr) {
        failUnknownLength();
        return;
    }
    if (!endsInCheckDigitOf(*kind))
        return;
    outcome_.result = digits_;
    succeed(kind->validMessage);
}

void ValueProcessor::failUnknownLength()
{
    fail("wrong length: " + digitCount(digits_.size()) + ", expected " + completeLengths());
}

// A GS1 element string or Digital Link URI: the element string in its human
// form and the titles of its AIs.
void ValueProcessor::checkGs1Value(std::string_view value)
{
    gs1::ReadResult read = gs1::readGs1Value(value);
    if (!read.valid()) {
        fail(std::move(read.error));
        return;
    }
    result_ = gs1::humanForm(read.elements);
    outcome_.result = result_;
    message_ = "valid " + gs1::titles(read.elements);
    succeed(message_);
}

void ValueProcessor::toIsbn10(std::string_view value)
{
    if (!readDigits(value, false) || !hasLength(isbn13_, isbn13_.bodyLength + 1) || !hasBookPrefixOrSays()
        || !endsInCheckDigitOf(isbn13_))
        return;
    if (!digits_.starts_with("978")) {
        fail("a 979 ISBN-13 has no ISBN-10; only 978 ones have one");
        return;
    }
    const std::string_view body = digits_.substr(3, isbn10_.bodyLength);
    result_.assign(body);
    result_ += checkCharacter(body, isbn10_.check);
    outcome_.result = result_;
    succeed(isbn10_.label);
}

void ValueProcessor::toIsbn13(std::string_view value)
{
    if (!readDigits(value, true) || !hasLength(isbn10_, isbn10_.bodyLength + 1) || !endsInCheckDigitOf(isbn10_))
        return;
    outcome_.result = bookEan(digits_.substr(0, isbn10_.bodyLength));
    succeed(isbn13_.label);
}

std::string_view ValueProcessor::bookEan(std::string_view isbnBody)
{
    bookEan_.assign("978");
    bookEan_ += isbnBody;
    bookEan_ += checkCharacter(bookEan_, isbn13_.check);
    return bookEan_;
}

inline bool ValueProcessor::readDigits(std::string_view value, bool isbn10Allowed)
{
    if (!value.empty() && quedeschiffres(value)) {
        digits_ = value;
        outcome_.digitsOnly = true;
        return true;
    }
    return readSeparatedDigits(value, isbn10Allowed);
}

bool ValueProcessor::readSeparatedDigits(std::string_view value, bool isbn10Allowed)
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
        } else if (isbn10Allowed && (c == 'X' || c == 'x')) {
            xPosition = i + 1;
            separatedDigits_ += 'X';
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
    if (xPosition != 0 && digits_.size() != isbn10_.bodyLength + 1) {
        fail(misplacedX(value, xPosition - 1));
        return false;
    }
    return true;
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

bool ValueProcessor::hasBookPrefixOrSays()
{
    if (hasBookPrefix(digits_))
        return true;
    fail("not an ISBN-13: it does not begin with 978 or 979");
    return false;
}

inline bool ValueProcessor::endsInCheckDigitOf(const NumberKind& kind)
{
    const char expected = checkCharacter(digits_.substr(0, digits_.size() - 1), kind.check);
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
