#include "stdctrls.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vsstyle.h>

namespace {

// Draws `text` in the control's font colour over what is already there.
void drawText(HDC dc, const TFont& font, const std::string& text, int x, int y)
{
    SelectedObject selected(dc, font.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(font.Color));
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

} // namespace

void TCaptionedControl::SetCaption(const std::string& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (HandleAllocated())
        SetWindowTextA(Handle(), WindowText().c_str());
    CaptionChanged();
}

void TCaptionedControl::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    if (property.name == "Caption")
        SetCaption(property.value.asString());
    else
        TWinControl::ReadProperty(property, reader);
}

void TCaptionedControl::GetCreateParams(CreateParams& params)
{
    params.caption = WindowText();
}

TGroupBox::TGroupBox(TComponent* owner) : TCaptionedControl(owner)
{
    Surface = TSurface::Transparent;
}

void TGroupBox::GetCreateParams(CreateParams& params)
{
    TCaptionedControl::GetCreateParams(params);
    params.windowClass = ClassName;
    params.style |= WS_CLIPCHILDREN;
    // Tab and Shift+Tab go through the controls inside.
    params.exStyle |= WS_EX_CONTROLPARENT;
}

void TGroupBox::PaintContent(HDC dc)
{
    const TFont& font = Font();
    const int textHeight = font.TextHeight();
    RECT frame{0, textHeight / 2, Width(), Height()};
    {
        SavedDC saved(dc);
        if (!Caption().empty()) {
            // The frame line stops short of the caption on both sides.
            const SIZE extent = font.TextExtent(Caption());
            ExcludeClipRect(dc, Scaled(6), 0, Scaled(10) + extent.cx, textHeight);
        }
        if (HTHEME theme = IsAppThemed() ? OpenThemeData(Handle(), L"BUTTON") : nullptr) {
            DrawThemeBackground(theme, dc, BP_GROUPBOX, GBS_NORMAL, &frame, nullptr);
            CloseThemeData(theme);
        } else {
            DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        }
    }
    drawText(dc, font, Caption(), Scaled(8), 0);
}

TLabel::TLabel(TComponent* owner) : TCaptionedControl(owner)
{
    Surface = TSurface::Transparent;
}

void TLabel::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    if (property.name == "AutoSize")
        AutoSize = property.value.asBoolean();
    else
        TCaptionedControl::ReadProperty(property, reader);
}

void TLabel::GetCreateParams(CreateParams& params)
{
    TCaptionedControl::GetCreateParams(params);
    params.windowClass = ClassName;
    // The static class answers WM_GETDLGCODE with DLGC_STATIC, which is how
    // the accessibility proxy of an edit finds the label before it. Its
    // drawing is this layer's; clicks go through it, as through any label.
    params.baseClass = "STATIC";
    params.classStyleRemoved = CS_PARENTDC | CS_DBLCLKS;
}

void TLabel::Loaded()
{
    AdjustSize();
}

void TLabel::ScaleTo(int dpi)
{
    TCaptionedControl::ScaleTo(dpi);
    AdjustSize();
}

void TLabel::CaptionChanged()
{
    AdjustSize();
    Invalidate();
}

void TLabel::AdjustSize()
{
    if (!AutoSize)
        return;
    const SIZE extent = Font().TextExtent(Caption());
    SetBounds(Left(), Top(), extent.cx, Font().TextHeight());
}

void TLabel::PaintContent(HDC dc)
{
    drawText(dc, Font(), Caption(), 0, 0);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner)
{
    TabStop = true;
}

std::string TEdit::Text() const
{
    if (!HandleAllocated())
        return initialText_;
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(Handle())) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(Handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

void TEdit::SetText(const std::string& text)
{
    initialText_ = text;
    if (HandleAllocated())
        SetWindowTextA(Handle(), text.c_str());
}

void TEdit::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    const auto& name = property.name;
    if (name == "Text")
        SetText(property.value.asString());
    else if (name == "MaxLength")
        MaxLength = property.value.asInteger();
    else if (name == "ReadOnly")
        ReadOnly = property.value.asBoolean();
    else if (name == "Ctl3D")
        Ctl3D = property.value.asBoolean();
    else if (name != "ParentCtl3D") // every window of the program has the 3-D look
        TWinControl::ReadProperty(property, reader);
}

void TEdit::GetCreateParams(CreateParams& params)
{
    params.windowClass = ClassName;
    params.baseClass = "EDIT";
    params.caption = initialText_;
    params.style |= ES_AUTOHSCROLL | (ReadOnly ? ES_READONLY : 0) | (Ctl3D ? 0 : WS_BORDER);
    params.exStyle |= Ctl3D ? WS_EX_CLIENTEDGE : 0;
}

void TEdit::HandleCreated()
{
    TWinControl::HandleCreated();
    // The limit holds for typing and pasting alike.
    SendMessageA(Handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(MaxLength), 0);
}

HBRUSH TEdit::ControlColor(HDC dc)
{
    // A read-only field keeps the white of a field, not the grey Windows
    // gives it, so that a result reads as a value that can be copied.
    if (!ReadOnly)
        return nullptr;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return GetSysColorBrush(COLOR_WINDOW);
}

TBitBtn::TBitBtn(TComponent* owner) : TCaptionedControl(owner)
{
    TabStop = true;
}

