// The HTML document association the launcher reads, as HKEY_CLASSES_ROOT
// shows it: set up case by case in the machine's classes, and put back as it
// was when the tests end, since the other tests of a run share the prefix.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

struct RegistryKeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using RegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyCloser>;

// What htmlfile\shell\open\command holds.
struct OpenCommand {
    enum class Presence { NoHtmlfileKey, NoDefaultValue, DefaultValue };
    Presence presence = Presence::DefaultValue;
    DWORD type = REG_SZ;
    std::vector<BYTE> data;

    static OpenCommand text(const std::string& command_line);
    static OpenCommand raw(DWORD type, std::vector<BYTE> data);
    static OpenCommand no_htmlfile_key() { return {Presence::NoHtmlfileKey, REG_NONE, {}}; }
    static OpenCommand no_default_value() { return {Presence::NoDefaultValue, REG_NONE, {}}; }

    bool operator==(const OpenCommand&) const = default;
    std::string describe() const;
};

class HtmlfileAssociation {
public:
    // Saves the association of the machine and of the user, first putting
    // back one that an interrupted earlier run left saved.
    HtmlfileAssociation();
    HtmlfileAssociation(const HtmlfileAssociation&) = delete;
    HtmlfileAssociation& operator=(const HtmlfileAssociation&) = delete;
    ~HtmlfileAssociation();

    // Leaves `command` as the only htmlfile association: the machine's classes
    // hold it, the user's hold none that could stand in front of it. Throws
    // std::runtime_error when HKEY_CLASSES_ROOT does not then show it.
    void set(const OpenCommand& command);
};

// The command as a program reading HKEY_CLASSES_ROOT finds it.
OpenCommand command_in_classes_root();
