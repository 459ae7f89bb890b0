// What the layer tests share: running the thread's messages for a while and
// reading back the pixels a window paints.
#pragma once

#include "platform/win32.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

// Dispatches this thread's messages, Wine's window-system events included,
// for `duration`.
void PumpMessages(std::chrono::milliseconds duration);

// A 32-bit top-down picture of a window's client area.
class ClientPicture {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    COLORREF Pixel(int x, int y) const;
    // True when every pixel of row y has `color`.
    bool RowIs(int y, COLORREF color) const;
    // The first pixel that is not `color`, as "(x, y) = #rrggbb", or "".
    std::string FirstOtherThan(COLORREF color) const;

    // What the window paints when asked with WM_PRINTCLIENT.
    static ClientPicture Printed(HWND window);
    // What the window shows now, copied from its DC.
    static ClientPicture Shown(HWND window);

private:
    ClientPicture(HWND window, bool printed);
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// "#rrggbb" for messages of failed checks.
std::string ColorText(COLORREF color);
