// One started copy of Fendrilux with its windows found: the main window, the
// application window and each control of the table in expected_ui.h.
#pragma once

#include "app_process.h"

#include <functional>
#include <map>
#include <string>

class TestReport;

class FendriluxRun {
public:
    // Starts the program and waits for its main window; throws if it does
    // not appear in time (the program is then killed).
    explicit FendriluxRun(const std::string& exe_path);

    AppProcess app;
    HWND main = nullptr;
    DWORD gui_thread = 0;

    // The window of a control of the table; throws if the program has none
    // in its place.
    HWND control(const std::string& name) const;
    bool has_control(const std::string& name) const { return controls_.count(name) != 0; }
    // The table's name of a window, or its class and text.
    std::string name_of(HWND window) const;

    // Throws when the program has ended or its main window is gone, so that a
    // case does not report a crash as a dozen wrong values.
    void require_running() const;
    // Waits for the program to answer an action: true once `answered`
    // holds. A message box coming up instead ends the wait at once; it is
    // reported as a failure `after_what` and closed.
    bool await_answer(TestReport& report, const std::function<bool()>& answered, const std::string& after_what);
    // Reports each message box the program shows as a failure and closes it;
    // kills the program if a box does not go.
    void clear_stray_dialogs(TestReport& report, const std::string& when);

private:
    // Pairs each row of the table with the next child of its parent that has
    // the row's class, so that one extra or missing window leaves the rest
    // found.
    void find_controls();

    std::map<std::string, HWND> controls_;
};
