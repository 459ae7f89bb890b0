// libFuzzer target for the reading of standard input as text (textinput.h)
// and the byte-order marks of its readers. The fuzzer's first byte chooses
// how the input is cut into blocks and how much room each read has, and
// the byte order of the UTF-16 made of the rest. What must hold:
// - the text is the same in any blocks and reads, or the input is refused
//   in all of them, and then before any text;
// - it is what the first two bytes say: UTF-16 with a mark, each unit of
//   the byte order the mark gives, transcoded as cli/io/utf16 does, with
//   U+FFFD for an odd last byte; refused when one of them is zero and the
//   other not; otherwise the bytes as they came;
// - what UTF-16 becomes is UTF-8 through and through;
// - the rest taken as UTF-8, made UTF-16 by cli/io/utf16 and written with a
//   mark, comes back as the mark and that text, exactly so for valid UTF-8;
// - the line splitter gives the lines of the text without a mark at its
//   start, and the record reader's records put together give the text with
//   it.
#include "blockcuts.h"
#include "fuzzrequire.h"
#include "cli/io/csvrecords.h"
#include "cli/io/linesplitter.h"
#include "cli/io/textinput.h"
#include "cli/io/utf16.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace fendrilux;
using namespace fendrilux::cli;

namespace {

// The text of the input, or nothing when it is refused; `seed` 0 reads it
// in one block with all the room it needs.
std::optional<std::string> textOf(std::string_view input, unsigned seed)
{
    BlockReader blocks(input, seed);
    std::string_view rest = input;
    TextInput text([&](char* buffer, std::size_t capacity) {
        if (seed != 0)
            return blocks.read(buffer, capacity);
        const std::size_t size = std::min(capacity, rest.size());
        std::memcpy(buffer, rest.data(), size);
        rest.remove_prefix(size);
        return static_cast<std::ptrdiff_t>(size);
    });
    std::string out;
    std::vector<char> buffer(seed == 0 ? 4 * input.size() + 4 : seed % 7 + 1);
    for (;;) {
        const std::ptrdiff_t size = text.read(buffer.data(), buffer.size());
        if (size < 0) {
            require(text.refused() && out.empty());
            return std::nullopt;
        }
        if (size == 0)
            return out;
        out.append(buffer.data(), static_cast<std::size_t>(size));
    }
}

std::u16string unitsOf(std::string_view bytes, bool littleEndian)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(littleEndian ? b << 8 | a : a << 8 | b);
    }
    return units;
}

std::string bytesOf(std::u16string_view units, bool littleEndian)
{
    std::string bytes;
    for (const char16_t unit : units) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

// What the input must read as.
std::optional<std::string> expectedText(std::string_view input)
{
    if (input.size() < 2)
        return std::string(input);
    const auto first = static_cast<unsigned char>(input[0]);
    const auto second = static_cast<unsigned char>(input[1]);
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
        std::string text = utf8FromUtf16(unitsOf(input, first == 0xFF));
        if (input.size() % 2 != 0)
            text += utf8FromUtf16(std::u16string(1, replacementCharacter));
        return text;
    }
    if ((first == 0) != (second == 0))
        return std::nullopt;
    return std::string(input);
}

bool isUtf8(std::string_view text)
{
    return utf8FromUtf16(utf16FromUtf8(text)) == text;
}

void linesAndRecordsAgree(std::string_view text, unsigned seed)
{
    std::string_view rest = text;
    if (rest.starts_with(utf8Bom))
        rest.remove_prefix(utf8Bom.size());
    std::string joined;
    LineSplitter splitter(text.size() + 1);
    RecordReader reader(',', text.size() + 1);
    InputLine line;
    InputRecord record;
    std::string records;
    BlockReader blocks(text, seed);
    char block[16];
    const auto takeLine = [&] {
        joined += line.text;
        joined += '\n';
    };
    const auto takeRecord = [&] { records += std::string(record.text) + std::string(record.lineEnd); };
    for (std::ptrdiff_t size; (size = blocks.read(block, sizeof block)) > 0;) {
        const std::string_view piece(block, static_cast<std::size_t>(size));
        splitter.feed(piece);
        while (splitter.next(line))
            takeLine();
        reader.feed(piece);
        while (reader.next(record))
            takeRecord();
    }
    if (splitter.finish(line))
        takeLine();
    if (reader.finish(record))
        takeRecord();
    // The text without its mark, cut at each LF, each line without the CR
    // before it; a last line without an LF counts when it is not empty.
    std::string plain;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view cut = rest.substr(0, end);
        if (cut.ends_with('\r'))
            cut.remove_suffix(1);
        plain += cut;
        plain += '\n';
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    require(joined == plain);
    require(records == text || records + "\r" == text || (records.empty() && text == utf8Bom));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const unsigned seed = data[0] | 1u;
    const bool littleEndian = (data[0] & 0x80) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<std::string> whole = textOf(input, 0);
    require(whole == expectedText(input));
    require(textOf(input, seed) == whole);
    if (whole) {
        if (*whole != input)
            require(isUtf8(*whole));
        linesAndRecordsAgree(*whole, seed);
    }

    const std::u16string units = utf16FromUtf8(input);
    const std::string marked = bytesOf(u"\uFEFF" + units, littleEndian);
    const std::optional<std::string> roundTrip = textOf(marked, seed);
    require(roundTrip == std::string(utf8Bom) + utf8FromUtf16(units));
    if (isUtf8(input))
        require(roundTrip == std::string(utf8Bom) + std::string(input));
    return 0;
}
