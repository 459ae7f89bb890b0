// Driving a program from outside as a person would: finding its windows,
// clicking with the real mouse and typing into its fields. Every wait has a
// deadline, and every message to the program a timeout, so that a program
// that hangs or a box nobody dismisses ends in a failure, not in a hang.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <string_view>

using std::chrono::milliseconds;

// Polls `holds` until it is true or `budget` has passed; asks once more at the
// end so that a slow last poll does not turn success into a timeout.
template <class Condition>
bool wait_until(milliseconds budget, Condition holds)
{
    const auto deadline = std::chrono::steady_clock::now() + budget;
    while (std::chrono::steady_clock::now() < deadline) {
        if (holds())
            return true;
        Sleep(20);
    }
    return holds();
}

std::string window_class(HWND window);
// WM_GETTEXT, which unlike GetWindowText reads the controls of other
// processes. Throws std::runtime_error when the window does not answer.
std::string window_text(HWND window);
// Class, handle, text and process of a window, for failure messages.
std::string describe(HWND window);

// The `index`-th (from 0) direct child of the class, in creation order;
// throws std::runtime_error naming the parent when there is none.
HWND child_of_class(HWND parent, const std::string& class_name, int index = 0);
// The direct child of the class with that text; throws when there is none.
HWND child_with_text(HWND parent, const std::string& class_name, const std::string& text);

std::set<HWND> visible_top_level_windows();

// A real left click at the window's centre (SendInput), after bringing its
// top-level window to the foreground. Throws when the centre is covered or
// the pointer does not get there.
void click(HWND target);
// The characters as a keyboard gives them to an edit: WM_CHAR, one by one.
void type_into(HWND edit, std::string_view text);

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// A started program, killed when its holder goes while it still runs (a check
// failed): no window of it outlives the case.
class Program {
public:
    explicit Program(const std::string& exe);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    bool running() const;
    // The exit code once it has ended within `budget`; throws otherwise.
    DWORD exit_code_within(milliseconds budget) const;
    // A visible top-level window of the program, of the class, or nullptr.
    HWND visible_window(const std::string& class_name) const;
    // Waits for one; throws std::runtime_error when the budget runs out.
    HWND wait_for_window(const std::string& class_name, milliseconds budget) const;

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};
