// Drives Fendrilux.exe as a person would and checks what it shows and does.
//
//   fendrilux_gui_driver FENDRILUX_EXE ARTEFACTS_DIR
//       every check, on five fresh copies of the program: one for the
//       layout, the backdrop and the typing, then one each ended with Quit,
//       with the close box and with the system menu's Close, and one for the
//       help window; saves a screenshot there.
//   fendrilux_gui_driver --dpi DPI FENDRILUX_EXE ARTEFACTS_DIR
//       in a Wine prefix whose screen has DPI pixels per inch: both windows
//       laid out for it, the calculators, a screenshot of each window; and
//       the main window moved to a 144-dpi screen, a 96-dpi one and back.
//   fendrilux_gui_driver --startup-times FENDRILUX_EXE BARE_WINDOW_EXE ARTEFACTS_DIR [REPETITIONS]
//       the time to a visible main window of both programs.
//   fendrilux_gui_driver --starts FENDRILUX_EXE ARTEFACTS_DIR
//       a copy from elsewhere, such as the one in the release zip: its main
//       window shows with its controls (a screenshot of it is saved there),
//       computes, and Quit ends it.
//
// Exits 0 when everything passed, 1 on a failure, 2 on wrong arguments.
#include "app_process.h"
#include "bare_window.h"
#include "checks.h"
#include "expected_ui.h"
#include "fendrilux_run.h"
#include "startup_timing.h"
#include "test_report.h"
#include "win_handles.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kScreenshotName[] = "fendrilux-main-window.bmp";
const char kStartupTimesName[] = "startup-times.txt";
constexpr int kDefaultRepetitions = 5;
// Each wait has its own deadline; this one bounds their sum, below the time
// ctest gives the test, so that the driver and not ctest ends an overlong
// run, and no program of the run is left on the desktop.
constexpr DWORD kRunBudgetMs = 200000;

void start_watchdog()
{
    std::thread([] {
        Sleep(kRunBudgetMs);
        std::printf("\nFAILED: the run took longer than %lu ms; the programs it started are killed\n", kRunBudgetMs);
        std::fflush(stdout);
        kill_all_started_programs();
        ExitProcess(1);
    }).detach();
}

struct TestCase {
    std::string name;
    std::function<void(TestReport&, FendriluxRun&)> check;
};

std::string in_directory(const std::string& directory, const std::string& name)
{
    CreateDirectoryA(directory.c_str(), nullptr); // an existing one is fine
    return directory + "\\" + name;
}

// Starts one copy of the program and runs the cases on it in order. When the
// start fails the cases are counted as failed, not left out of the summary.
void run_on_one_copy(TestReport& report, const std::string& exe_path, const std::string& start_case,
                     const std::vector<TestCase>& cases)
{
    std::unique_ptr<FendriluxRun> run;
    report.run(start_case, [&] { run = std::make_unique<FendriluxRun>(exe_path); });
    for (const auto& test_case : cases) {
        if (!run) {
            report.not_run(test_case.name, "the program did not start");
            continue;
        }
        report.run(test_case.name, [&] {
            run->require_running();
            test_case.check(report, *run);
            if (run->app.running())
                run->clear_stray_dialogs(report, "during the case");
        });
    }
}

int check_everything(const std::string& exe_path, const std::string& artefacts)
{
    TestReport report;
    const std::string screenshot = in_directory(artefacts, kScreenshotName);
    run_on_one_copy(report, exe_path, "the program starts and shows its main window", {
        // First, while the window is as it opens: nothing else has touched it.
        {"focus at start is in the EAN13 input", check_initial_focus},
        {"screenshot of the main window", [&](TestReport& r, FendriluxRun& run) { check_screenshot(r, run, screenshot); }},
        {"application window owns the main window", check_application_window},
        {"main window frame and client size", check_main_window},
        {"main window is centred on the screen", check_main_window_centred},
        {"controls and their creation order", check_control_tree},
        {"control positions and sizes", check_control_geometry},
        {"control captions", check_control_texts},
        {"main window backdrop: start colour at the top, end colour above the status bar", check_main_gradient_edges},
        {"main window backdrop: each row in its band's colour", check_main_gradient_bands},
        {"the backdrop shows through the group boxes", check_gradient_through_groups},
        {"edit field and button settings", check_control_settings},
        {"Tab visits inputs and keys in order", check_tab_order_forward},
        {"Shift+Tab visits them in reverse", check_tab_order_backward},
        {"Enter in an input computes nothing", check_enter_computes_nothing},
        {"Escape does not close the window", check_escape_does_not_close},
        {"calculator keys give the expected results", check_calculator_results},
        {"a result changes only when its key is pressed", check_result_changes_only_on_key},
        {"typing stops at each input's length", check_typing_stops_at_limit},
        {"pasting stops at each input's length", check_pasting_stops_at_limit},
        {"result fields take no typing", check_results_refuse_typing},
        {"a result can be selected and copied", check_result_copies},
        {"each button and field has a name for screen readers", check_accessible_names},
    });
    // Each way to end the program needs a copy of its own.
    run_on_one_copy(report, exe_path, "second start, to end with Quit",
                    {{"Quit ends the program with code 0", check_quit_button_ends}});
    run_on_one_copy(report, exe_path, "third start, to end with the close box",
                    {{"the close box ends the program with code 0", check_close_box_ends}});
    run_on_one_copy(report, exe_path, "fourth start, to end with the system menu's Close",
                    {{"Close ends the program with code 0", check_close_command_ends}});
    run_on_one_copy(report, exe_path, "fifth start, for the help window", {
        {"the help window is made hidden at start, owned by the application window", check_help_window_at_start},
        {"the help button opens the help window modally", check_help_opens_modally},
        {"help window caption, frame, size and place", check_help_window_frame},
        {"help window controls, their places and captions", check_help_controls},
        {"help window backdrop, through its group box and around the key picture", check_help_gradient},
        {"Quit hides the help window and frees the main window", check_help_quit_hides},
        {"the help button shows the same help window again, unchanged", check_help_reopens_unchanged},
        {"the close box hides the help window", check_help_close_box_hides},
        {"an enlarged help window stretches its backdrop, not its controls", check_help_enlarged},
        {"Quit still ends the program with code 0", check_quit_button_ends},
    });
    return report.summarise();
}