void TBitBtn::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    if (property.name == "Glyph")
        Glyph = TBitmap(property.value.asIdentifier(), PixelsPerInch());
    else if (property.name == "AccessibleName")
        AccessibleName = property.value.asString();
    else if (property.name == "OnClick")
        OnClick = reader.FindHandler(property.value.asIdentifier());
    else
        TCaptionedControl::ReadProperty(property, reader);
}

void TBitBtn::GetCreateParams(CreateParams& params)
{
    TCaptionedControl::GetCreateParams(params);
    params.windowClass = ClassName;
    params.baseClass = "BUTTON";
    // Two quick clicks are two clicks, not a click and a double-click.
    params.classStyleRemoved = CS_DBLCLKS;
    params.style |= BS_OWNERDRAW;
}

void TBitBtn::ScaleTo(int dpi)
{
    TCaptionedControl::ScaleTo(dpi);
    Glyph.ScaleTo(dpi);
    Invalidate();
}

std::string TBitBtn::WindowText() const
{
    return Caption().empty() ? AccessibleName : Caption();
}

void TBitBtn::Click()
{
    if (OnClick)
        OnClick(this);
}

void TBitBtn::CommandNotification(WORD code)
{
    if (code == BN_CLICKED)
        Click();
}

bool TBitBtn::DrawItem(const DRAWITEMSTRUCT& item)
{
    const RECT& area = item.rcItem;
    BufferedPaint buffer(item.hDC, area);
    const HDC dc = buffer.dc();
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;

    DrawParentBackground(dc);
    RECT face = area;
    if (HTHEME theme = IsAppThemed() ? OpenThemeData(Handle(), L"BUTTON") : nullptr) {
        const int state = pressed ? PBS_PRESSED : focused ? PBS_DEFAULTED : PBS_NORMAL;
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &face, nullptr);
        CloseThemeData(theme);
    } else {
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }

    // Picture and caption side by side, centred together; a pressed
    // button moves them one pixel down and right.
    const int spacing = Scaled(4);
    const SIZE text = Caption().empty() ? SIZE{0, 0} : Font().TextExtent(Caption());
    const int contentWidth = Glyph.Width() + (text.cx > 0 ? spacing + text.cx : 0);
    const int shift = pressed ? 1 : 0;
    const int x = (Width() - contentWidth) / 2 + shift;
    Glyph.DrawTransparent(dc, x, (Height() - Glyph.Height()) / 2 + shift);
    if (text.cx > 0)
        drawText(dc, Font(), Caption(), x + Glyph.Width() + spacing, (Height() - text.cy) / 2 + shift);

    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = face;
        InflateRect(&focus, -Scaled(4), -Scaled(4));
        DrawFocusRect(dc, &focus);
    }
    return true;
}

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner)
{
    Align = TAlign::alBottom;
}

void TStatusBar::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    if (property.name != "Panels") {
        TWinControl::ReadProperty(property, reader);
        return;
    }
    Panels.clear();
    for (const auto& item : property.value.asCollection()) {
        TStatusPanel panel;
        for (const auto& field : item) {
            if (field.name == "Text")
                panel.Text = field.value.asString();
            else if (field.name == "Width")
                panel.Width = field.value.asInteger();
            else
                throw EFormError("unknown property Panels." + field.name);
        }
        Panels.push_back(panel);
    }
}

void TStatusBar::GetCreateParams(CreateParams& params)
{
    params.windowClass = ClassName;
    params.baseClass = STATUSCLASSNAMEA;
    // Its place comes from the form like any other control's.
    params.style |= CCS_NORESIZE | CCS_NOPARENTALIGN;
}

void TStatusBar::HandleCreated()
{
    TWinControl::HandleCreated();
    SetParts();
    for (std::size_t i = 0; i < Panels.size(); ++i)
        SendMessageA(Handle(), SB_SETTEXTA, i, reinterpret_cast<LPARAM>(Panels[i].Text.c_str()));
}

void TStatusBar::ScaleTo(int dpi)
{
    TWinControl::ScaleTo(dpi);
    if (HandleAllocated())
        SetParts();
}

void TStatusBar::SetParts()
{
    // Each panel ends where the next begins; the last runs to the right end.
    std::vector<int> edges;
    int right = 0;
    for (std::size_t i = 0; i < Panels.size(); ++i) {
        right += Scaled(Panels[i].Width);
        edges.push_back(i + 1 == Panels.size() ? -1 : right);
    }
    SendMessageA(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

TImage::TImage(TComponent* owner) : TWinControl(owner)
{
    Surface = TSurface::Transparent;
}

void TImage::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    if (property.name == "Picture")
        Picture = TBitmap(property.value.asIdentifier(), PixelsPerInch());
    else if (property.name != "Transparent") // the corner colour is always left out
        TWinControl::ReadProperty(property, reader);
}

void TImage::ScaleTo(int dpi)
{
    TWinControl::ScaleTo(dpi);
    Picture.ScaleTo(dpi);
    Invalidate();
}

void TImage::GetCreateParams(CreateParams& params)
{
    params.windowClass = ClassName;
}

void TImage::PaintContent(HDC dc)
{
    Picture.DrawTransparent(dc, 0, 0);
}
