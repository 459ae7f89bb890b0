// TRegistry against a real registry: a key of our own under
// HKEY_CURRENT_USER, filled with values of each kind and removed afterwards.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>
#include <winternl.h>

namespace {

const char* const TestKey = "Software\\FendriluxTests";

// An HKEY this test opened itself, closed at the end of its scope.
class Key {
public:
    // A failed open or create is not reported here: it leaves key_ null, and the caller finds out
    // through operator bool. With `create` set, missing levels of the path are made and an
    // existing key is opened with its values kept; without it nothing is created and the access is
    // read only.
    Key(HKEY root, const std::string& path, bool create)
    {
        const LONG status = create ? RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                     KEY_ALL_ACCESS, nullptr, &key_, nullptr)
                                   : RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key_);
        if (status != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key()
    {
        if (key_)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    explicit operator bool() const { return key_ != nullptr; }
    HKEY get() const { return key_; }

    // `size` is in bytes and is stored as given, so for text the caller decides whether the
    // terminating NUL is counted. A failed ASSERT_EQ returns from Set alone and marks the test as
    // failed; the caller runs on.
    void Set(const std::string& name, DWORD type, const void* data, std::size_t size) const
    {
        ASSERT_EQ(RegSetValueExA(key_, name.c_str(), 0, type, static_cast<const BYTE*>(data),
                                 static_cast<DWORD>(size)),
                  ERROR_SUCCESS)
            << name;
    }

private:
    HKEY key_ = nullptr;
};

// The temporary Key closes its handle before this returns, so asking leaves no key open. An open
// that fails for some other reason than a missing key also answers false.
bool KeyExists(const std::string& path)
{
    return static_cast<bool>(Key(HKEY_CURRENT_USER, path, false));
}

// The handles of this process that are open registry keys. Wine keeps no
// per-process handle count (GetProcessHandleCount answers 0), but it lists
// the handles of every process; a handle is a key when the registry can
// query it.
std::set<HKEY> OpenKeyHandles()
{
    // The system writes these records, so the order and sizes of the fields must stay as they are.
    // The first four take 4 + 1 + 1 + 2 = 8 bytes, which puts the pointer at offset 8; in a 64-bit
    // build a record is 24 bytes long with its padding.
    struct Entry {
        ULONG process;
        BYTE type;
        BYTE flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    using Query = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    constexpr ULONG SystemHandleInformation = 16;
    constexpr auto InfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    // Elements of pointer size keep the buffer aligned for the pointers inside Entry.
    std::vector<ULONG_PTR> buffer(1 << 16);
    NTSTATUS status = 0;
    ULONG length = 0;
    // The space needed is not known beforehand and can grow between two calls as processes open
    // handles, so the buffer is doubled until the whole list fits: 65536 elements, then 131072,
    // and so on.
    while ((status = query(SystemHandleInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size() * sizeof buffer[0]), &length)) == InfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0)
        throw std::runtime_error("the process's handles cannot be listed");

    const auto count = *reinterpret_cast<const ULONG*>(buffer.data());
    // The list starts with a ULONG count, but the records begin at the next pointer-aligned place.
    // One element further on is offset 8 in a 64-bit build, past the 4-byte count and 4 bytes of
    // padding.
    const auto* entries = reinterpret_cast<const Entry*>(buffer.data() + 1);
    std::set<HKEY> keys;
    for (ULONG i = 0; i < count; ++i) {
        if (entries[i].process != GetCurrentProcessId())
            continue;
        const auto key = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(entries[i].handle));
        DWORD values = 0;
        // This call is the test for a key: it fails for handles of files, events and the like,
        // which are then left out. The value count itself is not used.
        if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                             nullptr, nullptr) == ERROR_SUCCESS)
            keys.insert(key);
    }
    return keys;
}

// The elements of `from` that are not in `without`, in the order of the set. It looks one way
// only: with a snapshot taken earlier as `without`, handles opened since then appear, while
// handles closed since then do not.
std::vector<HKEY> Difference(const std::set<HKEY>& from, const std::set<HKEY>& without)
{
    std::vector<HKEY> rest;
    for (HKEY key : from)
        if (!without.count(key))
            rest.push_back(key);
    return rest;
}

