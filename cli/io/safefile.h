// Writes whole files, so that a failure or an interrupted run never leaves
// a part of one under its name and never loses the file that was there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// Makes `bytes` the whole content of the file `name` (UTF-8): they go into a
// temporary ".NAME.<unique>.tmp" in the same folder, which is renamed over
// the target once it is whole, and flushed to the disk first when it
// replaces a file. On a failure the target stays as
// it was and the temporary is removed; a run killed part-way may leave the
// temporary, never a partial target.
// A symbolic link is followed: the file it leads to is replaced, not the
// link. A target that exists and is not a regular file (a device such as
// /dev/null or NUL, a FIFO, a terminal) is written in place, never removed
// or renamed over. An existing file that may not be written is refused, as
// opening it would be; a replaced file keeps its permissions where the
// system lets it.
// Answers nothing on success, or the reason the file could not be written.
std::optional<std::string> writeWholeFile(std::string_view name, std::string_view bytes);

// Whether the file `name` holds exactly `bytes`: a picture written again
// under its name from another that holds the same is harmless.
bool fileHolds(std::string_view name, std::string_view bytes);

// Why no file can be written into the folder `name`: it is not there, is
// not a folder, or may not be written; nothing when files can be.
std::optional<std::string> folderUnwritable(std::string_view name);

// Makes the folder `name` and any missing above it, as mkdir -p does;
// answers nothing when they are there, or why they could not be made.
std::optional<std::string> makeFolders(std::string_view name);

} // namespace fendrilux::cli
