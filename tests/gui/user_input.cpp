#include "user_input.h"

#include "deadline.h"
#include "window_query.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

const Milliseconds kInputArrives(3000);

void send_input(std::vector<INPUT> inputs)
{
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        throw std::runtime_error("SendInput delivered " + std::to_string(sent) + " of " +
                                 std::to_string(inputs.size()) + " events (error " + std::to_string(GetLastError()) + ")");
}

INPUT mouse_event(DWORD flags, LONG x = 0, LONG y = 0)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flags;
    return input;
}

INPUT key_event(WORD virtual_key, bool release)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtual_key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    return input;
}

// Absolute mouse coordinates run from 0 to 65535 over the primary screen.
LONG normalised(LONG coordinate, int screen_size)
{
    return static_cast<LONG>((static_cast<long long>(coordinate) * 65535 + (screen_size - 1) / 2) / (screen_size - 1));
}

// Two clicks close in time and place make a double click, which an edit
// takes for "select the word" and not for "put the focus here": each click
// waits out the double-click time when it lands near the one before.
void avoid_double_click(POINT point)
{
    static POINT last_point{-1000, -1000};
    static DWORD last_time = 0;
    const bool near_last = std::abs(point.x - last_point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                           std::abs(point.y - last_point.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    const DWORD since_last = GetTickCount() - last_time;
    if (near_last && since_last <= GetDoubleClickTime())
        Sleep(GetDoubleClickTime() - since_last + 50);
    last_point = point;
    last_time = GetTickCount();
}

// Each event carries the point: under Wine a late pointer motion from the X
// server can put the cursor back where it was between the move and the
// button, and a bare button event would then land there.
constexpr DWORD kAtPoint = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;

void require_on(POINT point, HWND expected_target)
{
    HWND under_point = WindowFromPoint(point);
    if (under_point != expected_target)
        throw std::runtime_error("the click point of " + describe_window(expected_target) + " is covered by " +
                                 describe_window(under_point));
}

// Moves the pointer to a point of the screen and waits until it is there;
// returns the point in SendInput's absolute coordinates. The move is sent
// again now and then, since a late motion can put the pointer back.
POINT move_pointer(POINT point)
{
    const POINT at{normalised(point.x, GetSystemMetrics(SM_CXSCREEN)),
                   normalised(point.y, GetSystemMetrics(SM_CYSCREEN))};
    constexpr int kPollsPerMove = 20;
    int polls = 0;
    POINT cursor{};
    const bool arrived = wait_until(kInputArrives, [&] {
        if (polls++ % kPollsPerMove == 0)
            send_input({mouse_event(kAtPoint, at.x, at.y)});
        return GetCursorPos(&cursor) && cursor.x == point.x && cursor.y == point.y;
    });
    if (!arrived)
        throw std::runtime_error("the mouse pointer went to " + std::to_string(cursor.x) + "," + std::to_string(cursor.y) +
                                 " instead of " + std::to_string(point.x) + "," + std::to_string(point.y));
    return at;
}

// A GlobalLock that is undone on every way out.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;
    ~LockedGlobal()
    {
        if (data_ != nullptr)
            GlobalUnlock(memory_);
    }
    char* data() const { return static_cast<char*>(data_); }

private:
    HGLOBAL memory_;
    void* data_;
};

class ClipboardClosing {
public:
    ClipboardClosing() = default;
    ClipboardClosing(const ClipboardClosing&) = delete;
    ClipboardClosing& operator=(const ClipboardClosing&) = delete;
    ~ClipboardClosing() { CloseClipboard(); }
};

} // namespace

void bring_to_front(HWND window)
{
    if (GetForegroundWindow() == window)
        return;
    SetForegroundWindow(window);
    if (!wait_until(kInputArrives, [&] { return GetForegroundWindow() == window; }))
        throw std::runtime_error("cannot bring " + describe_window(window) + " to the foreground; it is " +
                                 describe_window(GetForegroundWindow()));
}

void click_at(POINT point, HWND expected_target)
{
    require_on(point, expected_target);
    const POINT at = move_pointer(point);
    avoid_double_click(point);
    send_input({mouse_event(kAtPoint | MOUSEEVENTF_LEFTDOWN, at.x, at.y),
                mouse_event(kAtPoint | MOUSEEVENTF_LEFTUP, at.x, at.y)});
}

