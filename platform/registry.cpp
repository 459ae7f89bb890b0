#include "registry.h"

TRegistry::~TRegistry()
{
    CloseKey();
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate)
{
    CloseKey();
    const std::string path = !key.empty() && key.front() == '\\' ? key.substr(1) : key;
    LONG status = ERROR_SUCCESS;
    if (canCreate)
        status = RegCreateKeyExA(RootKey, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, Access, nullptr,
                                 &currentKey_, nullptr);
    else
        status = RegOpenKeyExA(RootKey, path.c_str(), 0, Access, &currentKey_);
    if (status != ERROR_SUCCESS)
        currentKey_ = nullptr;
    return currentKey_ != nullptr;
}

std::string TRegistry::ReadString(const std::string& name)
{
    if (!currentKey_)
        throw ERegistryException("Failed to get data for '" + name + "': no key is open");
    DWORD type = 0;
    DWORD size = 0;
    LONG status = RegQueryValueExA(currentKey_, name.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND)
        return {};
    if (status != ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + name + "'");
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + name + "'");
    std::string text(size, '\0');
    status = RegQueryValueExA(currentKey_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    if (status != ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '" + name + "'");
    text.resize(size);
    // The stored text usually, but not always, ends in a NUL.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

void TRegistry::CloseKey()
{
    if (currentKey_) {
        RegCloseKey(currentKey_);
        currentKey_ = nullptr;
    }
}
