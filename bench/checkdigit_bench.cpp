// Cost of each check routine next to the least any routine could do: one
// loop that weights the digits from the right and builds the result; and
// of the check character alone, which every routine and fendrilux-cli use.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/bench --target checkdigit_bench
//   taskset -c 1 build/bench/bench/checkdigit_bench --benchmark_repetitions=20
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//   (one command line)
//
// On a busy machine the interleaved repetitions and their medians keep a
// change of load from falling on one routine only. The values are all
// digits, as nearly every value is; tests/unit holds the results for the
// others.
#include "engine/checkdigit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

using namespace fendrilux;

namespace {

void reference(const std::string& value, std::string& result)
{
    int total = 0;
    int weight = 3;
    for (auto c = value.rbegin(); c != value.rend(); ++c) {
        total += weight * (*c >= '0' && *c <= '9' ? *c - '0' : 0);
        weight = 4 - weight;
    }
    result = value;
    result += static_cast<char>('0' + (10 - total % 10) % 10);
}

void isbnPair(const std::string& value, std::string& result)
{
    std::string ean;
    calculcleisbnean(value, result, ean);
    benchmark::DoNotOptimize(ean);
}

// The check character alone, as fendrilux-cli computes it: a view of the
// digits, no result string.
void runCheckCharacter(benchmark::State& state, CheckRule rule, const char* value)
{
    const std::string input = value;
    for (auto _ : state) {
        std::string_view digits = input;
        benchmark::DoNotOptimize(digits);
        benchmark::DoNotOptimize(checkCharacter(digits, rule));
    }
}

void run(benchmark::State& state, void (*routine)(const std::string&, std::string&), const char* value)
{
    const std::string input = value;
    std::string result;
    for (auto _ : state) {
        routine(input, result);
        benchmark::DoNotOptimize(result);
    }
}

} // namespace

BENCHMARK_CAPTURE(run, reference_12, reference, "400638133393");
BENCHMARK_CAPTURE(run, reference_17, reference, "00614141123456789");
BENCHMARK_CAPTURE(run, ean13, calculcleean13, "400638133393");
BENCHMARK_CAPTURE(run, ean8, calculcleean8, "9638507");
BENCHMARK_CAPTURE(run, upca, calculcleupca, "03600029145");
BENCHMARK_CAPTURE(run, ean14, calculcleean14, "1001234567890");
BENCHMARK_CAPTURE(run, sscc, calculclesscc, "00614141123456789");
BENCHMARK_CAPTURE(run, ean_12, calculcleean, "978030640615");
BENCHMARK_CAPTURE(run, isbn, calculcleisbn, "030640615");
BENCHMARK_CAPTURE(run, isbn_pair, isbnPair, "030640615");
BENCHMARK_CAPTURE(runCheckCharacter, checkCharacter_7, CheckRule::gs1Modulo10, "9638507");
BENCHMARK_CAPTURE(runCheckCharacter, checkCharacter_12, CheckRule::gs1Modulo10, "400638133393");
BENCHMARK_CAPTURE(runCheckCharacter, checkCharacter_17, CheckRule::gs1Modulo10, "00614141123456789");
BENCHMARK_CAPTURE(runCheckCharacter, checkCharacter_isbn, CheckRule::modulo11, "030640615");

BENCHMARK_MAIN();
