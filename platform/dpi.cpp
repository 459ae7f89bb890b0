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
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);

struct NewerFunctions {
    DpiQueries dpi{systemFunction<DpiQueries::ForWindow>("user32.dll", "GetDpiForWindow"),
                   systemFunction<DpiQueries::ForMonitor>("shcore.dll", "GetDpiForMonitor")};
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi =
        systemFunction<AdjustWindowRectExForDpiFunction>("user32.dll", "AdjustWindowRectExForDpi");
    GetSystemMetricsForDpiFunction getSystemMetricsForDpi =
        systemFunction<GetSystemMetricsForDpiFunction>("user32.dll", "GetSystemMetricsForDpi");
};

const NewerFunctions& newer()
{
    static const NewerFunctions functions;
    return functions;
}

// Resolutions the pictures are drawn for beside 96 dpi.
constexpr std::array<int, 4> finerDpis = {120, 144, 168, 192};

int monitorPixelsPerInch(HMONITOR monitor, const DpiQueries& queries)
{
    constexpr int effectiveDpi = 0; // MDT_EFFECTIVE_DPI, what the screen is scaled to
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (queries.getDpiForMonitor && monitor &&
        SUCCEEDED(queries.getDpiForMonitor(monitor, effectiveDpi, &dpiX, &dpiY)) && dpiY > 0)
        return static_cast<int>(dpiY);
    return SystemPixelsPerInch();
}

} // namespace

const DpiQueries& SystemDpiQueries()
{
    return newer().dpi;
}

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

int WindowPixelsPerInch(HWND window, const DpiQueries& queries)
{
    if (!window)
        return SystemPixelsPerInch();
    if (queries.getDpiForWindow)
        if (const UINT dpi = queries.getDpiForWindow(window))
            return static_cast<int>(dpi);
    // Windows 8.1 to 10 (1511): each screen has a resolution of its own,
    // but only the screen can be asked for it.
    return monitorPixelsPerInch(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), queries);
}

int PointPixelsPerInch(POINT point, const DpiQueries& queries)
{
    return monitorPixelsPerInch(MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY), queries);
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
