// Numbers: check, complete, convert and hyphenate one value as the
// commands of fendrilux-cli do, with the same texts. Every function takes
// its arguments as UTF-8 text, keeps nothing between calls and may be
// called from several threads at once.
#pragma once

#include "fendrilux/fault.h"

#include <string>
#include <string_view>
#include <vector>

namespace fendrilux {

// What an operation gives a value: the second and third fields of the
// command's output line.
struct Answer {
    // The number as checked, completed, converted or hyphenated ("9780306406157",
    // "978-0-306-40615-7"), or a GS1 element string in its human form.
    std::string text;
    // What it is: "valid EAN-13", "EAN-13", "English language".
    std::string message;
    // complete isbn only: the ISBN-10's EAN-13, a field of its own.
    std::string bookEan;
};

// check: a complete number of the kind `kind` names ("ean13", "issn", in
// any case), or, with an empty `kind`, of the kind its length and form
// tell, or a GS1 element string or Digital Link URI.
Result<Answer> check(std::string_view value, std::string_view kind = {});

// complete: `value`, a number of the kind `kind` names without its check
// character, followed by it. A kind without a check character (GIAI, GINC,
// CPID) has nothing to complete: a fault of the code `name`.
Result<Answer> complete(std::string_view kind, std::string_view value);

// The settings of the conversions that take some.
struct ConvertSettings {
    std::string variant = "00";                  // issn ean13: the two digits after the ISSN's seven
    std::string domain = "https://id.gs1.org";   // element dl: where the URI begins
};

// convert: `value` checked as the kind FROM names, and converted to TO
// ("upce" to "upca", "element" to "dl", ...).
Result<Answer> convert(std::string_view from, std::string_view to, std::string_view value,
                       const ConvertSettings& settings = {});

// hyphenate: an ISBN, ISMN or ISSN with its hyphens, and the ISBN's
// registration group.
Result<Answer> hyphenate(std::string_view value);

// A kind of number as check --kind and complete name it.
struct KindInfo {
    std::string name;  // "ean13"
    std::string label; // "EAN-13"
    // The characters before the check character: of a GTIN the longest (a
    // GTIN-14's 13), of a GMN the most its data has before its two.
    std::size_t digitsBeforeCheck;
    std::size_t checkCharacters;       // 1; 2 for a GMN; 0 for a key that has none, which check takes as it is
    std::vector<std::string> gs1Ais;   // the GS1 AIs of a key ("414", "415", "417"), or none
    std::string defaultSymbol;         // the barcode option symbol that draws it unless told, or none
    bool toldByLength;                 // check tells it without a kind, by its length or what it begins or ends with
    bool takesAddOn;                   // an EAN-2 or EAN-5 may follow it
    bool hyphenated;                   // hyphenate takes it
};

// Every kind, in the order of the help.
std::vector<KindInfo> kinds();

} // namespace fendrilux
