// What a fuzz target does when the code breaks a property it holds it to:
// it aborts, and libFuzzer keeps the input that did it.
#pragma once

#include <cstdlib>

inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
