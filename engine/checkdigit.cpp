#include "checkdigit.h"

#include "digitvalue.h"
#include "numbers/bookean.h"
#include "platform/alert.h"

#include <cstddef>

// The arithmetic is the library's.
using fendrilux::CheckRule;
using fendrilux::checkCharacter;

namespace {

char chiffre(int digit)
{
    return static_cast<char>('0' + digit);
}

// The value as checkCharacter reads it. Nearly every value is all digits
// and is read where it stands; in any other value each other character is
// read through valeurchiffre, which counts it 0, into `copie`. When that
// fails, `copie` holds the digits read before the failure.
std::string_view chiffresde(const std::string& value, std::string& copie)
{
    if (quedeschiffres(value))
        return value;
    copie.clear();
    for (std::size_t index = 0; index < value.size(); ++index) {
        const char c = value[index];
        copie += fendrilux::isDigit(c) ? c : chiffre(valeurchiffre(value, index + 1));
    }
    return copie;
}

void signaleechecsomme()
{
    ShowWarningBox("pgloretsommechiffrepair", "Erreur/Error");
}

// Every routine reads the whole value before it writes the result once, so
// that the caller may pass one string as both (a string assigned to itself
// stays as it is); the result's storage is reused from call to call.
void ecritresultat(const std::string& value, char check, std::string& result)
{
    result = value;
    result += check;
}

char cle(const std::string& value, CheckRule rule)
{
    std::string copie;
    return checkCharacter(chiffresde(value, copie), rule);
}

// The calculators whose digits are summed by position from the left: a
// failure while the value is read is told as a failed sum and answers the
// empty text rather than a digit built on part of the value.
void ajoutecleouavertit(const std::string& value, std::size_t required, std::string& result)
{
    if (value.size() != required) {
        result.clear();
        return;
    }
    char check = '0';
    try {
        check = cle(value, CheckRule::gs1Modulo10);
    } catch (...) {
        signaleechecsomme();
        result.clear();
        return;
    }
    ecritresultat(value, check, result);
}

void ajoutecle(const std::string& value, std::size_t required, CheckRule rule, std::string& result)
{
    if (value.size() != required)
        result.clear();
    else
        ecritresultat(value, cle(value, rule), result);
}

constexpr std::size_t isbnlength = 9;

} // namespace

int sommechiffres(const std::string& value, int& evensum, int& oddsum)
{
    std::string copie;
    std::string_view chiffres;
    bool echec = false;
    try {
        chiffres = chiffresde(value, copie);
    } catch (...) {
        chiffres = copie;
        echec = true;
    }
    // Summed in locals, which the loop keeps in registers. Index 0 is
    // position 1, an odd one.
    int even = 0;
    int odd = 0;
    std::size_t index = 0;
    for (; index + 1 < chiffres.size(); index += 2) {
        odd += chiffres[index] - '0';
        even += chiffres[index + 1] - '0';
    }
    if (index < chiffres.size())
        odd += chiffres[index] - '0';
    evensum = even;
    oddsum = odd;
    if (!echec)
        return 0;
    signaleechecsomme();
    return -1;
}

int dizainesuperieure(int x)
{
    // The first of x, x + 1, ..., x + 9 that is a multiple of ten.
    return x + (10 - x % 10) % 10;
}

void calculcleean13(const std::string& value, std::string& result)
{
    ajoutecleouavertit(value, 12, result);
}

void calculcleean8(const std::string& value, std::string& result)
{
    ajoutecleouavertit(value, 7, result);
}

void calculcleupca(const std::string& value, std::string& result)
{
    ajoutecleouavertit(value, 11, result);
}

void calculcleean14(const std::string& value, std::string& result)
{
    ajoutecle(value, 13, CheckRule::gs1Modulo10, result);
}

void calculclesscc(const std::string& value, std::string& result)
{
    ajoutecle(value, 17, CheckRule::gs1Modulo10, result);
}

void calculcleean(const std::string& value, std::string& result)
{
    ecritresultat(value, cle(value, CheckRule::gs1Modulo10), result);
}

void calculcleisbn(const std::string& value, std::string& result)
{
    ajoutecle(value, isbnlength, CheckRule::modulo11, result);
}

void calculcleisbnean(const std::string& value, std::string& isbn, std::string& ean)
{
    if (value.size() != isbnlength) {
        isbn.clear();
        ean.clear();
        return;
    }
    // The book's EAN-13 is computed on the value's digits and shows the
    // value as typed.
    std::string copie;
    const std::string_view chiffres = chiffresde(value, copie);
    char book[13];
    fendrilux::isbn10ToBookEan(chiffres, book);
    const char isbncheck = checkCharacter(chiffres, CheckRule::modulo11);
    // Both results are made from the value before either is written, so
    // the value may be one of them.
    value.copy(book + 3, isbnlength);
    ecritresultat(value, isbncheck, isbn);
    ean.assign(book, sizeof book);
}
