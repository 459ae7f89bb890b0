#include "checks.h"

#include "expected_ui.h"
#include "fendrilux_run.h"
#include "main_window_actions.h"
#include "test_report.h"
#include "user_input.h"
#include "window_query.h"

#include <functional>
#include <stdexcept>

using expected::Kind;

namespace {

// How long a change that must not come is given to show up anyway.
const Milliseconds kSettleTime(300);
// Longer than every input field's limit.
const std::string kThirtyCharacters = "123456789012345678901234567890";

const std::string& first_input()
{
    return expected::tab_order().front();
}

// A click on an input puts the keyboard focus there, as for a person.
void focus_by_click(TestReport& report, FendriluxRun& run, const std::string& name)
{
    click_control(run, name);
    HWND wanted = run.control(name);
    if (!run.await_answer(report, [&] { return focused_window(run.gui_thread) == wanted; }, "a click on " + name))
        throw std::runtime_error("a click on " + name + " left the focus on " +
                                 run.name_of(focused_window(run.gui_thread)));
}

// Keys are handled in the order they were pressed, so once a Tab after them
// has moved the focus, the keys before it have had their effect.
void wait_until_keys_handled(TestReport& report, FendriluxRun& run, HWND focus_before, const std::string& after_what)
{
    press_key(VK_TAB);
    if (!run.await_answer(report, [&] { return focused_window(run.gui_thread) != focus_before; }, after_what))
        throw std::runtime_error("after " + after_what + " a Tab did not move the focus from " + run.name_of(focus_before));
}

// Presses Tab (or Shift+Tab) once per stop and compares each stop with the
// table, starting from the first input; stops at the first wrong stop.
void check_tab_cycle(TestReport& report, FendriluxRun& run, bool backwards)
{
    const auto& order = expected::tab_order();
    const std::string key = backwards ? "Shift+Tab" : "Tab";
    focus_by_click(report, run, first_input());
    size_t position = 0;
    for (size_t step = 1; step <= order.size(); ++step) {
        const size_t next = backwards ? (position + order.size() - 1) % order.size() : (position + 1) % order.size();
        HWND wanted = run.control(order[next]);
        press_key(VK_TAB, backwards);
        if (!run.await_answer(report, [&] { return focused_window(run.gui_thread) == wanted; }, key)) {
            report.fail(key + " from " + order[position] + ": expected the focus on " + order[next] + ", actual " +
                        run.name_of(focused_window(run.gui_thread)));
            return;
        }
        position = next;
    }
}

// Puts 30 characters into each empty input by `put_in` and checks that only
// as many as the input takes are kept.
void check_each_input_keeps_its_length(TestReport& report, FendriluxRun& run, const std::string& how,
                                       const std::function<void(HWND)>& put_in)
{
    for (const auto& row : expected::components()) {
        if (row.kind != Kind::Input)
            continue;
        HWND input = run.control(row.name);
        clear_by_typing(input);
        put_in(input);
        report.expect_equal(row.name + " after " + how + " 30 characters", kThirtyCharacters.substr(0, row.max_length),
                            window_text(input));
        clear_by_typing(input);
    }
}

} // namespace

void check_initial_focus(TestReport& report, FendriluxRun& run)
{
    HWND wanted = run.control(first_input());
    HWND focus = nullptr;
    const bool there = run.await_answer(report, [&] {
        focus = focused_window(run.gui_thread);
        return focus == wanted;
    }, "the start");
    report.expect(there, "focus at start: expected " + first_input() + ", actual " + run.name_of(focus));
}

void check_tab_order_forward(TestReport& report, FendriluxRun& run)
{
    check_tab_cycle(report, run, false);
}

void check_tab_order_backward(TestReport& report, FendriluxRun& run)
{
    check_tab_cycle(report, run, true);
}

void check_enter_computes_nothing(TestReport& report, FendriluxRun& run)
{
    const auto calculator = expected::calculator_of("gcalculEan13");
    HWND input = run.control(calculator.input);
    HWND result = run.control(calculator.results.front());
    focus_by_click(report, run, calculator.input);
    clear_by_typing(input);
    type_chars(input, "400638133393");
    replace_text(result, "");
    press_key(VK_RETURN);
    wait_until_keys_handled(report, run, input, "Enter");
    run.require_running();
    report.expect_equal("EAN13 result after Enter in its input", "", window_text(result));
    report.expect_equal("EAN13 input after Enter", "400638133393", window_text(input));
}

void check_escape_does_not_close(TestReport& report, FendriluxRun& run)
{
    HWND input = run.control(first_input());
    focus_by_click(report, run, first_input());
    press_key(VK_ESCAPE);
    wait_until_keys_handled(report, run, input, "Escape");
    Sleep(static_cast<DWORD>(kSettleTime.count()));
    report.expect(run.app.running() && IsWindowVisible(run.main),
                  "after Escape the main window must stay open; the program has " + run.app.state());
}

