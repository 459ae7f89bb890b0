// A stand-in for the web browser: appends the parameters it was started with
// (its command line without its own program path) as one line to its record,
// then ends. It opens no window, so that the launcher tests can tell every
// window that appears from the browser's start.
#include "browser_record.h"

#include <windows.h>

#include <memory>
#include <string>

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

// The command line after the program's path and the blanks that follow it,
// cut the way Windows programs find their own name: up to the closing double
// quote when it starts with one, else up to the first blank.
std::string parameters_of(const std::string& command_line)
{
    std::string::size_type position = 0;
    if (!command_line.empty() && command_line[0] == '"') {
        const std::string::size_type closing = command_line.find('"', 1);
        position = closing == std::string::npos ? command_line.size() : closing + 1;
    } else {
        position = command_line.find_first_of(" \t");
        if (position == std::string::npos)
            position = command_line.size();
    }
    position = command_line.find_first_not_of(" \t", position);
    return position == std::string::npos ? std::string() : command_line.substr(position);
}

std::string own_path()
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const std::string path = own_path();
    if (path.empty())
        return 1;
    // Appending, so that a second start shows as a second line.
    const HANDLE opened = CreateFileA(browser_record_path(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return 1;
    const FileHandle record(opened);
    const std::string line = parameters_of(GetCommandLineA()) + "\n";
    DWORD written = 0;
    const BOOL wrote = WriteFile(record.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    return wrote && written == line.size() ? 0 : 1;
}
