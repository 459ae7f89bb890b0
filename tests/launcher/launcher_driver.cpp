// Clicks Fendrilux's product-page button under one htmlfile association after
// another and checks what is started and what is shown.
//
//   fendrilux_launcher_driver FENDRILUX_EXE FAKE_BROWSER_EXE
//
// The registered browser is the stand-in FAKE_BROWSER_EXE, which notes how it
// was started. Exits 0 when every case passed, 1 when one failed, 2 on wrong
// arguments.
#include "browser_record.h"
#include "desktop.h"
#include "htmlfile_association.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::string kProductPage = std::string("http://") + FENDRILUX_SITE_HOST + "?source=trevalon";
// The blank at the end belongs to the caption: run_case compares the whole text and throws when it
// differs.
const char kProductButtonCaption[] = "Click here to discover our labelling and barcodes products ";
const char kApplicationTitle[] = "Movastrin";
// The registry's complaint about the default value ("" is its name).
const char kNotTextError[] = "Invalid data type for ''";
const char kEan13Input[] = "400638133393";
// The input with its check digit: the digits in odd places add up to 20, those in even places to
// 23, so 20 + 3 * 23 = 89, and 1 is missing to 90.
const char kEan13Result[] = "4006381333931";

// Upper limits for things that should happen. The quiet period below is different: it is slept in
// full, so it adds to the length of nearly every case.
const milliseconds kWindowAppears(20000);
const milliseconds kBrowserStarts(10000);
const milliseconds kResultShows(5000);
const milliseconds kProgramEnds(10000);
// How long a start or a window that should not come is given to come anyway.
const milliseconds kQuietPeriod(3000);

// What a click must lead to. RegistryErrorShown is the only outcome that allows a new window, and
// BrowserOpensProductPage the only one that allows a start.
enum class Outcome { BrowserOpensProductPage, NothingHappens, RegistryErrorShown };

// `command` serves twice: it is registered before the program starts, and it must be found
// unchanged after the click.
struct LauncherCase {
    std::string name;
    OpenCommand command;
    Outcome expected;
};

// `browser` must already be in its Windows form, since it is built into the command lines as it
// stands.
std::vector<LauncherCase> launcher_cases(const std::string& browser)
{
    // For C:\b.exe this gives "C:\b.exe" -nohome "%1". The expected record holds the page address
    // alone, so the switch must not reach the browser.
    const std::string usual = "\"" + browser + "\" -nohome \"%1\"";
    // Not text, though its bytes spell a usable command: only the type may
    // decide.
    std::vector<BYTE> usual_as_bytes(usual.begin(), usual.end());
    // Text in the registry ends with a NUL, so with it these bytes differ from the usual command
    // in nothing but their type.
    usual_as_bytes.push_back(0);
    using enum Outcome;
    // Where nothing may start, the browser's path is still there to be found
    // by a launcher that cuts the command line wrongly.
    return {
        {"quoted browser path, a switch and the quoted placeholder", OpenCommand::text(usual), BrowserOpensProductPage},
        {"no double quote: browser path and placeholder", OpenCommand::text(browser + " %1"), NothingHappens},
        {"no double quote: the browser path alone", OpenCommand::text(browser), NothingHappens},
        {"only an opening double quote before the browser path", OpenCommand::text("\"" + browser), NothingHappens},
        {"no htmlfile key at all", OpenCommand::no_htmlfile_key(), NothingHappens},
        {"command key without a default value", OpenCommand::no_default_value(), NothingHappens},
        {"empty default value", OpenCommand::text(""), NothingHappens},
        {"REG_DWORD default value", OpenCommand::raw(REG_DWORD, {1, 0, 0, 0}), RegistryErrorShown},
        {"REG_BINARY default value", OpenCommand::raw(REG_BINARY, usual_as_bytes), RegistryErrorShown},
    };
}

// The Windows form of a path; ctest hands over the build's Unix paths, which
// under Wine have a drive letter of their own.
std::string windows_path(const std::string& path)
{
    using DosFileName = WCHAR* (*)(const char*);
    // Only Wine's kernel32 exports this function. On Windows the lookup gives null and the path is
    // returned unchanged.
    const FARPROC found = GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name");
    if (path.empty() || path[0] != '/' || found == nullptr)
        return path;
    // Through the generic function type, which converts without a warning.
    const auto to_dos = reinterpret_cast<DosFileName>(reinterpret_cast<void (*)()>(found));
    // Wine hands the answer over on the process heap.
    const auto heap_free = [](WCHAR* text) { HeapFree(GetProcessHeap(), 0, text); };
    // Owning the text here frees it on the throwing paths below as well.
    const std::unique_ptr<WCHAR, decltype(heap_free)> wide(to_dos(path.c_str()), heap_free);
    if (!wide)
        throw std::runtime_error("Wine has no Windows path for " + path);
    // With no buffer the call only measures. The length -1 makes it count the terminating NUL too:
    // Z:\a, four characters, gives 5, so 0 can only mean failure.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.get(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        throw std::runtime_error("the Windows path for " + path + " has no ANSI form");
    std::string converted(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.get(), -1, converted.data(), size, nullptr, nullptr);
    // If it stayed, it would end up in the middle of the command lines and paths built from this
    // string, and cut them short there.
    converted.pop_back(); // the terminating NUL
    return converted;
}

