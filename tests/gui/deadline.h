// Every wait in the driver is bounded: a program that hangs, or a message box
// nobody will dismiss, must end in a failure, not in a run that never ends.
#pragma once

#include <windows.h>

#include <chrono>

using Milliseconds = std::chrono::milliseconds;

// Polls `condition` until it holds or `budget` has passed; true if it held.
// The condition is asked once more at the end so that a slow last poll does
// not turn a success into a timeout.
template <class Condition>
bool wait_until(Milliseconds budget, Condition condition, Milliseconds poll = Milliseconds(10))
{
    const auto end = std::chrono::steady_clock::now() + budget;
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        Sleep(static_cast<DWORD>(poll.count()));
    }
    return condition();
}
