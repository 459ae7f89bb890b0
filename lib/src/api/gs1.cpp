// The public operations on GS1 element strings and Digital Link URIs, on
// the readers and writers the commands use.
#include "fendrilux/gs1.h"

#include "gs1/digitallink.h"
#include "gs1/elementstring.h"
#include "gs1/textparts.h"
#include "numbers/digits.h"

namespace fendrilux {

namespace {

Fault gs1Fault(std::string message)
{
    return Fault{FaultCode::ai, 0, 0, std::move(message)};
}

Result<ElementString> publicOf(gs1::ReadResult read)
{
    if (!read.valid())
        return std::move(read.fault);
    ElementString elements;
    for (gs1::Element& element : read.elements)
        elements.elements.push_back(
            {std::string(element.entry->ai), std::move(element.data), std::string(element.entry->title)});
    return elements;
}

// The library's own elements of `elements`, checked as a reader checks
// them: a program may have made them.
Result<gs1::ElementString> checked(const ElementString& elements)
{
    gs1::ElementString own;
    for (const Element& element : elements.elements) {
        const gs1::AiEntry* entry = nonEmptyDigits(element.ai) ? gs1::findAi(element.ai) : nullptr;
        if (entry == nullptr)
            return gs1Fault("unknown AI (" + gs1::shownText(element.ai) + ")");
        own.push_back({entry, element.data});
    }
    // The elements stand nowhere in a value: a fault names the value as a whole.
    if (Fault fault = gs1::checkElementString(own); !fault.message.empty())
        return Fault{fault.code, 0, 0, std::move(fault.message)};
    return own;
}

} // namespace

Result<ElementString> readElementString(std::string_view text)
{
    return publicOf(gs1::readElementString(text));
}

Result<ElementString> readDigitalLink(std::string_view uri)
{
    return publicOf(gs1::readDigitalLink(uri));
}

Result<ElementString> readGs1Value(std::string_view text)
{
    return publicOf(gs1::readGs1Value(text));
}

Result<std::string> humanForm(const ElementString& elements)
{
    Result<gs1::ElementString> own = checked(elements);
    if (!own)
        return own.fault();
    return gs1::humanForm(own.value());
}

Result<std::string> carrierData(const ElementString& elements)
{
    Result<gs1::ElementString> own = checked(elements);
    if (!own)
        return own.fault();
    return gs1::carrierData(own.value());
}

Result<std::string> digitalLinkUri(const ElementString& elements, std::string_view domain)
{
    Result<gs1::ElementString> own = checked(elements);
    if (!own)
        return own.fault();
    if (std::string fault = gs1::domainError(domain); !fault.empty())
        return Fault{FaultCode::option, 0, 0, "--domain: " + fault};
    gs1::UriResult uri = gs1::digitalLinkUri(own.value(), domain);
    if (!uri.valid())
        return std::move(uri.fault);
    return std::move(uri.uri);
}

} // namespace fendrilux