bool file_exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A file that cannot be opened gives an empty text, which the wait in expect_product_page_opened
// takes as "not yet". Binary mode keeps line ends as written, for the exact comparison there.
std::string file_contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts a text in quotes and its newlines as \n, so that a record of two starts still fits on one
// line of the report.
std::string visible(const std::string& text)
{
    std::string shown = "\"";
    for (const char c : text)
        shown += c == '\n' ? std::string("\\n") : std::string(1, c);
    return shown + "\"";
}

// Collects what went wrong in one case, so that one failed check does not hide the next. No
// messages means the case passed; steps without which a case cannot go on throw instead.
class Failures {
public:
    // Callers build `message` before the check is made, so whatever it calls runs even when the
    // check holds.
    void expect(bool holds, const std::string& message)
    {
        if (!holds)
            messages_.push_back(message);
    }
    void expect_equal(const std::string& what, const std::string& expected, const std::string& actual)
    {
        expect(expected == actual, what + ": expected " + visible(expected) + ", got " + visible(actual));
    }
    void add(const std::string& message) { messages_.push_back(message); }
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

// The windows that became visible since `before`.
std::vector<HWND> new_windows(const std::set<HWND>& before)
{
    std::vector<HWND> appeared;
    const std::set<HWND> now = visible_top_level_windows();
    // Both ranges must be sorted alike, which the sets ensure. Windows that were in `before` and
    // have gone since are not reported.
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(appeared));
    return appeared;
}

void expect_new_windows(Failures& failures, const std::set<HWND>& before, const std::vector<HWND>& allowed)
{
    for (HWND window : new_windows(before)) {
        if (std::find(allowed.begin(), allowed.end(), window) == allowed.end())
            failures.add("a window appeared: " + describe(window));
    }
}

// The mere existence of the record counts as a start, so run_case has to delete the one of the
// previous case first.
void expect_no_start(Failures& failures, const std::string& record)
{
    if (file_exists(record))
        failures.add("the browser was started with " + visible(file_contents(record)));
}

void expect_product_page_opened(Failures& failures, const std::string& record)
{
    // The file can exist a moment before its line is written, so waiting for existence alone could
    // compare an empty record.
    if (!wait_until(kBrowserStarts, [&] { return file_exists(record) && !file_contents(record).empty(); })) {
        failures.add("the browser was not started within " + std::to_string(kBrowserStarts.count()) + " ms");
        return;
    }
    Sleep(static_cast<DWORD>(kQuietPeriod.count())); // time for a second start, which would add a line
    failures.expect_equal("the browser's parameters, one start", kProductPage + "\n", file_contents(record));
}

// Looks at direct children only, which is where a message box keeps its text; an icon is a Static
// too and may add an entry of its own.
std::vector<std::string> static_texts(HWND dialog)
{
    std::vector<std::string> texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (window_class(child) == "Static")
            texts.push_back(window_text(child));
    }
    return texts;
}

// The application's error box: the registry's message, nothing started; once
// dismissed, the program still computes.
void expect_error_box_then_working(Failures& failures, const Program& app, HWND form, const std::set<HWND>& before,
                                   const std::string& record)
{
    // #32770 is the system's window class for dialogs, message boxes among them.
    const HWND box = app.wait_for_window("#32770", kWindowAppears);
    failures.expect_equal("message box caption", kApplicationTitle, window_text(box));
    failures.expect(GetWindow(box, GW_OWNER) == form,
                    "the message box is owned by " + describe(GetWindow(box, GW_OWNER)) + ", not by the main window");
    const std::vector<std::string> texts = static_texts(box);
    if (std::find(texts.begin(), texts.end(), kNotTextError) == texts.end()) {
        std::string shown;
        for (const std::string& text : texts)
            shown.append(" ").append(visible(text));
        failures.add("the message box does not say " + visible(kNotTextError) + "; its texts:" + shown);
    }
    // The box is left open during the wait, so a start or a second window behind it is noticed as
    // well; that is why `box` is allowed below.
    Sleep(static_cast<DWORD>(kQuietPeriod.count()));
    expect_no_start(failures, record);
    expect_new_windows(failures, before, {box});

    const HWND ok_button = GetDlgItem(box, IDOK);
    if (ok_button == nullptr)
        throw std::runtime_error("the message box has no OK button");
    click(ok_button);
    // Either sign will do, destroyed or merely hidden. While the box is up its owner takes no
    // input, so the computation below has to wait for this.
    if (!wait_until(kResultShows, [&] { return !IsWindow(box) || !IsWindowVisible(box); }))
        throw std::runtime_error("the message box stays after its OK button was clicked");

    const HWND ean13 = child_of_class(form, "TGroupBox");
    // The two edit fields are told apart only by their order among the group's children: 0 is the
    // input, 1 the result.
    const HWND input = child_of_class(ean13, "TEdit", 0);
    const HWND result = child_of_class(ean13, "TEdit", 1);
    type_into(input, kEan13Input);
    click(child_of_class(ean13, "TBitBtn"));
    // The outcome of the wait is not needed: after a timeout the comparison below fails and
    // reports the text that is there instead.
    wait_until(kResultShows, [&] { return window_text(result) == kEan13Result; });
    failures.expect_equal("EAN-13 result after the error", kEan13Result, window_text(result));
}

