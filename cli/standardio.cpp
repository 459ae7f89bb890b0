#include "standardio.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

std::ptrdiff_t readStandardInput(char* buffer, std::size_t capacity)
{
#ifdef _WIN32
    return _read(0, buffer, static_cast<unsigned>(capacity));
#else
    for (;;) {
        const ssize_t size = ::read(0, buffer, capacity);
        if (size >= 0 || errno != EINTR)
            return size;
    }
#endif
}

namespace {

bool writeAll(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

} // namespace

bool writeStandardOutput(std::string_view text)
{
    return writeAll(stdout, text);
}

bool writeStandardError(std::string_view text)
{
    return writeAll(stderr, text);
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
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.c_str(), reason.c_str(), name.c_str());
    return exitUsage;
}

int exitStatusOf(BatchResult result)
{
    switch (result) {
    case BatchResult::allValid: return exitValid;
    case BatchResult::someInvalid: return exitInvalid;
    case BatchResult::someUnwritten:
        std::fprintf(stderr, "fendrilux-cli: not every file could be written; the lines that say \"unwritten\" "
                             "tell why\n");
        return exitInputOutput;
    case BatchResult::readFailed:
        std::fprintf(stderr, "fendrilux-cli: cannot read standard input: %s\n", std::strerror(errno));
        return exitInputOutput;
    case BatchResult::writeFailed:
        std::fprintf(stderr, "fendrilux-cli: cannot write the output: %s\n", std::strerror(errno));
        return exitInputOutput;
    }
    return exitInputOutput;
}
