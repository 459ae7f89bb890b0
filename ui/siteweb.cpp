#include "siteweb.h"

#include "platform/registry.h"
#include "platform/strutils.h"

#include <climits>
#include <shellapi.h>

std::string ProductPageAddress()
{
    return std::string("http://") + FENDRILUX_SITE_HOST + "?source=trevalon";
}

bool ouvrirsiteweb(const std::string& address)
{
    std::string commandLine;
    {
        TRegistry registry;
        registry.RootKey = HKEY_CLASSES_ROOT;
        registry.Access = KEY_QUERY_VALUE;
        if (registry.OpenKey("\\htmlfile\\shell\\open\\command", false)) {
            commandLine = registry.ReadString("");
            registry.CloseKey();
        }
    }
    if (commandLine.empty())
        return false;

    // The program is the first double-quoted part: "C:\...\browser.exe" -switch "%1".
    std::string program = commandLine;
    if (const int opening = Pos("\"", program); opening > 0)
        program = Copy(program, opening + 1, INT_MAX);
    const int closing = Pos("\"", program);
    program = closing > 0 ? Copy(program, 1, closing - 1) : std::string();

    // Without a program path there is nothing to start: an empty file name
    // would have the shell open a folder window instead of a browser.
    if (!program.empty())
        ShellExecuteA(nullptr, "open", program.c_str(), address.c_str(), nullptr, SW_SHOW);
    return true;
}
