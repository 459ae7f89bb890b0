#include "digitallink.h"

#include "text/listing.h"
#include "text/names.h"
#include "text/quoting.h"
#include "textparts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fendrilux::gs1 {
namespace {

bool isAlpha(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hexValue(char c) noexcept
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// What stays as it is in a path segment or query value.
bool isUnreserved(char c) noexcept
{
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Any character a URI may hold as it stands.
bool isUriCharacter(char c) noexcept
{
    return isUnreserved(c) || std::string_view("!$&'()*+,;=:@/?#%[]").find(c) != std::string_view::npos;
}

// `index` counts from 0; the position said counts bytes from 1.
std::string invalidCharacter(std::string_view text, std::size_t index, std::string_view where)
{
    std::string message = "invalid character ";
    appendQuotedCharacter(message, text, index);
    return message + " at position " + std::to_string(index + 1) + " of " + std::string(where)
           + " (it must be percent-encoded)";
}

// Every character of the text may stand in a URI, and each "%" begins an
// escape of two hexadecimal digits.
std::string uriTextError(std::string_view text, std::string_view where)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isUriCharacter(text[i]))
            return invalidCharacter(text, i, where);
        if (text[i] == '%' && (i + 2 >= text.size() || hexValue(text[i + 1]) < 0 || hexValue(text[i + 2]) < 0))
            return "bad percent-encoding \"" + shownText(text.substr(i, 3)) + "\" at position " + std::to_string(i + 1)
                   + " of " + std::string(where);
    }
    return {};
}

// The text with its escapes decoded; uriTextError has accepted it.
std::string decoded(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            bytes += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

void appendEncoded(std::string& uri, std::string_view data)
{
    constexpr std::string_view hex = "0123456789ABCDEF";
    for (const char c : data) {
        if (isUnreserved(c)) {
            uri += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 15];
        }
    }
}

// "/10/ABC%2F1": an AI and its data as two segments of a path.
void appendPathPair(std::string& uri, std::string_view ai, std::string_view data)
{
    uri += '/';
    uri += ai;
    uri += '/';
    appendEncoded(uri, data);
}

// The length of the URI's scheme and "://", which may be in any case.
std::size_t schemeLength(std::string_view uri) noexcept
{
    for (const std::string_view scheme : {std::string_view("https://"), std::string_view("http://")})
        if (namesInAnyCase(uri.substr(0, scheme.size()), scheme))
            return scheme.size();
    return 0;
}

// "/22/10/21 or /235": the orders a key's qualifiers may take.
std::string qualifierOrders(const AiEntry& key)
{
    std::vector<std::string> orders;
    forEachPart(key.qualifiers, '|', [&](std::string_view order) {
        orders.emplace_back();
        forEachPart(order, ',', [&](std::string_view ai) {
            orders.back() += '/';
            orders.back() += ai;
        });
    });
    return listed(orders, "or");
}

bool isQualifierOf(const AiEntry& key, std::string_view ai)
{
    bool found = false;
    forEachPart(key.qualifiers, '|', [&](std::string_view order) {
        forEachPart(order, ',', [&](std::string_view qualifier) { found = found || qualifier == ai; });
    });
    return found;
}

// The qualifiers as the path gives them follow one of the key's orders.
bool inOneOrder(const AiEntry& key, const ElementString& qualifiers)
{
    bool fits = qualifiers.empty();
    forEachPart(key.qualifiers, '|', [&](std::string_view order) {
        std::size_t next = 0;
        forEachPart(order, ',', [&](std::string_view ai) {
            if (next < qualifiers.size() && qualifiers[next].entry->ai == ai)
                ++next;
        });
        fits = fits || next == qualifiers.size();
    });
    return fits;
}

std::string primaryKeyList()
{
    std::vector<std::string> keys;
    for (const AiEntry& entry : aiTable())
        if (entry.primaryKey)
            keys.push_back(inParentheses(entry.ai));
    return listed(keys, "or");
}

// Where `part`, a view into the URI that begins at `uri`, stands in it.
std::size_t offsetIn(const char* uri, std::string_view part) noexcept
{
    return static_cast<std::size_t>(part.data() - uri);
}

// An AI and its value in the path, "/10/ABC", as an element of the URI
// that begins at `uri`.
Element pathElement(const char* uri, const AiEntry& entry, std::string_view ai, std::string_view value)
{
    const std::size_t at = offsetIn(uri, ai) - 1;
    return {&entry, decoded(value), at, offsetIn(uri, value) + value.size() - at};
}

