// Screen resolution: the windows are laid out at 96 pixels per inch and
// scaled to the resolution of the screen they are on. Functions that only
// newer Windows has are looked up when first needed; older Windows gets the
// system resolution instead.
#pragma once

#include "win32.h"

#include <string>

constexpr int DesignPixelsPerInch = 96;

// A length of the 96-dpi layout at `dpi`, rounded to the nearest pixel
// (halves away from zero), as MulDiv rounds.
int ScaleToDpi(int value, int dpi);

// The functions that tell the resolution of a window or a screen, nullptr
// where Windows lacks them: GetDpiForWindow came with Windows 10, version
// 1607, GetDpiForMonitor (of shcore.dll) with Windows 8.1.
struct DpiQueries {
    using ForWindow = UINT(WINAPI*)(HWND window);
    using ForMonitor = HRESULT(WINAPI*)(HMONITOR monitor, int kind, UINT* dpiX, UINT* dpiY);

    ForWindow getDpiForWindow = nullptr;
    ForMonitor getDpiForMonitor = nullptr;
};

// Those of the running system.
const DpiQueries& SystemDpiQueries();

// The resolution the system was started with.
int SystemPixelsPerInch();
// The resolution of the screen a window is on: the window's own, or else
// that of the screen that holds most of it, or else the system's.
int WindowPixelsPerInch(HWND window, const DpiQueries& queries = SystemDpiQueries());
// The resolution of the screen that holds a point of the desktop, or the system's.
int PointPixelsPerInch(POINT point, const DpiQueries& queries = SystemDpiQueries());

// The window rectangle around a client area of that size at `dpi`.
RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);
// A system metric (SM_CXICON, ...) as it is at `dpi`.
int SystemMetricForDpi(int index, int dpi);

// Name of the resource drawn for the screen resolution nearest `dpi`
// (NAME_120, NAME_144, ...), or `name` itself for 96 dpi or when no
// resource was drawn for a finer screen.
std::string ResourceNameForDpi(const std::string& name, LPCSTR type, int dpi);
