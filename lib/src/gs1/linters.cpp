#include "linters.h"

#include "numbers/checkcharacter.h"
#include "aitable.h"
#include "isocodes.h"
#include "textparts.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace fendrilux::gs1 {
namespace {

bool isUpper(char c) noexcept
{
    return c >= 'A' && c <= 'Z';
}

bool isLower(char c) noexcept
{
    return c >= 'a' && c <= 'z';
}

bool isHexDigit(char c) noexcept
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value of two or four digits; the callers pass digits only.
int number(std::string_view digits) noexcept
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool inList(std::span<const std::string_view> list, std::string_view code)
{
    return std::binary_search(list.begin(), list.end(), code);
}

std::string quoted(std::string_view shown)
{
    std::string text = "\"";
    text += shown;
    text += '"';
    return text;
}

std::string checkDigit(std::string_view data)
{
    const char expected = gs1CheckDigit(data.substr(0, data.size() - 1));
    if (data.back() == expected)
        return {};
    return std::string("wrong check digit: ") + data.back() + ", expected " + expected;
}

std::string checkCharacterPairFault(std::string_view data)
{
    if (data.size() < 3)
        return "too short for its two check characters";
    const std::string_view body = data.substr(0, data.size() - 2);
    char expected[2];
    if (!checkCharacterPair(body, expected)) {
        const std::size_t outside = body.find_first_not_of(characterSet82);
        if (outside == std::string_view::npos)
            return "too long for its two check characters";
        return "invalid character " + quoted(body.substr(outside, 1)) + " before the check characters";
    }
    if (data.substr(body.size()) == std::string_view(expected, 2))
        return {};
    return "wrong check characters: " + std::string(data.substr(body.size())) + ", expected "
           + std::string(expected, 2);
}

// Two-digit years: every year divisible by 4 is a leap year, as 2000 was;
// GS1 reads YY within 49 years ahead and 50 behind, so 00 stands for 2000
// until 2050.
std::string date(std::string_view digits, int year, bool dayZeroAllowed, std::string_view form)
{
    const int month = number(digits.substr(digits.size() - 4, 2));
    const int day = number(digits.substr(digits.size() - 2));
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool valid = month >= 1 && month <= 12
                       && (day == 0 ? dayZeroAllowed
                                    : day <= days[static_cast<std::size_t>(month - 1)] + (month == 2 && leap ? 1 : 0));
    if (valid)
        return {};
    std::string message = "impossible date " + std::string(digits) + " (" + std::string(form) + ")";
    if (day == 0 && month >= 1 && month <= 12)
        message += "; day 00 is not allowed here";
    return message;
}

std::string dateYymmdd(std::string_view data)
{
    return date(data, 2000 + number(data.substr(0, 2)), false, "YYMMDD");
}

std::string dateYymmd0(std::string_view data)
{
    return date(data, 2000 + number(data.substr(0, 2)), true, "YYMMDD");
}

std::string dateYyyymmdd(std::string_view data)
{
    return date(data, number(data.substr(0, 4)), false, "YYYYMMDD");
}

std::string upTo(std::string_view data, int limit, std::string_view what)
{
    if (number(data) <= limit)
        return {};
    return "impossible " + std::string(what) + " " + std::string(data);
}

std::string hour(std::string_view data)
{
    return upTo(data, 23, "hour");
}

std::string minute(std::string_view data)
{
    return upTo(data, 59, "minute");
}

std::string second(std::string_view data)
{
    return upTo(data, 59, "second");
}

std::string hourMinute(std::string_view data)
{
    if (number(data.substr(0, 2)) <= 23 && number(data.substr(2)) <= 59)
        return {};
    return "impossible time " + std::string(data) + " (HHMM)";
}

std::string countryNumeric(std::string_view data)
{
    if (inList(countryNumericCodes(), data))
        return {};
    return "unknown country code " + std::string(data) + " (ISO 3166)";
}

std::string countryNumericOr999(std::string_view data)
{
    return data == "999" ? std::string() : countryNumeric(data);
}

std::string countryAlpha2(std::string_view data)
{
    if (inList(countryAlpha2Codes(), data))
        return {};
    return "unknown country code " + quoted(data) + " (ISO 3166 alpha-2)";
}

std::string currencyNumeric(std::string_view data)
{
    if (inList(currencyNumericCodes(), data))
        return {};
    return "unknown currency code " + std::string(data) + " (ISO 4217)";
}

std::string percentEncoded(std::string_view data)
{
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i] == '%' && (i + 2 >= data.size() || !isHexDigit(data[i + 1]) || !isHexDigit(data[i + 2])))
            return "bad percent-encoding at position " + std::to_string(i + 1) + ": \"%\" takes two hexadecimal digits";
    return {};
}

