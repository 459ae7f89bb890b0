#include "graphics.h"

#include "dpi.h"
#include "formtext.h"

#include <stdexcept>
#include <utility>

COLORREF ColorToRGB(TColor color)
{
    const auto value = static_cast<std::uint32_t>(color);
    if ((value & 0xFF000000u) == 0x80000000u)
        return GetSysColor(static_cast<int>(value & 0xFFu));
    return value & 0x00FFFFFFu;
}

bool IdentToColor(const std::string& name, TColor& color)
{
    static const std::pair<const char*, TColor> names[] = {
        {"clBlack", clBlack}, {"clWhite", clWhite}, {"clRed", clRed}, {"clBlue", clBlue},
        {"clBtnFace", clBtnFace}, {"clBtnText", clBtnText}, {"clWindow", clWindow},
        {"clWindowText", clWindowText},
    };
    for (const auto& [n, c] : names) {
        if (name == n) {
            color = c;
            return true;
        }
    }
    return false;
}

namespace {

int charsetFromName(const std::string& name)
{
    static const std::pair<const char*, int> names[] = {
        {"DEFAULT_CHARSET", DEFAULT_CHARSET}, {"ANSI_CHARSET", ANSI_CHARSET},
        {"SYMBOL_CHARSET", SYMBOL_CHARSET}, {"OEM_CHARSET", OEM_CHARSET},
    };
    for (const auto& [n, c] : names)
        if (name == n)
            return c;
    throw EFormError("unknown character set " + name);
}

} // namespace

TColor ReadColor(const FormValue& value)
{
    if (value.kind == FormValue::Kind::Integer)
        return static_cast<TColor>(value.integer);
    TColor color = 0;
    if (!IdentToColor(value.asIdentifier(), color))
        throw EFormError("unknown colour " + value.text);
    return color;
}

HFONT TFont::Handle() const
{
    if (!handle_) {
        handle_.reset(CreateFontA(Height, 0, 0, 0, Bold ? FW_BOLD : FW_NORMAL, Italic, FALSE, FALSE,
                                  static_cast<DWORD>(Charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Name.c_str()));
    }
    return handle_.get();
}

void TFont::ReadProperty(const std::string& name, const FormValue& value)
{
    handle_.reset();
    if (name == "Name")
        Name = value.asString();
    else if (name == "Height")
        Height = designHeight_ = value.asInteger();
    else if (name == "Charset")
        Charset = value.kind == FormValue::Kind::Integer ? value.asInteger() : charsetFromName(value.asIdentifier());
    else if (name == "Color")
        Color = ReadColor(value);
    else if (name == "Style") {
        Bold = Italic = false;
        for (const auto& style : value.asSet()) {
            if (style == "fsBold")
                Bold = true;
            else if (style == "fsItalic")
                Italic = true;
            else
                throw EFormError("unknown font style " + style);
        }
    } else
        throw EFormError("unknown font property " + name);
}

void TFont::ScaleTo(int dpi)
{
    const int height = ScaleToDpi(designHeight_, dpi);
    if (height != Height) {
        Height = height;
        handle_.reset();
    }
}

int TFont::TextHeight() const
{
    ScreenDC screen;
    SelectedObject font(screen.get(), Handle());
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.get(), &metrics);
    return metrics.tmHeight;
}

SIZE TFont::TextExtent(const std::string& text) const
{
    ScreenDC screen;
    SelectedObject font(screen.get(), Handle());
    SIZE size{};
    GetTextExtentPoint32A(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

TBitmap::TBitmap(const std::string& resourceName, int dpi) : resourceName_(resourceName)
{
    const std::string name = ResourceNameForDpi(resourceName, MAKEINTRESOURCEA(2), dpi); // RT_BITMAP
    handle_.reset(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!handle_)
        throw std::runtime_error("bitmap resource " + resourceName + " not found");
    BITMAP info{};
    GetObjectA(handle_.get(), sizeof info, &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
}

void TBitmap::ScaleTo(int dpi)
{
    if (!Empty())
        *this = TBitmap(resourceName_, dpi);
}

void TBitmap::DrawTransparent(HDC dc, int x, int y) const
{
    if (Empty())
        return;
    HDC source = CreateCompatibleDC(dc);
    {
        SelectedObject picture(source, handle_.get());
        const COLORREF transparent = GetPixel(source, 0, height_ - 1);
        TransparentBlt(dc, x, y, width_, height_, source, 0, 0, width_, height_, transparent);
    }
    DeleteDC(source);
}

void TCanvas::FillRect(const RECT& rect)
{
    SetROP2(dc_, Pen.Mode == TPenMode::pmCopy ? R2_COPYPEN : R2_NOT);
    // The DC's own brush: no GDI object is made for each of many fills.
    SetDCBrushColor(dc_, ColorToRGB(Brush.Color));
    ::FillRect(dc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}
