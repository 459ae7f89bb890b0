#include "checks.h"

#include "deadline.h"
#include "expected_ui.h"
#include "fendrilux_run.h"
#include "test_report.h"
#include "window_query.h"

#include <cstdlib>
#include <stdexcept>

using expected::Kind;

namespace {

SIZE client_size(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

void expect_client_size(TestReport& report, HWND window, const std::string& label, SIZE wanted)
{
    const SIZE actual = client_size(window);
    if (std::abs(actual.cx - wanted.cx) > expected::kScaledTolerance ||
        std::abs(actual.cy - wanted.cy) > expected::kScaledTolerance)
        report.fail(label + " client size: expected " + std::to_string(wanted.cx) + " x " + std::to_string(wanted.cy) +
                    ", actual " + std::to_string(actual.cx) + " x " + std::to_string(actual.cy));
}

SIZE scaled_main_client(int dpi)
{
    return {expected::scaled(expected::kClientWidth, dpi), expected::scaled(expected::kClientHeight, dpi)};
}

// The help window is laid out by its whole size at 96 dpi; what scales is
// the client area that size leaves inside a 96-dpi frame.
SIZE scaled_help_client(HWND help, int dpi)
{
    RECT frame{0, 0, 0, 0};
    if (!AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(style_of(help)), FALSE,
                                  static_cast<DWORD>(ex_style_of(help)), expected::kDesignDpi))
        throw std::runtime_error("AdjustWindowRectExForDpi failed");
    return {expected::scaled(expected::kHelpWidth - (frame.right - frame.left), dpi),
            expected::scaled(expected::kHelpHeight - (frame.bottom - frame.top), dpi)};
}

// WM_DPICHANGED carries a pointer to the suggested window rectangle. Wine
// passes it to another process as it is, so the rectangle is written into
// the program's own memory.
class RemoteRect {
public:
    RemoteRect(DWORD process_id, const RECT& rect)
        : process_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id))
    {
        if (!process_)
            throw std::runtime_error("cannot open the program's process to write into it");
        address_ = VirtualAllocEx(process_.get(), nullptr, sizeof rect, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!address_ || !WriteProcessMemory(process_.get(), address_, &rect, sizeof rect, nullptr))
            throw std::runtime_error("cannot write the suggested rectangle into the program's memory");
    }
    ~RemoteRect() { VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE); }
    RemoteRect(const RemoteRect&) = delete;
    RemoteRect& operator=(const RemoteRect&) = delete;
    LPARAM address() const { return reinterpret_cast<LPARAM>(address_); }

private:
    UniqueHandle process_;
    void* address_ = nullptr;
};

// Tells the main window it is now on a screen of `dpi`, suggesting a place
// 10 pixels right of and below where it is, and checks it went there.
void send_dpi_changed(TestReport& report, FendriluxRun& run, int dpi)
{
    const RECT before = window_rect(run.main);
    const SIZE client = client_size(run.main);
    const SIZE wanted = scaled_main_client(dpi);
    const int frame_width = (before.right - before.left) - client.cx;
    const int frame_height = (before.bottom - before.top) - client.cy;
    const RECT suggested{before.left + 10, before.top + 10, before.left + 10 + wanted.cx + frame_width,
                         before.top + 10 + wanted.cy + frame_height};
    const RemoteRect remote(run.app.id(), suggested);
    send_to(run.main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), remote.address());
    const RECT after = window_rect(run.main);
    report.expect(after.left == suggested.left && after.top == suggested.top,
                  "after WM_DPICHANGED to " + std::to_string(dpi) + " dpi the main window is at " +
                      describe_rect(after) + ", not at the suggested " + describe_rect(suggested));
}

} // namespace

void check_scaled_main_window(TestReport& report, FendriluxRun& run, int dpi)
{
    expect_client_size(report, run.main, "main window at " + std::to_string(dpi) + " dpi", scaled_main_client(dpi));
    check_geometry(report, run.main_form, dpi);
}

void check_scaled_help_window(TestReport& report, FendriluxRun& run, int dpi, const std::string& bmp_path)
{
    check_help_opens_modally(report, run);
    HWND help = run.help_form.window();
    expect_client_size(report, help, "help window at " + std::to_string(dpi) + " dpi", scaled_help_client(help, dpi));
    check_geometry(report, run.help_form, dpi);
    save_window_screenshot(report, help, bmp_path);
    check_help_quit_hides(report, run);
}

void check_dpi_changes(TestReport& report, FendriluxRun& run, int start_dpi)
{
    constexpr int finer = 144;
    send_dpi_changed(report, run, finer);
    check_scaled_main_window(report, run, finer);
    // On a 96-dpi screen: every place and size exactly as designed.
    send_dpi_changed(report, run, expected::kDesignDpi);
    const SIZE client = client_size(run.main);
    report.expect_equal("main window client width at 96 dpi", expected::kClientWidth, client.cx);
    report.expect_equal("main window client height at 96 dpi", expected::kClientHeight, client.cy);
    check_geometry(report, run.main_form);
    // And back where it started.
    send_dpi_changed(report, run, start_dpi);
    check_scaled_main_window(report, run, start_dpi);
}

void check_accessible_names(TestReport& report, FendriluxRun& run)
{
    for (const auto& row : expected::components()) {
        if (!run.has_control(row.name))
            continue;
        HWND control = run.control(row.name);
        if (row.kind == Kind::Button) {
            // The standard button proxy reads the window text.
            const std::string name = window_text(control);
            report.expect(!name.empty(), row.name + " has no name for a screen reader");
            report.expect_equal(row.name + " name for a screen reader", expected::window_text_of(row), name);
        } else if (row.kind == Kind::Input || row.kind == Kind::Result) {
            // The standard edit proxy takes the text of the static control
            // right before the field in z-order.
            HWND before = GetWindow(control, GW_HWNDPREV);
            if (before == nullptr) {
                report.fail(row.name + " has no window before it to name it");
                continue;
            }
            report.expect((send_to(before, WM_GETDLGCODE) & DLGC_STATIC) != 0,
                          row.name + ": the window before it, " + describe_window(before) +
                              ", is not a static control (WM_GETDLGCODE without DLGC_STATIC)");
            report.expect_equal(row.name + " name for a screen reader", expected::field_name(row), window_text(before));
        }
    }
}
