// The test cases on one started copy of Fendrilux. Each reports its failures
// to the report and throws only when it cannot go on.
#pragma once

#include <windows.h>

#include <string>

class FendriluxRun;
class FormControls;
class TestReport;

// What is there and where (layout_checks.cpp).
void check_application_window(TestReport& report, FendriluxRun& run);
void check_main_window(TestReport& report, FendriluxRun& run);
void check_main_window_centred(TestReport& report, FendriluxRun& run);
void check_control_tree(TestReport& report, FendriluxRun& run);
void check_control_geometry(TestReport& report, FendriluxRun& run);
void check_control_texts(TestReport& report, FendriluxRun& run);
void check_control_settings(TestReport& report, FendriluxRun& run);
// Saves the window as it looks into `bmp_path`.
void check_screenshot(TestReport& report, FendriluxRun& run, const std::string& bmp_path);
void save_window_screenshot(TestReport& report, HWND window, const std::string& bmp_path);
// Each control of a window where its table puts it, scaled for `dpi`.
void check_geometry(TestReport& report, const FormControls& form, int dpi = 96);

// The backdrop as the screen shows it (gradient_checks.cpp).
void check_main_gradient_edges(TestReport& report, FendriluxRun& run);
void check_main_gradient_bands(TestReport& report, FendriluxRun& run);
void check_gradient_through_groups(TestReport& report, FendriluxRun& run);
// The help window's, for its size at the time; it must be open.
void check_help_gradient(TestReport& report, FendriluxRun& run);

// The help window: what it is and shows (layout_checks.cpp), how it opens
// and closes (help_checks.cpp). The cases after the first open it when it is
// not open; the last one leaves it closed.
void check_help_window_at_start(TestReport& report, FendriluxRun& run);
void check_help_opens_modally(TestReport& report, FendriluxRun& run);
void check_help_window_frame(TestReport& report, FendriluxRun& run);
void check_help_controls(TestReport& report, FendriluxRun& run);
void check_help_quit_hides(TestReport& report, FendriluxRun& run);
void check_help_reopens_unchanged(TestReport& report, FendriluxRun& run);
void check_help_close_box_hides(TestReport& report, FendriluxRun& run);
void check_help_enlarged(TestReport& report, FendriluxRun& run);

// How it answers a person (behaviour_checks.cpp).
void check_initial_focus(TestReport& report, FendriluxRun& run);
void check_tab_order_forward(TestReport& report, FendriluxRun& run);
void check_tab_order_backward(TestReport& report, FendriluxRun& run);
void check_enter_computes_nothing(TestReport& report, FendriluxRun& run);
void check_escape_does_not_close(TestReport& report, FendriluxRun& run);
void check_calculator_results(TestReport& report, FendriluxRun& run);
void check_result_changes_only_on_key(TestReport& report, FendriluxRun& run);
void check_typing_stops_at_limit(TestReport& report, FendriluxRun& run);
void check_pasting_stops_at_limit(TestReport& report, FendriluxRun& run);
void check_results_refuse_typing(TestReport& report, FendriluxRun& run);
void check_result_copies(TestReport& report, FendriluxRun& run);

// A screen of another resolution (dpi_checks.cpp).
// Both windows laid out for the resolution Windows gives the program.
void check_scaled_main_window(TestReport& report, FendriluxRun& run, int dpi);
// Opens the help window, checks its layout, saves it as it looks, closes it.
void check_scaled_help_window(TestReport& report, FendriluxRun& run, int dpi, const std::string& bmp_path);
// The main window told it moved to a 144-dpi screen, then to a 96-dpi one,
// then back to where it started.
void check_dpi_changes(TestReport& report, FendriluxRun& run, int start_dpi);
// What a screen reader names each button and field.
void check_accessible_names(TestReport& report, FendriluxRun& run);

// Ways to end the program; each needs a copy of its own.
void check_quit_button_ends(TestReport& report, FendriluxRun& run);
void check_close_box_ends(TestReport& report, FendriluxRun& run);
void check_close_command_ends(TestReport& report, FendriluxRun& run);
