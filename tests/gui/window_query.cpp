/*
 * Reads other windows through messages with a deadline and through plain Win32 calls, and turns
 * the results into strings for failure messages. Window texts are fetched through send_to, which
 * throws when no answer comes. The message it throws is built by describe_window, which sends its
 * own WM_GETTEXT, so the two cannot call each other in a circle.
 */
#include "window_query.h"

#include <cstdio>
#include <stdexcept>

namespace {

constexpr UINT kAnswerTimeoutMs = 5000;

std::string hex(unsigned long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%lX", value);
    return buffer;
}

} // namespace

LRESULT send_to(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    DWORD_PTR result = 0;
    if (SendMessageTimeoutA(window, message, wparam, lparam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result) == 0) {
        // The window may have vanished during the wait. A dead handle is reported as a bare
        // number, since it has no class or text left to read.
        if (!IsWindow(window))
            throw std::runtime_error("window " + hex(reinterpret_cast<ULONG_PTR>(window)) + " no longer exists");
        throw std::runtime_error("window " + describe_window(window) + " did not answer message " + hex(message) +
                                 " within " + std::to_string(kAnswerTimeoutMs) + " ms");
    }
    return static_cast<LRESULT>(result);
}

std::string class_name(HWND window)
{
    char buffer[256] = {};
    const int length = GetClassNameA(window, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string window_text(HWND window)
{
    const auto length = static_cast<size_t>(send_to(window, WM_GETTEXTLENGTH));
    // WM_GETTEXT counts the terminating NUL in the buffer size, so a text of 5 characters needs 6
    // bytes.
    std::string text(length + 1, '\0');
    const auto copied = static_cast<size_t>(send_to(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    // The text can change between the two messages, so the smaller count wins; the spare NUL is
    // cut off either way.
    text.resize(copied < length ? copied : length);
    return text;
}

std::vector<HWND> child_windows(HWND parent)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

RECT window_rect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT rect_in_parent(HWND window)
{
    RECT rect = window_rect(window);
    // GetParent also returns the owner of a popup, so WS_CHILD decides whether there is a parent
    // to measure from. Without one the rectangle stays in screen coordinates.
    if (HWND parent = GetParent(window); parent != nullptr && (style_of(window) & WS_CHILD) != 0)
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT client_rect_on_screen(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

LONG_PTR style_of(HWND window)
{
    return GetWindowLongPtrA(window, GWL_STYLE);
}

LONG_PTR ex_style_of(HWND window)
{
    return GetWindowLongPtrA(window, GWL_EXSTYLE);
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // A plain char may be negative: byte 0xE9 would then count as below 0x20 and be escaped.
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20 || code == 0x7F) {
            // A tab, code 9, comes out as \x09.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", code);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string describe_rect(const RECT& rect)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%ld,%ld %ldx%ld)", rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top);
    return text;
}

std::string describe_window(HWND window)
{
    if (window == nullptr)
        return "(no window)";
    if (!IsWindow(window))
        return "(gone window " + hex(reinterpret_cast<ULONG_PTR>(window)) + ")";
    // A direct read: describe_window serves failure messages and must not
    // itself wait on a program that has stopped answering.
    char text[128] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &copied);
    return class_name(window) + " " + quoted(std::string(text, copied < sizeof text ? copied : 0));
}
