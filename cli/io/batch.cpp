#include "batch.h"

#include "blockstream.h"
#include "numbers/conversions.h"
#include "echo.h"
#include "numbers/hyphenate.h"
#include "linesplitter.h"
#include "progress.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace fendrilux::cli {

namespace {

// Copies `text` to `out` and answers the end. The fields of a line are
// short; one of 8 to 16 bytes, a number or a kind, is moved as two words
// that may overlap rather than through a call, and one of 17 to 32, a
// hyphenated ISBN or an agency's name, as two pairs of words.
char* copyField(char* out, std::string_view text)
{
    const std::size_t size = text.size();
    if (size < 8 || size > 32)
        return std::copy(text.begin(), text.end(), out);
    if (size <= 16) {
        std::memcpy(out, text.data(), 8);
        std::memcpy(out + size - 8, text.data() + size - 8, 8);
    } else {
        std::memcpy(out, text.data(), 16);
        std::memcpy(out + size - 16, text.data() + size - 16, 16);
    }
    return out + size;
}

// Collects the output lines and whether every value was valid. The lines
// are copied into a plain buffer rather than appended to a string: a line
// is a handful of short pieces, and each append to a string costs more
// than the copy.
class Report {
public:
    Report(const WriteText& write, bool withBookEan)
        : write_(write), withBookEan_(withBookEan), capacity_(writeSize + 4096),
          text_(std::make_unique_for_overwrite<char[]>(capacity_))
    {
    }

    void add(std::string_view input, std::size_t length, const Outcome& outcome)
    {
        constexpr std::string_view invalid = "invalid", unwritten = "unwritten";
        const std::string_view result = !outcome.valid ? invalid : outcome.unwritten ? unwritten : outcome.result;
        const std::string_view bookEan = !withBookEan_ ? "" : outcome.valid ? outcome.bookEan : invalid;
        char* const start = room(maxEchoSize + result.size() + bookEan.size() + outcome.message.size() + 4);
        char* end = start;
        // A value of digits only is shown as it stands, without looking at
        // each byte again.
        if (outcome.digitsOnly && length == input.size() && length <= echoedBytes)
            end = copyField(end, input);
        else
            end += writeEcho(end, input, length);
        end = field(end, result);
        if (withBookEan_)
            end = field(end, bookEan);
        end = field(end, outcome.message);
        *end++ = '\n';
        size_ += static_cast<std::size_t>(end - start);
        ++lines_;
        allValid_ &= outcome.valid;
        anyUnwritten_ |= outcome.unwritten;
    }

    // Adds the lines of the valid numbers of digits alone that come next in
    // the splitter's block, until another line or a full buffer: what add()
    // writes of such a number, with the result and message the processor's
    // common case gives. The lines are written through a local pointer,
    // which stays in a register.
    template <typename Processor>
    void addValidNumbers(LineSplitter& splitter, Processor& processor)
    {
        char* out = text_.get() + size_;
        // Each line is far shorter than the room beyond writeSize.
        char* const full = text_.get() + writeSize;
        PlainOutcome plain;
        std::size_t lines = 0;
        const std::size_t unread = splitter.unread();
        splitter.takeDigitLines([&](std::string_view number) {
            if (out >= full || !processor.plainOutcome(number, plain))
                return false;
            out = copyField(out, number);
            out = field(out, plain.result);
            out = field(out, plain.message);
            *out++ = '\n';
            ++lines;
            return true;
        });
        size_ = static_cast<std::size_t>(out - text_.get());
        lines_ += lines;
        advanceProgress(lines, unread - splitter.unread());
    }

    // The line the next value gets, counted from 1.
    std::size_t nextLine() const noexcept { return lines_ + 1; }

    bool flushIfFull() { return size_ < writeSize || flush(); }

    bool flush()
    {
        if (size_ == 0)
            return true;
        const bool written = write_(std::string_view(text_.get(), size_));
        size_ = 0;
        return written;
    }

    BatchResult result() const
    {
        return anyUnwritten_ ? BatchResult::someUnwritten
               : allValid_   ? BatchResult::allValid
                             : BatchResult::someInvalid;
    }

private:
    // Where `size` more bytes go, the buffer grown first when they do not
    // fit (only a line with a very long field can need it).
    char* room(std::size_t size)
    {
        if (capacity_ - size_ < size) {
            const std::size_t capacity = std::max(2 * capacity_, size_ + size);
            auto text = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(text_.get(), size_, text.get());
            text_ = std::move(text);
            capacity_ = capacity;
        }
        return text_.get() + size_;
    }

    static char* field(char* out, std::string_view text)
    {
        *out = '\t';
        return copyField(out + 1, text);
    }

