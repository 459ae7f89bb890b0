// The processors' outcomes as the public API gives them.
#pragma once

#include "fendrilux/numbers.h"

#include "numbers/valueprocessor.h"

namespace fendrilux {

inline Fault faultOf(const Outcome& outcome)
{
    return Fault{outcome.fault, outcome.faultAt, outcome.faultLength, std::string(outcome.message)};
}

inline Result<Answer> answerOf(const Outcome& outcome)
{
    if (!outcome.valid)
        return faultOf(outcome);
    return Answer{std::string(outcome.result), std::string(outcome.message), std::string(outcome.bookEan)};
}

} // namespace fendrilux
