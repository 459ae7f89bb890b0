// Every UPC-E there can be, checked as check --kind upce checks it, against
// its UPC-A and GS1's table of zero suppression: the expansion of each,
// also of those that are not their UPC-A's own, which the public API
// refuses before converting.
#include "numbers/valueprocessor.h"
#include "numbers/zerosuppression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;

namespace {

// The number that `digits` write.
constexpr std::uint64_t numberOf(std::string_view digits) noexcept
{
    std::uint64_t number = 0;
    for (const char c : digits)
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    return number;
}

// The UPC-E that GS1's table of zero suppression gives a UPC-A (its check
// digit included) into `upce`, or false for none: how the manufacturer
// number ends says which item numbers it may have and which digits the
// UPC-E keeps. Written from the table, not from the patterns that
// zerosuppression.cpp tries in turn; on plain characters, as it runs a
// million times in a build without optimisation.
bool gs1UpcEOf(const char (&upca)[12], char (&upce)[8]) noexcept
{
    if (upca[0] != '0' && upca[0] != '1')
        return false;
    const char* const manufacturer = upca + 1;
    const char* const item = upca + 6;
    const std::uint64_t itemNumber = numberOf(std::string_view(item, 5));
    // The first digits of the manufacturer number that the UPC-E keeps,
    // then the last of the item number, and a sixth digit that says which
    // rule, where the item's last digit is not the sixth.
    std::size_t kept = 0;
    char sixth = 0;
    if (manufacturer[2] <= '2' && manufacturer[3] == '0' && manufacturer[4] == '0') { // 000, 100, 200
        if (itemNumber > 999)
            return false;
        kept = 2;
        sixth = manufacturer[2];
    } else if (manufacturer[3] == '0' && manufacturer[4] == '0') { // 300 to 900
        if (itemNumber > 99)
            return false;
        kept = 3;
        sixth = '3';
    } else if (manufacturer[4] == '0') { // 10 to 90
        if (itemNumber > 9)
            return false;
        kept = 4;
        sixth = '4';
    } else {
        if (itemNumber < 5 || itemNumber > 9)
            return false;
        kept = 5;
    }
    const std::size_t itemKept = sixth != 0 ? 5 - kept : 1;
    upce[0] = upca[0];
    std::copy(manufacturer, manufacturer + kept, upce + 1);
    std::copy(item + 5 - itemKept, item + 5, upce + 1 + kept);
    if (sixth != 0)
        upce[6] = sixth;
    upce[7] = upca[11];
    return true;
}

// The UPC-As of one number system that UPC-Es stand for: any manufacturer
// number and an item number below 1000, a bit each.
class UpcASet {
public:
    UpcASet() : words_(100'000 * 1000 / 64 + 1) {}

    // False when it was there already.
    bool insert(std::string_view upca)
    {
        const std::uint64_t index = numberOf(upca.substr(1, 5)) * 1000 + numberOf(upca.substr(8, 3));
        std::uint64_t& word = words_[index / 64];
        const std::uint64_t bit = std::uint64_t{1} << index % 64;
        const bool fresh = (word & bit) == 0;
        word |= bit;
        size_ += fresh ? 1 : 0;
        return fresh;
    }

    std::size_t size() const noexcept { return size_; }

private:
    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
};

class EveryUpcE : public testing::TestWithParam<char> {};

// Each of the million UPC-Es of a number system, with the check digit of
// the UPC-A it stands for: that UPC-A's UPC-E, as the engine suppresses
// it, is GS1's, and check takes the UPC-E exactly when it comes back as
// itself. So every UPC-A that a UPC-E stands for has exactly one, and
// fewer UPC-As have one than there are UPC-Es.
TEST_P(EveryUpcE, IsValidWhenItIsItsUpcAsOwnAsGs1Has)
{
    ValueProcessor checker(Command::check, kindNamed("upce"));
    UpcASet upcAs, upcAsOfValidUpcEs;
    char upce[8] = {GetParam()};
    for (int six = 0; six < 1'000'000; ++six) {
        for (int place = 6, rest = six; place >= 1; --place, rest /= 10)
            upce[place] = static_cast<char>('0' + rest % 10);
        char upca[12];
        ASSERT_TRUE(expandUpcE(std::string_view(upce, 7), upca)) << std::string_view(upce, 7);
        upce[7] = upca[11];
        const std::string_view upcA(upca, 12), upcE(upce, 8);
        if (upca[6] != '0' || upca[7] != '0')
            FAIL() << upcE << " stands for " << upcA << ", an item number above 999";
        char suppressed[8] = {};
        char gs1s[8] = {};
        if (!suppressUpcA(upcA, suppressed).empty() || !gs1UpcEOf(upca, gs1s)
            || std::string_view(gs1s, 8) != std::string_view(suppressed, 8))
            FAIL() << upcE << " stands for " << upcA << ", suppressed to " << std::string_view(suppressed, 8)
                   << ", but GS1's UPC-E is " << std::string_view(gs1s, 8);
        const bool comesBack = std::string_view(suppressed, 8) == upcE;
        const Outcome& checked = checker.process(upcE);
        if (checked.valid != comesBack)
            FAIL() << upcE << " (" << upcA << ", whose UPC-E is " << std::string_view(suppressed, 8) << ") is "
                   << checked.message;
        upcAs.insert(upcA);
        if (checked.valid && !upcAsOfValidUpcEs.insert(upcA))
            FAIL() << upcA << " has two UPC-Es, " << upcE << " one of them";
    }
    EXPECT_EQ(upcAsOfValidUpcEs.size(), upcAs.size());
    EXPECT_LT(upcAs.size(), 1'000'000u);
}

INSTANTIATE_TEST_SUITE_P(NumberSystems, EveryUpcE, testing::Values('0', '1'),
                         [](const testing::TestParamInfo<char>& system) { return std::string("NumberSystem") + system.param; });

} // namespace
