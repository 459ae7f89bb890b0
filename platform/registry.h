// Reading and writing keys of the Windows registry. The key it opens is
// closed by CloseKey, by opening another, or when the object goes.
#pragma once

#include "controls.h"
#include "win32.h"

#include <stdexcept>
#include <string>

class ERegistryException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRegistry : public TObject {
public:
    TRegistry() = default;
    ~TRegistry() override;

    HKEY RootKey = HKEY_CURRENT_USER;
    REGSAM Access = KEY_ALL_ACCESS;

    // Opens a key below RootKey (a leading backslash is allowed); creates it
    // only when `canCreate` is true. Answers whether the key is open.
    bool OpenKey(const std::string& key, bool canCreate);
    // The text of a value ("" for the key's default value); the empty text
    // when there is no such value. A value that is not text raises
    // ERegistryException.
    std::string ReadString(const std::string& name);
    void CloseKey();

private:
    HKEY currentKey_ = nullptr;
};
