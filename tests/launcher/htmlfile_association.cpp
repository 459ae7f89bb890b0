/*
 * Replaces the htmlfile open command in the registry for a while and puts the earlier keys back
 * afterwards. The constructor copies the machine's and the user's htmlfile keys to a key under
 * HKEY_CURRENT_USER and marks the copy complete; set may then clear both places and write its
 * command to the machine's classes. The destructor restores from the copy. If a run ends before
 * that, the next constructor finds the mark and restores first. What set wrote is read back
 * through HKEY_CLASSES_ROOT, the merged view of both places.
 */
#include "htmlfile_association.h"

#include <stdexcept>

namespace {

// HKEY_CLASSES_ROOT shows the user's classes over the machine's.
const char kClasses[] = "Software\\Classes";
const char kHtmlfile[] = "htmlfile";
const char kCommandPath[] = "htmlfile\\shell\\open\\command";
// Under HKEY_CURRENT_USER: the saved copies, "machine" and "user", of the
// htmlfile keys that were there; the value kSavedComplete marks a finished
// copy, which alone may be put back.
const char kSaved[] = "Software\\Fendrilux launcher tests, saved htmlfile";
const char kSavedComplete[] = "complete";

struct Place {
    HKEY root;
    const char* saved_as;
};
const Place kPlaces[] = {{HKEY_LOCAL_MACHINE, "machine"}, {HKEY_CURRENT_USER, "user"}};
const std::string kHtmlfileInClasses = std::string(kClasses) + "\\" + kHtmlfile;

[[noreturn]] void fail(const std::string& what, LONG status)
{
    throw std::runtime_error(what + " (error " + std::to_string(status) + ")");
}

// A failure of any kind gives an empty result, not only a missing key; callers treat both as
// absent.
RegistryKey open_key(HKEY root, const std::string& path, REGSAM access)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, access, &key) != ERROR_SUCCESS)
        return nullptr;
    return RegistryKey(key);
}

RegistryKey create_key(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    const LONG status =
        RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        fail("cannot create registry key " + path, status);
    return RegistryKey(key);
}

