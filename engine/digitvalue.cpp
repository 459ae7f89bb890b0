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
    const std::string character = MidStr(value, p, 1);
    return StrToInt(estentier(character) ? std::string_view(character) : std::string_view("0"));
}
