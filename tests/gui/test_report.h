// Named test cases with their failures and a summary at the end. A case goes
// on after a failed expectation so that one run shows every difference; a
// thrown exception ends the case (the thing it needs is missing).
#pragma once

#include <functional>
#include <string>
#include <vector>

class TestReport {
public:
    void run(const std::string& name, const std::function<void()>& body);
    // A case that could not run because what it needs (a started program)
    // is not there; it counts as failed.
    void not_run(const std::string& name, const std::string& reason);

    void fail(const std::string& message);
    void expect(bool holds, const std::string& message);
    void expect_equal(const std::string& what, const std::string& expected, const std::string& actual);
    void expect_equal(const std::string& what, long long expected, long long actual);

    // Prints the summary; the driver's exit code: 0 when every case passed.
    int summarise() const;

private:
    struct Outcome {
        std::string name;
        std::vector<std::string> failures;
    };
    std::vector<Outcome> outcomes_;
    Outcome* current_ = nullptr;
};
