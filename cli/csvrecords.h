// Rows of a CSV or TSV file as RFC 4180 has them, read from a byte stream
// that arrives in blocks of any size: a field that begins with a quote runs
// to the next lone quote and may hold the delimiter, quotes (doubled) and
// line breaks; a record ends at a line feed outside quotes, with the carriage
// return before it when there is one.
//
// Files from the wild stray from the rule, and each stray is read in one
// defined way: a quote inside an unquoted field is a plain character, text
// after a closing quote belongs to the same field, and a quoted field left
// open at the end of the input ends the last record (which says so).
#pragma once

#include "carriedbytes.h"

#include <cstddef>
#include <string>
#include <string_view>

// One record: its bytes as they came, without the line end.
struct InputRecord {
    // The whole record, or only its first bytes when it is longer than the
    // reader keeps.
    std::string_view text;
    // The record's length in bytes, however long it was.
    std::size_t length = 0;
    // "\r\n", "\n", or "" for a last record that has none.
    std::string_view lineEnd;
    // How many fields it has, counted even when it is too long to keep.
    std::size_t fieldCount = 1;
    // The input's first record may begin with a UTF-8 byte-order mark; it is
    // part of `text`, not of the first field.
    bool startsWithBom = false;
    // The input ended inside a quoted field.
    bool openQuote = false;

    bool tooLong() const noexcept { return length > text.size(); }
};

inline constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";

// Whole records are handed out as views into the caller's block; only a
// record that runs across blocks is gathered here, and no more than
// `maxLength` bytes of it, so memory stays bounded whatever the input.
class RecordReader {
public:
    // The delimiter is neither a quote, a carriage return nor a line feed.
    RecordReader(char delimiter, std::size_t maxLength);

    // Starts on the next block of input, which must stay unchanged until
    // next() answers false.
    void feed(std::string_view block) noexcept;

    // The next record that ends in the current block; false once the rest
    // of the block is the start of a record that goes on in the next one.
    // The record's text is valid until the next call.
    bool next(InputRecord& record);

    // At the end of the input: the last record when the input does not end
    // in a line end. True at most once.
    bool finish(InputRecord& record);

private:
    enum class State : unsigned char {
        fieldStart,
        unquoted,
        quoted,
        quoteInQuoted, // a quote inside a quoted field: a doubled one or its end
    };

    // Reads the block up to the end of a record: answers whether one ends
    // in it, and then how many bytes it took and how long the line end is.
    bool scanToRecordEnd(std::size_t& scanned, std::size_t& lineEndLength);
    void takeCrAsText() noexcept;
    void deliver(InputRecord& record, std::string_view text, std::size_t length, std::string_view lineEnd);

    char delimiter_;
    std::size_t maxLength_;
    std::string_view block_;
    State state_ = State::fieldStart;
    // A carriage return outside quotes, which is a line end's when a line
    // feed follows, and a plain character otherwise.
    bool pendingCr_ = false;
    std::size_t fieldCount_ = 1;
    // How many bytes of a byte-order mark the input began with so far;
    // past the first bytes of the input, bomDone.
    std::size_t bomMatched_ = 0;
    bool bomDone_ = false;
    bool recordHasBom_ = false;
    // The start of a record begun in an earlier block.
    CarriedBytes carried_;
};

// The text of field `index` (from 0) of a record, its quotes taken away,
// in `text`; false when the record has fewer fields.
bool fieldOf(const InputRecord& record, char delimiter, std::size_t index, std::string& text);

// Appends `text` as a field: as it stands, or in quotes, with its quotes
// doubled, when it holds the delimiter, a quote, a carriage return or a
// line feed.
void appendField(std::string& out, std::string_view text, char delimiter);
