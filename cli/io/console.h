// A Windows console's side of standard input and output: the console
// exchanges characters as UTF-16, where the tool's own text is UTF-8. The
// calls that reach the console are given from outside, so that what lies
// between is the same code on every system, and tested on every system.
#pragma once

#include "utf16.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// Writes UTF-8 text to a console as UTF-16.
class ConsoleOutput {
public:
    // Writes the first of `units` to the console: answers how many, 0 when
    // that failed.
    using WriteUnits = std::function<std::size_t(std::u16string_view units)>;

    // A console takes a limited amount of text in one call (older Windows
    // refuses more than its 64 KiB heap holds): the text goes in pieces of
    // at most `pieceSize` units, each ending between two characters.
    explicit ConsoleOutput(WriteUnits write, std::size_t pieceSize = 8192);

    // Writes the characters `text` completes; a character cut at its end is
    // written with the next text. Answers false when the console failed.
    bool write(std::string_view text);

private:
    WriteUnits write_;
    std::size_t pieceSize_;
    Utf8ToUtf16 converter_;
    std::u16string units_;
};

// Reads a console's UTF-16 and hands it on as UTF-8 in blocks of any size,
// as a ReadBlock (batch.h) does. A line that begins with Ctrl+Z ends the
// input, as it does for every program that reads a Windows console.
class ConsoleInput {
public:
    // Reads up to `capacity` units into `buffer`: answers how many, 0 at
    // the end of the input, a negative number when reading failed.
    using ReadUnits = std::function<std::ptrdiff_t(char16_t* buffer, std::size_t capacity)>;

    explicit ConsoleInput(ReadUnits read, std::size_t readSize = 4096);

    std::ptrdiff_t read(char* buffer, std::size_t capacity);

private:
    ReadUnits read_;
    std::u16string units_;
    Utf16ToUtf8 converter_;
    std::string text_; // converted, not yet handed on from `taken_`
    std::size_t taken_ = 0;
    bool atLineStart_ = true;
    bool ended_ = false;
};

} // namespace fendrilux::cli