std::string notAbove(std::string_view data, std::string_view limit, std::string_view what)
{
    // Both are ten digits: comparing the texts compares the numbers.
    if (data <= limit)
        return {};
    return std::string(what) + " out of range: " + std::string(data) + " (at most " + std::string(limit) + ")";
}

std::string latitude(std::string_view data)
{
    return notAbove(data, "1800000000", "latitude");
}

std::string longitude(std::string_view data)
{
    return notAbove(data, "3600000000", "longitude");
}

std::string oneOf(std::string_view data, std::string_view allowed, std::string_view what)
{
    if (data.size() == 1 && allowed.find(data[0]) != std::string_view::npos)
        return {};
    return std::string(what) + ", not " + quoted(data);
}

std::string yesNo(std::string_view data)
{
    return oneOf(data, "01", "must be 0 or 1");
}

std::string hyphen(std::string_view data)
{
    return oneOf(data, "-", "must be \"-\"");
}

std::string zero(std::string_view data)
{
    return oneOf(data, "0", "must be 0");
}

std::string winding(std::string_view data)
{
    return oneOf(data, "019", "winding direction must be 0, 1 or 9");
}

std::string sexCode(std::string_view data)
{
    return oneOf(data, "0129", "sex code must be 0, 1, 2 or 9 (ISO/IEC 5218)");
}

std::string importerIndex(std::string_view data)
{
    const char c = data[0];
    if (isDigit(c) || isUpper(c) || isLower(c) || c == '-' || c == '_')
        return {};
    return "invalid importer index " + quoted(data) + ": a digit, a letter, \"-\" or \"_\"";
}

std::string nonZero(std::string_view data)
{
    if (data.find_first_not_of('0') != std::string_view::npos)
        return {};
    return "must not be zero";
}

std::string noZeroPrefix(std::string_view data)
{
    if (data.size() == 1 || data[0] != '0')
        return {};
    return "must not begin with 0";
}

std::string hasNonDigit(std::string_view data)
{
    if (!nonEmptyDigits(data))
        return {};
    return "must hold a character other than a digit";
}

// Two digits for the piece and two for the total: "0102", piece 1 of 2.
std::string pieceOfTotal(std::string_view data)
{
    const int piece = number(data.substr(0, 2));
    const int total = number(data.substr(2));
    if (piece >= 1 && piece <= total)
        return {};
    return "piece " + std::string(data.substr(0, 2)) + " of " + std::string(data.substr(2))
           + " is not a piece of the total";
}

// "1/3": the first of three.
std::string positionInSequence(std::string_view data)
{
    if (data.size() == 3 && isDigit(data[0]) && data[1] == '/' && isDigit(data[2]) && data[0] >= '1'
        && data[0] <= data[2])
        return {};
    return "not a position in a sequence such as 1/2: " + quoted(data);
}

