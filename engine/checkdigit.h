// Check digits of article, shipping and book numbers.
//
// A value is the text the user typed, without its check digit. Each routine
// delivers that same text followed by its check character into `result`, or
// the empty text when the value has the wrong length. Characters other than
// "0" to "9" count 0 and stay in the result as typed. A value of any length
// is taken, and the same string may be passed as value and result. The
// arithmetic is checkCharacter's (checkcharacter.h).
#pragma once

#include "numbers/checkcharacter.h"
#include "digitvalue.h"

#include <string>

// GS1 modulo-10 check digit of a value of a fixed length. The first three
// read the value as sommechiffres does: a failure while reading it shows
// the same warning and leaves the result empty.
void calculcleean13(const std::string& value, std::string& result); // 12 characters
void calculcleean8(const std::string& value, std::string& result);  // 7
void calculcleupca(const std::string& value, std::string& result);  // 11
void calculcleean14(const std::string& value, std::string& result); // 13
void calculclesscc(const std::string& value, std::string& result);  // 17

// GS1 modulo-10 check digit of a value of any length, the empty one included.
void calculcleean(const std::string& value, std::string& result);

// ISBN-10 check character ("0" to "9" or "X") of a 9-character value.
void calculcleisbn(const std::string& value, std::string& result);

// Both results of the ISBN calculator: the ISBN-10 and the book's EAN-13,
// "978" followed by the value and its check digit. Both are empty unless the
// value has exactly 9 characters.
void calculcleisbnean(const std::string& value, std::string& isbn, std::string& ean);

// Sums the digit values at even and at odd positions (counted from 1 at the
// left). Returns 0, or -1 after a failure inside the loop, which the user is
// told of in a warning box; the sums then hold what had been added so far.
// The sums are ints, for values of the calculators' lengths.
int sommechiffres(const std::string& value, int& evensum, int& oddsum);

// The smallest multiple of ten that is not below `x` (x >= 0).
int dizainesuperieure(int x);
