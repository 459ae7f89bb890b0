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

FendriluxRun::FendriluxRun(const std::string& exe_path) : app(exe_path)
{
    main = wait_for_visible_window(app, expected::kMainClass, kStartBudget);
    gui_thread = GetWindowThreadProcessId(main, nullptr);
    find_controls();
}

void FendriluxRun::find_controls()
{
    std::map<std::string, size_t> next_child; // per parent: where the search goes on
    for (const auto& row : expected::components()) {
        HWND parent = row.parent.empty() ? main : (has_control(row.parent) ? controls_.at(row.parent) : nullptr);
        if (parent == nullptr)
            continue;
        const auto children = child_windows(parent);
        const std::string wanted = expected::window_class(row.kind);
        for (size_t& index = next_child[row.parent]; index < children.size(); ++index) {
            if (class_name(children[index]) == wanted) {
                controls_[row.name] = children[index++];
                break;
            }
        }
    }
}

HWND FendriluxRun::control(const std::string& name) const
{
    const auto found = controls_.find(name);
    if (found == controls_.end())
        throw std::runtime_error("the program has no window for control " + name);
    return found->second;
}

std::string FendriluxRun::name_of(HWND window) const
{
    for (const auto& [name, control_window] : controls_) {
        if (control_window == window)
            return name;
    }
    if (window == main)
        return "the main window";
    return describe_window(window);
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
