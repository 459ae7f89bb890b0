// A failure while the digits are being summed must not end in a check digit
// built on part of the value. This program links the check-digit routines
// with a digit reader that fails on request and a warning box that records.
// The routines read digits themselves and hand the reader only the other
// characters, so the values here hold blanks and letters.
#include "engine/checkdigit.h"
#include "platform/alert.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace fendrilux;

namespace {

int readsBeforeFailure = -1; // reads that succeed; -1: never fail
std::vector<std::pair<std::string, std::string>> warnings;

class SumFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        readsBeforeFailure = -1;
        warnings.clear();
    }
};

TEST_F(SumFailure, IsReportedOnceAndLeavesPartialSums)
{
    readsBeforeFailure = 1; // the blank at position 3 is read, the one at 8 fails
    int evensum = -1, oddsum = -1;
    EXPECT_EQ(sommechiffres("40 6381 3393", evensum, oddsum), -1);
    EXPECT_EQ(oddsum, 4 + 0 + 3 + 1);
    EXPECT_EQ(evensum, 0 + 6 + 8);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].first, "pgloretsommechiffrepair");
    EXPECT_EQ(warnings[0].second, "Erreur/Error");
}

TEST_F(SumFailure, LeavesEveryCallerWithTheEmptyText)
{
    const std::vector<std::pair<void (*)(const std::string&, std::string&), std::string>> callers = {
        {calculcleean13, "A0063813339 "},
        {calculcleean8, "9 385O7"},
        {calculcleupca, "O36000 9145"},
    };
    for (const auto& [routine, value] : callers) {
        for (int failAt : {0, 1}) {
            SCOPED_TRACE(value + " failing after " + std::to_string(failAt) + " reads");
            readsBeforeFailure = failAt;
            warnings.clear();
            std::string result = "previous result";
            routine(value, result);
            EXPECT_EQ(result, "");
            EXPECT_EQ(warnings.size(), 1u);
        }
    }
}

TEST_F(SumFailure, AbsentFailureChangesNothing)
{
    std::string result;
    calculcleean13("400638133393", result);
    EXPECT_EQ(result, "4006381333931");
    calculcleean13("A00638133393", result);
    EXPECT_EQ(result, "A006381333935");
    EXPECT_TRUE(warnings.empty());
}

} // namespace

int valeurchiffre(const std::string& value, std::size_t p)
{
    if (readsBeforeFailure == 0)
        throw std::bad_alloc();
    if (readsBeforeFailure > 0)
        --readsBeforeFailure;
    const char c = value[p - 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

void ShowWarningBox(const std::string& text, const std::string& caption)
{
    warnings.emplace_back(text, caption);
}
