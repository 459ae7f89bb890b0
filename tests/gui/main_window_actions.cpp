/*
 * Works the main window by messages and real mouse clicks: the typed value goes to the input
 * field, a click on the calculator's key starts the work, and the wait ends when the first result
 * field shows the expected text or time runs out.
 */
#include "main_window_actions.h"

#include "fendrilux_run.h"
#include "user_input.h"
#include "window_query.h"

#include <stdexcept>

void click_control(FendriluxRun& run, const std::string& name)
{
    bring_to_front(run.main);
    click_centre(run.control(name));
}

HWND compute(TestReport& report, FendriluxRun& run, const expected::Calculator& calculator, const std::string& typed,
             const std::string& first_result)
{
    HWND input = run.control(calculator.input);
    HWND result = run.control(calculator.results.front());
    clear_by_typing(input);
    // Characters go straight to the edit as messages, so the window need not be in front until the
    // click.
    type_chars(input, typed);
    replace_text(result, "(stale)");
    click_control(run, calculator.key);
    if (!run.await_answer(report, [&] { return window_text(result) == first_result; }, "a click on " + calculator.key))
        throw std::runtime_error(quoted(typed) + " did not give " + quoted(first_result) + " in time; " +
                                 calculator.results.front() + " shows " + quoted(window_text(result)));
    return result;
}
