#include "app_process.h"

#include "window_query.h"

#include <mutex>
#include <set>
#include <stdexcept>

namespace {

std::string full_path(const std::string& path)
{
    char buffer[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return path;
    return buffer;
}

BOOL CALLBACK collect_window(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// The processes of the live AppProcess objects, for kill_all_started_programs,
// which runs on another thread.
std::mutex live_processes_mutex;
std::set<HANDLE> live_processes;

} // namespace

AppProcess::AppProcess(const std::string& exe_path)
{
    const std::string exe = full_path(exe_path);
    std::string command_line = std::string(1, '"').append(exe).append(1, '"');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(exe.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        throw std::runtime_error("cannot start " + exe + " (error " + std::to_string(GetLastError()) + ")");
    process_ = UniqueHandle(info.hProcess);
    UniqueHandle thread(info.hThread);
    id_ = info.dwProcessId;
    const std::lock_guard lock(live_processes_mutex);
    live_processes.insert(process_.get());
}

AppProcess::~AppProcess()
{
    kill();
    const std::lock_guard lock(live_processes_mutex);
    live_processes.erase(process_.get());
}

void kill_all_started_programs()
{
    const std::lock_guard lock(live_processes_mutex);
    for (HANDLE process : live_processes)
        TerminateProcess(process, 1);
}

bool AppProcess::running() const
{
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

bool AppProcess::wait_for_exit(Milliseconds budget) const
{
    return !process_ || WaitForSingleObject(process_.get(), static_cast<DWORD>(budget.count())) == WAIT_OBJECT_0;
}

DWORD AppProcess::exit_code() const
{
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

std::string AppProcess::state() const
{
    if (running())
        return "still running";
    return "ended with exit code " + std::to_string(exit_code());
}

void AppProcess::kill()
{
    if (running()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }
}

std::vector<HWND> AppProcess::top_level_windows() const
{
    std::vector<HWND> all;
    EnumWindows(collect_window, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> own;
    for (HWND window : all) {
        DWORD owner_process = 0;
        GetWindowThreadProcessId(window, &owner_process);
        if (owner_process == id_)
            own.push_back(window);
    }
    return own;
}

HWND AppProcess::window_of_class(const std::string& wanted_class) const
{
    for (HWND window : top_level_windows()) {
        if (class_name(window) == wanted_class)
            return window;
    }
    return nullptr;
}

HWND AppProcess::visible_window_of_class(const std::string& wanted_class) const
{
    for (HWND window : top_level_windows()) {
        if (IsWindowVisible(window) && class_name(window) == wanted_class)
            return window;
    }
    return nullptr;
}

std::vector<HWND> AppProcess::visible_dialogs() const
{
    std::vector<HWND> dialogs;
    for (HWND window : top_level_windows()) {
        if (IsWindowVisible(window) && class_name(window) == "#32770")
            dialogs.push_back(window);
    }
    return dialogs;
}

std::string AppProcess::dialogs_in_the_way() const
{
    std::string found;
    for (HWND dialog : visible_dialogs())
        found += (found.empty() ? "" : "; ") + describe_dialog(dialog);
    return found;
}

std::string describe_dialog(HWND dialog)
{
    std::string description = describe_window(dialog);
    for (HWND child : child_windows(dialog)) {
        if (class_name(child) == "Static")
            description.append(1, ' ').append(describe_window(child));
    }
    return description;
}

HWND wait_for_visible_window(const AppProcess& app, const std::string& wanted_class, Milliseconds budget)
{
    HWND found = nullptr;
    const bool appeared = wait_until(budget, [&] {
        found = app.visible_window_of_class(wanted_class);
        return found != nullptr || !app.running();
    });
    if (appeared && found != nullptr)
        return found;

    std::string message = "no visible " + wanted_class + " window after " + std::to_string(budget.count()) +
                          " ms; the program is " + app.state();
    if (const std::string dialogs = app.dialogs_in_the_way(); !dialogs.empty())
        message += "; in the way: " + dialogs;
    throw std::runtime_error(message);
}