void drag(POINT from, POINT to, HWND expected_target, const std::function<bool(POINT)>& followed)
{
    require_on(from, expected_target);
    const POINT start = move_pointer(from);
    avoid_double_click(from);
    send_input({mouse_event(kAtPoint | MOUSEEVENTF_LEFTDOWN, start.x, start.y)});
    // In steps, as a hand moves, each one followed before the next: under
    // Wine a burst of motion sent while the window still repaints can get
    // lost, leaving the sizing loop waiting for input that never comes.
    constexpr int kSteps = 8;
    POINT end = start;
    for (int step = 1; step <= kSteps; ++step) {
        const POINT point{from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps};
        end = move_pointer(point);
        if (!wait_until(kInputArrives, [&] { return followed(point); })) {
            send_input({mouse_event(kAtPoint | MOUSEEVENTF_LEFTUP, end.x, end.y)});
            throw std::runtime_error("the drag did not follow the pointer to " + std::to_string(point.x) + "," +
                                     std::to_string(point.y));
        }
    }
    send_input({mouse_event(kAtPoint | MOUSEEVENTF_LEFTUP, end.x, end.y)});
}

void click_centre(HWND target)
{
    const RECT rect = window_rect(target);
    click_at({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, target);
}

void press_key(WORD virtual_key, bool with_shift)
{
    std::vector<INPUT> inputs;
    if (with_shift)
        inputs.push_back(key_event(VK_SHIFT, false));
    inputs.push_back(key_event(virtual_key, false));
    inputs.push_back(key_event(virtual_key, true));
    if (with_shift)
        inputs.push_back(key_event(VK_SHIFT, true));
    send_input(inputs);
}

POINT close_box_centre(HWND window)
{
    const RECT frame = window_rect(window);
    POINT client_origin{0, 0};
    ClientToScreen(window, &client_origin);
    const LONG y = (frame.top + client_origin.y) / 2;
    LONG first = -1;
    LONG last = -1;
    for (LONG x = frame.right - 1; x > frame.left; --x) {
        const bool on_close_box = send_to(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE;
        if (on_close_box) {
            last = last < 0 ? x : last;
            first = x;
        } else if (last >= 0) {
            break;
        }
    }
    if (last < 0)
        throw std::runtime_error("no point of the caption row y=" + std::to_string(y) + " is on the close box");
    return {(first + last) / 2, y};
}

void type_chars(HWND edit, std::string_view text)
{
    for (const char c : text)
        send_to(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

void clear_by_typing(HWND edit)
{
    send_to(edit, EM_SETSEL, 0, -1);
    type_chars(edit, "\b");
}

void replace_text(HWND window, const std::string& text)
{
    send_to(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HWND focused_window(DWORD thread_id)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(thread_id, &info))
        return nullptr;
    return info.hwndFocus;
}

Clipboard::Clipboard()
    : owner_(CreateWindowExA(0, "STATIC", "fendrilux_gui_driver clipboard", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleA(nullptr), nullptr))
{
    if (!owner_)
        throw std::runtime_error("cannot create the clipboard owner window (error " + std::to_string(GetLastError()) + ")");
}

void Clipboard::open()
{
    // The program may hold the clipboard for a moment while it pastes.
    if (!wait_until(kInputArrives, [&] { return OpenClipboard(owner_.get()) != FALSE; }))
        throw std::runtime_error("cannot open the clipboard (error " + std::to_string(GetLastError()) + ")");
}

void Clipboard::put_text(const std::string& text)
{
    open();
    ClipboardClosing closing;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (memory == nullptr)
        throw std::runtime_error("out of memory for the clipboard text");
    {
        LockedGlobal locked(memory);
        std::memcpy(locked.data(), text.c_str(), text.size() + 1);
    }
    if (SetClipboardData(CF_TEXT, memory) == nullptr) {
        GlobalFree(memory);
        throw std::runtime_error("cannot put text on the clipboard (error " + std::to_string(GetLastError()) + ")");
    }
}

std::string Clipboard::text()
{
    open();
    ClipboardClosing closing;
    HANDLE memory = GetClipboardData(CF_TEXT);
    if (memory == nullptr)
        return "";
    LockedGlobal locked(memory);
    if (locked.data() == nullptr)
        return "";
    // Bounded by the block's size: another program wrote it.
    return std::string(locked.data(), strnlen(locked.data(), GlobalSize(memory)));
}