// Reads the path after the domain, a view into the URI that begins at
// `uri`: its own segments, then the primary key and its value, then
// qualifier and value pairs.
Fault readPath(const char* uri, std::string_view path, ElementString& elements)
{
    if (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    std::vector<std::string_view> segments;
    forEachPart(path.substr(std::min<std::size_t>(path.size(), 1)), '/',
                [&](std::string_view segment) { segments.push_back(segment); });
    // AIs stand at an even distance from the end; the last of them that is
    // a primary key begins the element string.
    std::size_t keyIndex = segments.size();
    for (std::size_t i = segments.size() % 2; i + 1 < segments.size(); i += 2) {
        const AiEntry* entry = findAi(segments[i]);
        if (entry != nullptr && entry->primaryKey)
            keyIndex = i;
    }
    if (keyIndex == segments.size())
        return {FaultCode::uri, offsetIn(uri, path), path.size(),
                "no primary key in the path: it ends in a key and its value, such as /01/09506000134352, and "
                "the key's qualifiers"};
    const AiEntry& key = *findAi(segments[keyIndex]);
    elements.push_back(pathElement(uri, key, segments[keyIndex], segments[keyIndex + 1]));
    std::string& gtin = elements.back().data;
    if (key.ai == "01" && nonEmptyDigits(gtin) && (gtin.size() == 8 || gtin.size() == 12 || gtin.size() == 13))
        gtin.insert(0, 14 - gtin.size(), '0');
    for (std::size_t i = keyIndex + 2; i < segments.size(); i += 2) {
        const std::string_view ai = segments[i];
        const AiEntry* entry = nonEmptyDigits(ai) ? findAi(ai) : nullptr;
        const std::size_t at = offsetIn(uri, ai) - 1;
        const std::size_t length = offsetIn(uri, segments[i + 1]) + segments[i + 1].size() - at;
        if (entry == nullptr)
            return {FaultCode::ai, at, length,
                    (nonEmptyDigits(ai) ? "unknown AI " : "not an AI: ") + inParentheses(shownText(ai))
                        + " in the path after " + inParentheses(key.ai)};
        if (!isQualifierOf(key, ai)) {
            std::string message = inParentheses(ai) + " is not a key qualifier of " + inParentheses(key.ai)
                                  + " and cannot be in the path";
            if (entry->dataAttribute)
                message += "; it goes in the query, ?" + std::string(ai) + "=...";
            return {FaultCode::uri, at, length, std::move(message)};
        }
        elements.push_back(pathElement(uri, *entry, ai, segments[i + 1]));
    }
    const ElementString qualifiers(elements.begin() + 1, elements.end());
    if (!inOneOrder(key, qualifiers))
        return {FaultCode::uri, offsetIn(uri, path), path.size(),
                "the key qualifiers of " + inParentheses(key.ai) + " go in the path in the order "
                    + qualifierOrders(key) + ", each at most once"};
    return {};
}

// Reads the query, a view into the URI that begins at `uri`.
Fault readQuery(const char* uri, std::string_view query, const AiEntry& key, ElementString& elements)
{
    Fault fault;
    forEachPart(query, '&', [&](std::string_view parameter) {
        const std::size_t equals = parameter.find('=');
        const std::string name = decoded(parameter.substr(0, equals));
        // Other parameters, such as a link type, are the resolver's business.
        if (!fault.message.empty() || !nonEmptyDigits(name))
            return;
        const AiEntry* entry = findAi(name);
        const std::size_t at = offsetIn(uri, parameter);
        if (entry == nullptr) {
            fault = {FaultCode::ai, at, parameter.size(),
                     "unknown AI " + inParentheses(shownText(name)) + " in the query"};
        } else if (!entry->dataAttribute) {
            fault = {FaultCode::uri, at, parameter.size(),
                     inParentheses(name) + " is not a Digital Link data attribute and cannot be in the query"};
            if (isQualifierOf(key, name))
                fault.message += "; it goes in the path after " + inParentheses(key.ai);
        } else {
            elements.push_back({entry, decoded(equals == std::string_view::npos ? "" : parameter.substr(equals + 1)),
                                at, parameter.size()});
        }
    });
    return fault;
}

} // namespace

bool looksLikeDigitalLink(std::string_view value) noexcept
{
    return schemeLength(value) != 0;
}