    const WriteText& write_;
    bool withBookEan_;
    std::size_t capacity_;
    std::unique_ptr<char[]> text_;
    std::size_t size_ = 0;
    std::size_t lines_ = 0;
    bool allValid_ = true;
    bool anyUnwritten_ = false;
};

// The outcome of a line longer than the limit, which is not read as a
// value. Apart from the loop over the lines, so that the loop does not
// carry what building the message needs.
class TooLongLine {
public:
    const Outcome& outcome(const InputLine& line, std::size_t limit);

private:
    std::string message_;
    Outcome outcome_;
};

const Outcome& TooLongLine::outcome(const InputLine& line, std::size_t limit)
{
    message_ = "line too long: " + std::to_string(line.length) + " bytes, the limit is " + std::to_string(limit);
    outcome_.message = message_;
    return outcome_;
}

// The outcome of one value from the command's processor: called directly
// for the commands over numbers, whose loops are the hot ones.
template <typename Processor>
const Outcome& outcomeOf(Processor& processor, std::string_view value, std::size_t)
{
    return processor.process(value);
}

const Outcome& outcomeOf(const ProcessValue& process, std::string_view value, std::size_t)
{
    return process(value);
}

const Outcome& outcomeOf(const ProcessValueOnLine& process, std::string_view value, std::size_t line)
{
    return process(value, line);
}

// After a line, a command whose processor has a common case (check,
// hyphenate) takes the run of valid numbers that follows it on its own;
// the others go on a line at a time.
template <typename Processor>
void addValidNumbers(Report& report, LineSplitter& splitter, Processor& processor)
{
    if constexpr (requires(PlainOutcome plain) { processor.plainOutcome(std::string_view(), plain); })
        report.addValidNumbers(splitter, processor);
}

// Adds a line to the report for each line of the input.
template <typename Processor>
StreamEnd streamInto(Report& report, Processor& processor, const ReadBlock& read, std::size_t lineLimit,
                     std::size_t blockSize)
{
    LineSplitter splitter(lineLimit);
    InputLine line;
    TooLongLine tooLong;
    const auto processLine = [&] {
        report.add(line.text, line.length,
                   line.tooLong() ? tooLong.outcome(line, lineLimit)
                                  : outcomeOf(processor, line.text, report.nextLine()));
        // The line end counts as one byte, CR LF or LF: near enough for the
        // time left.
        advanceProgress(1, line.length + 1);
        addValidNumbers(report, splitter, processor);
        return report.flushIfFull();
    };
    return splitBlocks(splitter, line, read, blockSize, processLine, [&report] { return report.flush(); });
}

template <typename Processor>
BatchResult processAll(Processor& processor, bool withBookEan, std::span<const std::string_view> values,
                       const ReadBlock& read, const WriteText& write, std::size_t lineLimit, std::size_t blockSize)
{
    Report report(write, withBookEan);
    for (const std::string_view value : values) {
        if (interrupted())
            return report.flush() ? BatchResult::interrupted : BatchResult::writeFailed;
        if (value == standardInputValue) {
            // What came before is written first, in case the lines are typed.
            if (!report.flush())
                return BatchResult::writeFailed;
            if (const StreamEnd end = streamInto(report, processor, read, lineLimit, blockSize); end != StreamEnd::read)
                return batchResultOf(end);
        } else {
            report.add(value, value.size(), outcomeOf(processor, value, report.nextLine()));
            advanceProgress(1, 0);
            if (!report.flushIfFull())
                return BatchResult::writeFailed;
        }
    }
    return report.flush() ? report.result() : BatchResult::writeFailed;
}

} // namespace

BatchResult processValues(ValueProcessor& processor, std::span<const std::string_view> values,
                          const ReadBlock& read, const WriteText& write)
{
    return processAll(processor, processor.givesBookEan(), values, read, write, maxLineLength, readBlockSize);
}

BatchResult processValues(const ProcessValue& process, std::span<const std::string_view> values,
                          const ReadBlock& read, const WriteText& write)
{
    return processAll(process, false, values, read, write, maxLineLength, readBlockSize);
}

BatchResult processValues(const ProcessValueOnLine& process, std::span<const std::string_view> values,
                          const ReadBlock& read, const WriteText& write)
{
    return processAll(process, false, values, read, write, maxLineLength, readBlockSize);
}

template <typename Processor>
BatchResult processValuesOf(Processor& processor, std::span<const std::string_view> values, const ReadBlock& read,
                            const WriteText& write)
{
    return processAll(processor, false, values, read, write, maxLineLength, readBlockSize);
}

template BatchResult processValuesOf(Converter&, std::span<const std::string_view>, const ReadBlock&,
                                     const WriteText&);
template BatchResult processValuesOf(Hyphenator&, std::span<const std::string_view>, const ReadBlock&,
                                     const WriteText&);

BatchResult processStream(ValueProcessor& processor, const ReadBlock& read, const WriteText& write,
                          std::size_t lineLimit, std::size_t blockSize)
{
    return processAll(processor, processor.givesBookEan(), std::span(&standardInputValue, 1), read, write, lineLimit,
                      blockSize);
}

} // namespace fendrilux::cli
