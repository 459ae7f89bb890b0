#include "digitvalue.h"

#include "platform/strutils.h"

bool estentier(const std::string& text) noexcept
{
    // Asking first instead of catching the conversion error keeps letters
    // and blanks, which are ordinary input here, off the exception path.
    int ignored = 0;
    return !text.empty() && TryStrToInt(text, ignored);
}

int valeurchiffre(const std::string& value, std::size_t p)
{
    // The one-character text at p, as MidStr(value, p, 1) gives it, taken
    // here with a size_t position so that no length can wrap it; empty
    // outside the value. A character that is not an integer reads as "0",
    // that is 0.
    const std::string character = p >= 1 && p <= value.size() ? value.substr(p - 1, 1) : std::string();
    return estentier(character) ? StrToInt(character) : 0;
}
