#include "checks.h"

#include "deadline.h"
#include "expected_ui.h"
#include "fendrilux_run.h"
#include "main_window_actions.h"
#include "test_report.h"
#include "user_input.h"
#include "window_query.h"

#include <stdexcept>

namespace {

// How long a change that must not come is given to show up anyway.
const Milliseconds kSettleTime(300);
const Milliseconds kResizeBudget(5000);
// The size the help window is dragged to, frame included.
constexpr SIZE kEnlargedSize{600, 500};

HWND help_window(const FendriluxRun& run)
{
    HWND help = run.help_form.window();
    if (help == nullptr || !IsWindow(help))
        throw std::runtime_error("the program has no top-level window of class " + expected::kHelpClass);
    return help;
}

// Opens the help window with a real click on the main window's help button;
// throws if it does not show. The click is real input and not a message
// sent to the button: the modal window's own message loop would keep a sent
// message from returning until the window is closed.
void open_help(TestReport& report, FendriluxRun& run)
{
    HWND help = help_window(run);
    click_control(run, expected::kHelpButton);
    if (run.await_answer(report, [&] { return IsWindowVisible(help) != FALSE; }, "a click on the help button"))
        return;
    HWND other = run.app.visible_window_of_class(expected::kHelpClass);
    throw std::runtime_error(other != nullptr ? "the help button showed another " + expected::kHelpClass +
                                                    " window than the one made at start-up"
                                              : "the help button did not show the help window");
}

void ensure_help_open(TestReport& report, FendriluxRun& run)
{
    if (!IsWindowVisible(help_window(run)))
        open_help(report, run);
}

// After the help window was closed: it is hidden, not destroyed, the program
// runs on, and the main window answers again.
void expect_help_hidden_and_main_free(TestReport& report, FendriluxRun& run, const std::string& after_what)
{
    HWND help = help_window(run);
    const bool hidden = run.await_answer(report, [&] { return IsWindowVisible(help) == FALSE; }, after_what);
    report.expect(hidden, "the help window is still shown after " + after_what);
    run.require_running();
    report.expect(IsWindow(help) != FALSE, "the help window was destroyed by " + after_what);
    report.expect(IsWindowEnabled(run.main) != FALSE, "the main window stays disabled after " + after_what);
    compute(report, run, expected::calculator_of("gcalculEan13"), "590123412345", "5901234123457");
}

// A click on the main window's help button while the help window is open.
// WindowFromPoint names the disabled main window there, not the button, so
// the point is only required to be off the help window.
void click_disabled_help_button(FendriluxRun& run)
{
    const RECT button = window_rect(run.control(expected::kHelpButton));
    const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    HWND under = WindowFromPoint(centre);
    if (under == run.help_form.window() || IsChild(run.help_form.window(), under))
        throw std::runtime_error("the help window covers the main window's help button");
    click_at(centre, under);
}

} // namespace

void check_help_opens_modally(TestReport& report, FendriluxRun& run)
{
    HWND help = help_window(run);
    open_help(report, run);
    report.expect(IsWindowEnabled(run.main) == FALSE, "the main window is enabled while the help window is open");
    report.expect(wait_until(kSettleTime, [&] { return GetForegroundWindow() == help; }),
                  "the help window is not in front once shown: " + describe_window(GetForegroundWindow()) + " is");

    // A person clicking the help button again gets nothing: the window is
    // already open, and a second one (or an error box) must not come.
    click_disabled_help_button(run);
    Sleep(static_cast<DWORD>(kSettleTime.count()));
    run.require_running();
    report.expect(IsWindowVisible(help) != FALSE, "a click on the disabled main window closed the help window");
    report.expect(IsWindowEnabled(run.main) == FALSE, "a click on the disabled main window enabled it");
}

void check_help_quit_hides(TestReport& report, FendriluxRun& run)
{
    ensure_help_open(report, run);
    HWND help = help_window(run);
    bring_to_front(help);
    click_centre(run.help_form.control("BitBtn1"));
    expect_help_hidden_and_main_free(report, run, "a click on the help window's Quit");
}

void check_help_reopens_unchanged(TestReport& report, FendriluxRun& run)
{
    HWND help = help_window(run);
    if (IsWindowVisible(help))
        throw std::runtime_error("the help window is still open from the case before");
    open_help(report, run);
    int shown = 0;
    for (HWND window : run.app.top_level_windows())
        shown += IsWindowVisible(window) && class_name(window) == expected::kHelpClass ? 1 : 0;
    report.expect_equal(expected::kHelpClass + " windows shown", 1, shown);
    report.expect(IsWindowEnabled(run.main) == FALSE, "the main window is enabled while the help window is open again");
    // The controls were found when the program started: the same windows
    // must still be there, with the same texts and places.
    check_help_window_frame(report, run);
    check_help_controls(report, run);
}

void check_help_close_box_hides(TestReport& report, FendriluxRun& run)
{
    ensure_help_open(report, run);
    HWND help = help_window(run);
    bring_to_front(help);
    click_at(close_box_centre(help), help);
    expect_help_hidden_and_main_free(report, run, "a click on the help window's close box");
}

void check_help_enlarged(TestReport& report, FendriluxRun& run)
{
    ensure_help_open(report, run);
    HWND help = help_window(run);
    bring_to_front(help);

    // A person drags the bottom-right corner of the frame.
    const RECT before = window_rect(help);
    const POINT corner{before.right - 2, before.bottom - 2};
    const auto hit = send_to(help, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y));
    if (hit != HTBOTTOMRIGHT)
        throw std::runtime_error("the help window's bottom-right corner is not a sizing border (hit test " +
                                 std::to_string(hit) + ")");
    drag(corner, {before.left + kEnlargedSize.cx - 2, before.top + kEnlargedSize.cy - 2}, help, [&](POINT pointer) {
        const RECT now = window_rect(help);
        return now.right == pointer.x + 2 && now.bottom == pointer.y + 2;
    });
    // The size comes when the button is released; the sizing loop ends after.
    const bool resized = wait_until(kResizeBudget, [&] {
        const RECT now = window_rect(help);
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return now.right - now.left == kEnlargedSize.cx && now.bottom - now.top == kEnlargedSize.cy &&
               GetGUIThreadInfo(run.gui_thread, &info) && (info.flags & GUI_INMOVESIZE) == 0;
    });
    if (!resized)
        throw std::runtime_error("dragging its corner did not make the help window " +
                                 std::to_string(kEnlargedSize.cx) + "x" + std::to_string(kEnlargedSize.cy) +
                                 "; it is " + describe_rect(window_rect(help)));

    check_geometry(report, run.help_form);
    check_help_gradient(report, run);

    bring_to_front(help);
    click_centre(run.help_form.control("BitBtn1"));
    expect_help_hidden_and_main_free(report, run, "a click on the enlarged help window's Quit");
}
