/*
 * Times program starts and reports them beside those of a yardstick. Each round starts the
 * program, then the yardstick, and each start is timed, asked to close and given time to exit
 * before the next. The same report text goes to the console and the file. An exception in any
 * round ends the measurement with 1, and no report is written.
 */
#include "startup_timing.h"

#include "app_process.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

const Milliseconds kStartBudget(30000);
const Milliseconds kExitBudget(10000);

double milliseconds_to_window(const TimedProgram& program)
{
    // Read before the process is created, so that creating it counts towards the time.
    const auto started = std::chrono::steady_clock::now();
    AppProcess app(program.exe_path);
    HWND window = wait_for_visible_window(app, program.window_class, kStartBudget);
    // Taken before the close request, so shutting down does not count.
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;

    PostMessageA(window, WM_CLOSE, 0, 0);
    // A slow exit earns a note only; the start was already measured and its time is still
    // returned.
    if (!app.wait_for_exit(kExitBudget))
        std::printf("  note: %s did not end within %lld ms of WM_CLOSE and is killed\n", program.label.c_str(),
                    static_cast<long long>(kExitBudget.count()));
    return elapsed.count();
}

// Works on a copy, because sorting would lose the order of the starts that summary_line prints.
// For 5, 1, 9, 3 the sorted middle pair is 3 and 5, which gives 4.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string summary_line(const TimedProgram& program, const std::vector<double>& times)
{
    char head[160];
    std::snprintf(head, sizeof head, "%-20s median %7.1f ms; each start:", program.label.c_str(), median(times));
    std::ostringstream line;
    line << head;
    for (const double time : times) {
        char one[32];
        std::snprintf(one, sizeof one, " %.1f", time);
        line << one;
    }
    return line.str();
}

} // namespace

int measure_startup_times(const TimedProgram& program, const TimedProgram& yardstick, int repetitions,
                          const std::string& report_path)
{
    std::vector<double> program_times;
    std::vector<double> yardstick_times;
    try {
        for (int round = 0; round < repetitions; ++round) {
            program_times.push_back(milliseconds_to_window(program));
            yardstick_times.push_back(milliseconds_to_window(yardstick));
        }
    } catch (const std::exception& error) {
        std::printf("FAILED: start-up timing: %s\n", error.what());
        return 1;
    }

    std::ostringstream report;
    report << "Time from CreateProcess to a visible main window, " << repetitions << " starts each:\n"
           << summary_line(program, program_times) << "\n"
           << summary_line(yardstick, yardstick_times) << "\n";
    std::printf("%s", report.str().c_str());
    // The console has the figures by now, so they are not lost if the file cannot be written.
    std::ofstream out(report_path);
    out << report.str();
    if (!out.flush()) {
        std::printf("FAILED: cannot write %s\n", report_path.c_str());
        return 1;
    }
    std::printf("written to %s\n", report_path.c_str());
    return 0;
}
