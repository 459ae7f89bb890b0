// What a person does on the main window, for the cases of more than one file.
#pragma once

#include "expected_ui.h"

#include <windows.h>

#include <string>

class FendriluxRun;
class TestReport;

// Brings the main window to the front and clicks the middle of a control.
void click_control(FendriluxRun& run, const std::string& name);

// Types a value and presses the key, for a case that needs a computed
// result to start from; throws if the first result field does not show
// `first_result` (it holds a stale text before the click, so a key that does
// nothing cannot pass). Returns that field.
HWND compute(TestReport& report, FendriluxRun& run, const expected::Calculator& calculator, const std::string& typed,
             const std::string& first_result);
