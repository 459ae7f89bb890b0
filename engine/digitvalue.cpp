#include "digitvalue.h"

#include "platform/strutils.h"

bool estentier(const std::string& text) noexcept
{
    // Asking first instead of catching the conversion error keeps letters
    // and blanks, which are ordinary input here, off the exception path.
    int ignored = 0;
    return !text.empty() && TryStrToInt(text, ignored);
}

int valeurchiffre(const std::string& value, int p)
{
    // A character that is not an integer reads as "0", that is 0.
    const std::string character = MidStr(value, p, 1);
    return estentier(character) ? StrToInt(character) : 0;
}
