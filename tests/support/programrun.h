// A program run as a test runs it: started with arguments and standard
// input, its output, errors and exit status kept whole; and the temporary
// folders such tests work in.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace fendrilux::tests {

namespace fs = std::filesystem;

struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1; // the exit status, or -1 when the program did not exit
};

inline std::string readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// A new folder, removed with everything in it at the end of its scope.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view name)
    {
        std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder " + pattern);
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& path() const noexcept { return path_; }

private:
    fs::path path_;
};

// Files rather than pipes carry the three streams, so that neither side can
// block on a full pipe whatever the sizes.
inline ProgramRun runProgram(std::string program, const std::vector<std::string>& arguments,
                             std::string_view input = {})
{
    const TemporaryFolder folder("fendrilux-test-run");
    const fs::path in = folder.path() / "in", out = folder.path() / "out", err = folder.path() / "err";
    std::ofstream(in, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&streams, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ProgramRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &streams, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        if (WIFEXITED(wstatus))
            run.status = WEXITSTATUS(wstatus);
    } else {
        ADD_FAILURE() << "cannot start " << program;
    }
    posix_spawn_file_actions_destroy(&streams);
    run.out = readWhole(out);
    run.err = readWhole(err);
    return run;
}

} // namespace fendrilux::tests
