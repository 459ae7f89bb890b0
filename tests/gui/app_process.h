// A started copy of a program under test. Its holder owns the process: when
// the holder goes while the program still runs (a check failed, a wait ran
// out), the program is killed so that no window outlives the run.
#pragma once

#include "deadline.h"
#include "win_handles.h"

#include <string>
#include <vector>

class AppProcess {
public:
    // Starts the program; throws std::runtime_error if it cannot be started.
    explicit AppProcess(const std::string& exe_path);
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;
    ~AppProcess();

    DWORD id() const { return id_; }
    bool running() const;
    bool wait_for_exit(Milliseconds budget) const;
    DWORD exit_code() const;
    // "still running" or "ended with exit code N": for failure messages.
    std::string state() const;
    void kill();

    std::vector<HWND> top_level_windows() const;
    // The first top-level window of the class, shown or hidden, or nullptr.
    HWND window_of_class(const std::string& class_name) const;
    HWND visible_window_of_class(const std::string& class_name) const;
    // The program's visible message boxes and dialogs: such a box blocks
    // everything behind it.
    std::vector<HWND> visible_dialogs() const;
    // Their captions and texts, or the empty text when there are none.
    std::string dialogs_in_the_way() const;

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

// A dialog's caption and the texts it shows, for messages.
std::string describe_dialog(HWND dialog);

// Ends every program started through AppProcess that still runs: for the
// driver's last resort when a whole run overstays its time.
void kill_all_started_programs();

// Waits for a visible top-level window of the class; when the budget runs
// out, throws std::runtime_error naming what was seen instead.
HWND wait_for_visible_window(const AppProcess& app, const std::string& class_name, Milliseconds budget);
