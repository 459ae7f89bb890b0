// The progress line of a long run: on a terminal's standard error, a run
// that takes more than about a second shows the values done, their rate
// and, when the size of the input is known, the time left, on one line
// that is written over in place and erased at the end.
#pragma once

#include "batch.h"
#include "cli/commandwords.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

namespace fendrilux::cli {

inline constexpr DeclaredOption quietOption{"--quiet", "", false, "",
                                            "show no progress line on standard error (a terminal gets one when a "
                                            "run takes more than a second)"};

// The loops over values tell it each value done; it looks at the clock only
// every so many values, as many as come in 20 to 100 ms, so that the count
// costs an addition and a comparison, and no clock is read at all where no
// line is shown.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // What the run is to do, as far as is known: the values, or the bytes of
    // input they come in; 0 for unknown.
    struct Expected {
        std::uint64_t values = 0;
        std::uint64_t bytes = 0;
    };

    // Starts counting, and shows the line through `write` once the run has
    // taken a second.
    void start(WriteText write, Expected expected);
    // Erases the line, and shows none until started again.
    void stop() noexcept;
    // Erases the line, where it is shown, before other text is written to
    // the terminal; the next look draws it again.
    void erase() noexcept;

    void advance(std::uint64_t values, std::uint64_t bytes) noexcept
    {
        values_ += values;
        bytes_ += bytes;
        if (values_ >= nextLook_)
            look();
    }

    // The line's text after `elapsed`: "12345 values, 6172 a second, 3 s left".
    static std::string text(std::uint64_t values, std::uint64_t bytes, Expected expected, Clock::duration elapsed);

private:
    void look() noexcept;

    static constexpr std::uint64_t never = std::numeric_limits<std::uint64_t>::max();

    std::uint64_t values_ = 0;
    std::uint64_t bytes_ = 0;
    std::uint64_t nextLook_ = never;
    std::uint64_t stride_ = 1;
    Expected expected_;
    WriteText write_;
    Clock::time_point started_;
    Clock::time_point lookedAt_;
    Clock::time_point drawnAt_;
    std::size_t shownLength_ = 0; // of the line on the terminal, 0 for none
};

namespace progress_detail {
inline ProgressLine line;
} // namespace progress_detail

// Counts values done, and the bytes of input they took: the loops over
// values call it between two of them.
inline void advanceProgress(std::uint64_t values, std::uint64_t bytes) noexcept
{
    progress_detail::line.advance(values, bytes);
}

} // namespace fendrilux::cli
