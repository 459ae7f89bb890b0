// The text of the progress line: the count, the rate and the time left,
// from what is known of the input.
#include "cli/io/progress.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fendrilux::cli {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ProgressLine, SaysTheCountTheRateAndTheTimeLeftWhereTheSizeIsKnown)
{
    const struct {
        std::uint64_t values, bytes;
        ProgressLine::Expected expected;
        ProgressLine::Clock::duration elapsed;
        const char* text;
    } cases[] = {
        {1, 14, {}, seconds(2), "1 value, 0 a second"},
        {61440, 0, {}, seconds(3), "61440 values, 20480 a second"},
        // Values of the command line: the share of them done.
        {61440, 0, {122880, 0}, seconds(3), "61440 values, 20480 a second, 3 s left"},
        {1, 0, {100, 0}, seconds(5), "1 value, 0 a second, 8 min 15 s left"},
        {1, 0, {10000, 0}, seconds(1), "1 value, 1 a second, 2 h 46 min left"},
        // A file: the share of its bytes, the time left rounded up.
        {300, 1000, {0, 4000}, milliseconds(1500), "300 values, 200 a second, 5 s left"},
        {300, 4000, {0, 4000}, seconds(2), "300 values, 150 a second, 0 s left"},
        // A file that grew while it was read says nothing of the time left.
        {400, 5000, {0, 4000}, seconds(2), "400 values, 200 a second"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressLine::text(c.values, c.bytes, c.expected, c.elapsed), c.text)
            << c.values << " values, " << c.bytes << " bytes";
}

} // namespace
} // namespace fendrilux::cli
