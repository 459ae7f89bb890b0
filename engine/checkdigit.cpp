#include "checkdigit.h"

#include "digitvalue.h"
#include "platform/alert.h"
#include "platform/strutils.h"

namespace {

// Built in the caller's variable, whose storage is reused from call to call.
void appendcheck(const std::string& value, int check, std::string& result)
{
    result = value;
    result += IntToStr(check);
}

int length(const std::string& value)
{
    return static_cast<int>(value.size());
}

// Appends the check digit of a GS1 value whose rightmost character carries
// weight 3. The total is kept modulo 10 so that no value, however long,
// can make it overflow or the remainder go negative.
void ajoutecledroite(const std::string& value, std::string& result)
{
    int total = 0;
    int weight = 3;
    for (int p = length(value); p >= 1; --p) {
        total = (total + weight * valeurchiffre(value, p)) % 10;
        weight = 4 - weight;
    }
    appendcheck(value, (10 - total) % 10, result);
}

// Appends the check digit of a value whose weight 3 goes to the even
// positions (`evenweighted`) or to the odd ones, counted from the left.
// A failed sum answers the empty text rather than a digit built on part
// of the value.
void ajouteclegauche(const std::string& value, int required, bool evenweighted, std::string& result)
{
    result.clear();
    if (length(value) != required)
        return;
    int evensum = 0;
    int oddsum = 0;
    if (sommechiffres(value, evensum, oddsum) != 0)
        return;
    const int total = evenweighted ? 3 * evensum + oddsum : 3 * oddsum + evensum;
    appendcheck(value, dizainesuperieure(total) - total, result);
}

void ajoutecledroitefixe(const std::string& value, int required, std::string& result)
{
    if (length(value) != required)
        result.clear();
    else
        ajoutecledroite(value, result);
}

} // namespace

int sommechiffres(const std::string& value, int& evensum, int& oddsum)
{
    // Summed in locals, which the loop keeps in registers, and handed over
    // at the end, or at a failure with what had been added before it.
    int even = 0;
    int odd = 0;
    try {
        for (int p = 1; p <= length(value); ++p) {
            const int digit = valeurchiffre(value, p);
            if (p % 2 == 0)
                even += digit;
            else
                odd += digit;
        }
    } catch (...) {
        evensum = even;
        oddsum = odd;
        ShowWarningBox("pgloretsommechiffrepair", "Erreur/Error");
        return -1;
    }
    evensum = even;
    oddsum = odd;
    return 0;
}

int dizainesuperieure(int x)
{
    for (int candidate = x; candidate < x + 10; ++candidate)
        if (candidate % 10 == 0)
            return candidate;
    return x; // not reached for x >= 0
}

void calculcleean13(const std::string& value, std::string& result)
{
    ajouteclegauche(value, 12, true, result);
}

void calculcleean8(const std::string& value, std::string& result)
{
    ajouteclegauche(value, 7, false, result);
}

void calculcleupca(const std::string& value, std::string& result)
{
    ajouteclegauche(value, 11, false, result);
}

void calculcleean14(const std::string& value, std::string& result)
{
    ajoutecledroitefixe(value, 13, result);
}

void calculclesscc(const std::string& value, std::string& result)
{
    ajoutecledroitefixe(value, 17, result);
}

void calculcleean(const std::string& value, std::string& result)
{
    ajoutecledroite(value, result);
}

void calculcleisbn(const std::string& value, std::string& result)
{
    result.clear();
    if (length(value) != 9)
        return;
    int total = 0;
    for (int p = 1; p <= 9; ++p)
        total += (11 - p) * valeurchiffre(value, p);
    const int check = (11 - total % 11) % 11;
    if (check == 10) {
        result = value;
        result += 'X';
    } else {
        appendcheck(value, check, result);
    }
}

void calculcleisbnean(const std::string& value, std::string& isbn, std::string& ean)
{
    calculcleisbn(value, isbn);
    if (isbn.empty())
        ean.clear();
    else
        calculcleean("978" + value, ean);
}
