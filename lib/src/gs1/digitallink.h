// GS1 Digital Link URIs: an element string as a web address,
// "https://id.gs1.org/01/09506000134352/10/ABC123?17=261231": the primary
// key and its qualifiers in the path, the other AIs in the query.
#pragma once

#include "elementstring.h"

#include <string>
#include <string_view>

namespace fendrilux::gs1 {

inline constexpr std::string_view defaultDomain = "https://id.gs1.org";

// True when the value is meant as a URI: it begins with "http://" or
// "https://", in any case.
bool looksLikeDigitalLink(std::string_view value) noexcept;

// Reads and checks a Digital Link URI. Before the primary key the path may
// hold anything (a path of the domain's own); a "/" may end it; a fragment
// is ignored, and so are query parameters whose names are not digits.
// A GTIN of 8, 12 or 13 digits is taken as its 14-digit form.
ReadResult readDigitalLink(std::string_view uri);

// A URI, the human form or a key alone, told apart by their beginnings.
ReadResult readGs1Value(std::string_view value);

// True when the value is meant as an element string in the human form or
// a Digital Link URI, not as a number. A value that begins with a digit is
// a number, and costs no more look.
bool looksLikeGs1Value(std::string_view value) noexcept;

// Empty when `domain` can begin a Digital Link URI: http or https, a host,
// perhaps a port and a path, no query or fragment. Or else what is wrong.
std::string domainError(std::string_view domain);

struct UriResult {
    std::string uri;
    Fault fault; // no message when the URI is made

    bool valid() const noexcept { return fault.message.empty(); }
    void fail(FaultCode code, std::string message) { fault = {code, 0, 0, std::move(message)}; }
};

// The URI of a valid element string under `domain`: its first primary key,
// that key's qualifiers in the order the table gives, the rest in the query
// in the element string's order, each value percent-encoded.
UriResult digitalLinkUri(const ElementString& elements, std::string_view domain = defaultDomain);

} // namespace fendrilux::gs1