// The country code, two check digits and the account, letters counting
// 10 to 35, the first four characters moved to the end: modulo 97 gives 1.
std::string iban(std::string_view data)
{
    const bool shaped = data.size() >= 5 && isUpper(data[0]) && isUpper(data[1]) && isDigit(data[2]) && isDigit(data[3])
                        && std::all_of(data.begin(), data.end(), [](char c) { return isDigit(c) || isUpper(c); });
    if (!shaped)
        return "not an IBAN: two capital letters, two digits, then digits and capital letters";
    if (!countryAlpha2(data.substr(0, 2)).empty())
        return "not an IBAN: unknown country code " + quoted(data.substr(0, 2));
    int remainder = 0;
    const auto add = [&remainder](char c) {
        const int value = isDigit(c) ? c - '0' : c - 'A' + 10;
        remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
    };
    for (const char c : data.substr(4))
        add(c);
    for (const char c : data.substr(0, 4))
        add(c);
    if (remainder == 1)
        return {};
    return "wrong IBAN check digits " + std::string(data.substr(2, 2));
}

constexpr LinterRule rules[] = {
    {"couponcode", nullptr},     // the North American coupon structure: not checked
    {"couponposoffer", nullptr}, // likewise
    {"csum", checkDigit},
    {"csumalpha", checkCharacterPairFault},
    {"gcppos1", nullptr}, // needs the GS1 Company Prefix list
    {"gcppos2", nullptr}, // likewise
    {"hasnondigit", hasNonDigit},
    {"hh", hour},
    {"hhmi", hourMinute},
    {"hyphen", hyphen},
    {"iban", iban},
    {"importeridx", importerIndex},
    {"iso3166", countryNumeric},
    {"iso3166999", countryNumericOr999},
    {"iso3166alpha2", countryAlpha2},
    {"iso4217", currencyNumeric},
    {"iso5218", sexCode},
    {"latitude", latitude},
    {"longitude", longitude},
    {"mediatype", nullptr}, // GS1's code list of AIDC media types, not carried
    {"mi", minute},
    {"nonzero", nonZero},
    {"nozeroprefix", noZeroPrefix},
    {"packagetype", nullptr}, // UN/ECE Recommendation 21's package codes, not carried
    {"pcenc", percentEncoded},
    {"pieceoftotal", pieceOfTotal},
    {"posinseqslash", positionInSequence},
    {"ss", second},
    {"winding", winding},
    {"yesno", yesNo},
    {"yymmd0", dateYymmd0},
    {"yymmdd", dateYymmdd},
    {"yyyymmdd", dateYyyymmdd},
    {"zero", zero},
};

} // namespace

// The data characters' positions in set 82, weighted by the primes from 2
// at the right, summed modulo 1021, written as two characters of a
// 32-character subset, the high five bits first.
bool checkCharacterPair(std::string_view body, char (&pair)[2]) noexcept
{
    constexpr std::string_view set32 = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    constexpr std::array<int, 23> primes = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37,
                                            41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83};
    if (body.size() > primes.size())
        return false;
    int sum = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const std::size_t value = characterSet82.find(body[i]);
        if (value == std::string_view::npos)
            return false;
        sum += static_cast<int>(value) * primes[body.size() - 1 - i];
    }
    sum %= 1021;
    pair[0] = set32[static_cast<std::size_t>(sum >> 5)];
    pair[1] = set32[static_cast<std::size_t>(sum & 31)];
    return true;
}

Fault partFault(const DataComponent& part, std::string_view piece)
{
    Fault fault{FaultCode::ai, 0, 0, {}};
    forEachPart(part.linters, ',', [&](std::string_view name) {
        const LinterRule* rule = findLinter(name);
        if (fault.message.empty() && rule != nullptr && rule->check != nullptr) {
            fault.message = rule->check(piece);
            // The rules that a check character breaks.
            if (!fault.message.empty() && name.starts_with("csum"))
                fault.code = FaultCode::checkDigit;
        }
    });
    return fault;
}

const LinterRule* findLinter(std::string_view name) noexcept
{
    const auto* found = std::lower_bound(std::begin(rules), std::end(rules), name,
                                         [](const LinterRule& rule, std::string_view key) { return rule.name < key; });
    return found != std::end(rules) && found->name == name ? found : nullptr;
}

char gs1CheckDigit(std::string_view digits)
{
    return checkCharacter(digits, CheckRule::gs1Modulo10);
}

} // namespace fendrilux::gs1
