// The line that books, scores and periodicals print above their EAN-13: the number
// their agency gave them, hyphenated as it writes it.
#pragma once

#include <string>
#include <string_view>

namespace fendrilux {

// Replaces `line` with "ISBN 978-0-306-40615-7" for an EAN-13 that begins
// with 978 or 979 (but 9790), "ISMN 979-0-2600-0043-8" for one that begins
// with 9790, "ISSN 0317-8471" for a periodical's, which begins with 977,
// and with nothing for any other. An ISBN in no range that the
// agency has assigned is written without hyphens, and `note` says so and
// why; otherwise `note` is emptied.
void agencyLine(std::string_view ean13, std::string& line, std::string& note);

} // namespace fendrilux
