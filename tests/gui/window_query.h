// Reading another process's windows. Every message goes out with a timeout:
// a program that stops answering makes the read throw instead of hanging the
// driver.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Sends a message that needs no pointer marshalling beyond what Windows does
// for system messages; throws std::runtime_error if the window does not
// answer within a few seconds or no longer exists.
LRESULT send_to(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

std::string class_name(HWND window);
// WM_GETTEXT: unlike GetWindowText it reaches controls of other processes.
std::string window_text(HWND window);
// A window's children from the top of the z-order down, which for windows
// that are never re-ordered is the order they were created in.
std::vector<HWND> child_windows(HWND parent);
RECT window_rect(HWND window);
// The window's rectangle relative to its parent's client area.
RECT rect_in_parent(HWND window);
// The client area in screen coordinates.
RECT client_rect_on_screen(HWND window);
LONG_PTR style_of(HWND window);
LONG_PTR ex_style_of(HWND window);

// A text in double quotes with control characters made visible.
std::string quoted(const std::string& text);
std::string describe_rect(const RECT& rect);
// Class and text of a window, for messages.
std::string describe_window(HWND window);
