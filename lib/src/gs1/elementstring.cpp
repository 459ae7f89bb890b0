#include "elementstring.h"

#include "text/quoting.h"
#include "text/listing.h"
#include "linters.h"
#include "textparts.h"

#include "numbers/kinds.h"

#include <algorithm>
#include <vector>

namespace fendrilux::gs1 {
namespace {

constexpr std::string_view set39 = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view base64url = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";

std::string named(const AiEntry& entry)
{
    return inParentheses(entry.ai);
}

// Where a character of the data may stand in its set; base 64's padding
// only at the end.
bool inSet(CharacterSet set, std::string_view data, std::size_t index) noexcept
{
    const char c = data[index];
    switch (set) {
    case CharacterSet::numeric: return isDigit(c);
    case CharacterSet::set82: return characterSet82.find(c) != std::string_view::npos;
    case CharacterSet::set39: return set39.find(c) != std::string_view::npos;
    case CharacterSet::base64url:
        return base64url.find(c) != std::string_view::npos
               || (c == '=' && data.find_first_not_of('=', index) == std::string_view::npos);
    }
    return false;
}

std::string_view setName(CharacterSet set) noexcept
{
    switch (set) {
    case CharacterSet::numeric: return "digits only";
    case CharacterSet::set82: return "not in GS1 character set 82";
    case CharacterSet::set39: return "not in GS1 character set 39";
    case CharacterSet::base64url: return "not in the URI-safe base 64 alphabet";
    }
    return {};
}

std::string lengthError(const AiEntry& entry, std::size_t length, std::size_t shortest, std::size_t longest)
{
    const bool numeric = std::all_of(entry.components.begin(), entry.components.end(), [](const DataComponent& part) {
        return part.characters == CharacterSet::numeric;
    });
    std::string message = named(entry) + " has ";
    message += length == 0 ? "no data" : std::to_string(length) + (numeric ? " digits" : " characters");
    message += "; it takes " + std::to_string(shortest);
    if (longest != shortest)
        message += " to " + std::to_string(longest);
    return message;
}

// The first character of the data that its part cannot hold, named with
// its position in the data, or the empty text. The parts are as long as
// they can be, as the data is read; characters beyond the last part's are
// taken as the last part's, so that no length is told of data whose
// characters are wrong: a character beyond ASCII counts its bytes.
std::string characterError(const AiEntry& entry, std::string_view data)
{
    std::size_t position = 0;
    for (std::size_t index = 0; index < entry.components.size(); ++index) {
        const DataComponent& part = entry.components[index];
        const bool last = index + 1 == entry.components.size();
        const std::size_t size = last ? data.size() - position : std::min<std::size_t>(data.size() - position, part.maxLength);
        const std::string_view piece = data.substr(position, size);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (inSet(part.characters, piece, i))
                continue;
            std::string message = named(entry) + " invalid character ";
            appendQuotedCharacter(message, data, position + i);
            message += " at position " + std::to_string(position + i + 1) + " (";
            message += piece[i] == ' ' ? "a blank is not allowed in an element string" : setName(part.characters);
            return message + ")";
        }
        position += size;
    }
    return {};
}

// The data's character sets, length and content rules, part by part.
Fault dataError(const AiEntry& entry, std::string_view data)
{
    if (std::string fault = characterError(entry, data); !fault.empty())
        return {FaultCode::character, 0, 0, std::move(fault)};
    std::size_t shortest = 0;
    std::size_t longest = 0;
    for (const DataComponent& part : entry.components) {
        shortest += part.optional ? 0 : part.minLength;
        longest += part.maxLength;
    }
    if (data.size() < shortest || data.size() > longest)
        return {FaultCode::length, 0, 0, lengthError(entry, data.size(), shortest, longest)};

    std::size_t position = 0;
    for (const DataComponent& part : entry.components) {
        const std::size_t left = data.size() - position;
        if (left == 0 && part.optional)
            break;
        const std::size_t size = std::min<std::size_t>(left, part.maxLength);
        if (size < part.minLength)
            return {FaultCode::length, 0, 0, named(entry) + " has " + std::to_string(data.size())
                                           + " characters: its part at position " + std::to_string(position + 1)
                                           + " takes " + std::to_string(part.minLength)};
        Fault fault = partFault(part, data.substr(position, size));
        if (!fault.message.empty())
            return {fault.code, 0, 0, named(entry) + " " + fault.message};
        position += size;
    }
    return {};
}

bool matches(std::string_view pattern, std::string_view ai) noexcept
{
    if (pattern.size() != ai.size())
        return false;
    for (std::size_t i = 0; i < ai.size(); ++i)
        if (pattern[i] != ai[i] && !(pattern[i] == 'n' && isDigit(ai[i])))
            return false;
    return true;
}

bool present(const ElementString& elements, std::string_view pattern) noexcept
{
    return std::any_of(elements.begin(), elements.end(),
                       [pattern](const Element& element) { return matches(pattern, element.entry->ai); });
}

// "(01)+(21), (03)+(21) or (8006)+(21)"
std::string alternativesText(std::string_view alternatives)
{
    std::vector<std::string> texts;
    forEachPart(alternatives, ',', [&](std::string_view alternative) {
        texts.emplace_back();
        forEachPart(alternative, '+', [&](std::string_view ai) {
            if (!texts.back().empty())
                texts.back() += '+';
            texts.back() += inParentheses(ai);
        });
    });
    return listed(texts, "or");
}

Fault faultAt(const Element& element, FaultCode code, std::string message)
{
    return {code, element.at, element.length, std::move(message)};
}

Fault associationError(const ElementString& elements)
{
    for (const Element& element : elements) {
        std::string fault;
        forEachPart(element.entry->required, ' ', [&](std::string_view alternatives) {
            bool met = false;
            forEachPart(alternatives, ',', [&](std::string_view alternative) {
                bool all = true;
                forEachPart(alternative, '+', [&](std::string_view ai) { all = all && present(elements, ai); });
                met = met || all;
            });
            if (!met && fault.empty())
                fault = named(*element.entry) + " needs " + alternativesText(alternatives);
        });
        if (!fault.empty())
            return faultAt(element, FaultCode::association, std::move(fault));
    }
    for (const Element& element : elements) {
        for (const Element& other : elements) {
            if (&other == &element)
                continue;
            bool excluded = false;
            forEachPart(element.entry->excluded, ',',
                        [&](std::string_view pattern) { excluded = excluded || matches(pattern, other.entry->ai); });
            if (excluded)
                return faultAt(other, FaultCode::association,
                               named(*element.entry) + " may not be used with " + named(*other.entry));
        }
    }
    return {};
}

// The AI a key alone of `digits` digits stands for: that of the kind check
// tells by the length, when it is a GS1 key.
const AiEntry* plainKey(std::size_t digits) noexcept
{
    const NumberKind* key = keyKindOfLength(digits);
    return key == nullptr ? nullptr : findAi(key->ais.front());
}

// "14 digits (GTIN), 17 (GSIN) or 18 (SSCC)".
std::string plainKeyLengths()
{
    std::vector<std::string> keys;
    for (const NumberKind* key : keyKinds())
        keys.push_back(std::to_string(key->bodyLength + 1) + (keys.empty() ? " digits (" : " (")
                       + std::string(keyName(*key)) + ")");
    return listed(keys, "or");
}

} // namespace