// Deletes `path` below `parent` with everything under it; a missing key is fine.
void delete_tree(HKEY parent, const std::string& path)
{
    const LONG status = RegDeleteTreeA(parent, path.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        fail("cannot delete registry key " + path, status);
}

void copy_tree(HKEY from, const std::string& from_path, HKEY to, const std::string& to_path)
{
    // RegCopyTreeA copies into an open key, so the destination has to be created first. The
    // contents of from_path land directly in it.
    const RegistryKey destination = create_key(to, to_path);
    const LONG status = RegCopyTreeA(from, from_path.c_str(), destination.get());
    if (status != ERROR_SUCCESS)
        fail("cannot copy registry key " + from_path + " to " + to_path, status);
}

bool key_exists(HKEY root, const std::string& path)
{
    return open_key(root, path, KEY_READ) != nullptr;
}

// Both places are cleared because a key left in either one would still show through
// HKEY_CLASSES_ROOT.
void remove_every_htmlfile_key()
{
    for (const Place& place : kPlaces) {
        if (const RegistryKey classes = open_key(place.root, kClasses, KEY_ALL_ACCESS))
            delete_tree(classes.get(), kHtmlfile);
    }
}

// Puts the saved htmlfile keys back and forgets the copies.
void restore_saved()
{
    const RegistryKey saved = open_key(HKEY_CURRENT_USER, kSaved, KEY_READ);
    if (!saved)
        return;
    // RegCopyTreeA adds to what is there, so values written by set would survive beside the
    // restored ones. A place without a saved copy had no htmlfile key and ends up without one
    // again.
    remove_every_htmlfile_key();
    for (const Place& place : kPlaces) {
        if (key_exists(saved.get(), place.saved_as))
            copy_tree(saved.get(), place.saved_as, place.root, kHtmlfileInClasses);
    }
    // Reached only when the copying has succeeded, as copy_tree throws otherwise; until then the
    // copies remain for another attempt.
    delete_tree(HKEY_CURRENT_USER, kSaved);
}

bool saved_copy_complete()
{
    const RegistryKey saved = open_key(HKEY_CURRENT_USER, kSaved, KEY_READ);
    // Only the presence of the value counts; its data is not read.
    return saved && RegQueryValueExA(saved.get(), kSavedComplete, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

} // namespace

OpenCommand OpenCommand::text(const std::string& command_line)
{
    // Stored with its terminating NUL, as programs that write text values do.
    const auto* bytes = reinterpret_cast<const BYTE*>(command_line.c_str());
    // The text "ab" is stored as the three bytes 61 62 00.
    return raw(REG_SZ, std::vector<BYTE>(bytes, bytes + command_line.size() + 1));
}

OpenCommand OpenCommand::raw(DWORD value_type, std::vector<BYTE> value_data)
{
    return {Presence::DefaultValue, value_type, std::move(value_data)};
}

std::string OpenCommand::describe() const
{
    switch (presence) {
    case Presence::NoHtmlfileKey:
        return "no htmlfile key";
    case Presence::NoDefaultValue:
        return "no default value for htmlfile\\shell\\open\\command";
    case Presence::DefaultValue:
        break;
    }
    std::string bytes;
    for (const BYTE stored : data) {
        const char digits[] = "0123456789abcdef";
        // High half first: byte 0x6E has the halves 6 and 14 and gives "6e".
        bytes += digits[stored >> 4];
        bytes += digits[stored & 0x0F];
    }
    return "a default value of type " + std::to_string(type) + " holding bytes " + bytes;
}

HtmlfileAssociation::HtmlfileAssociation()
{
    // This must precede the saving below: after an interrupted run the registry may still hold a
    // test's command, which would otherwise be saved as the original.
    if (saved_copy_complete())
        restore_saved();
    // An unfinished copy means the originals were never touched.
    delete_tree(HKEY_CURRENT_USER, kSaved);

    // Starts from an empty key, so that no remains of an earlier copy mix with this one. A place
    // without an htmlfile key gets no subkey here, and restore_saved reads that as nothing to put
    // back.
    const RegistryKey saved = create_key(HKEY_CURRENT_USER, kSaved);
    for (const Place& place : kPlaces) {
        if (key_exists(place.root, kHtmlfileInClasses))
            copy_tree(place.root, kHtmlfileInClasses, saved.get(), place.saved_as);
    }
    // Written last, after both places are copied: an exception or a stop before this leaves a copy
    // without the mark, which the next constructor discards.
    const DWORD complete = 1;
    const LONG status = RegSetValueExA(saved.get(), kSavedComplete, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&complete),
                                       sizeof complete);
    if (status != ERROR_SUCCESS)
        fail("cannot mark the saved htmlfile keys complete", status);
}

HtmlfileAssociation::~HtmlfileAssociation()
{
    try {
        restore_saved();
    } catch (const std::exception&) {
        // The copies stay saved; the next run puts them back first.
    }
}

void HtmlfileAssociation::set(const OpenCommand& command)
{
    // The user's key would hide the machine's in the merged view, so both go before the new one is
    // written. For NoHtmlfileKey this is all there is to do.
    remove_every_htmlfile_key();
    if (command.presence != OpenCommand::Presence::NoHtmlfileKey) {
        // Creating the key without writing a value is what NoDefaultValue asks for.
        const RegistryKey key = create_key(HKEY_LOCAL_MACHINE, std::string(kClasses) + "\\" + kCommandPath);
        if (command.presence == OpenCommand::Presence::DefaultValue) {
            const LONG status = RegSetValueExA(key.get(), "", 0, command.type, command.data.data(),
                                               static_cast<DWORD>(command.data.size()));
            if (status != ERROR_SUCCESS)
                fail("cannot write the htmlfile command", status);
        }
    }
    // Compared with the merged view, so that a test does not go on with a command other than the
    // one it asked for.
    if (const OpenCommand seen = command_in_classes_root(); !(seen == command))
        throw std::runtime_error("HKEY_CLASSES_ROOT shows " + seen.describe() + " instead of " + command.describe());
}

OpenCommand command_in_classes_root()
{
    if (!key_exists(HKEY_CLASSES_ROOT, kHtmlfile))
        return OpenCommand::no_htmlfile_key();
    const RegistryKey key = open_key(HKEY_CLASSES_ROOT, kCommandPath, KEY_QUERY_VALUE);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query has no buffer and only yields the size. A missing command key and a missing
    // default value give the same answer, as long as htmlfile itself exists.
    if (!key || RegQueryValueExA(key.get(), "", nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return OpenCommand::no_default_value();
    std::vector<BYTE> data(size);
    const LONG status = RegQueryValueExA(key.get(), "", nullptr, &type, data.data(), &size);
    if (status != ERROR_SUCCESS)
        fail("cannot read the htmlfile command", status);
    // The second query sets size to the bytes really stored, which may be fewer than the first one
    // announced.
    data.resize(size);
    return OpenCommand::raw(type, std::move(data));
}
