// libFuzzer target for the reading of standard input. The fuzzer's bytes
// choose a line limit, a command and how the input is cut into blocks, and
// the rest is the input. The line splitter and a whole stream run must agree
// with the plain reading of the input, line for line: no line lost, merged
// or changed, and every output line three fields whose first gives back
// the start of its input line.
#include "cli/batch.h"
#include "cli/echo.h"
#include "cli/linesplitter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The input cut at each LF, without the CR before it; a last line without
// an LF counts when it is not empty.
std::vector<std::string_view> plainLines(std::string_view input)
{
    std::vector<std::string_view> lines;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + 1);
    }
    return lines;
}

// Hands the input out in blocks of 1 to `largest` bytes.
class BlockReader {
public:
    BlockReader(std::string_view input, unsigned seed) : input_(input), state_(seed), largest_(seed % 40 + 1) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity)
    {
        state_ = state_ * 1103515245u + 12345u;
        const std::size_t size = std::min({input_.size(), capacity, std::size_t{1} + (state_ >> 16) % largest_});
        std::memcpy(buffer, input_.data(), size);
        input_.remove_prefix(size);
        return static_cast<std::ptrdiff_t>(size);
    }

private:
    std::string_view input_;
    std::uint32_t state_;
    std::uint32_t largest_;
};

std::string unescape(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        require(i + 1 < text.size());
        const char code = text[++i];
        if (code == 'x') {
            require(i + 2 < text.size());
            bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            require(code == '\\' || code == 't' || code == 'r' || code == 'n');
            bytes += code == '\\' ? '\\' : code == 't' ? '\t' : code == 'r' ? '\r' : '\n';
        }
    }
    return bytes;
}

void splitterAgrees(std::string_view input, const std::vector<std::string_view>& expected, std::size_t limit,
                    unsigned seed)
{
    BlockReader reader(input, seed);
    LineSplitter splitter(limit);
    std::vector<char> block(64);
    std::size_t count = 0;
    InputLine line;
    const auto compare = [&] {
        require(count < expected.size());
        const std::string_view want = expected[count++];
        require(line.length == want.size());
        require(line.text == want.substr(0, limit));
    };
    for (std::ptrdiff_t size; (size = reader.read(block.data(), block.size())) > 0;) {
        splitter.feed(std::string_view(block.data(), static_cast<std::size_t>(size)));
        while (splitter.next(line))
            compare();
    }
    if (splitter.finish(line))
        compare();
    require(count == expected.size());
}

void streamRunAgrees(std::string_view input, const std::vector<std::string_view>& expected, std::size_t limit,
                     unsigned seed, Command command)
{
    BlockReader reader(input, seed);
    std::string output;
    ValueProcessor processor(command, command == Command::complete ? kindNamed("ean13") : nullptr);
    const BatchResult result = processStream(
        processor, [&](char* buffer, std::size_t capacity) { return reader.read(buffer, capacity); },
        [&](std::string_view text) {
            output += text;
            return true;
        },
        limit, 64);
    require(result != BatchResult::readFailed && result != BatchResult::writeFailed);
    std::string_view rest = output;
    for (const std::string_view want : expected) {
        const std::size_t end = rest.find('\n');
        require(end != std::string_view::npos);
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        require(std::count(line.begin(), line.end(), '\t') == 2);
        std::string_view echo = line.substr(0, line.find('\t'));
        const std::string_view shown = want.substr(0, std::min(limit, echoedBytes));
        if (want.size() > shown.size()) {
            const std::string marker = "...[" + std::to_string(want.size()) + " bytes]";
            require(echo.ends_with(marker));
            echo.remove_suffix(marker.size());
        }
        require(unescape(echo) == shown);
        const bool tooLong = want.size() > limit;
        require((line.find("\tline too long: ") != std::string_view::npos) == tooLong);
    }
    require(rest.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // Small limits reach the long-line paths with short inputs; 100 lets a
    // line be longer than what the output repeats of it.
    const std::size_t limit = (data[0] & 0x10) != 0 ? 100 : data[0] % 16 + 1;
    constexpr Command commands[] = {Command::complete, Command::check, Command::toIsbn10, Command::toIsbn13};
    const Command command = commands[data[0] >> 6];
    const unsigned seed = data[1];
    const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::vector<std::string_view> expected = plainLines(input);
    splitterAgrees(input, expected, limit, seed);
    streamRunAgrees(input, expected, limit, seed, command);
    return 0;
}
