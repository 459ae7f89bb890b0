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
    std::string character = MidStr(value, p, 1);
    if (!estentier(character))
        character = "0";
    return StrToInt(character);
}
