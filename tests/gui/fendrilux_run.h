// One started copy of Fendrilux with its windows found: the main window and
// the help window, each with the controls of its table in expected_ui.h.
#pragma once

#include "app_process.h"
#include "form_controls.h"

#include <functional>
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
    FormControls main_form;
    // Made hidden before the main window shows; null if the program has no
    // such window.
    FormControls help_form;

    // The main window's controls, as FormControls names them.
    HWND control(const std::string& name) const { return main_form.control(name); }
    bool has_control(const std::string& name) const { return main_form.has_control(name); }
    std::string name_of(HWND window) const { return main_form.name_of(window); }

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
};
