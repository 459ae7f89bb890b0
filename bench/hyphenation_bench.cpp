// Cost of hyphenating an ISBN-13 next to the cost of its check digit, over
// the same numbers: a few thousand assigned ISBNs spread over every
// registration group, in random order, so that neither the branch
// predictor nor one cache line does the work.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/bench --target hyphenation_bench
//   taskset -c 1 build/bench/bench/hyphenation_bench --benchmark_repetitions=20
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//   (one command line)
//
// Both report the time per number; the check digit is the engine's own
// routine, which `check` runs on every line.
#include "numbers/hyphens.h"
#include "engine/checkdigit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

struct Numbers {
    std::vector<std::string> bodies;   // the 12 digits before the check digit
    std::vector<std::string> complete; // with it
};

// Random numbers after 978 and 979, kept where the agency has assigned them.
const Numbers& assignedIsbns()
{
    static const Numbers numbers = [] {
        Numbers made;
        std::uint64_t state = 0x2545F4914F6CDD1D;
        std::string isbn;
        while (made.complete.size() < 4096) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const std::uint64_t value = (state >> 24) % 2000000000;
            std::string body = (value < 1000000000 ? "978" : "979") + std::to_string(1000000000 + value % 1000000000).substr(1);
            calculcleean13(body, isbn);
            if (!hyphenateIsbn13(isbn).assigned())
                continue;
            made.bodies.push_back(body);
            made.complete.push_back(isbn);
        }
        return made;
    }();
    return numbers;
}

void hyphenate(benchmark::State& state)
{
    const std::vector<std::string>& isbns = assignedIsbns().complete;
    std::size_t next = 0;
    for (auto _ : state) {
        Hyphenated hyphenated = hyphenateIsbn13(isbns[next]);
        benchmark::DoNotOptimize(hyphenated);
        next = (next + 1) % isbns.size();
    }
}

void checkDigit(benchmark::State& state)
{
    const std::vector<std::string>& bodies = assignedIsbns().bodies;
    std::string result;
    std::size_t next = 0;
    for (auto _ : state) {
        calculcleean13(bodies[next], result);
        benchmark::DoNotOptimize(result);
        next = (next + 1) % bodies.size();
    }
}

} // namespace

BENCHMARK(checkDigit);
BENCHMARK(hyphenate);

BENCHMARK_MAIN();
