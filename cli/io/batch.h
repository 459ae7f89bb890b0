// Runs a command over the values of the command line, or over a stream of
// them one a line, and writes one tab-separated line per value, in order:
// the value as given (made safe, see echo.h), the result or "invalid" (two
// such fields for complete isbn: the ISBN-10 and its EAN-13), or
// "unwritten" for a valid number whose file could not be written, and the
// kind or what is wrong.
#pragma once

#include "numbers/valueprocessor.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// A longer input line is not read as a value but reported as too long.
inline constexpr std::size_t maxLineLength = 1024 * 1024;
// Input is read in blocks of this size; whole lines are taken from them
// where they are, without a copy.
inline constexpr std::size_t readBlockSize = 1024 * 1024;

// Output is handed on in pieces of about this size: few enough writes that
// they cost nothing next to the values, and the memory stays the same
// however long the input.
inline constexpr std::size_t writeSize = 256 * 1024;

// The value that stands for the lines of standard input.
inline constexpr std::string_view standardInputValue = "-";

// someUnwritten: a file could not be written for a valid number; it counts
// before invalid ones, as a failure of the output. interrupted: the run
// stopped between two values (interruption.h), the lines of those done
// written.
enum class BatchResult { allValid, someInvalid, someUnwritten, readFailed, writeFailed, interrupted };

// Fills `buffer` with up to `capacity` bytes of input: answers how many,
// 0 at the end of the input, or a negative number when reading failed.
using ReadBlock = std::function<std::ptrdiff_t(char* buffer, std::size_t capacity)>;
// Writes all of `text`; answers false when that failed.
using WriteText = std::function<bool(std::string_view text)>;

// Answers the outcome of one value, valid until the next call.
using ProcessValue = std::function<const Outcome&(std::string_view value)>;
// The same for a command that is told which line of the output a value
// gets, counted from 1: one that names an earlier value by its line.
using ProcessValueOnLine = std::function<const Outcome&(std::string_view value, std::size_t line)>;

// The values in order; a value "-" is replaced by the lines `read` gives.
BatchResult processValues(ValueProcessor& processor, std::span<const std::string_view> values,
                          const ReadBlock& read, const WriteText& write);
// The same for another command's processing; its lines have three fields.
BatchResult processValues(const ProcessValue& process, std::span<const std::string_view> values,
                          const ReadBlock& read, const WriteText& write);
BatchResult processValues(const ProcessValueOnLine& process, std::span<const std::string_view> values,
                          const ReadBlock& read, const WriteText& write);
// The same for a processor of another command that has process() as
// ValueProcessor has it, called without an indirection in the loop over
// the lines: convert's and hyphenate's, for which batch.cpp makes it.
template <typename Processor>
BatchResult processValuesOf(Processor& processor, std::span<const std::string_view> values, const ReadBlock& read,
                            const WriteText& write);

// Output is handed on in chunks and at the end of each block read, so that
// typed lines are answered as they come.
BatchResult processStream(ValueProcessor& processor, const ReadBlock& read, const WriteText& write,
                          std::size_t lineLimit = maxLineLength, std::size_t blockSize = readBlockSize);

} // namespace fendrilux::cli