ReadResult readDigitalLink(std::string_view uri)
{
    ReadResult result;
    const std::size_t scheme = schemeLength(uri);
    if (scheme == 0) {
        result.fail(FaultCode::uri, "a Digital Link URI begins with http:// or https://");
        return result;
    }
    if (std::string fault = uriTextError(uri, "the URI"); !fault.empty()) {
        result.fail(FaultCode::uri, std::move(fault));
        return result;
    }
    uri = uri.substr(0, uri.find('#'));
    const std::size_t queryStart = std::min(uri.find('?'), uri.size());
    const std::size_t pathStart = std::min(uri.find('/', scheme), queryStart);
    if (pathStart == scheme) {
        result.fail(FaultCode::uri, "no domain in the URI", scheme, 0);
        return result;
    }
    result.fault = readPath(uri.data(), uri.substr(pathStart, queryStart - pathStart), result.elements);
    if (result.valid() && queryStart < uri.size())
        result.fault =
            readQuery(uri.data(), uri.substr(queryStart + 1), *result.elements.front().entry, result.elements);
    if (result.valid())
        result.fault = checkElementString(result.elements);
    return result;
}

ReadResult readGs1Value(std::string_view value)
{
    return looksLikeDigitalLink(value) ? readDigitalLink(value) : readElementString(value);
}

bool looksLikeGs1Value(std::string_view value) noexcept
{
    return !value.empty() && !isDigit(value.front()) && (looksLikeElementString(value) || looksLikeDigitalLink(value));
}

std::string domainError(std::string_view domain)
{
    const std::size_t scheme = schemeLength(domain);
    if (scheme == 0)
        return "the domain must begin with http:// or https://";
    if (domain.find_first_of("?#") != std::string_view::npos)
        return "the domain may not have a query or a fragment";
    std::string fault = uriTextError(domain, "the domain");
    if (!fault.empty())
        return fault;
    const std::size_t pathStart = std::min(domain.find('/', scheme), domain.size());
    if (pathStart == scheme)
        return "the domain has no host name";
    return {};
}

UriResult digitalLinkUri(const ElementString& elements, std::string_view domain)
{
    UriResult result;
    result.fail(FaultCode::option, domainError(domain));
    if (!result.valid())
        return result;
    const auto key = std::find_if(elements.begin(), elements.end(),
                                  [](const Element& element) { return element.entry->primaryKey; });
    if (key == elements.end()) {
        result.fail(FaultCode::uri, "no primary key for a Digital Link URI; it needs one of " + primaryKeyList());
        return result;
    }
    // The order of qualifiers that leaves out no AI that only the path can
    // hold, and of those the one that takes the most of the elements.
    std::string_view bestOrder;
    std::size_t bestScore = 0;
    forEachPart(key->entry->qualifiers, '|', [&](std::string_view order) {
        std::size_t taken = 0;
        bool strands = false;
        for (const Element& element : elements) {
            bool inOrder = false;
            forEachPart(order, ',', [&](std::string_view ai) { inOrder = inOrder || element.entry->ai == ai; });
            taken += inOrder ? 1 : 0;
            strands = strands || (!inOrder && &element != &*key && !element.entry->dataAttribute);
        }
        const std::size_t score = taken + (strands ? 0 : elements.size());
        if (score > bestScore) {
            bestOrder = order;
            bestScore = score;
        }
    });
    const auto inPath = [&](const Element& element) {
        bool found = &element == &*key;
        forEachPart(bestOrder, ',', [&](std::string_view ai) { found = found || element.entry->ai == ai; });
        return found;
    };
    for (const Element& element : elements) {
        if (!inPath(element) && !element.entry->dataAttribute) {
            std::string message = inParentheses(element.entry->ai) + " cannot be in a Digital Link URI whose key is "
                                  + inParentheses(key->entry->ai) + ": it is not a data attribute";
            if (isQualifierOf(*key->entry, element.entry->ai))
                message += ", and the key qualifiers go in the path in the order " + qualifierOrders(*key->entry)
                           + ", not mixed";
            result.fail(FaultCode::uri, std::move(message));
            return result;
        }
    }

    while (domain.size() > schemeLength(domain) && domain.back() == '/')
        domain.remove_suffix(1);
    std::string& uri = result.uri;
    uri = domain;
    appendPathPair(uri, key->entry->ai, key->data);
    forEachPart(bestOrder, ',', [&](std::string_view ai) {
        for (const Element& element : elements) {
            if (element.entry->ai == ai)
                appendPathPair(uri, ai, element.data);
        }
    });
    char separator = '?';
    for (const Element& element : elements) {
        if (inPath(element))
            continue;
        uri += separator;
        uri += element.entry->ai;
        uri += '=';
        appendEncoded(uri, element.data);
        separator = '&';
    }
    return result;
}

} // namespace fendrilux::gs1
