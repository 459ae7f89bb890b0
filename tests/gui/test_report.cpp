/*
 * Runs named cases one after another and collects what went wrong in each. run opens an outcome
 * and makes it current, the expect functions pass what does not hold to fail, and fail adds it to
 * the current outcome. So failures can be reported only while a case's body runs. summarise reads
 * the collected outcomes at the end.
 */
#include "test_report.h"

#include "window_query.h"

#include <cstdio>
#include <exception>

void TestReport::run(const std::string& name, const std::function<void()>& body)
{
    outcomes_.push_back({name, {}});
    // Points into the vector, and another push_back may move its elements, so a body must not
    // start a case of its own.
    current_ = &outcomes_.back();
    std::printf("[ RUN      ] %s\n", name.c_str());
    // Flushed so that the name is visible even if the body hangs or crashes.
    std::fflush(stdout);
    try {
        body();
    } catch (const std::exception& error) {
        // Recorded like any other failure, so the cases after this one still run.
        fail(std::string("stopped: ") + error.what());
    }
    std::printf("%s %s\n", current_->failures.empty() ? "[       OK ]" : "[  FAILED  ]", name.c_str());
    std::fflush(stdout);
    current_ = nullptr;
}

void TestReport::not_run(const std::string& name, const std::string& reason)
{
    run(name, [&] { fail("not run: " + reason); });
}

void TestReport::fail(const std::string& message)
{
    current_->failures.push_back(message);
    std::printf("  FAILURE: %s\n", message.c_str());
    std::fflush(stdout);
}

void TestReport::expect(bool holds, const std::string& message)
{
    if (!holds)
        fail(message);
}

void TestReport::expect_equal(const std::string& what, const std::string& expected, const std::string& actual)
{
    if (expected != actual)
        fail(what + ": expected " + quoted(expected) + ", actual " + quoted(actual));
}

void TestReport::expect_equal(const std::string& what, long long expected, long long actual)
{
    if (expected != actual)
        fail(what + ": expected " + std::to_string(expected) + ", actual " + std::to_string(actual));
}

int TestReport::summarise() const
{
    size_t failed = 0;
    // Counts cases, not messages: a case with three failures adds one.
    for (const auto& outcome : outcomes_)
        failed += outcome.failures.empty() ? 0 : 1;
    std::printf("\n%zu test cases, %zu passed, %zu failed\n", outcomes_.size(), outcomes_.size() - failed, failed);
    for (const auto& outcome : outcomes_) {
        if (!outcome.failures.empty())
            std::printf("  FAILED: %s (%zu failures)\n", outcome.name.c_str(), outcome.failures.size());
    }
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
