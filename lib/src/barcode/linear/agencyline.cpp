#include "agencyline.h"

#include "numbers/hyphens.h"
#include "numbers/issn.h"

namespace fendrilux {

void agencyLine(std::string_view ean13, std::string& line, std::string& note)
{
    line.clear();
    note.clear();
    if (ean13.starts_with("9790")) {
        line = "ISMN ";
        line += hyphenateIsmn(ean13).text();
    } else if (char issn[8]; ean13ToIssn(ean13, issn)) {
        line = "ISSN ";
        line += hyphenateIssn(std::string_view(issn, sizeof issn)).text();
    } else if (ean13.starts_with("978") || ean13.starts_with("979")) {
        const Hyphenated isbn = hyphenateIsbn13(ean13);
        line = "ISBN ";
        if (isbn.assigned()) {
            line += isbn.text();
        } else {
            line += ean13;
            note = "the ISBN line has no hyphens: " + isbn.reason;
        }
    }
}

} // namespace fendrilux
