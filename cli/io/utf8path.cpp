#include "utf8path.h"

#ifdef _WIN32
#include "utf16.h"
#endif

namespace fendrilux::cli {

std::filesystem::path pathFromUtf8(std::string_view name)
{
#ifdef _WIN32
    const std::u16string wide = utf16FromUtf8(name);
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
#else
    return std::filesystem::path(std::string(name));
#endif
}

std::string utf8FromPath(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::wstring& wide = path.native();
    return utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
#else
    return path.native();
#endif
}

} // namespace fendrilux::cli
