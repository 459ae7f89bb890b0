// What every command of fendrilux-cli shares: standard input and output,
// the exit statuses and how usage errors and failed input or output are
// told.
#pragma once

#include "batch.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux::cli {

inline constexpr int exitValid = 0;
inline constexpr int exitInvalid = 1;
inline constexpr int exitUsage = 2;
inline constexpr int exitInputOutput = 3;

// A ReadBlock over standard input and a WriteText over standard output
// (see batch.h), and a WriteText over standard error. The text is UTF-8:
// a file or pipe gets its bytes as they are, and gives them as they are or,
// UTF-16 with a byte-order mark, transcoded (textinput.h); a terminal gives
// what is typed as it comes, a Windows console its characters. A read that
// waits gives up when the run is interrupted (interruption.h).
std::ptrdiff_t readStandardInput(char* buffer, std::size_t capacity);
bool writeStandardOutput(std::string_view text);
bool writeStandardError(std::string_view text);

// The progress line (progress.h) of a run over `values`, "-" standing for
// standard input, while it lasts: shown only where standard error is a
// terminal or a Windows console, and not when `quiet` or when the values
// are typed on a terminal. The time left is known for values of the
// command line alone, or when standard input is a file. Text written to
// standard error, or to standard output on the same terminal, erases the
// line first.
class ShownProgress {
public:
    ShownProgress(std::span<const std::string_view> values, bool quiet);
    ~ShownProgress();
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
};

// Writes the help or version text; answers the exit status.
int showText(std::string_view text);
int showVersion();

// Says the reason on standard error with where to find help, `program`
// being what the user typed before the options ("fendrilux-cli" or
// "fendrilux-cli barcode"); answers the exit status of a usage error.
int usageError(std::string_view program, const std::string& reason);

// The exit status of a run over the values: 0 or 1 by their validity, or
// 3 once it has said on standard error that standard input could not be
// read, the output or some of the files could not be written; or, once an
// interruption came, whatever the run did, the interruption's status,
// having said so.
int exitStatusOf(BatchResult result);

} // namespace fendrilux::cli