std::string shownText(std::string_view text)
{
    constexpr std::size_t shownBytes = 32;
    std::string shown;
    for (const char c : text.substr(0, shownBytes))
        appendEscapedByte(shown, c);
    if (text.size() > shownBytes)
        shown += "...";
    return shown;
}

bool looksLikeElementString(std::string_view value) noexcept
{
    return value.starts_with('(');
}

ReadResult readElementString(std::string_view text)
{
    ReadResult result;
    if (text.empty()) {
        result.fail(FaultCode::empty, "empty value");
        return result;
    }
    if (nonEmptyDigits(text)) {
        const AiEntry* key = plainKey(text.size());
        if (key == nullptr) {
            result.fail(FaultCode::length, "a key alone has " + plainKeyLengths() + ", not " + std::to_string(text.size()));
            return result;
        }
        result.elements.push_back({key, std::string(text), 0, text.size()});
    } else if (!looksLikeElementString(text)) {
        result.fail(FaultCode::character, "an element string begins with an AI in parentheses, such as (01)", 0, 1);
        return result;
    }
    std::size_t position = result.elements.empty() ? 0 : text.size();
    while (position < text.size()) {
        // Here text[position] is "(".
        const std::size_t close = text.find(')', position);
        if (close == std::string_view::npos) {
            result.fail(FaultCode::character, "no \")\" after the \"(\" at position " + std::to_string(position + 1),
                        position, 1);
            return result;
        }
        const std::string_view ai = text.substr(position + 1, close - position - 1);
        const AiEntry* entry = ai.size() >= 2 && ai.size() <= 4 && nonEmptyDigits(ai) ? findAi(ai) : nullptr;
        if (entry == nullptr) {
            std::string message;
            if (nonEmptyDigits(ai)) {
                message = "unknown AI (" + shownText(ai) + ")";
            } else {
                message = "not an AI: (" + shownText(ai) + ")";
                if (!result.elements.empty())
                    message += "; a \"(\" in data is written \"\\(\"";
            }
            result.fail(FaultCode::ai, std::move(message), position, close + 1 - position);
            return result;
        }
        const std::size_t start = position;
        std::string data;
        for (position = close + 1; position < text.size() && text[position] != '('; ++position) {
            if (text[position] == '\\' && position + 1 < text.size() && text[position + 1] == '(')
                ++position;
            data += text[position];
        }
        result.elements.push_back({entry, std::move(data), start, position - start});
    }
    result.fault = checkElementString(result.elements);
    return result;
}

