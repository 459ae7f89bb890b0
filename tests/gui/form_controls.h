// One window of the program with the controls of its table found in it by
// class and creation order, so that checks and actions name controls as the
// table does.
#pragma once

#include "expected_ui.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

class FormControls {
public:
    // `label` names the window in messages ("the main window"). A null
    // window has no controls.
    FormControls(std::string label, HWND window, const std::vector<expected::Component>& table);

    const std::string& label() const { return label_; }
    HWND window() const { return window_; }
    const std::vector<expected::Component>& table() const { return *table_; }

    // The window of a control of the table; throws if the program has none
    // in its place.
    HWND control(const std::string& name) const;
    bool has_control(const std::string& name) const { return controls_.count(name) != 0; }
    // The table's name of a window, or its class and text.
    std::string name_of(HWND window) const;

private:
    // Pairs each row of the table with the next child of its parent that has
    // the row's class, so that one extra or missing window leaves the rest
    // found.
    void find_controls();

    std::string label_;
    HWND window_;
    const std::vector<expected::Component>* table_;
    std::map<std::string, HWND> controls_;
};
