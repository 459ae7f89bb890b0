#include "fendrilux_run.h"

#include "expected_ui.h"
#include "test_report.h"
#include "window_query.h"

#include <stdexcept>

namespace {

const Milliseconds kStartBudget(30000);
const Milliseconds kDialogCloses(2000);
// How long the program may take to answer a click or a key.
const Milliseconds kAnswerBudget(5000);

} // namespace

FendriluxRun::FendriluxRun(const std::string& exe_path)
    : app(exe_path),
      main(wait_for_visible_window(app, expected::kMainClass, kStartBudget)),
      gui_thread(GetWindowThreadProcessId(main, nullptr)),
      main_form("the main window", main, expected::components()),
      help_form("the help window", app.window_of_class(expected::kHelpClass), expected::help_components())
{
}

void FendriluxRun::require_running() const
{
    if (!app.running())
        throw std::runtime_error("the program has " + app.state());
    if (!IsWindow(main) || !IsWindowVisible(main))
        throw std::runtime_error("the main window is gone while the program is " + app.state());
}

bool FendriluxRun::await_answer(TestReport& report, const std::function<bool()>& answered, const std::string& after_what)
{
    bool blocked = false;
    const bool done = wait_until(kAnswerBudget, [&] {
        if (answered())
            return true;
        blocked = !app.visible_dialogs().empty();
        return blocked;
    });
    if (blocked)
        clear_stray_dialogs(report, "after " + after_what);
    return done && !blocked;
}

void FendriluxRun::clear_stray_dialogs(TestReport& report, const std::string& when)
{
    for (HWND dialog : app.visible_dialogs()) {
        report.fail("a message box appeared " + when + ": " + describe_dialog(dialog));
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        if (!wait_until(kDialogCloses, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); })) {
            report.fail("the message box did not close; the program is killed");
            app.kill();
            return;
        }
    }
}
