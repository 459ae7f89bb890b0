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

// "42 s", "3 min 05 s", "1 h 02 min". (Built by appending: GCC 12 warns
// wrongly of overlapping copies in some chains of + at -O3.)
std::string durationText(std::uint64_t seconds)
{
    std::string text;
    const auto twoDigits = [&text](std::uint64_t number) {
        text += static_cast<char>('0' + number / 10);
        text += static_cast<char>('0' + number % 10);
    };
    if (seconds < 60) {
        text.append(std::to_string(seconds)).append(" s");
    } else if (seconds < 3600) {
        text.append(std::to_string(seconds / 60)).append(" min ");
        twoDigits(seconds % 60);
        text.append(" s");
    } else {
        text.append(std::to_string(seconds / 3600)).append(" h ");
        twoDigits(seconds / 60 % 60);
        text.append(" min");
    }
    return text;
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

void ProgressLine::stop() noexcept
{
    erase();
    nextLook_ = never;
    write_ = nullptr;
}

void ProgressLine::erase() noexcept
{
    if (shownLength_ == 0)
        return;
    const std::size_t length = shownLength_;
    shownLength_ = 0;
    try {
        std::string blanks(length + 2, ' ');
        blanks.front() = blanks.back() = '\r';
        write_(blanks);
    } catch (...) {
        // No memory for the blanks: the next text follows the line.
    }
}

std::string ProgressLine::text(std::uint64_t values, std::uint64_t bytes, Expected expected, Clock::duration elapsed)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    std::string line = std::to_string(values);
    line.append(values == 1 ? " value" : " values");
    if (seconds > 0)
        line.append(", ")
            .append(std::to_string(static_cast<std::uint64_t>(static_cast<double>(values) / seconds)))
            .append(" a second");
    const double done = expected.values > 0  ? static_cast<double>(values) / static_cast<double>(expected.values)
                        : expected.bytes > 0 ? static_cast<double>(bytes) / static_cast<double>(expected.bytes)
                                             : 0;
    if (done > 0 && done <= 1)
        line.append(", ")
            .append(durationText(static_cast<std::uint64_t>(std::ceil(seconds * (1 - done) / done))))
            .append(" left");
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
        std::string line = "\rfendrilux-cli: ";
        line.append(text(values_, bytes_, expected_, now - started_));
        const std::size_t length = line.size() - 1;
        // A shorter line than the one before leaves none of its end.
        if (length < shownLength_)
            line.append(shownLength_ - length, ' ');
        shownLength_ = length;
        write_(line);
    } catch (...) {
        // No memory for the line: the run goes on without it.
    }
}

} // namespace fendrilux::cli
