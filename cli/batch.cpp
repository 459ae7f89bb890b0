#include "batch.h"

#include "echo.h"
#include "linesplitter.h"

#include <memory>

namespace {

constexpr std::size_t writeSize = 64 * 1024;

// Collects the output lines and whether every value was valid.
class Report {
public:
    explicit Report(const WriteText& write) : write_(write) { text_.reserve(writeSize + 4096); }

    void add(std::string_view input, std::size_t length, const Outcome& outcome)
    {
        appendEcho(text_, input, length);
        text_ += '\t';
        text_ += outcome.valid ? std::string_view(outcome.result) : std::string_view("invalid");
        text_ += '\t';
        text_ += outcome.message;
        text_ += '\n';
        allValid_ = allValid_ && outcome.valid;
    }

    bool flushIfFull() { return text_.size() < writeSize || flush(); }

    bool flush()
    {
        if (text_.empty())
            return true;
        const bool written = write_(text_);
        text_.clear();
        return written;
    }

    BatchResult result() const { return allValid_ ? BatchResult::allValid : BatchResult::someInvalid; }

private:
    const WriteText& write_;
    std::string text_;
    bool allValid_ = true;
};

Outcome tooLong(std::size_t length, std::size_t limit)
{
    Outcome outcome;
    outcome.message = "line too long: " + std::to_string(length) + " bytes, the limit is " + std::to_string(limit);
    return outcome;
}

} // namespace

BatchResult processValues(const ProcessValue& process, std::span<const std::string_view> values,
                          const WriteText& write)
{
    Report report(write);
    for (const std::string_view value : values) {
        report.add(value, value.size(), process(value));
        if (!report.flushIfFull())
            return BatchResult::writeFailed;
    }
    return report.flush() ? report.result() : BatchResult::writeFailed;
}

BatchResult processStream(const ProcessValue& process, const ReadBlock& read, const WriteText& write,
                          std::size_t lineLimit, std::size_t blockSize)
{
    Report report(write);
    LineSplitter splitter(lineLimit);
    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    InputLine line;
    const auto processLine = [&] {
        if (line.tooLong())
            report.add(line.text, line.length, tooLong(line.length, lineLimit));
        else
            report.add(line.text, line.length, process(line.text));
        return report.flushIfFull();
    };
    for (;;) {
        const std::ptrdiff_t size = read(block.get(), blockSize);
        if (size < 0)
            return report.flush() ? BatchResult::readFailed : BatchResult::writeFailed;
        if (size == 0)
            break;
        splitter.feed(std::string_view(block.get(), static_cast<std::size_t>(size)));
        while (splitter.next(line))
            if (!processLine())
                return BatchResult::writeFailed;
        if (!report.flush())
            return BatchResult::writeFailed;
    }
    if (splitter.finish(line) && !processLine())
        return BatchResult::writeFailed;
    return report.flush() ? report.result() : BatchResult::writeFailed;
}