class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The results are ignored, because after a clean run there is nothing to delete. Without
        // this step, values or subkeys of an aborted run would still be there, and tests that
        // expect a key to be missing could fail.
        RegDeleteTreeA(HKEY_CURRENT_USER, TestKey); // left over from an aborted run
        RegDeleteKeyA(HKEY_CURRENT_USER, TestKey);
        const Key key(HKEY_CURRENT_USER, TestKey, true);
        ASSERT_TRUE(key);
        const std::string command = "\"C:\\Browser\\browse.exe\" -nohome \"%1\"";
        key.Set("", REG_SZ, command.c_str(), command.size() + 1);
        const std::string title = "Fendrilux";
        key.Set("Title", REG_SZ, title.c_str(), title.size() + 1);
        const std::string expandable = "%ProgramFiles%\\Browser\\browse.exe";
        key.Set("Expandable", REG_EXPAND_SZ, expandable.c_str(), expandable.size() + 1);
        // Written by a program that left out the terminating NUL.
        const std::string unterminated = "no terminator";
        // Stores 13 bytes, all of them text. A reader that takes the last byte for a NUL and drops
        // it would answer "no terminato".
        key.Set("Unterminated", REG_SZ, unterminated.data(), unterminated.size());
        // One byte, the NUL alone: the value exists and its text is empty, unlike a value that is
        // missing.
        key.Set("Empty", REG_SZ, "", 1);
        const std::string longText(5000, 'x');
        key.Set("Long", REG_SZ, longText.c_str(), longText.size() + 1);
        const DWORD count = 42;
        key.Set("Count", REG_DWORD, &count, sizeof count);
        const unsigned char bytes[] = {0x46, 0x4C, 0x58, 0x00};
        key.Set("Bytes", REG_BINARY, bytes, sizeof bytes);
        // The array is 9 bytes long: "one", NUL, "two", NUL, and the NUL that ends the literal.
        // That last one is the empty string that closes a REG_MULTI_SZ list, so sizeof must be
        // used here and not a string length.
        const char list[] = "one\0two\0";
        key.Set("List", REG_MULTI_SZ, list, sizeof list);
        // A subkey without values, for the tests of a missing default value and of switching keys.
        // Both Key objects close their handles when SetUp ends, before the test body runs.
        const Key sub(HKEY_CURRENT_USER, std::string(TestKey) + "\\Empty key", true);
        ASSERT_TRUE(sub);
    }
    void TearDown() override
    {
        EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, TestKey), ERROR_SUCCESS);
        RegDeleteKeyA(HKEY_CURRENT_USER, TestKey);
    }
};

TEST_F(RegistryTest, OpenKeyWithoutCreatingFailsOnAMissingKeyAndCreatesNothing)
{
    const std::string missing = std::string(TestKey) + "\\Missing\\Deeper";
    TRegistry registry;
    EXPECT_FALSE(registry.OpenKey(missing, false));
    EXPECT_FALSE(registry.OpenKey("\\" + missing, false));
    // Looks at the upper of the two missing levels, since a partly created path would show there
    // first.
    EXPECT_FALSE(KeyExists(std::string(TestKey) + "\\Missing"));
    // No key is open after the failure.
    EXPECT_THROW(registry.ReadString(""), ERegistryException);
}

TEST_F(RegistryTest, OpenKeyCreatingMakesEveryMissingLevel)
{
    const std::string created = std::string(TestKey) + "\\Made\\Deeper";
    TRegistry registry;
    EXPECT_TRUE(registry.OpenKey(created, true));
    EXPECT_TRUE(KeyExists(created));
    // A key just made has no default value, which reads as empty text and not as an error.
    EXPECT_EQ(registry.ReadString(""), "");
}

TEST_F(RegistryTest, OpenKeyCreatingOpensAnExistingKeyWithItsValues)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(TestKey, true));
    EXPECT_EQ(registry.ReadString("Title"), "Fendrilux");
}

TEST_F(RegistryTest, KeyPathsStartAtTheRootKeyWithOrWithoutALeadingBackslash)
{
    const struct {
        const char* path;
        REGSAM access;
    } cases[] = {
        {"Software\\FendriluxTests", KEY_ALL_ACCESS},
        {"\\Software\\FendriluxTests", KEY_ALL_ACCESS},
        // As the product-page launcher opens its key: read access only.
        {"\\Software\\FendriluxTests", KEY_QUERY_VALUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        TRegistry registry;
        registry.Access = c.access;
        ASSERT_TRUE(registry.OpenKey(c.path, false));
        EXPECT_EQ(registry.ReadString("Title"), "Fendrilux");
        // A second absolute path does not go below the key now open.
        EXPECT_FALSE(registry.OpenKey("\\Empty key", false));
        // The same subkey opens by its full path, so the failure above came from where the path
        // starts and not from a missing key. It also shows that the object can be used again after
        // a failed open.
        EXPECT_TRUE(registry.OpenKey("\\Software\\FendriluxTests\\Empty key", false));
    }
}

TEST_F(RegistryTest, ReadStringAnswersTheTextOfTextValues)
{
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"", "\"C:\\Browser\\browse.exe\" -nohome \"%1\""}, // the key's default value
        {"Title", "Fendrilux"},
        {"title", "Fendrilux"}, // value names are not case-sensitive
        {"Missing", ""},
        {"Expandable", "%ProgramFiles%\\Browser\\browse.exe"}, // as stored, not expanded
        {"Unterminated", "no terminator"},
        {"Empty", ""},
        {"Long", std::string(5000, 'x')},
    };
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    // One object serves all the cases, so each read, that of the missing value included, must
    // leave the key open for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("value '") + c.name + "'");
        EXPECT_EQ(registry.ReadString(c.name), c.expected);
    }
}

