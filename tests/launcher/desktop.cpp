/*
 * Starts a program, finds its windows and works them with mouse events and WM_CHAR messages. A
 * Program holds the process handle and id; the id picks its windows out of the visible top-level
 * ones, and the handle tells whether it still runs. Inside a window, controls are found by class,
 * position or text and then handed to click or type_into. Click settles the foreground, then what
 * lies at the target's centre, then the pointer, and presses the button only when these agree.
 * Failures are thrown as std::runtime_error, with describe naming the windows in most messages.
 */
#include "desktop.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr UINT kAnswerMs = 5000;
const milliseconds kPointerArrives(3000);

std::string hex(ULONG_PTR value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(value));
    return text;
}

// The failure text is put together from window_class and the handle, not from describe: describe
// asks for the window's text through this function and would wait on the same silent window again.
LRESULT send_with_timeout(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT timeout_ms)
{
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, message, wparam, lparam, SMTO_ABORTIFHUNG, timeout_ms, &result) == 0)
        throw std::runtime_error(window_class(window) + " " + hex(reinterpret_cast<ULONG_PTR>(window)) +
                                 (IsWindow(window) ? " did not answer message " : " is gone before message ") +
                                 hex(message));
    return static_cast<LRESULT>(result);
}

// A mouse event at a point of the screen. Every event of a click carries the
// point: under Wine a late pointer report from the X server (a window mapped
// under the old position, say) can move the pointer back between events, and
// a button event without a point would then land where the pointer was.
INPUT mouse_at(POINT point, DWORD button_flags)
{
    // Absolute SendInput coordinates run from 0 to 65535 across the screen.
    const auto absolute = [](LONG pixel, int screen_pixels) {
        // Adding half the screen size rounds to the nearest step, and dividing by the last pixel's
        // index maps that pixel to exactly 65535. On a screen 1920 wide, pixel 0 gives 0, pixel
        // 960 gives 62914560 / 1919 = 32785 and pixel 1919 gives 65535. The product is formed in
        // long long because it can exceed a 32-bit LONG.
        return static_cast<LONG>((static_cast<long long>(pixel) * 65535 + screen_pixels / 2) / (screen_pixels - 1));
    };
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = absolute(point.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = absolute(point.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button_flags;
    return input;
}

void send_mouse(INPUT input)
{
    if (SendInput(1, &input, sizeof input) != 1)
        throw std::runtime_error("SendInput refused a mouse event (error " + std::to_string(GetLastError()) + ")");
}

void bring_to_foreground(HWND window)
{
    if (GetForegroundWindow() == window)
        return;
    // The return value is not consulted; what counts is that the foreground window becomes this
    // one, which the polling below checks.
    SetForegroundWindow(window);
    if (!wait_until(kPointerArrives, [&] { return GetForegroundWindow() == window; }))
        throw std::runtime_error(describe(window) + " does not come to the foreground; " +
                                 describe(GetForegroundWindow()) + " stays there");
}

BOOL CALLBACK add_visible(HWND window, LPARAM windows)
{
    if (IsWindowVisible(window))
        reinterpret_cast<std::set<HWND>*>(windows)->insert(window);
    // TRUE keeps EnumWindows going, after a hidden window too.
    return TRUE;
}

} // namespace

std::string window_class(HWND window)
{
    char name[256] = {};
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string window_text(HWND window)
{
    const auto length = static_cast<std::size_t>(send_with_timeout(window, WM_GETTEXTLENGTH, 0, 0, kAnswerMs));
    std::string text(length + 1, '\0');
    const auto copied = static_cast<std::size_t>(
        send_with_timeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), kAnswerMs));
    // The text may have changed since its length was asked, so the smaller count is kept and the
    // extra NUL dropped.
    text.resize(copied < length ? copied : length);
    return text;
}

std::string describe(HWND window)
{
    if (window == nullptr)
        return "(no window)";
    // Stays in place when window_text throws, so that a description can be given of a window that
    // no longer answers.
    std::string text = "(no answer)";
    try {
        text = std::string(1, '"').append(window_text(window)).append(1, '"');
    } catch (const std::runtime_error&) {
        // Gone or hung: the class and handle still say which window it was.
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return window_class(window) + " " + hex(reinterpret_cast<ULONG_PTR>(window)) + " " + text + " of process " +
           std::to_string(process);
}

HWND child_of_class(HWND parent, const std::string& class_name, int index)
{
    int seen = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The class is compared first, so seen counts only children of that class. With children
        // Button, Edit, Button and index 1, the first Button raises seen to 1 and the second is
        // returned.
        if (window_class(child) == class_name && seen++ == index)
            return child;
    }
    throw std::runtime_error(describe(parent) + " has no " + class_name + " number " + std::to_string(index + 1));
}