// Expects the association to be set already. Each case gets its own run of the program, from an
// empty record to the exit code.
void run_case(Failures& failures, const LauncherCase& launcher_case, const std::string& fendrilux,
              const std::string& record)
{
    DeleteFileA(record.c_str());
    const Program app(fendrilux);
    const HWND form = app.wait_for_window("TForm1", kWindowAppears);
    const HWND product_button = child_of_class(form, "TBitBtn");
    if (window_text(product_button) != kProductButtonCaption)
        throw std::runtime_error("the main window's first button is " + describe(product_button));

    // Taken once the main window is up and before the click, so that only windows the click brings
    // count as new.
    const std::set<HWND> before = visible_top_level_windows();
    click(product_button);
    switch (launcher_case.expected) {
    case Outcome::BrowserOpensProductPage:
        expect_product_page_opened(failures, record);
        expect_new_windows(failures, before, {});
        break;
    case Outcome::NothingHappens:
        // That nothing happens can only be seen by waiting the whole period; checking at once
        // would pass a start that is merely slow.
        Sleep(static_cast<DWORD>(kQuietPeriod.count()));
        expect_no_start(failures, record);
        expect_new_windows(failures, before, {});
        break;
    case Outcome::RegistryErrorShown:
        expect_error_box_then_working(failures, app, form, before, record);
        break;
    }

    // The launcher only reads: a missing key must not have been created.
    if (const OpenCommand after = command_in_classes_root(); !(after == launcher_case.command))
        failures.add("the click changed the association to " + after.describe());

    // Reached after every outcome, so the program must also end normally once it has shown the
    // error.
    click(child_with_text(form, "TBitBtn", "Quit"));
    const DWORD exit_code = app.exit_code_within(kProgramEnds);
    failures.expect(exit_code == 0, "the program ended with exit code " + std::to_string(exit_code));
}

int run_all(const std::string& fendrilux, const std::string& browser)
{
    const std::string record = browser_record_path(browser);
    const std::vector<LauncherCase> cases = launcher_cases(browser);
    int failed = 0;
    // Lives outside the loop: the original association is saved once and put back once, when this
    // function is left, not between cases.
    HtmlfileAssociation association;
    for (const LauncherCase& launcher_case : cases) {
        Failures failures;
        // An exception ends only its own case. `failures` is declared outside the try, so messages
        // collected before the throw are still printed.
        try {
            association.set(launcher_case.command);
            run_case(failures, launcher_case, fendrilux, record);
        } catch (const std::exception& error) {
            failures.add(error.what());
        }
        std::printf("%s %s\n", failures.messages().empty() ? "PASS" : "FAIL", launcher_case.name.c_str());
        for (const std::string& message : failures.messages())
            std::printf("    %s\n", message.c_str());
        // Keeps the finished cases in a piped log even if the driver is killed during a later one.
        std::fflush(stdout);
        // Counts cases, not messages: one case with three complaints adds 1.
        failed += failures.messages().empty() ? 0 : 1;
    }
    DeleteFileA(record.c_str());
    std::printf("%d of %zu launcher cases failed\n", failed, cases.size());
    if (failed != 0)
        return 1;
    // Only a driver that ran to its end prints this.
    std::printf("fendrilux_launcher_driver finished: every case passed\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fendrilux_launcher_driver FENDRILUX_EXE FAKE_BROWSER_EXE\n");
        return 2;
    }
    // Catches what fails outside the cases, such as converting a path or saving the association.
    // Catching it also makes sure the stack is unwound, which an uncaught exception does not
    // guarantee and the restoring destructor depends on.
    try {
        return run_all(windows_path(argv[1]), windows_path(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "launcher tests cannot run: %s\n", error.what());
        return 1;
    }
}