TEST_F(RegistryTest, ReadStringOfAKeyWithoutADefaultValueIsEmpty)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(std::string(TestKey) + "\\Empty key", false));
    EXPECT_EQ(registry.ReadString(""), "");
}

TEST_F(RegistryTest, ReadStringOfAValueThatIsNotTextRaisesAnErrorNamingIt)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    for (const char* name : {"Count", "Bytes", "List"}) {
        SCOPED_TRACE(name);
        // A try block instead of EXPECT_THROW, because the message has to be checked too: for
        // "Count" it must contain 'Count' with the quotes.
        try {
            registry.ReadString(name);
            ADD_FAILURE() << "no ERegistryException";
        } catch (const ERegistryException& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("'") + name + "'"), std::string::npos)
                << error.what();
        }
        // The key stays usable after the error.
        EXPECT_EQ(registry.ReadString("Title"), "Fendrilux");
    }
}

TEST_F(RegistryTest, ReadStringWithoutAnOpenKeyRaises)
{
    TRegistry registry;
    EXPECT_THROW(registry.ReadString("Title"), ERegistryException);
}

// The one key handle TRegistry holds is closed on each way out: CloseKey,
// opening another key, a failed open, and the object's end, also when the
// last read raised.
TEST_F(RegistryTest, TheOpenKeyIsClosedOnEveryWayOut)
{
    using Step = void (*)(std::unique_ptr<TRegistry>&);
    // Each step receives the unique_ptr itself and not the object, so that it can also destroy the
    // registry with reset().
    const struct {
        const char* name;
        Step leave;
    } cases[] = {
        {"destroyed", [](std::unique_ptr<TRegistry>& r) { r.reset(); }},
        {"destroyed after ReadString raised",
         [](std::unique_ptr<TRegistry>& r) {
             EXPECT_THROW(r->ReadString("Count"), ERegistryException);
             r.reset();
         }},
        {"CloseKey", [](std::unique_ptr<TRegistry>& r) { r->CloseKey(); }},
        {"failed OpenKey",
         [](std::unique_ptr<TRegistry>& r) {
             // The key opened before the step must be closed even though no new one takes its
             // place.
             EXPECT_FALSE(r->OpenKey(std::string(TestKey) + "\\No\\Such\\Key", false));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so that a handle left open by one case does not count against
        // the next.
        const std::set<HKEY> before = OpenKeyHandles();
        auto registry = std::make_unique<TRegistry>();
        ASSERT_TRUE(registry->OpenKey(TestKey, false));
        const std::vector<HKEY> opened = Difference(OpenKeyHandles(), before);
        // Without this check, the one after the step would also pass if the handle had never been
        // noticed.
        ASSERT_EQ(opened.size(), 1u) << "OpenKey should hold exactly one key handle";
        c.leave(registry);
        // After CloseKey and the failed OpenKey the object is still alive here, so it was the step
        // that closed the handle and not the destructor.
        EXPECT_EQ(Difference(OpenKeyHandles(), before), std::vector<HKEY>{}) << "a key handle is still open";
    }
}

TEST_F(RegistryTest, OpeningAnotherKeyClosesTheFirst)
{
    const std::set<HKEY> before = OpenKeyHandles();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(TestKey, false));
    const std::vector<HKEY> first = Difference(OpenKeyHandles(), before);
    ASSERT_TRUE(registry.OpenKey(std::string(TestKey) + "\\Empty key", false));
    // Compared with the snapshot from before both opens: if the first key were still open, two
    // handles would be listed here.
    const std::vector<HKEY> second = Difference(OpenKeyHandles(), before);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(registry.ReadString(""), "") << "reads the second key";
    // Handle values can be reused: what counts is that only one is open.
    DWORD values = 0;
    EXPECT_EQ(RegQueryInfoKeyA(second.front(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    // The test key holds nine values and its subkey none, so a 9 here would mean that the first
    // key is the one still open.
    EXPECT_EQ(values, 0u) << "the handle left open is the second key's";
}

} // namespace
