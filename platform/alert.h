// A warning shown to the user with one OK button and no owner window.
// The Windows builds show a message box; the native build, which has no
// screen, writes the message to standard error.
#pragma once

#include <string>

void ShowWarningBox(const std::string& text, const std::string& caption);
