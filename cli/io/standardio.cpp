#include "standardio.h"

#include "interruption.h"
#include "progress.h"
#include "textinput.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#ifdef _WIN32
#include "console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <sys/stat.h>

#include <climits>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fendrilux::cli {

namespace {

#ifdef _WIN32
// A standard stream that is a console, or nullptr.
HANDLE consoleBehind(DWORD standardHandle)
{
    const HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

// On Windows the standard streams are consoles or bytes. A console is
// given and asked for its characters: through the C library it would read
// and write them in its code page, which holds few of them. Anything else,
// a file or a pipe, carries the UTF-8 bytes unchanged.
struct StandardStreams {
    StandardStreams()
    {
        // Line ends are the program's own business: CR LF is taken apart by
        // the line splitter, and every line written ends in LF, as on Linux.
        for (const int descriptor : {0, 1, 2})
            _setmode(descriptor, _O_BINARY);
        if (const HANDLE console = consoleBehind(STD_INPUT_HANDLE))
            input.emplace([console, wide = std::wstring()](char16_t* buffer, std::size_t capacity) mutable {
                wide.resize(capacity);
                for (;;) {
                    DWORD count = 0;
                    BOOL read = FALSE;
                    {
                        const InterruptibleRead waiting;
                        if (!waiting)
                            return std::ptrdiff_t{-1};
                        read = ReadConsoleW(console, wide.data(), static_cast<DWORD>(capacity), &count, nullptr);
                    }
                    if (read && count > 0) {
                        std::copy_n(wide.begin(), count, buffer);
                        return static_cast<std::ptrdiff_t>(count);
                    }
                    if (read && GetLastError() != ERROR_OPERATION_ABORTED)
                        return std::ptrdiff_t{0};
                    // Ctrl+C and Ctrl+Break end the wait without a character,
                    // and a console that closes makes it fail; the handler
                    // notes either on a thread of its own. A wait ended for
                    // no interruption is taken up again.
                    if (interruptionFollows() || !read)
                        return std::ptrdiff_t{-1};
                }
            });
        output = consoleOutputTo(STD_OUTPUT_HANDLE);
        error = consoleOutputTo(STD_ERROR_HANDLE);
    }

    static std::optional<ConsoleOutput> consoleOutputTo(DWORD standardHandle)
    {
        const HANDLE console = consoleBehind(standardHandle);
        if (console == nullptr)
            return std::nullopt;
        return ConsoleOutput([console, wide = std::wstring()](std::u16string_view units) mutable -> std::size_t {
            wide.assign(units.begin(), units.end());
            DWORD written = 0;
            return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) ? written
                                                                                                          : 0;
        });
    }

    std::optional<ConsoleInput> input;
    std::optional<ConsoleOutput> output;
    std::optional<ConsoleOutput> error;
};

StandardStreams& standardStreams()
{
    static StandardStreams streams;
    return streams;
}
#endif

// Writes all of `text` to a file descriptor; errno says why when that fails.
bool writeBytes(int descriptor, std::string_view text)
{
    while (!text.empty()) {
#ifdef _WIN32
        const int size = _write(descriptor, text.data(), static_cast<unsigned>(std::min<std::size_t>(text.size(), INT_MAX)));
#else
        const ssize_t size = ::write(descriptor, text.data(), text.size());
        if (size < 0 && errno == EINTR)
            continue;
#endif
        if (size <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(size));
    }
    return true;
}

// The bytes of standard input, as the system gives them: a read that waits
// gives up when the run is interrupted.
std::ptrdiff_t readInputBytes(char* buffer, std::size_t capacity)
{
#ifdef _WIN32
    const InterruptibleRead waiting;
    if (!waiting)
        return -1;
    return _read(0, buffer, static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
#else
    for (;;) {
        if (!awaitInput(0)) {
            errno = EINTR;
            return -1;
        }
        const ssize_t size = ::read(0, buffer, capacity);
        if (size >= 0 || errno != EINTR || interrupted())
            return size;
    }
#endif
}

// A file or a pipe is read as text (textinput.h); what is typed on a
// terminal comes in the terminal's own encoding, as it is typed, and is
// answered line by line.
std::optional<TextInput>& standardText()
{
#ifdef _WIN32
    const bool typed = false; // a console is read as characters, not through here
#else
    const bool typed = isatty(0) == 1;
#endif
    static std::optional<TextInput> text = typed ? std::nullopt : std::optional<TextInput>(std::in_place, readInputBytes);
    return text;
}

// Why standard input could not be read, said when the run ends.
std::string inputFailure;

// Standard output goes to a terminal, where it would write after the
// progress line.
bool outputOnTerminal = false;

bool writeErrorStream(std::string_view text)
{
#ifdef _WIN32
    if (std::optional<ConsoleOutput>& console = standardStreams().error)
        return console->write(text);
#endif
    return writeBytes(2, text);
}

// Standard input (0), output (1) or error (2) is a terminal, a console on
// Windows; a file or a pipe never is one.
bool onTerminal(int descriptor)
{
#ifdef _WIN32
    switch (descriptor) {
    case 0: return standardStreams().input.has_value();
    case 1: return standardStreams().output.has_value();
    default: return standardStreams().error.has_value();
    }
#else
    return isatty(descriptor) == 1;
#endif
}

// The bytes of standard input still to be read, when it is a file.
std::uint64_t unreadInputBytes()
{
#ifdef _WIN32
    struct _stati64 status {};
    if (_fstati64(0, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return 0;
    const __int64 offset = _lseeki64(0, 0, SEEK_CUR);
#else
    struct stat status {};
    if (fstat(0, &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    const off_t offset = lseek(0, 0, SEEK_CUR);
#endif
    return offset >= 0 && offset < status.st_size ? static_cast<std::uint64_t>(status.st_size - offset) : 0;
}

} // namespace

std::ptrdiff_t readStandardInput(char* buffer, std::size_t capacity)
{
    std::ptrdiff_t size = 0;
    std::optional<TextInput>& text = standardText();
#ifdef _WIN32
    if (std::optional<ConsoleInput>& console = standardStreams().input) {
        size = console->read(buffer, capacity);
        if (size < 0)
            errno = EIO;
    } else
#endif
        size = text ? text->read(buffer, capacity) : readInputBytes(buffer, capacity);
    if (size < 0)
        inputFailure = text && text->refused() ? std::string(unmarkedUtf16Reason)
                                               : std::string("cannot read standard input: ") + std::strerror(errno);
    return size;
}

bool writeStandardOutput(std::string_view text)
{
    if (outputOnTerminal)
        progress_detail::line.erase();
#ifdef _WIN32
    if (std::optional<ConsoleOutput>& console = standardStreams().output) {
        if (console->write(text))
            return true;
        errno = EIO;
        return false;
    }
#endif
    return writeBytes(1, text);
}

bool writeStandardError(std::string_view text)
{
    progress_detail::line.erase();
    return writeErrorStream(text);
}

ShownProgress::ShownProgress(std::span<const std::string_view> values, bool quiet)
{
    const bool readsInput = std::find(values.begin(), values.end(), standardInputValue) != values.end();
    // Lines typed on a terminal are answered as they come: no line comes
    // between the answer and what is typed next.
    if (quiet || !onTerminal(2) || (readsInput && onTerminal(0)))
        return;
    outputOnTerminal = onTerminal(1);
    ProgressLine::Expected expected;
    if (!readsInput)
        expected.values = values.size();
    else if (values.size() == 1)
        expected.bytes = unreadInputBytes();
    progress_detail::line.start(writeErrorStream, expected);
}

ShownProgress::~ShownProgress()
{
    progress_detail::line.stop();
}

int showText(std::string_view text)
{
    return writeStandardOutput(text) ? exitValid : exitInputOutput;
}

int showVersion()
{
    return showText("fendrilux-cli " FENDRILUX_VERSION "\n");
}

int usageError(std::string_view program, const std::string& reason)
{
    const std::string name(program);
    writeStandardError(name + ": " + reason + "\nTry '" + name + " --help'.\n");
    return exitUsage;
}

int exitStatusOf(BatchResult result)
{
    // Whatever else went wrong after it, or every value was done before it
    // came.
    if (const Interruption how = interruption(); how != Interruption::none) {
        writeStandardError("fendrilux-cli: interrupted; the output has the lines of the values done\n");
        return exitStatusOf(how);
    }
    switch (result) {
    case BatchResult::allValid: return exitValid;
    case BatchResult::someInvalid: return exitInvalid;
    case BatchResult::someUnwritten:
        writeStandardError("fendrilux-cli: not every file could be written; the lines that say \"unwritten\" tell "
                           "why\n");
        return exitInputOutput;
    case BatchResult::readFailed: writeStandardError("fendrilux-cli: " + inputFailure + "\n"); return exitInputOutput;
    case BatchResult::writeFailed:
        writeStandardError(std::string("fendrilux-cli: cannot write the output: ") + std::strerror(errno) + "\n");
        return exitInputOutput;
    case BatchResult::interrupted: break;
    }
    return exitInputOutput;
}

} // namespace fendrilux::cli
