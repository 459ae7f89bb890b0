#include "valueprocessor.h"

#include "gs1/linters.h"

#include <utility>

namespace fendrilux {

ValueProcessor::ValueProcessor(Command command, const NumberKind* kind)
    : command_(command), kind_(kind), checksEveryKind_(command == Command::check && kind == nullptr), reader_(kind)
{
}

ValueProcessor::ValueProcessor(KindOfNumber kindOf, std::string_view expectedLengths)
    : command_(Command::check), kind_(nullptr), reader_(kindOf, expectedLengths)
{
}

bool ValueProcessor::givesBookEan() const noexcept
{
    return command_ == Command::complete && !kind_->completedWith.empty();
}

const Outcome& ValueProcessor::process(std::string_view value)
{
    outcome_ = Outcome();
    switch (command_) {
    case Command::complete: complete(value); break;
    case Command::check: check(value); break;
    }
    return outcome_;
}

void ValueProcessor::complete(std::string_view value)
{
    const std::string_view* body = reader_.readBody(value);
    outcome_.digitsOnly = reader_.digitsOnly();
    if (body == nullptr) {
        fail(reader_.fault());
        return;
    }
    result_.assign(*body);
    if (checkCharacterCount(*kind_) == 2) {
        char pair[2];
        gs1::checkCharacterPair(*body, pair);
        result_.append(pair, sizeof pair);
    } else {
        result_ += checkCharacterOf(*kind_, *body);
    }
    outcome_.result = result_;
    if (!kind_->completedWith.empty()) {
        formNamed(*kind_, kind_->completedWith)->step(result_, {}, bookEan_);
        outcome_.bookEan = bookEan_;
        succeed(kind_->completedMessage);
        return;
    }
    succeed(kind_->label);
}

void ValueProcessor::check(std::string_view value)
{
    checked_ = reader_.read(value);
    outcome_.digitsOnly = reader_.digitsOnly();
    if (checked_ == nullptr) {
        fail(reader_.fault());
        return;
    }
    const TypedValue& checked = *checked_;
    if (checked.type != ValueType::number) {
        // An element string or Digital Link URI: the element string in its
        // human form and the titles of its AIs.
        result_ = gs1::humanForm(checked.elements);
        outcome_.result = result_;
        message_ = "valid " + gs1::titles(checked.elements);
        succeed(message_);
        return;
    }
    if (checked.addOn.empty()) {
        outcome_.result = checked.number;
        succeed(checked.kind->validMessage);
        return;
    }
    result_.assign(checked.number);
    result_ += '+';
    result_ += checked.addOn;
    outcome_.result = result_;
    outcome_.addOn = checked.addOn;
    message_ = std::string(checked.kind->validMessage) + " with the add-on " + std::string(checked.addOn);
    succeed(message_);
}

void ValueProcessor::succeed(std::string_view message)
{
    outcome_.valid = true;
    outcome_.message = message;
}

void ValueProcessor::fail(const Fault& fault)
{
    outcome_.message = fault.message;
    outcome_.fault = fault.code;
    outcome_.faultAt = fault.position;
    outcome_.faultLength = fault.length;
}

} // namespace fendrilux
