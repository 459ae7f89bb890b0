#include "Degradeur.h"

#include "gradientbands.h"

namespace {

GradientColor plainColor(TColor color)
{
    const COLORREF rgb = ColorToRGB(color);
    return {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
}

} // namespace

TDegradeClass::TDegradeClass(TComponent* AOwner) : TGraphicControl(AOwner), FStartColor(clBlue), FEndColor(clRed)
{
    Align = TAlign::alClient;
}

void TDegradeClass::SetStartColor(TColor Value)
{
    if (Value != FStartColor) {
        FStartColor = Value;
        Invalidate();
    }
}

void TDegradeClass::SetEndColor(TColor Value)
{
    if (Value != FEndColor) {
        FEndColor = Value;
        Invalidate();
    }
}

void TDegradeClass::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    if (property.name == "StartColor")
        SetStartColor(ReadColor(property.value));
    else if (property.name == "EndColor")
        SetEndColor(ReadColor(property.value));
    else
        TGraphicControl::ReadProperty(property, reader);
}

void TDegradeClass::Paint()
{
    // System colours are looked up at each paint, so the gradient follows
    // a change of the system's colours.
    const auto bands = GradientBands(Height(), plainColor(FStartColor), plainColor(FEndColor));
    Canvas().Pen.Style = TPenStyle::psSolid;
    Canvas().Pen.Mode = TPenMode::pmCopy;
    for (const auto& band : bands) {
        Canvas().Brush.Color = static_cast<TColor>(RGB(band.color.red, band.color.green, band.color.blue));
        Canvas().FillRect(RECT{0, band.top, Width(), band.bottom});
    }
}
