#include "checks.h"

#include "expected_ui.h"
#include "fendrilux_run.h"
#include "form_controls.h"
#include "screenshot.h"
#include "test_report.h"
#include "user_input.h"
#include "window_query.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using expected::Kind;

namespace {

std::string class_list(const std::vector<std::string>& classes)
{
    std::string list;
    for (const auto& name : classes)
        list += (list.empty() ? "" : ", ") + name;
    return "[" + list + "]";
}

// Labels size themselves to their caption; this measures a caption the same
// way, on the screen, in the same font at the screen's resolution.
SIZE label_size(const std::string& caption, int dpi)
{
    ScreenDC screen;
    GdiObject font(CreateFontA(expected::scaled(expected::kLabelFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                               expected::kLabelFontFace.c_str()));
    if (!font)
        throw std::runtime_error("cannot create the font " + expected::kLabelFontFace);
    Selection selected(screen.get(), font.get());
    SIZE extent{};
    GetTextExtentPoint32A(screen.get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen.get(), &metrics);
    return {extent.cx, metrics.tmHeight};
}

RECT expected_rect(const expected::Component& row, int dpi)
{
    const auto scaled = [dpi](int value) { return expected::scaled(value, dpi); };
    SIZE size{scaled(row.width), scaled(row.height)};
    if (row.kind == Kind::Label)
        size = label_size(row.caption, dpi);
    return {scaled(row.left), scaled(row.top), scaled(row.left) + size.cx, scaled(row.top) + size.cy};
}

bool same_rect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool within_rounding(int wanted, int actual)
{
    return std::abs(wanted - actual) <= expected::kScaledTolerance;
}

// On a finer screen: places and sizes within the rounding tolerance, and a
// label at least as large as its caption, so that no text is cut.
bool fits_scaled(const expected::Component& row, const RECT& wanted, const RECT& actual)
{
    if (!within_rounding(wanted.left, actual.left) || !within_rounding(wanted.top, actual.top))
        return false;
    const int width = actual.right - actual.left;
    const int height = actual.bottom - actual.top;
    if (row.kind == Kind::Label)
        return width >= wanted.right - wanted.left && height >= wanted.bottom - wanted.top;
    return within_rounding(wanted.right - wanted.left, width) && within_rounding(wanted.bottom - wanted.top, height);
}

void expect_style(TestReport& report, const std::string& what, LONG_PTR styles, LONG_PTR bit, bool wanted)
{
    if (((styles & bit) != 0) != wanted)
        report.fail(what + (wanted ? " is missing" : " is set"));
}

HWND application_window(const FendriluxRun& run)
{
    for (HWND window : run.app.top_level_windows()) {
        if (class_name(window) == expected::kApplicationClass)
            return window;
    }
    throw std::runtime_error("the program has no top-level window of class " + expected::kApplicationClass);
}

void expect_owned_by_application(TestReport& report, const FendriluxRun& run, HWND window, const std::string& label)
{
    HWND owner = GetWindow(window, GW_OWNER);
    HWND application = application_window(run);
    report.expect(owner == application,
                  label + "'s owner: expected the application window, actual " + describe_window(owner));
}

void check_centred(TestReport& report, HWND window, const std::string& label)
{
    const RECT rect = window_rect(window);
    const int screen_width = GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = GetSystemMetrics(SM_CYSCREEN);
    report.expect_equal(label + " left on a " + std::to_string(screen_width) + " pixel wide screen",
                        (screen_width - (rect.right - rect.left)) / 2, rect.left);
    report.expect_equal(label + " top on a " + std::to_string(screen_height) + " pixel high screen",
                        (screen_height - (rect.bottom - rect.top)) / 2, rect.top);
}

void check_tree(TestReport& report, const FormControls& form)
{
    std::vector<std::string> parents = {""};
    for (const auto& row : form.table()) {
        if (row.kind == Kind::Group)
            parents.push_back(row.name);
    }
    for (const auto& parent : parents) {
        const std::string parent_label = parent.empty() ? form.label() : parent;
        std::vector<std::string> wanted;
        for (const auto& row : form.table()) {
            if (row.parent == parent)
                wanted.push_back(expected::window_class(row.kind));
        }
        if (!parent.empty() && !form.has_control(parent)) {
            report.fail("no window for " + parent_label + ", so its children " + class_list(wanted) + " are not there");
            continue;
        }
        std::vector<std::string> actual;
        for (HWND child : child_windows(parent.empty() ? form.window() : form.control(parent)))
            actual.push_back(class_name(child));
        if (actual != wanted)
            report.fail("children of " + parent_label + " from first created: expected " + class_list(wanted) +
                        ", actual " + class_list(actual));
    }
}

void check_texts(TestReport& report, const FormControls& form)
{
    for (const auto& row : form.table()) {
        if (row.kind == Kind::Input || row.kind == Kind::Result || !form.has_control(row.name))
            continue;
        const std::string text = window_text(form.control(row.name));
        if (row.kind == Kind::StatusBar)
            report.expect(!text.empty() && text.find(row.caption) != std::string::npos,
                          row.name + " text: expected a credit line containing " + quoted(row.caption) + ", actual " +
                              quoted(text));
        else
            report.expect_equal(row.name + " caption", expected::window_text_of(row), text);
    }
}

void check_settings(TestReport& report, const FormControls& form)
{
    for (const auto& row : form.table()) {
        if (!form.has_control(row.name))
            continue;
        HWND window = form.control(row.name);
        const LONG_PTR styles = style_of(window);
        if (row.kind == Kind::Input || row.kind == Kind::Result) {
            const bool input = row.kind == Kind::Input;
            expect_style(report, row.name + " style ES_READONLY", styles, ES_READONLY, !input);
            expect_style(report, row.name + " style WS_TABSTOP", styles, WS_TABSTOP, input);
            report.expect_equal(row.name + " EM_GETLIMITTEXT", input ? row.max_length : expected::kResultLimit,
                                send_to(window, EM_GETLIMITTEXT));
            if (!input)
                expect_style(report, row.name + " extended style WS_EX_CLIENTEDGE", ex_style_of(window),
                             WS_EX_CLIENTEDGE, true);
        } else if (row.kind == Kind::Button) {
            report.expect_equal(row.name + " button type (BS_OWNERDRAW = 11)", BS_OWNERDRAW, styles & BS_TYPEMASK);
        }
    }
}

} // namespace

void check_geometry(TestReport& report, const FormControls& form, int dpi)
{
    for (const auto& row : form.table()) {
        if (!form.has_control(row.name)) {
            report.fail(row.name + " is missing");
            continue;
        }
        const RECT wanted = expected_rect(row, dpi);
        const RECT actual = rect_in_parent(form.control(row.name));
        const bool fits = dpi == expected::kDesignDpi ? same_rect(wanted, actual) : fits_scaled(row, wanted, actual);
        if (!fits)
            report.fail(row.name + " (left,top width x height) at " + std::to_string(dpi) + " dpi: expected " +
                        describe_rect(wanted) + ", actual " + describe_rect(actual));
    }
}

void check_application_window(TestReport& report, FendriluxRun& run)
{
    report.expect_equal("application window text (the taskbar button's name)", expected::kApplicationTitle,
                        window_text(application_window(run)));
    expect_owned_by_application(report, run, run.main, "the main window");
}

void check_main_window(TestReport& report, FendriluxRun& run)
{
    report.expect_equal("main window caption", expected::kMainCaption, window_text(run.main));
    const LONG_PTR styles = style_of(run.main);
    expect_style(report, "main window style WS_CHILD (it must be top-level)", styles, WS_CHILD, false);
    expect_style(report, "main window style WS_SYSMENU (close box)", styles, WS_SYSMENU, true);
    expect_style(report, "main window style WS_MINIMIZEBOX", styles, WS_MINIMIZEBOX, false);
    expect_style(report, "main window style WS_MAXIMIZEBOX", styles, WS_MAXIMIZEBOX, false);
    expect_style(report, "main window style WS_THICKFRAME (resizable border)", styles, WS_THICKFRAME, false);
    RECT client{};
    GetClientRect(run.main, &client);
    report.expect_equal("main window client width", expected::kClientWidth, client.right);
    report.expect_equal("main window client height", expected::kClientHeight, client.bottom);
}

void check_main_window_centred(TestReport& report, FendriluxRun& run)
{
    check_centred(report, run.main, "main window");
}

void check_control_tree(TestReport& report, FendriluxRun& run)
{
    check_tree(report, run.main_form);
}

void check_control_geometry(TestReport& report, FendriluxRun& run)
{
    check_geometry(report, run.main_form);
}

void check_control_texts(TestReport& report, FendriluxRun& run)
{
    check_texts(report, run.main_form);
}

void check_control_settings(TestReport& report, FendriluxRun& run)
{
    check_settings(report, run.main_form);
}

void check_help_window_at_start(TestReport& report, FendriluxRun& run)
{
    HWND help = run.help_form.window();
    if (help == nullptr)
        throw std::runtime_error("the program made no top-level window of class " + expected::kHelpClass);
    report.expect(!IsWindowVisible(help), "the help window is visible before anyone asked for help");
    expect_style(report, "help window style WS_CHILD (it must be top-level)", style_of(help), WS_CHILD, false);
    expect_owned_by_application(report, run, help, "the help window");
}

void check_help_window_frame(TestReport& report, FendriluxRun& run)
{
    HWND help = run.help_form.window();
    report.expect_equal("help window caption", expected::kHelpCaption, window_text(help));
    const LONG_PTR styles = style_of(help);
    expect_style(report, "help window style WS_SYSMENU (close box)", styles, WS_SYSMENU, true);
    expect_style(report, "help window style WS_MINIMIZEBOX", styles, WS_MINIMIZEBOX, true);
    expect_style(report, "help window style WS_MAXIMIZEBOX", styles, WS_MAXIMIZEBOX, true);
    expect_style(report, "help window style WS_THICKFRAME (resizable border)", styles, WS_THICKFRAME, true);
    const RECT rect = window_rect(help);
    report.expect_equal("help window width, frame included", expected::kHelpWidth, rect.right - rect.left);
    report.expect_equal("help window height, frame included", expected::kHelpHeight, rect.bottom - rect.top);
    check_centred(report, help, "help window");
}

void check_help_controls(TestReport& report, FendriluxRun& run)
{
    check_tree(report, run.help_form);
    check_geometry(report, run.help_form);
    check_texts(report, run.help_form);
    check_settings(report, run.help_form);
}

void save_window_screenshot(TestReport& report, HWND window, const std::string& bmp_path)
{
    bring_to_front(window);
    // A slow start (the 32-bit program under an emulator) can show the window
    // blank for a while before its first paint, and two blank captures agree:
    // first wait for the backdrop and controls. Then, as a window still
    // painting would give a half-drawn picture, wait until two captures a
    // moment apart agree.
    const auto client_colours = [&] { return distinct_colours(capture_screen(client_rect_on_screen(window))); };
    wait_until(Milliseconds(10000), [&] { return client_colours() > 2; }, Milliseconds(100));
    ScreenImage image = capture_screen(window_rect(window));
    wait_until(Milliseconds(3000), [&] {
        ScreenImage later = capture_screen(window_rect(window));
        const bool settled = later.pixels == image.pixels;
        image = std::move(later);
        return settled;
    }, Milliseconds(200));
    save_bmp(image, bmp_path);
    std::printf("  screenshot: %s (%dx%d)\n", bmp_path.c_str(), image.width, image.height);

    const size_t colours = client_colours();
    report.expect(colours > 2, "the client area shows " + std::to_string(colours) +
                                   " colours: the window's backdrop and controls were not drawn");
}

void check_screenshot(TestReport& report, FendriluxRun& run, const std::string& bmp_path)
{
    save_window_screenshot(report, run.main, bmp_path);
}
