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

#include "utf16.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fendrilux::cli {

// One record, or a part of one too long to keep: its bytes as they came,
// without the line end.
struct InputRecord {
    // The whole record; or, for one longer than the reader keeps, the next
    // of its bytes, handed on in parts as they come.
    std::string_view text;
    // The record's length in bytes, as far as it has come.
    std::size_t length = 0;
    // A record longer than the reader keeps, in parts.
    bool inParts = false;
    // The record ends with this text: what follows is known only then.
    bool ends = true;
    // "\r\n", "\n", or "" for a last record that has none.
    std::string_view lineEnd;
    // How many fields it has.
    std::size_t fieldCount = 1;
    // The input's first record may begin with a UTF-8 byte-order mark; it is
    // part of `text`, not of the first field.
    bool startsWithBom = false;
    // The input ended inside a quoted field.
    bool openQuote = false;
};

// Whole records are handed out as views into the caller's block; only a
// record that runs across blocks is gathered here. One longer than
// `maxLength` bytes (a byte-order mark not counted) is handed on in parts
// instead, the first no longer than `maxLength`, the mark and a block, so
// memory stays bounded whatever the input.
class RecordReader {
public:
    // The delimiter is neither a quote, a carriage return nor a line feed.
    RecordReader(char delimiter, std::size_t maxLength);

    // Starts on the next block of input, which must stay unchanged until
    // next() answers false.
    void feed(std::string_view block) noexcept;

    // The next record, or part of one, that the current block holds; false
    // once the rest of the block is the start of a record that goes on in
    // the next one. The record's text is valid until the next call.
    bool next(InputRecord& record);

    // At the end of the input: the last record, or its last part, when the
    // input does not end in a line end. True at most once.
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
    void deliverRecord(InputRecord& record, std::string_view text, std::string_view lineEnd);
    void handOnPart(InputRecord& record, std::string_view text, bool ends, std::string_view lineEnd);
    void deliver(InputRecord& record, std::string_view text, std::size_t length, bool ends,
                 std::string_view lineEnd);
    bool isTooLong(std::size_t length) const noexcept;
    void carry(std::string_view piece);
    std::string_view carriedText(std::size_t length);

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
    // The start of a record begun in an earlier block, and whether it has
    // been handed out.
    std::string carried_;
    bool carriedDelivered_ = false;
    // A record handed on in parts: how much of it has gone, and whether its
    // last byte so far, a carriage return, was held back, as it may be its
    // line end's.
    bool inParts_ = false;
    std::size_t partsLength_ = 0;
    bool crHeld_ = false;
};

// The text of field `index` (from 0) of a record, its quotes taken away,
// in `text`; false when the record has fewer fields.
bool fieldOf(const InputRecord& record, char delimiter, std::size_t index, std::string& text);

// Appends `text` as a field: as it stands, or in quotes, with its quotes
// doubled, when it holds the delimiter, a quote, a carriage return or a
// line feed.
void appendField(std::string& out, std::string_view text, char delimiter);

} // namespace fendrilux::cli
