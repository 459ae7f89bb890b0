#include "safefile.h"

#include "utf8path.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fendrilux::cli {

namespace {

namespace fs = std::filesystem;

// The part of the target's name kept in the temporary's, so that the dot,
// the unique part and ".tmp" still fit the 255 units a name may have.
constexpr std::size_t longestKeptName = 200;

// ".NAME.<process>-<count>.tmp" beside `target`.
fs::path temporaryBeside(const fs::path& target, unsigned long process, unsigned count)
{
    std::string name = utf8FromPath(target.filename());
    if (name.size() > longestKeptName) {
        std::size_t cut = longestKeptName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut; // not inside a character
        name.resize(cut);
    }
    return target.parent_path()
           / pathFromUtf8("." + name + "." + std::to_string(process) + "-" + std::to_string(count) + ".tmp");
}

// A name taken by another run, or left by a killed one, is passed over; so
// many in a row mean something else is wrong.
constexpr int temporaryAttempts = 100;

#ifdef _WIN32

// The system's text for an error, without the full stop and line end it
// ends in.
std::string reasonOf(DWORD error)
{
    struct LocalFreer {
        void operator()(wchar_t* text) const noexcept { LocalFree(text); }
    };
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreer> owned(buffer);
    // UTF-16 to UTF-8 as for names.
    std::string text = length == 0 ? "" : utf8FromPath(fs::path(std::wstring(buffer, length)));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text.empty() ? "system error " + std::to_string(error) : text;
}

std::string lastErrorText()
{
    return reasonOf(GetLastError());
}

class File {
public:
    explicit File(HANDLE handle) noexcept : handle_(handle) {}
    File(File&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    File& operator=(File&&) = delete;
    ~File() { close(); }

    bool isOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE handle() const noexcept { return handle_; }

    bool write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), size, &written, nullptr))
                return false;
            if (written == 0) {
                SetLastError(ERROR_WRITE_FAULT);
                return false;
            }
            bytes.remove_prefix(written);
        }
        return true;
    }

    bool flush() { return FlushFileBuffers(handle_) != 0; }

    bool close() noexcept
    {
        const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
        return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

// Windows' device names are devices in every folder and with any
// extension: "NUL", "nul.png", "C:\labels\COM1.svg"; and so is anything in
// the device namespace, "\\.\...".
bool isDevice(const fs::path& path)
{
    const std::wstring& whole = path.native();
    if (whole.starts_with(L"\\\\.\\") || whole.starts_with(L"//./"))
        return true;
    std::wstring name = path.filename().native();
    name.resize(std::min(name.size(), name.find_first_of(L".:")));
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    for (const std::wstring_view device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (name == device)
            return true;
    return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) && name[3] >= L'1'
           && name[3] <= L'9';
}

bool isNotRegularFile(const fs::path& path)
{
    return isDevice(path);
}

File openInPlace(const fs::path& path)
{
    return File(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The file behind a symbolic link, in the "\\?\" form the system gives.
bool followLinks(const fs::path& given, fs::path& target)
{
    target = given;
    const DWORD attributes = GetFileAttributesW(given.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return true;
    const File link(CreateFileW(given.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!link.isOpen())
        return GetLastError() == ERROR_FILE_NOT_FOUND; // a dangling link: write the file it names
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(link.handle(), path.data(), static_cast<DWORD>(path.size()), 0);
        if (length == 0)
            return false;
        if (length < path.size()) {
            path.resize(length);
            target = fs::path(std::move(path));
            return true;
        }
        path.resize(length);
    }
}

// The rename would replace a read-only file: refuse, as opening it for
// writing would.
bool mayReplace(const fs::path& target)
{
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0)
        return true;
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
}

File createTemporary(const fs::path& target, fs::path& temporary)
{
    static unsigned count = 0;
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temporary = temporaryBeside(target, GetCurrentProcessId(), count++);
        File file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.isOpen() || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return File(INVALID_HANDLE_VALUE);
}

// A new file takes the permissions its folder gives; a replaced file's own
// are not copied.
void keepOwnerAndMode(File&, const fs::path&) {}

bool replace(const fs::path& temporary, const fs::path& target)
{
    return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void removeFile(const fs::path& path) noexcept
{
    DeleteFileW(path.c_str());
}

// A folder may be writable by its permissions yet not by the file system
// or the user's rights: a file made there and deleted on closing answers
// for all of them.
std::optional<std::string> folderUnwritableAt(const fs::path& folder)
{
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return lastErrorText();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return "it is not a folder";
    const fs::path probe = folder / pathFromUtf8(".fendrilux-" + std::to_string(GetCurrentProcessId()) + ".tmp");
    const File file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!file.isOpen() && GetLastError() != ERROR_FILE_EXISTS)
        return lastErrorText();
    return std::nullopt;
}

std::string reasonOf(const std::error_code& error)
{
    return error.category() == std::system_category() ? reasonOf(static_cast<DWORD>(error.value())) : error.message();
}

#else

std::string lastErrorText()
{
    return std::strerror(errno);
}

class File {
public:
    explicit File(int descriptor) noexcept : descriptor_(descriptor) {}
    File(File&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    File& operator=(File&&) = delete;
    ~File() { close(); }

    bool isOpen() const noexcept { return descriptor_ >= 0; }
    int descriptor() const noexcept { return descriptor_; }

    bool write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                if (written == 0)
                    errno = EIO;
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool flush() { return ::fsync(descriptor_) == 0; }

    // The close can be the first to report that the data did not reach the
    // disk (NFS), so it is checked too.
    bool close() noexcept
    {
        const int descriptor = std::exchange(descriptor_, -1);
        return descriptor < 0 || ::close(descriptor) == 0;
    }

private:
    int descriptor_;
};

// Whatever exists and is not a regular file, through any links: a device,
// a FIFO, a terminal, /dev/stdout on a pipe. A directory is one too, and
// opening it for writing then says what is wrong.
bool isNotRegularFile(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

File openInPlace(const fs::path& path)
{
    return File(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
}

// The file that `given` leads to through its symbolic links, which may
// name a file yet to be made.
bool followLinks(const fs::path& given, fs::path& target)
{
    constexpr int mostLinks = 40; // as the kernel follows
    target = given;
    for (int links = 0; links < mostLinks; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true; // what cannot be looked at fails where it is written
        std::error_code error;
        const fs::path destination = fs::read_symlink(target, error);
        if (error) {
            errno = error.value();
            return false;
        }
        target = target.parent_path() / destination; // an absolute destination replaces the folder
    }
    errno = ELOOP;
    return false;
}

// The rename would replace a file whose permissions forbid writing it:
// refuse, as opening it for writing would.
bool mayReplace(const fs::path& target)
{
    return ::access(target.c_str(), W_OK) == 0 || errno == ENOENT;
}

File createTemporary(const fs::path& target, fs::path& temporary)
{
    static unsigned count = 0;
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temporary = temporaryBeside(target, static_cast<unsigned long>(::getpid()), count++);
        File file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (file.isOpen() || errno != EEXIST)
            return file;
    }
    return File(-1);
}

// The file that replaces another keeps its owner (only root can give a
// file away) and permission bits; not managing to is no reason to refuse
// the picture.
void keepOwnerAndMode(File& file, const fs::path& target)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return;
    if (status.st_uid != ::geteuid() || status.st_gid != ::getegid())
        std::ignore = ::fchown(file.descriptor(), status.st_uid, status.st_gid);
    std::ignore = ::fchmod(file.descriptor(), status.st_mode & 0777);
}

bool replace(const fs::path& temporary, const fs::path& target)
{
    return ::rename(temporary.c_str(), target.c_str()) == 0;
}

void removeFile(const fs::path& path) noexcept
{
    ::unlink(path.c_str());
}

// access() answers for the permissions and for a file system mounted
// read-only alike, without leaving anything in the folder.
std::optional<std::string> folderUnwritableAt(const fs::path& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return lastErrorText();
    if (!S_ISDIR(status.st_mode))
        return "it is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return lastErrorText();
    return std::nullopt;
}

std::string reasonOf(const std::error_code& error)
{
    return error.message();
}

#endif

// The temporary and its open file: removed, closed first, unless it has
// become the target.
class Temporary {
public:
    explicit Temporary(const fs::path& target) : file_(createTemporary(target, path_)), created_(file_.isOpen()) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary()
    {
        if (!created_ || kept_)
            return;
        file_.close();
        removeFile(path_);
    }

    File& file() noexcept { return file_; }
    const fs::path& path() const noexcept { return path_; }
    void keep() noexcept { kept_ = true; }

private:
    fs::path path_; // first: the file's creation names it
    File file_;
    bool created_;
    bool kept_ = false;
};

} // namespace

std::optional<std::string> writeWholeFile(std::string_view name, std::string_view bytes)
{
    const fs::path given = pathFromUtf8(name);
    if (isNotRegularFile(given)) {
        // Replacing a device or a FIFO would remove it.
        File file = openInPlace(given);
        if (!file.isOpen() || !file.write(bytes) || !file.close())
            return lastErrorText();
        return std::nullopt;
    }
    fs::path target;
    if (!followLinks(given, target) || !mayReplace(target))
        return lastErrorText();
    // The new content reaches the disk before it replaces a file, so that a
    // crash leaves the old file or the whole new one, never an empty one. A
    // new name has nothing to lose, and flushing every one of a batch of
    // new pictures would cost many times their writing.
    std::error_code error;
    const bool replacing = fs::exists(target, error);
    Temporary temporary(target);
    File& file = temporary.file();
    if (!file.isOpen())
        return lastErrorText();
    keepOwnerAndMode(file, target);
    if (!file.write(bytes) || (replacing && !file.flush()) || !file.close() || !replace(temporary.path(), target))
        return lastErrorText();
    temporary.keep();
    return std::nullopt;
}

bool fileHolds(std::string_view name, std::string_view bytes)
{
    std::ifstream file(pathFromUtf8(name), std::ios::binary);
    if (!file)
        return false;
    const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return content == bytes;
}

std::optional<std::string> folderUnwritable(std::string_view name)
{
    return folderUnwritableAt(pathFromUtf8(name));
}

std::optional<std::string> makeFolders(std::string_view name)
{
    std::error_code error;
    fs::create_directories(pathFromUtf8(name), error);
    if (error)
        return reasonOf(error);
    return std::nullopt;
}

} // namespace fendrilux::cli
