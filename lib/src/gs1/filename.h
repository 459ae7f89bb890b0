// The name of the file that a picture of an element string goes to: its AIs
// and their data, "01_09506000134352_10_ABC123.svg". No two element strings
// share a name, on a file system that tells case apart or on one that does
// not; every system names a picture alike; and no name leads out of the
// folder it is written in.
#pragma once

#include "elementstring.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fendrilux::gs1 {

// The longest file name, extension included.
inline constexpr std::size_t longestFileName = 200;

// Each AI and its data, all joined by "_", then `extension` (".svg"). In
// the data, every byte other than an upper-case letter, a digit and "-" is
// written as "%" and its two upper-case hexadecimal digits: "_" and "%"
// themselves, so that the name splits back into its fields, and lower-case
// letters, so that two names differ in more than case. A name that would be
// longer than longestFileName keeps its beginning and ends in "~" and the
// 16 hexadecimal digits of the 64-bit FNV-1a hash of the whole name before
// the extension, then the extension.
std::string fileName(const ElementString& elements, std::string_view extension);

// `text` as a file name, each of its bytes written as in an element
// string's data and a long name cut as fileName cuts one, then `extension`:
// "10001-A.svg", "%61%62%63.svg" for "abc". A text that spells a device
// of Windows (CON, NUL, COM1, ...) has its first letter written so too,
// "%43ON.svg". An empty text gives the extension alone, which the caller
// refuses.
std::string fileNameOfText(std::string_view text, std::string_view extension);

} // namespace fendrilux::gs1
