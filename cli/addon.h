// A number followed by its add-on, as books and periodicals print them: the
// price after a book's ISBN, the issue after a periodical's number.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct AddOnReading {
    std::string_view number; // the main number as written, separators and all
    std::string_view addOn;  // what follows it, as written
    std::size_t addOnAt;     // where the add-on begins in the value, from 0
    // Whether the value is read so whatever else its digits could be: a
    // "+" says so, or the number before the blank is valid.
    bool certain;
};

// The number and add-on a value holds, read as people write them:
//   - "9780306406157+90000": a "+" says so, whatever stands on either side
//     (the caller checks both parts);
//   - "978-1-4028-9462-6 52494": the group after the last blank is the
//     add-on when it has 2 or 5 digits and nothing else, and the digits
//     before the blank are an EAN-13 or UPC-A. When that number is valid,
//     this reading wins over any kind of number the digits would make when
//     joined; when its check digit is wrong, the joined digits may still be
//     a valid number of another kind (`certain` is false).
// Otherwise nothing: the value is one number.
std::optional<AddOnReading> readAddOn(std::string_view value);

// Whether an add-on may follow a number of the kind named so (a name of
// cli/numberkinds): only EAN-13 and UPC-A numbers have one.
bool takesAddOn(std::string_view kindName) noexcept;

// "EAN-13 and UPC-A": the kinds that take an add-on, for messages.
const std::string& kindsTakingAddOn();
