#include "elementcarriers.h"

#include "carriers.h"
#include "barcode/linear/code128.h"
#include "barcode/layout/matrixlayout.h"

#include "gs1/digitallink.h"
#include "text/names.h"

#include <array>

namespace fendrilux {

namespace {

std::string encodeGs1_128Carrier(const ElementValue& value, const CarrierSettings&, CarrierWork& work)
{
    const std::string data = gs1::carrierData(value.elements);
    if (data.size() > gs1_128DataCharacterLimit)
        return "GS1-128 holds at most " + std::to_string(gs1_128DataCharacterLimit)
               + " data characters, and this element string needs " + std::to_string(data.size())
               + "; use --symbol datamatrix";
    work.linear = encodeGs1_128(data, gs1::printedForm(value.elements));
    work.title = "GS1-128 " + gs1::humanForm(value.elements);
    return {};
}

void layOutLinear(const CarrierWork& work, const Scale& scale, bool withText, Drawing& drawing)
{
    layOut(work.linear, scale, withText, drawing);
}

// The fields one by one in their human form: the text under a 2D symbol,
// each field kept whole on a line where it fits.
void fieldsOf(const gs1::ElementString& elements, std::vector<std::string>& fields)
{
    fields.clear();
    for (const gs1::Element& element : elements)
        fields.push_back(gs1::printedForm({element}));
}

std::string sizeOf(const Matrix& symbol)
{
    return std::to_string(symbol.width()) + "x" + std::to_string(symbol.height());
}

std::string encodeDataMatrix(const ElementValue& value, const CarrierSettings&, CarrierWork& work)
{
    if (const EncodeResult encoded = work.dataMatrix.encode(gs1::carrierData(value.elements), true, work.matrix);
        !encoded)
        return encoded.error;
    fieldsOf(value.elements, work.fields);
    work.title = "GS1 DataMatrix " + sizeOf(work.matrix) + " " + gs1::humanForm(value.elements);
    return {};
}

std::string encodeQr(const ElementValue& value, const CarrierSettings& settings, CarrierWork& work)
{
    std::string uri = value.uri;
    if (uri.empty()) {
        gs1::UriResult made = gs1::digitalLinkUri(value.elements, settings.domain);
        if (!made.valid())
            return std::move(made.error);
        uri = std::move(made.uri);
    }
    if (const EncodeResult encoded = work.qr.encode(uri, settings.ecc, work.matrix); !encoded)
        return encoded.error;
    fieldsOf(value.elements, work.fields);
    work.title = "QR Code " + std::to_string(work.qr.version()) + "-" + std::string(qrLevelName(settings.ecc)) + " "
                 + uri;
    return {};
}

void layOutMatrixCarrier(const CarrierWork& work, int quietZone, const Scale& scale, bool withText,
                         Drawing& drawing)
{
    layOutMatrix(work.matrix, quietZone, scale, withText ? std::span<const std::string>(work.fields)
                                                         : std::span<const std::string>(), drawing);
}

void layOutDataMatrix(const CarrierWork& work, const Scale& scale, bool withText, Drawing& drawing)
{
    layOutMatrixCarrier(work, dataMatrixQuietZone, scale, withText, drawing);
}

void layOutQr(const CarrierWork& work, const Scale& scale, bool withText, Drawing& drawing)
{
    layOutMatrixCarrier(work, qrQuietZone, scale, withText, drawing);
}

constexpr std::array<ElementCarrier, 3> carriers{{
    {"gs1-128", "GS1-128", gs1_128ElementStringGeometry, gs1_128LogisticUnitGeometry, gs1_128LongestSymbol,
     encodeGs1_128Carrier, layOutLinear},
    {"datamatrix", "GS1 DataMatrix", dataMatrixGeometry, dataMatrixGeometry, 0, encodeDataMatrix, layOutDataMatrix},
    {"qr", "QR Code", qrGeometry, qrGeometry, 0, encodeQr, layOutQr},
}};

} // namespace

std::span<const ElementCarrier> elementCarriers() noexcept
{
    return carriers;
}

const ElementCarrier* elementCarrierNamed(std::string_view name) noexcept
{
    for (const ElementCarrier& carrier : carriers)
        if (namesInAnyCase(name, carrier.name))
            return &carrier;
    return nullptr;
}

const ElementCarrier& defaultCarrierOf(bool digitalLink) noexcept
{
    return *elementCarrierNamed(digitalLink ? "qr" : "gs1-128");
}

} // namespace fendrilux