Fault aiDataError(const AiEntry& entry, std::string_view data)
{
    return dataError(entry, data);
}

Fault checkElementString(ElementString& elements)
{
    for (const Element& element : elements) {
        Fault fault = dataError(*element.entry, element.data);
        if (!fault.message.empty())
            return faultAt(element, fault.code, std::move(fault.message));
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto earlier = std::find_if(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(i),
                                          [&](const Element& element) { return element.entry == elements[i].entry; });
        if (earlier == elements.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        if (earlier->data != elements[i].data)
            return faultAt(elements[i], FaultCode::association,
                           named(*earlier->entry) + " given twice with different data: " + earlier->data + " and "
                               + elements[i].data);
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i--));
    }
    return associationError(elements);
}


std::string humanForm(const ElementString& elements)
{
    std::string text;
    for (const Element& element : elements) {
        text += named(*element.entry);
        for (const char c : element.data) {
            if (c == '(')
                text += '\\';
            text += c;
        }
    }
    return text;
}

std::string printedForm(const ElementString& elements)
{
    std::string text;
    for (const Element& element : elements) {
        text += named(*element.entry);
        text += element.data;
    }
    return text;
}

std::string carrierData(const ElementString& elements)
{
    std::string data;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        data += elements[i].entry->ai;
        data += elements[i].data;
        if (!elements[i].entry->predefinedLength && i + 1 < elements.size())
            data += '\x1d';
    }
    return data;
}

std::string titles(const ElementString& elements)
{
    std::string text;
    for (const Element& element : elements) {
        if (!text.empty())
            text += ", ";
        text += element.entry->title.empty() ? named(*element.entry) : std::string(element.entry->title);
    }
    return text;
}

} // namespace fendrilux::gs1
