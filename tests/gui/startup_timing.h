// How long Fendrilux takes from CreateProcess to a visible main window,
// next to the same time for the smallest window program.
#pragma once

#include <string>

struct TimedProgram {
    std::string label;
    std::string exe_path;
    std::string window_class;
};

// Starts each program `repetitions` times, taking turns so that both meet
// the same conditions, prints the median and every time, and writes the
// same lines to `report_path`. Returns 0, or 1 if a start failed.
int measure_startup_times(const TimedProgram& program, const TimedProgram& yardstick, int repetitions,
                          const std::string& report_path);
