/*
 * Pumps a thread's messages for a set time and copies a window's client area into an array of
 * 32-bit pixels that tests can query. A picture is taken once, in the constructor, by way of
 * Printed or Shown, and does not follow later changes of the window. The pixels go through a
 * bitmap in a memory DC into pixels_, and the row and whole-picture checks read them back through
 * Pixel.
 */
#include "win_helpers.h"

#include "platform/gdi.h"

#include <cstdio>
#include <cstring>
#include <sstream>

void PumpMessages(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    for (;;) {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        // Sleeps until new input arrives or the time is up. The queue was emptied just before, so
        // no older message is left waiting.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    }
}

ClientPicture::ClientPicture(HWND window, bool printed)
{
    RECT client{};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    // A client area without width or height gives an empty picture, and no bitmap is made for it.
    if (pixels_.empty())
        return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_; // top-down: row 0 first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    ScreenDC screen;
    GdiObject<HBITMAP> bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HDC memory = CreateCompatibleDC(screen.get());
    {
        // The inner block ends before DeleteDC, so this object is destroyed while the DC still
        // exists.
        SelectedObject selected(memory, bitmap.get());
        // A colour no test paints, so that an unpainted pixel shows.
        SetDCBrushColor(memory, RGB(1, 254, 3));
        FillRect(memory, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        if (printed) {
            SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        } else {
            HDC shown = GetDC(window);
            BitBlt(memory, 0, 0, width_, height_, shown, 0, 0, SRCCOPY);
            ReleaseDC(window, shown);
        }
        // GDI may batch drawing calls, so they must be finished before the bitmap's memory is read
        // directly.
        GdiFlush();
        std::memcpy(pixels_.data(), bits, pixels_.size() * sizeof pixels_[0]);
    }
    DeleteDC(memory);
}

ClientPicture ClientPicture::Printed(HWND window)
{
    return ClientPicture(window, true);
}

ClientPicture ClientPicture::Shown(HWND window)
{
    return ClientPicture(window, false);
}

COLORREF ClientPicture::Pixel(int x, int y) const
{
    const std::uint32_t bgra = pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                          static_cast<std::size_t>(x));
    // The pixel 0x00FF8000 has red 255, green 128 and blue 0. COLORREF keeps red in the low byte,
    // so the result is 0x000080FF.
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

bool ClientPicture::RowIs(int y, COLORREF color) const
{
    for (int x = 0; x < width_; ++x)
        if (Pixel(x, y) != color)
            return false;
    return true;
}

std::string ClientPicture::FirstOtherThan(COLORREF color) const
{
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (Pixel(x, y) != color)
            {
                std::ostringstream where;
                where << "(" << x << ", " << y << ") = " << ColorText(Pixel(x, y));
                return where.str();
            }
    return {};
}

std::string ColorText(COLORREF color)
{
    // Room for "#", six hex digits and the NUL: RGB(1, 254, 3) gives "#01fe03".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}