HWND child_with_text(HWND parent, const std::string& class_name, const std::string& text)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (window_class(child) == class_name && window_text(child) == text)
            return child;
    }
    throw std::runtime_error(describe(parent) + " has no " + class_name + " \"" + text + "\"");
}

std::set<HWND> visible_top_level_windows()
{
    std::set<HWND> windows;
    EnumWindows(add_visible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

void click(HWND target)
{
    // This comes before the look at the centre, because another program's window may cover the
    // target until its top-level window is in front.
    bring_to_foreground(GetAncestor(target, GA_ROOT));
    RECT rect{};
    GetWindowRect(target, &rect);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Checked before any input is sent, so that no click lands in another window. WindowFromPoint
    // gives the innermost window, so a target whose own child lies at its centre counts as covered
    // too.
    if (HWND on_top = WindowFromPoint(centre); on_top != target)
        throw std::runtime_error("the centre of " + describe(target) + " is covered by " + describe(on_top));

    // SetCursorPos also moves the X server's pointer, so that what it reports
    // later agrees with where the click is.
    SetCursorPos(centre.x, centre.y);
    // Without a button flag this is a plain move to the same point.
    send_mouse(mouse_at(centre, 0));
    POINT pointer{};
    if (!wait_until(kPointerArrives,
                    [&] { return GetCursorPos(&pointer) && pointer.x == centre.x && pointer.y == centre.y; }))
        throw std::runtime_error("the mouse pointer stopped at " + std::to_string(pointer.x) + "," +
                                 std::to_string(pointer.y) + " on its way to " + describe(target));
    // Only pressed once the pointer has been seen at the centre.
    send_mouse(mouse_at(centre, MOUSEEVENTF_LEFTDOWN));
    send_mouse(mouse_at(centre, MOUSEEVENTF_LEFTUP));
}

void type_into(HWND edit, std::string_view text)
{
    // Through unsigned char, so that byte 0xE9 arrives as 233 and not as a sign-extended value;
    // the 1 is the repeat count. Each character is answered before the next is sent, which keeps
    // them in order.
    for (const char c : text)
        send_with_timeout(edit, WM_CHAR, static_cast<unsigned char>(c), 1, kAnswerMs);
}

Program::Program(const std::string& exe)
{
    // The quotes keep a path with blanks together as one argument. CreateProcessA takes a writable
    // buffer, hence a string of its own.
    std::string command_line = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        throw std::runtime_error("cannot start " + exe + " (error " + std::to_string(GetLastError()) + ")");
    process_.reset(started.hProcess);
    // Only the process is waited on, so the thread's handle is given back at once.
    CloseHandle(started.hThread);
    id_ = started.dwProcessId;
}

Program::~Program()
{
    if (running()) {
        TerminateProcess(process_.get(), 1);
        // TerminateProcess returns before the process has ended, so its end is awaited, for five
        // seconds at the most.
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool Program::running() const
{
    return WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

DWORD Program::exit_code_within(milliseconds budget) const
{
    // The code is read only after the process has ended: for a running one GetExitCodeProcess
    // reports 259, which could pass for a real exit code.
    if (WaitForSingleObject(process_.get(), static_cast<DWORD>(budget.count())) != WAIT_OBJECT_0)
        throw std::runtime_error("the program still runs after " + std::to_string(budget.count()) + " ms");
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

HWND Program::visible_window(const std::string& class_name) const
{
    // The set is ordered by handle value, not by z-order, so with several matching windows the
    // lowest handle is returned.
    for (HWND window : visible_top_level_windows()) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == id_ && window_class(window) == class_name)
            return window;
    }
    return nullptr;
}

HWND Program::wait_for_window(const std::string& class_name, milliseconds budget) const
{
    HWND found = nullptr;
    // The wait also stops when the program ends, since no window can come any more. The window is
    // looked for first, and found keeps the result of the last poll.
    wait_until(budget, [&] { return (found = visible_window(class_name)) != nullptr || !running(); });
    if (found == nullptr)
        throw std::runtime_error("no visible " + class_name + " window of the program within " +
                                 std::to_string(budget.count()) + " ms; it " +
                                 (running() ? std::string("still runs") : "has ended"));
    return found;
}
