// A failure while the digits are being summed must not end in a check digit
// built on part of the value. This program links the check-digit routines
// with a digit reader that fails on request and a warning box that records.
#include "engine/checkdigit.h"
#include "platform/alert.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

int readsBeforeFailure = -1; // -1: never fail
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
    readsBeforeFailure = 3; // positions 1 to 3 are read, position 4 fails
    int evensum = -1, oddsum = -1;
    EXPECT_EQ(sommechiffres("400638133393", evensum, oddsum), -1);
    EXPECT_EQ(oddsum, 4 + 0);
    EXPECT_EQ(evensum, 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].first, "pgloretsommechiffrepair");
    EXPECT_EQ(warnings[0].second, "Erreur/Error");
}

TEST_F(SumFailure, LeavesEveryCallerWithTheEmptyText)
{
    const std::vector<std::pair<void (*)(const std::string&, std::string&), std::string>> callers = {
        {calculcleean13, "400638133393"},
        {calculcleean8, "9638507"},
        {calculcleupca, "03600029145"},
    };
    for (const auto& [routine, value] : callers) {
        for (int failAt : {0, 1, static_cast<int>(value.size()) - 1}) {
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
    EXPECT_TRUE(warnings.empty());
}

} // namespace

bool estentier(const std::string& text) noexcept
{
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

int valeurchiffre(const std::string& value, int p)
{
    if (readsBeforeFailure == 0)
        throw std::bad_alloc();
    if (readsBeforeFailure > 0)
        --readsBeforeFailure;
    const char c = value[static_cast<std::size_t>(p - 1)];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

void ShowWarningBox(const std::string& text, const std::string& caption)
{
    warnings.emplace_back(text, caption);
}
