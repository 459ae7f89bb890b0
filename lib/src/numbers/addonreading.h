// A number followed by its add-on, as books and periodicals print them: the
// price after a book's ISBN, the issue after a periodical's number.
#pragma once

#include "kinds.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fendrilux {

struct AddOnReading {
    std::string_view number; // the main number as written, separators and all
    std::string_view addOn;  // what follows it, as written
    std::size_t addOnAt;     // where the add-on begins in the value, from 0
    // Whether the value is read so whatever else its digits could be: a
    // "+" says so, or the number before the blank is valid.
    bool certain;
};

// The number and add-on a value holds, read as people write them, where
// the number is of `kind`, or of the kind `kindOf` tells when `kind` is
// nullptr:
//   - "9780306406157+90000": a "+" says so, whatever stands on either side
//     (the caller checks both parts);
//   - "978-1-4028-9462-6 52494": the group after the last blank is the
//     add-on when it has 2 or 5 digits and the number before the blank is
//     of a kind that takes one (without a kind, an EAN-13 or UPC-A by its
//     length, or a valid number of a kind that only --kind names and that
//     takes one, a UPC-E). When that number is valid, this reading
//     wins over any kind of number the digits would make when joined; when
//     it is not, the joined digits may still be a valid number of another
//     kind (`certain` is false).
//   - "96385074 05", "9780306406157 9000": digits after the last blank that
//     make no valid number with those before it, which are a valid number
//     of their own, are read as a wrong add-on, so that the caller can say
//     what is wrong with it: its length, or a kind that takes none.
// Otherwise nothing: the value is one number, as a blank inside a number
// is a separator ("400638133393 1").
std::optional<AddOnReading> readAddOn(std::string_view value, const NumberKind* kind = nullptr,
                                      KindOfNumber kindOf = kindOfNumber);

} // namespace fendrilux
