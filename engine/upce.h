// UPC-E: a UPC-A of number system 0 or 1 written in eight digits by leaving
// out a run of zeros, for packs too small for a UPC-A. The number system,
// six digits and the check digit of the UPC-A it stands for; the last of
// the six says where the zeros go back. Neither routine allocates.
#pragma once

#include <string_view>

// The UPC-A, with its check digit, that `upce` stands for: `upce` is the
// number system and the six digits, and may go on with a check digit,
// which is not read (a UPC-E's check digit is its UPC-A's, upca[11], for
// the caller to compare). False, with `upca` left as it was, when `upce`
// has another length, holds anything but digits or begins with a number
// system other than 0 or 1.
bool expandUpcE(std::string_view upce, char (&upca)[12]) noexcept;

// The UPC-E of a UPC-A given by its first eleven digits (a twelfth, its
// check digit, may follow and is not read): the number system, six digits
// and the check digit of those eleven. Where two UPC-Es stand for the
// UPC-A ("01200508" and "01200058"), the one with the lower sixth digit,
// as the suppression rules are tried in that order. Returns the empty
// text when `upce` holds it, and otherwise why the UPC-A has none, as a
// message's text, with `upce` left as it was.
std::string_view suppressUpcA(std::string_view upca, char (&upce)[8]) noexcept;
