#include "checkdigit.h"

#include "digitvalue.h"
#include "platform/alert.h"

#include <cstddef>
#include <utility>

namespace {

bool estchiffre(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Runs `compute` with a reader of the digit at an index (from 0) that suits
// the value. Nearly every value is all digits, and those are read where
// they stand; a value with any other character is read one character at a
// time through valeurchiffre, which counts that character 0.
template <typename Compute>
auto avecchiffres(const std::string& value, Compute compute)
{
    if (quedeschiffres(value))
        return compute([&value](std::size_t index) { return value[index] - '0'; });
    return compute([&value](std::size_t index) {
        const char c = value[index];
        return estchiffre(c) ? c - '0' : valeurchiffre(value, index + 1);
    });
}

char chiffre(int digit)
{
    return static_cast<char>('0' + digit);
}

// Every routine reads the whole value before it writes the result once, so
// that the caller may pass one string as both (a string assigned to itself
// stays as it is); the result's storage is reused from call to call.
void ecritresultat(const std::string& value, char check, std::string& result)
{
    result = value;
    result += check;
}

// The total of a GS1 value of `length` characters whose rightmost carries
// weight 3 and the others 1 and 3 in turn leftwards, modulo 10. It is
// reduced after each block of characters, so that no length can overflow
// it; the blocks have an even length so that each begins with weight 3.
template <typename Reader>
unsigned totaldroite(std::size_t length, Reader lire)
{
    constexpr std::size_t blocklength = std::size_t{1} << 20;
    unsigned total = 0;
    std::size_t end = length;
    while (end > 0) {
        const std::size_t begin = end > blocklength ? end - blocklength : 0;
        unsigned weighted3 = 0;
        unsigned weighted1 = 0;
        std::size_t index = end;
        for (; index >= begin + 2; index -= 2) {
            weighted3 += static_cast<unsigned>(lire(index - 1));
            weighted1 += static_cast<unsigned>(lire(index - 2));
        }
        if (index > begin)
            weighted3 += static_cast<unsigned>(lire(index - 1));
        total = (total + 3 * weighted3 + weighted1) % 10;
        end = begin;
    }
    return total;
}

// The digit that brings a GS1 total to a multiple of ten.
char clegs1(unsigned total)
{
    return chiffre(static_cast<int>((10 - total % 10) % 10));
}

char cledroite(const std::string& value)
{
    return avecchiffres(value, [&value](auto lire) { return clegs1(totaldroite(value.size(), lire)); });
}

// Appends the check digit of a value whose weight 3 goes to the even
// positions (`evenweighted`) or to the odd ones, counted from the left.
// A failed sum answers the empty text rather than a digit built on part
// of the value.
void ajouteclegauche(const std::string& value, std::size_t required, bool evenweighted, std::string& result)
{
    int evensum = 0;
    int oddsum = 0;
    if (value.size() != required || sommechiffres(value, evensum, oddsum) != 0) {
        result.clear();
        return;
    }
    const int total = evenweighted ? 3 * evensum + oddsum : 3 * oddsum + evensum;
    ecritresultat(value, chiffre(dizainesuperieure(total) - total), result);
}

void ajoutecledroitefixe(const std::string& value, std::size_t required, std::string& result)
{
    if (value.size() != required)
        result.clear();
    else
        ecritresultat(value, cledroite(value), result);
}

constexpr std::size_t isbnlength = 9;

template <typename Reader>
char cleisbn(Reader lire)
{
    int total = 0;
    for (std::size_t index = 0; index < isbnlength; ++index)
        total += static_cast<int>(isbnlength + 1 - index) * lire(index);
    const int check = (11 - total % 11) % 11;
    return check == 10 ? 'X' : chiffre(check);
}

} // namespace

int sommechiffres(const std::string& value, int& evensum, int& oddsum)
{
    // Summed in locals, which the loop keeps in registers, and handed over
    // at the end, or at a failure with what had been added before it.
    int even = 0;
    int odd = 0;
    try {
        avecchiffres(value, [&](auto lire) {
            // Index 0 is position 1, an odd one.
            std::size_t index = 0;
            for (; index + 1 < value.size(); index += 2) {
                odd += lire(index);
                even += lire(index + 1);
            }
            if (index < value.size())
                odd += lire(index);
            return 0;
        });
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
    // The first of x, x + 1, ..., x + 9 that is a multiple of ten.
    return x + (10 - x % 10) % 10;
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
    ecritresultat(value, cledroite(value), result);
}

void calculcleisbn(const std::string& value, std::string& result)
{
    if (value.size() != isbnlength)
        result.clear();
    else
        ecritresultat(value, avecchiffres(value, [](auto lire) { return cleisbn(lire); }), result);
}

void calculcleisbnean(const std::string& value, std::string& isbn, std::string& ean)
{
    if (value.size() != isbnlength) {
        isbn.clear();
        ean.clear();
        return;
    }
    // The book's EAN-13 is "978" and the value: the value's rightmost
    // character has weight 3, so "978" takes 1, 3, 1.
    constexpr unsigned prefixtotal = 9 * 1 + 7 * 3 + 8 * 1;
    const auto [isbncheck, eancheck] = avecchiffres(value, [](auto lire) {
        return std::pair(cleisbn(lire), clegs1(prefixtotal + totaldroite(isbnlength, lire)));
    });
    // Both results are made from the value before either is written, so
    // the value may be one of them.
    char book[3 + isbnlength + 1] = {'9', '7', '8'};
    value.copy(book + 3, isbnlength);
    book[3 + isbnlength] = eancheck;
    ecritresultat(value, isbncheck, isbn);
    ean.assign(book, sizeof book);
}
