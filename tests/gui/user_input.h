// Acting on the program as a person does: real mouse and keyboard input
// through SendInput, typing as the characters an edit receives, and the
// clipboard.
#pragma once

#include "win_handles.h"

#include <functional>
#include <string>
#include <string_view>

// Makes the window the foreground window; throws if it does not get there.
void bring_to_front(HWND window);

// A left click at a point of the screen with real mouse input. Throws when
// the point is not on `expected_target` (a message box in the way, say), or
// the pointer does not get there.
void click_at(POINT screen_point, HWND expected_target);
void click_centre(HWND target);
// The left button pressed at `from`, the pointer moved to `to` in a few
// steps and the button released there, with real mouse input; `from` must
// be on `expected_target`. Each step waits until `followed` holds for the
// pointer's point (a window's new size, say); throws if it does not come.
void drag(POINT from, POINT to, HWND expected_target, const std::function<bool(POINT)>& followed);
// The middle of a window's close box, in screen coordinates: the caption row
// is searched from the right for the points the window itself calls HTCLOSE.
POINT close_box_centre(HWND window);

// A key pressed and released with real keyboard input, optionally with Shift
// held; it goes to whichever window has the keyboard focus.
void press_key(WORD virtual_key, bool with_shift = false);

// Typing into an edit: the WM_CHAR messages a keyboard would produce, sent
// one after another (WM_SETTEXT would bypass the edit's length limit).
void type_chars(HWND edit, std::string_view text);
// Emptying a field as a person does: select everything, then Backspace.
void clear_by_typing(HWND edit);
// Sets a window's text directly, for preparing a field, never for typing.
void replace_text(HWND window, const std::string& text);

// The window with the keyboard focus in the given GUI thread, or nullptr.
HWND focused_window(DWORD thread_id);

// The driver's side of the clipboard. Its own hidden window owns what it
// puts there: clipboard data without an owner is refused.
class Clipboard {
public:
    Clipboard();
    void put_text(const std::string& text);
    std::string text();

private:
    void open();
    OwnedWindow owner_;
};
