#include "filename.h"

#include "numbers/digits.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace fendrilux::gs1 {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

// What a name holds as it is. A name is then only upper-case letters,
// digits, "-", "_" and "%": nothing that a file system reads as a folder,
// a drive, a stream or an extension, and nothing that changes with case.
bool keptAsItIs(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-';
}

// "%" and the byte's two upper-case hexadecimal digits.
void appendEscaped(std::string& name, char c)
{
    const auto byte = static_cast<unsigned char>(c);
    name += '%';
    name += hexDigits[byte >> 4];
    name += hexDigits[byte & 0x0F];
}

void appendEncoded(std::string& name, std::string_view data)
{
    for (const char c : data) {
        if (keptAsItIs(c))
            name += c;
        else
            appendEscaped(name, c);
    }
}

// Defined by its two constants alone, so every build hashes a name alike.
std::uint64_t fnv1a64(std::string_view text) noexcept
{
    std::uint64_t hash = 0xCBF29CE484222325U;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3U;
    }
    return hash;
}

// Cuts a name that would be longer than longestFileName with its
// extension, and appends the extension.
std::string withExtension(std::string name, std::string_view extension)
{
    if (name.size() + extension.size() > longestFileName) {
        const std::uint64_t hash = fnv1a64(name);
        std::size_t kept = longestFileName - extension.size() - 17;
        // Not in the middle of a "%XX".
        if (name[kept - 1] == '%')
            kept -= 1;
        else if (name[kept - 2] == '%')
            kept -= 2;
        name.resize(kept);
        // "~" is in no name that was not cut, so a cut name is never one.
        name += '~';
        for (int shift = 60; shift >= 0; shift -= 4)
            name += hexDigits[(hash >> shift) & 0x0F];
    }
    return name += extension;
}

} // namespace

std::string fileName(const ElementString& elements, std::string_view extension)
{
    std::string name;
    for (const Element& element : elements) {
        if (!name.empty())
            name += '_';
        name += element.entry->ai;
        name += '_';
        appendEncoded(name, element.data);
    }
    return withExtension(std::move(name), extension);
}

std::string fileNameOfText(std::string_view text, std::string_view extension)
{
    std::string name;
    appendEncoded(name, text);
    // Windows takes these names for its devices, whatever the extension,
    // so a text that spells one has its first letter escaped, on every
    // system alike: "CON" is "%43ON".
    static constexpr std::string_view devices[] = {"CON", "PRN", "AUX", "NUL"};
    const bool numbered = name.size() == 4 && (name.starts_with("COM") || name.starts_with("LPT")) && isDigit(name[3]);
    if (numbered || std::find(std::begin(devices), std::end(devices), name) != std::end(devices)) {
        std::string first;
        appendEscaped(first, name.front());
        name.replace(0, 1, first);
    }
    return withExtension(std::move(name), extension);
}

} // namespace fendrilux::gs1
