#include "progress.h"

#include <cmath>
#include <utility>

namespace fendrilux::cli {

namespace {

using namespace std::chrono_literals;

// A run shorter than this shows no line at all.
constexpr auto quietFor = 1s;
// The line is drawn again no more often than this.
constexpr auto redrawEvery = 250ms;
// The clock is read about this often: the stride of values between two
// looks doubles while they come faster and halves while they come slower.
constexpr auto lookAtLeast = 20ms;
constexpr auto lookAtMost = 100ms;

std::string durationText(std::uint64_t seconds)
{
    if (seconds < 60)
        return std::to_string(seconds) + " s";
    const std::string secondsOfMinute = std::to_string(100 + seconds % 60).substr(1);
    if (seconds < 3600)
        return std::to_string(seconds / 60) + " min " + secondsOfMinute + " s";
    const std::string minutesOfHour = std::to_string(100 + seconds / 60 % 60).substr(1);
    return std::to_string(seconds / 3600) + " h " + minutesOfHour + " min";
}

} // namespace

void ProgressLine::start(WriteText write, Expected expected)
{
    write_ = std::move(write);
    expected_ = expected;
    values_ = 0;
    bytes_ = 0;
    stride_ = 1;
    started_ = lookedAt_ = drawnAt_ = Clock::now();
    nextLook_ = 1;
}

void ProgressLine::stop()
{
    erase();
    nextLook_ = never;
    write_ = nullptr;
}

void ProgressLine::erase()
{
    if (shownLength_ == 0)
        return;
    const std::size_t length = shownLength_;
    shownLength_ = 0;
    write_("\r" + std::string(length, ' ') + "\r");
}

std::string ProgressLine::text(std::uint64_t values, std::uint64_t bytes, Expected expected, Clock::duration elapsed)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    std::string line = std::to_string(values) + (values == 1 ? " value" : " values");
    if (seconds > 0)
        line += ", " + std::to_string(static_cast<std::uint64_t>(static_cast<double>(values) / seconds))
                + " a second";
    const double done = expected.values > 0  ? static_cast<double>(values) / static_cast<double>(expected.values)
                        : expected.bytes > 0 ? static_cast<double>(bytes) / static_cast<double>(expected.bytes)
                                             : 0;
    if (done > 0 && done <= 1)
        line += ", " + durationText(static_cast<std::uint64_t>(std::ceil(seconds * (1 - done) / done))) + " left";
    return line;
}

void ProgressLine::look() noexcept
{
    const Clock::time_point now = Clock::now();
    const Clock::duration sinceLook = now - lookedAt_;
    lookedAt_ = now;
    if (sinceLook < lookAtLeast && stride_ < never / 4)
        stride_ *= 2;
    else if (sinceLook > lookAtMost && stride_ > 1)
        stride_ /= 2;
    nextLook_ = values_ + stride_;
    if (now - started_ < quietFor || (shownLength_ > 0 && now - drawnAt_ < redrawEvery))
        return;
    drawnAt_ = now;
    try {
        const std::string line = "fendrilux-cli: " + text(values_, bytes_, expected_, now - started_);
        // A shorter line than the one before leaves none of its end.
        const std::size_t blanks = line.size() < shownLength_ ? shownLength_ - line.size() : 0;
        shownLength_ = line.size();
        write_("\r" + line + std::string(blanks, ' '));
    } catch (...) {
        // No memory for the line: the run goes on without it.
    }
}

} // namespace fendrilux::cli
