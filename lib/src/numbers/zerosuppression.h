// UPC-E: a UPC-A of number system 0 or 1 written in eight digits by leaving
// out a run of zeros, for packs too small for a UPC-A. The number system,
// six digits and the check digit of the UPC-A it stands for; the last of
// the six says where the zeros go back. Neither routine allocates.
#pragma once

#include <string_view>

namespace fendrilux {

// The UPC-A, with its check digit, that `upce` stands for: `upce` is the
// number system and the six digits, and may go on with a check digit,
// which is not read (a UPC-E's check digit is its UPC-A's, upca[11], for
// the caller to compare). False, with `upca` left as it was, when `upce`
// has another length, holds anything but digits or begins with a number
// system other than 0 or 1.
bool expandUpcE(std::string_view upce, char (&upca)[12]) noexcept;

// The UPC-E of a UPC-A given by its first eleven digits (a twelfth, its
// check digit, may follow and is not read): the number system, six digits
// and the check digit of those eleven. The rules that say which zeros a
// UPC-A may leave out exclude each other (by how its manufacturer number
// ends and how small its item number is), so a UPC-A has one UPC-E at
// most, even where other UPC-Es expand to it too ("01200058" stands for
// "012000000058", whose UPC-E is "01200508"). Returns the empty text when
// `upce` holds it, and otherwise why the UPC-A has none, as a message's
// text, with `upce` left as it was.
std::string_view suppressUpcA(std::string_view upca, char (&upce)[8]) noexcept;

// Whether `upce`, the number system and six digits (a check digit may
// follow and is not read), is the UPC-E of the UPC-A it stands for, and so
// a UPC-E at all: "01200058" is not, as its UPC-A's is "01200508". False
// too for what expandUpcE refuses.
bool isUpcEOfItsUpcA(std::string_view upce) noexcept;

} // namespace fendrilux
