// GS1 element strings and Digital Link URIs: read and checked against GS1's
// Barcode Syntax Dictionary, and written in either form. Every function
// keeps nothing between calls and may be called from several threads at
// once.
#pragma once

#include "fendrilux/fault.h"

#include <string>
#include <string_view>
#include <vector>

namespace fendrilux {

struct Element {
    std::string ai;    // "01"
    std::string data;  // "09506000134352"
    std::string title; // "GTIN"
};

// In the order given, each AI once.
struct ElementString {
    std::vector<Element> elements;
};

// "(01)09506000134352(10)ABC": each AI in parentheses, a "(" in data as "\(".
Result<ElementString> readElementString(std::string_view text);
// "https://id.gs1.org/01/09506000134352/10/ABC?17=261231".
Result<ElementString> readDigitalLink(std::string_view uri);
// Either, told by its beginning, as check tells them.
Result<ElementString> readGs1Value(std::string_view text);

// The writers check the elements first, as the readers do: a program may
// have made them.
// The human form, as check gives it.
Result<std::string> humanForm(const ElementString& elements);
// What a barcode carries: the AIs and their data, with the group separator
// (0x1D, FNC1) after each field of variable length but the last.
Result<std::string> carrierData(const ElementString& elements);
// The Digital Link URI under `domain`.
Result<std::string> digitalLinkUri(const ElementString& elements, std::string_view domain = "https://id.gs1.org");

} // namespace fendrilux
