// Colours, fonts, bitmaps and the canvas that controls paint on.
#pragma once

#include "gdi.h"
#include "win32.h"

#include <cstdint>
#include <string>

// $00BBGGRR for a plain colour; a top byte of $80 marks a system colour
// whose lowest byte is an index into the system colour table.
using TColor = std::int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index)); }
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);

// The plain RGB value of a colour, a system colour as it is set right now.
COLORREF ColorToRGB(TColor color);

// Colour names of the form resources (clBtnFace, clRed, ...).
bool IdentToColor(const std::string& name, TColor& color);

// A colour of a form resource: a number or a colour name.
TColor ReadColor(const struct FormValue& value);

// A font description; the GDI font is made when first asked for.
class TFont {
public:
    std::string Name = "MS Sans Serif";
    int Height = -11;
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;

    HFONT Handle() const;
    // Sets the height for a screen of `dpi` pixels per inch from the one
    // read for 96.
    void ScaleTo(int dpi);
    // Reads Font.Name, Font.Height, ... (the part after "Font.").
    void ReadProperty(const std::string& name, const struct FormValue& value);
    // Line height of the font in pixels.
    int TextHeight() const;
    SIZE TextExtent(const std::string& text) const;

private:
    int designHeight_ = Height;
    mutable GdiObject<HFONT> handle_;
};

// A device-independent picture from the program's bitmap resources.
class TBitmap {
public:
    TBitmap() = default;
    // The picture drawn for the screen resolution nearest `dpi`; raises on a
    // missing resource.
    explicit TBitmap(const std::string& resourceName, int dpi = 96);
    bool Empty() const { return !handle_; }
    // The same picture for another screen resolution.
    void ScaleTo(int dpi);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Draws the picture unscaled at x, y leaving out every pixel of the
    // colour of its bottom-left pixel.
    void DrawTransparent(HDC dc, int x, int y) const;

private:
    std::string resourceName_;
    GdiObject<HBITMAP> handle_;
    int width_ = 0;
    int height_ = 0;
};

enum class TPenStyle { psSolid, psClear };
enum class TPenMode { pmCopy, pmNot };

// Drawing on a DC during a paint; restores the DC's selections at the end.
class TCanvas {
public:
    explicit TCanvas(HDC dc) : dc_(dc), saved_(dc) {}

    struct TPen {
        TPenStyle Style = TPenStyle::psSolid;
        TPenMode Mode = TPenMode::pmCopy;
        TColor Color = clBlack;
    } Pen;
    struct TBrush {
        TColor Color = clWhite;
    } Brush;

    // Fills the rectangle with the brush colour.
    void FillRect(const RECT& rect);
    HDC Handle() const { return dc_; }

private:
    HDC dc_;
    SavedDC saved_;
};
