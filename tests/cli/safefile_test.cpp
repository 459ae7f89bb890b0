// Whole-file writes on the file system itself: what is left under the
// target's name, beside it and behind its links, after each way a write
// can go. The full disk and the read-only folder, which need a private
// mount, are tested on the built program (safe_write_test.py).
#include "cli/io/safefile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// A fresh folder for each test, removed afterwards.
class SafeFile : public testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "fendrilux-safefile-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every name in the folder and its subfolders, sorted: temporaries
    // left behind show up here.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir_))
            found.push_back(entry.path().lexically_relative(dir_).string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
};

TEST_F(SafeFile, ReplacesAFileWholeAndKeepsItsPermissions)
{
    const fs::path target = dir_ / "label.png";
    EXPECT_EQ(writeWholeFile(target.string(), "first, a longer content"), std::nullopt);
    EXPECT_EQ(readWhole(target), "first, a longer content");
    // A mode the process's umask would not give a new file.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(writeWholeFile(target.string(), "second"), std::nullopt);
    EXPECT_EQ(readWhole(target), "second");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    if (geteuid() == 0) {
        // Root rewriting another user's file gives the new one back to them.
        ASSERT_EQ(chown(target.c_str(), 4321, 4321), 0);
        EXPECT_EQ(writeWholeFile(target.string(), "third"), std::nullopt);
        struct stat status {};
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 4321U);
        EXPECT_EQ(status.st_gid, 4321U);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"label.png"});
}

// The temporary's name holds the target's: a name near the system's limit
// must still leave room for the rest of it.
TEST_F(SafeFile, WritesANameAsLongAsTheSystemAllows)
{
    const std::string longest(255, 'n');
    EXPECT_EQ(writeWholeFile((dir_ / longest).string(), "picture"), std::nullopt);
    EXPECT_EQ(writeWholeFile((dir_ / longest).string(), "again"), std::nullopt);
    EXPECT_EQ(readWhole(dir_ / longest), "again");
    EXPECT_EQ(names(), std::vector<std::string>{longest});
}

// A link is followed to the file it leads to, which is replaced: the link
// stays a link, and the temporary was made beside the real file, or the
// rename would have crossed folders or replaced the link.
TEST_F(SafeFile, ReplacesTheFileALinkLeadsTo)
{
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link, where it points
        std::string written; // the file that gets the content
    } cases[] = {
        {"into another folder", {{"links/label.png", "../pictures/real.png"}}, "pictures/real.png"},
        {"a chain", {{"a.png", "b.png"}, {"b.png", "pictures/real.png"}}, "pictures/real.png"},
        {"dangling", {{"a.png", "pictures/new.png"}}, "pictures/new.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(dir_ / "links");
        fs::create_directories(dir_ / "pictures");
        writeText(dir_ / "pictures/real.png", "old");
        for (const auto& [link, destination] : c.links)
            fs::create_symlink(destination, dir_ / link);
        std::vector<std::string> before = names();
        if (!fs::exists(dir_ / c.written))
            before.push_back(c.written);
        std::sort(before.begin(), before.end());

        EXPECT_EQ(writeWholeFile((dir_ / c.links.front().first).string(), "new"), std::nullopt);
        EXPECT_EQ(readWhole(dir_ / c.written), "new");
        for (const auto& [link, destination] : c.links)
            EXPECT_EQ(fs::read_symlink(dir_ / link), destination);
        EXPECT_EQ(names(), before);
        for (const auto& entry : fs::directory_iterator(dir_))
            fs::remove_all(entry.path());
    }
}

// Devices and FIFOs are written as they are; replacing one would remove it.
TEST_F(SafeFile, WritesDevicesAndFifosInPlace)
{
    EXPECT_EQ(writeWholeFile("/dev/null", "picture"), std::nullopt);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("fifo", dir_ / "link");
    for (const fs::path& name : {fifo, dir_ / "link"}) {
        SCOPED_TRACE(name.string());
        // Open for reading first, so that the writer need not wait for a
        // reader, and a FIFO wrongly replaced leaves this one empty.
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        EXPECT_EQ(writeWholeFile(name.string(), "picture"), std::nullopt);
        char received[64];
        const ssize_t size = read(reader, received, sizeof received);
        close(reader);
        EXPECT_EQ(std::string(received, static_cast<std::size_t>(std::max<ssize_t>(size, 0))), "picture");
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"fifo", "link"}));
}

TEST_F(SafeFile, SaysWhyAFileCannotBeWrittenAndLeavesNothing)
{
    fs::create_directory(dir_ / "folder");
    writeText(dir_ / "plain", "kept");
    fs::create_symlink("loop", dir_ / "loop");
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"missing/label.png", "No such file or directory"},
        {"plain/label.png", "Not a directory"},
        {"folder", "Is a directory"},
        {"loop", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(writeWholeFile((dir_ / c.name).string(), "picture"), c.reason);
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "loop", "plain"}));
    EXPECT_EQ(readWhole(dir_ / "plain"), "kept");
}

// Permissions that forbid writing a file are kept to, although the
// rename could replace it. Root may write any file, so only others see it.
TEST_F(SafeFile, RefusesAFileThatMayNotBeWritten)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write a read-only file";
    const fs::path target = dir_ / "label.png";
    writeText(target, "kept");
    fs::permissions(target, fs::perms::owner_read);
    EXPECT_EQ(writeWholeFile(target.string(), "picture"), "Permission denied");
    EXPECT_EQ(readWhole(target), "kept");
    EXPECT_EQ(names(), std::vector<std::string>{"label.png"});
}

} // namespace
