// The GS1 Application Identifiers: for each AI the format of its data, the
// rules its data must meet, how it may appear in a Digital Link URI, the AIs
// it needs or excludes, and its title. The table is generated from GS1's
// Barcode Syntax Dictionary by tools/gen_gs1_ai_table.py.
#pragma once

#include <span>
#include <string_view>

namespace fendrilux::gs1 {

enum class CharacterSet : unsigned char {
    numeric,   // digits
    set82,     // GS1 AI encodable character set 82
    set39,     // GS1 AI encodable character set 39
    base64url, // the URI-safe base 64 alphabet
};

// One part of an AI's data: a fixed or, for the last part only, a variable
// number of characters, checked by the named linters.
struct DataComponent {
    CharacterSet characters;
    unsigned char minLength;
    unsigned char maxLength;
    bool optional;             // may be left out when the data ends before it
    std::string_view linters;  // comma-separated names, "csum,gcppos2"
};

struct AiEntry {
    std::string_view ai;
    std::span<const DataComponent> components;
    bool predefinedLength; // needs no FNC1 after its data
    bool dataAttribute;    // may stand in a Digital Link URI's query
    bool primaryKey;       // may be a Digital Link URI's primary key
    // The qualifiers of a primary key in the orders a path may give them:
    // "22,10,21|235" allows any of 22, 10, 21 in that order, or 235 alone.
    std::string_view qualifiers;
    // Each space-separated group is one rule: one of its comma-separated
    // alternatives must be there, each alternative AIs joined by "+", where
    // "n" in an AI stands for any digit ("01+21,02,35nn").
    std::string_view required;
    // AIs or patterns ("310n") that may not be used with this one.
    std::string_view excluded;
    std::string_view title; // empty where the dictionary gives none
};

// Every AI, ordered by its digits as text.
std::span<const AiEntry> aiTable() noexcept;

// The entry of the AI with exactly these digits, or nullptr.
const AiEntry* findAi(std::string_view ai) noexcept;

} // namespace fendrilux::gs1