// The program on a screen of `dpi` pixels per inch, as Windows reports it
// to a program that declares itself aware of the resolution.
int check_at_dpi(int dpi, const std::string& exe_path, const std::string& artefacts)
{
    const int screen_dpi = GetDeviceCaps(ScreenDC().get(), LOGPIXELSY);
    if (screen_dpi != dpi) {
        std::printf("FAILED: the screen has %d dpi, not %d: run this in a Wine prefix set to %d dpi "
                    "(wine_dpi_run of scripts/wine-env.sh makes one)\n", screen_dpi, dpi, dpi);
        return 1;
    }
    TestReport report;
    const std::string prefix = "fendrilux-" + std::to_string(dpi) + "dpi-";
    const std::string main_shot = in_directory(artefacts, prefix + "main-window.bmp");
    const std::string help_shot = in_directory(artefacts, prefix + "help-window.bmp");
    run_on_one_copy(report, exe_path, "the program starts at " + std::to_string(dpi) + " dpi", {
        {"screenshot of the main window", [&](TestReport& r, FendriluxRun& run) { check_screenshot(r, run, main_shot); }},
        {"main window client size and controls, scaled",
         [dpi](TestReport& r, FendriluxRun& run) { check_scaled_main_window(r, run, dpi); }},
        {"calculator keys give the expected results", check_calculator_results},
        {"the help window opens scaled, and closes",
         [&](TestReport& r, FendriluxRun& run) { check_scaled_help_window(r, run, dpi, help_shot); }},
        // Wine keeps a window within its desktop, so the moves between
        // screens are made here, where the desktop holds it at 144 dpi.
        {"WM_DPICHANGED to 144 dpi, then 96 (exactly the design), then back",
         [dpi](TestReport& r, FendriluxRun& run) { check_dpi_changes(r, run, dpi); }},
        {"the calculators still compute after the moves", check_calculator_results},
        {"Quit ends the program with code 0", check_quit_button_ends},
    });
    return report.summarise();
}

int check_starts(const std::string& exe_path, const std::string& artefacts)
{
    TestReport report;
    const std::string screenshot = in_directory(artefacts, "started-main-window.bmp");
    run_on_one_copy(report, exe_path, "the program starts and shows its main window", {
        // Waits, as a first check must, until the window has been drawn.
        {"screenshot of the main window", [&](TestReport& r, FendriluxRun& run) { check_screenshot(r, run, screenshot); }},
        {"calculator keys give the expected results", check_calculator_results},
        {"Quit ends the program with code 0", check_quit_button_ends},
    });
    return report.summarise();
}

int usage()
{
    std::fprintf(stderr, "usage: fendrilux_gui_driver FENDRILUX_EXE ARTEFACTS_DIR\n"
                         "       fendrilux_gui_driver --dpi DPI FENDRILUX_EXE ARTEFACTS_DIR\n"
                         "       fendrilux_gui_driver --startup-times FENDRILUX_EXE BARE_WINDOW_EXE ARTEFACTS_DIR [REPETITIONS]\n"
                         "       fendrilux_gui_driver --starts FENDRILUX_EXE ARTEFACTS_DIR\n");
    return 2;
}

int run_driver(const std::vector<std::string>& args)
{
    if (args.size() == 2 && args[0].rfind("--", 0) != 0)
        return check_everything(args[0], args[1]);
    if (args.size() == 4 && args[0] == "--dpi") {
        const int dpi = std::atoi(args[1].c_str());
        if (dpi < expected::kDesignDpi)
            return usage();
        return check_at_dpi(dpi, args[2], args[3]);
    }
    if (args.size() == 3 && args[0] == "--starts")
        return check_starts(args[1], args[2]);
    if ((args.size() == 4 || args.size() == 5) && args[0] == "--startup-times") {
        const int repetitions = args.size() == 5 ? std::atoi(args[4].c_str()) : kDefaultRepetitions;
        if (repetitions < 1)
            return usage();
        return measure_startup_times({"Fendrilux.exe", args[1], expected::kMainClass},
                                     {"bare_window.exe", args[2], kBareWindowClass}, repetitions,
                                     in_directory(args[3], kStartupTimesName));
    }
    return usage();
}

} // namespace

int main(int argc, char** argv)
{
    // Places and sizes read from the program in real pixels, not in the
    // 96-dpi ones Windows would translate them to for an unaware driver.
    SetProcessDPIAware();
    start_watchdog();
    const int exit_code = run_driver(std::vector<std::string>(argv + 1, argv + argc));
    // The last line: a driver that crashed on the way (which under Wine's
    // debugger can still end with status 0) never prints it.
    std::printf("fendrilux_gui_driver finished: exit code %d\n", exit_code);
    return exit_code;
}
