#include "dpi.h"

#include "gdi.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A function of a system DLL that older Windows may lack: nullptr there.
template <class Function>
Function systemFunction(const char* dll, const char* name)
{
    HMODULE module = GetModuleHandleA(dll);
    if (!module)
        module = LoadLibraryA(dll);
    if (!module)
        return nullptr;
    // Through void (*)(), which converts to any function pointer type.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Windows 10, version 1607 and later.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
// Windows 8.1 and later, in shcore.dll; 0 is MDT_EFFECTIVE_DPI.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

struct NewerFunctions {
    GetDpiForWindowFunction getDpiForWindow = systemFunction<GetDpiForWindowFunction>("user32.dll", "GetDpiForWindow");
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi =
        systemFunction<AdjustWindowRectExForDpiFunction>("user32.dll", "AdjustWindowRectExForDpi");
    GetSystemMetricsForDpiFunction getSystemMetricsForDpi =
        systemFunction<GetSystemMetricsForDpiFunction>("user32.dll", "GetSystemMetricsForDpi");
    GetDpiForMonitorFunction getDpiForMonitor = systemFunction<GetDpiForMonitorFunction>("shcore.dll", "GetDpiForMonitor");
};

const NewerFunctions& newer()
{
    static const NewerFunctions functions;
    return functions;
}

// Resolutions the pictures are drawn for beside 96 dpi.
constexpr std::array<int, 4> finerDpis = {120, 144, 168, 192};

} // namespace

int ScaleToDpi(int value, int dpi)
{
    return MulDiv(value, dpi, DesignPixelsPerInch);
}

int SystemPixelsPerInch()
{
    ScreenDC screen;
    const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
    return dpi > 0 ? dpi : DesignPixelsPerInch;
}

int WindowPixelsPerInch(HWND window)
{
    if (newer().getDpiForWindow && window)
        if (const UINT dpi = newer().getDpiForWindow(window))
            return static_cast<int>(dpi);
    return SystemPixelsPerInch();
}

int PointPixelsPerInch(POINT point)
{
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (newer().getDpiForMonitor &&
        SUCCEEDED(newer().getDpiForMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY), 0, &dpiX, &dpiY)) &&
        dpiY > 0)
        return static_cast<int>(dpiY);
    return SystemPixelsPerInch();
}

RECT WindowRectForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi)
{
    RECT frame{0, 0, clientWidth, clientHeight};
    // The system's own resolution is what the plain function measures in.
    if (newer().adjustWindowRectExForDpi && dpi != SystemPixelsPerInch())
        newer().adjustWindowRectExForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
    else
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return frame;
}

int SystemMetricForDpi(int index, int dpi)
{
    const int systemDpi = SystemPixelsPerInch();
    if (dpi == systemDpi)
        return GetSystemMetrics(index);
    if (newer().getSystemMetricsForDpi)
        return newer().getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(index), dpi, systemDpi);
}

std::string ResourceNameForDpi(const std::string& name, LPCSTR type, int dpi)
{
    if (dpi <= DesignPixelsPerInch)
        return name;
    std::array<int, finerDpis.size()> byNearness = finerDpis;
    std::stable_sort(byNearness.begin(), byNearness.end(),
                     [dpi](int a, int b) { return std::abs(a - dpi) < std::abs(b - dpi); });
    // Nearer to 96 than to any finer resolution: the 96-dpi picture.
    if (std::abs(DesignPixelsPerInch - dpi) <= std::abs(byNearness.front() - dpi))
        return name;
    const HMODULE module = GetModuleHandleA(nullptr);
    for (int candidate : byNearness) {
        const std::string variant = name + "_" + std::to_string(candidate);
        if (FindResourceA(module, variant.c_str(), type))
            return variant;
    }
    return name;
}