void check_calculator_results(TestReport& report, FendriluxRun& run)
{
    // Each result field holds a stale text before the click, so a key that
    // leaves a field alone fails even where the answer is the empty text.
    const std::string stale = "(stale)";
    for (const auto& row : expected::calculator_cases()) {
        run.require_running();
        const auto calculator = expected::calculator_of(row.group);
        HWND input = run.control(calculator.input);
        const std::string label = row.group + " typed " + quoted(row.typed);
        clear_by_typing(input);
        type_chars(input, row.typed);
        report.expect_equal(label + ": input text", row.typed, window_text(input));
        for (const auto& name : calculator.results)
            replace_text(run.control(name), stale);
        click_control(run, calculator.key);

        const bool answered = run.await_answer(report, [&] {
            for (size_t i = 0; i < calculator.results.size(); ++i) {
                if (window_text(run.control(calculator.results[i])) != row.results[i])
                    return false;
            }
            return true;
        }, "a click on " + calculator.key + " (" + label + ")");
        if (answered)
            continue;
        for (size_t i = 0; i < calculator.results.size(); ++i)
            report.expect_equal(label + ": " + calculator.results[i], row.results[i],
                                window_text(run.control(calculator.results[i])));
    }
}

void check_result_changes_only_on_key(TestReport& report, FendriluxRun& run)
{
    const auto calculator = expected::calculator_of("gcalculEan8");
    const std::string computed = "96385074";
    HWND result = compute(report, run, calculator, "9638507", computed);
    HWND input = run.control(calculator.input);

    type_chars(input, "\b");
    Sleep(static_cast<DWORD>(kSettleTime.count()));
    report.expect_equal("EAN8 result after a Backspace in its input", computed, window_text(result));
    clear_by_typing(input);
    Sleep(static_cast<DWORD>(kSettleTime.count()));
    report.expect_equal("EAN8 result after its input was emptied", computed, window_text(result));

    click_control(run, calculator.key);
    const bool cleared = run.await_answer(report, [&] { return window_text(result).empty(); },
                                          "a click on " + calculator.key + " with an empty input");
    report.expect(cleared, "EAN8 result after the key with an empty input: expected \"\", actual " +
                               quoted(window_text(result)));
}

void check_typing_stops_at_limit(TestReport& report, FendriluxRun& run)
{
    check_each_input_keeps_its_length(report, run, "typing", [](HWND input) { type_chars(input, kThirtyCharacters); });
}

void check_pasting_stops_at_limit(TestReport& report, FendriluxRun& run)
{
    Clipboard clipboard;
    clipboard.put_text(kThirtyCharacters);
    check_each_input_keeps_its_length(report, run, "pasting", [](HWND input) { send_to(input, WM_PASTE); });
}

void check_results_refuse_typing(TestReport& report, FendriluxRun& run)
{
    for (const auto& row : expected::components()) {
        if (row.kind != Kind::Result)
            continue;
        HWND result = run.control(row.name);
        const std::string before = window_text(result);
        type_chars(result, "7");
        report.expect_equal(row.name + " after typing \"7\" into it", before, window_text(result));
    }
}

void check_result_copies(TestReport& report, FendriluxRun& run)
{
    const std::string computed = "4006381333931";
    HWND result = compute(report, run, expected::calculator_of("gcalculEan13"), "400638133393", computed);

    send_to(result, EM_SETSEL, 0, -1);
    const auto selection = static_cast<DWORD>(send_to(result, EM_GETSEL));
    report.expect_equal("selection start in the EAN13 result", 0, LOWORD(selection));
    report.expect_equal("selection end in the EAN13 result", static_cast<long long>(computed.size()), HIWORD(selection));

    Clipboard clipboard;
    clipboard.put_text("(before the copy)");
    send_to(result, WM_COPY);
    report.expect_equal("clipboard after copying the EAN13 result", computed, clipboard.text());
}

namespace {

const Milliseconds kExitBudget(10000);

void expect_clean_exit(TestReport& report, FendriluxRun& run, const std::string& after_what)
{
    if (!run.app.wait_for_exit(kExitBudget)) {
        const char* window_state = !IsWindow(run.main)          ? "gone"
                                   : IsWindowVisible(run.main) ? "still visible"
                                                               : "hidden";
        report.fail("the program still runs " + std::to_string(kExitBudget.count()) + " ms after " + after_what +
                    "; its main window is " + window_state);
        return;
    }
    report.expect_equal("exit code after " + after_what, 0, run.app.exit_code());
}

} // namespace

void check_quit_button_ends(TestReport& report, FendriluxRun& run)
{
    click_control(run, "BitBtn3");
    expect_clean_exit(report, run, "a click on Quit");
}

void check_close_box_ends(TestReport& report, FendriluxRun& run)
{
    bring_to_front(run.main);
    click_at(close_box_centre(run.main), run.main);
    expect_clean_exit(report, run, "a click on the close box");
}

void check_close_command_ends(TestReport& report, FendriluxRun& run)
{
    PostMessageA(run.main, WM_SYSCOMMAND, SC_CLOSE, 0);
    expect_clean_exit(report, run, "the Close command of the system menu");
}
