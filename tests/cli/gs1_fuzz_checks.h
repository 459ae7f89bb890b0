// What the fuzz targets of the GS1 readers hold every reading to. A value
// that reads must come back the same through its human form and through
// its URI (the URI puts the key and its qualifiers first), and its carrier
// data must hold each AI and its data with a separator only after fields
// of variable length. A value that does not read must get a message that
// is short and printable, since it goes into one field of one output line:
// ASCII, and characters beyond it only as messages name them, whole and
// visible.
#pragma once

#include "fuzzrequire.h"

#include "gs1/digitallink.h"
#include "text/quoting.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace gs1fuzz {

using namespace fendrilux;

inline bool sameElements(gs1::ElementString a, gs1::ElementString b)
{
    const auto byAi = [](const gs1::Element& x, const gs1::Element& y) { return x.entry->ai < y.entry->ai; };
    std::sort(a.begin(), a.end(), byAi);
    std::sort(b.begin(), b.end(), byAi);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const gs1::Element& x, const gs1::Element& y) {
        return x.entry == y.entry && x.data == y.data;
    });
}

inline void requireShortPrintable(std::string_view message)
{
    require(!message.empty() && message.size() < 1000);
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] >= ' ' && message[i] <= '~')
            continue;
        // appendQuotedCharacter shows it as itself: "é" (U+00E9).
        std::string quoted;
        appendQuotedCharacter(quoted, message, i);
        const std::size_t close = quoted.find('"', 1);
        require(close != std::string::npos && quoted[1] != '\\');
        const std::string_view character = std::string_view(quoted).substr(1, close - 1);
        require(message.substr(i, character.size()) == character);
        i += character.size() - 1;
    }
}

inline void requireCarrierData(const gs1::ElementString& elements)
{
    const std::string data = gs1::carrierData(elements);
    std::size_t position = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const gs1::Element& element = elements[i];
        require(data.compare(position, element.entry->ai.size(), element.entry->ai) == 0);
        position += element.entry->ai.size();
        require(data.compare(position, element.data.size(), element.data) == 0);
        position += element.data.size();
        if (!element.entry->predefinedLength && i + 1 < elements.size())
            require(data[position++] == '\x1d');
    }
    require(position == data.size());
}

inline void checkReading(const gs1::ReadResult& read)
{
    if (!read.valid()) {
        requireShortPrintable(read.fault.message);
        return;
    }
    require(!read.elements.empty());
    require(!gs1::titles(read.elements).empty());

    const gs1::ReadResult again = gs1::readElementString(gs1::humanForm(read.elements));
    require(again.valid() && sameElements(again.elements, read.elements));
    requireCarrierData(read.elements);

    const gs1::UriResult uri = gs1::digitalLinkUri(read.elements);
    if (!uri.valid()) {
        requireShortPrintable(uri.fault.message);
        return;
    }
    const gs1::ReadResult fromUri = gs1::readDigitalLink(uri.uri);
    require(fromUri.valid() && sameElements(fromUri.elements, read.elements));
}

} // namespace gs1fuzz
