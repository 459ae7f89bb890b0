// GS1 element strings: AIs with their data, read from and written in the
// human form "(01)09506000134352(17)261231(10)ABC123", checked against the AI
// table, and written as the data a barcode carries.
#pragma once

#include "aitable.h"

#include "fendrilux/fault.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fendrilux::gs1 {

struct Element {
    const AiEntry* entry;
    std::string data;
    // Where it stands in the value it was read from, in bytes from 0, and
    // how long it is there: "(10)ABC", "/10/ABC", "17=261231".
    std::size_t at = 0;
    std::size_t length = 0;
};

// In the order given, each AI once.
using ElementString = std::vector<Element>;

// The elements of a valid value, or what is wrong with it: the AI in
// parentheses and the fault, "(17) impossible date 261331 (YYMMDD)".
struct ReadResult {
    ElementString elements;
    // What is wrong, and where in the value (a length of 0: the value as
    // a whole); no message when nothing is.
    Fault fault;

    bool valid() const noexcept { return fault.message.empty(); }
    void fail(FaultCode code, std::string message, std::size_t at = 0, std::size_t length = 0)
    {
        fault = {code, at, length, std::move(message)};
    }
};

// True when the value is meant as an element string in the human form.
bool looksLikeElementString(std::string_view value) noexcept;

// Reads and checks the human form. A "(" inside data is written "\(". A key
// alone, all digits, stands for its AI, as the kinds' table has it: 14
// digits a GTIN (01), 17 a GSIN (402), 18 an SSCC (00).
ReadResult readElementString(std::string_view text);

// No fault (an empty message) when `data` is data that the AI may have, or
// else what is wrong with it as readElementString says it: "(8003) wrong
// check digit: 3, expected 2", with its code but no place.
Fault aiDataError(const AiEntry& entry, std::string_view data);

// Checks each AI's data, that an AI given twice has the same data both
// times (the second is then dropped), and the associations the table
// requires or excludes. Answers the first fault, at the element it stands
// at, or one without a message.
Fault checkElementString(ElementString& elements);

// "(01)09506000134352(10)ABC\(1\)": each "(" inside data written "\(".
std::string humanForm(const ElementString& elements);

// "(01)09506000134352(10)AB(1": as printed under a symbol, for the eye,
// which needs no escape; only humanForm reads back.
std::string printedForm(const ElementString& elements);

// The AIs and their data one after the other, with the group separator
// (byte 0x1D, FNC1 in a symbol) after each data field whose AI has no
// predefined length, except the last. A symbol begins with FNC1 itself.
std::string carrierData(const ElementString& elements);

// The AIs' titles, "GTIN, USE BY or EXPIRY, BATCH/LOT"; an AI without a
// title is named by its number, "(8110)".
std::string titles(const ElementString& elements);

} // namespace fendrilux::gs1
