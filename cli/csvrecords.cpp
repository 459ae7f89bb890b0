#include "csvrecords.h"

#include <algorithm>

RecordReader::RecordReader(char delimiter, std::size_t maxLength)
    : delimiter_(delimiter), maxLength_(maxLength), carried_(maxLength)
{
}

void RecordReader::feed(std::string_view block) noexcept
{
    block_ = block;
}

bool RecordReader::next(InputRecord& record)
{
    carried_.dropDelivered();
    std::size_t scanned = 0;
    std::size_t lineEndLength = 0;
    if (!scanToRecordEnd(scanned, lineEndLength)) {
        carried_.append(block_);
        block_ = {};
        return false;
    }
    const std::string_view piece = block_.substr(0, scanned);
    block_.remove_prefix(scanned);
    const std::string_view lineEnd = lineEndLength == 2 ? "\r\n" : "\n";
    if (carried_.empty()) {
        const std::size_t length = piece.size() - lineEndLength;
        deliver(record, piece.substr(0, std::min(length, maxLength_)), length, lineEnd);
        return true;
    }
    // The line end's carriage return may be the last byte of the carried
    // part; the length tells where the record stops either way.
    carried_.append(piece);
    const std::size_t length = carried_.length() - lineEndLength;
    deliver(record, carried_.deliver(length), length, lineEnd);
    return true;
}

bool RecordReader::finish(InputRecord& record)
{
    carried_.dropDelivered();
    // An input of nothing but a byte-order mark holds no record.
    if (carried_.length() == (recordHasBom_ ? utf8Bom.size() : 0))
        return false;
    // A carriage return at the very end is a line end cut short.
    const std::size_t length = carried_.length() - (pendingCr_ ? 1 : 0);
    deliver(record, carried_.deliver(length), length, "");
    return true;
}

bool RecordReader::scanToRecordEnd(std::size_t& scanned, std::size_t& lineEndLength)
{
    for (std::size_t i = 0; i < block_.size(); ++i) {
        const char c = block_[i];
        if (!bomDone_) {
            if (c == utf8Bom[bomMatched_]) {
                recordHasBom_ = ++bomMatched_ == utf8Bom.size();
                bomDone_ = recordHasBom_;
                continue;
            }
            // The bytes taken for the start of a mark were text after all;
            // none of them is a quote, so the field they begin is unquoted.
            bomDone_ = true;
            if (bomMatched_ != 0)
                state_ = State::unquoted;
        }
        if (pendingCr_) {
            pendingCr_ = false;
            if (c == '\n') {
                scanned = i + 1;
                lineEndLength = 2;
                return true;
            }
            takeCrAsText();
        }
        if (c == '\n' && state_ != State::quoted) {
            scanned = i + 1;
            lineEndLength = 1;
            return true;
        }
        switch (state_) {
        case State::quoted:
            if (c == '"')
                state_ = State::quoteInQuoted;
            break;
        case State::fieldStart:
        case State::unquoted:
        case State::quoteInQuoted:
            if (c == delimiter_) {
                state_ = State::fieldStart;
                ++fieldCount_;
            } else if (c == '\r') {
                pendingCr_ = true;
            } else if (c == '"' && state_ != State::unquoted) {
                // The quote that opens a field, or the second of a doubled one.
                state_ = State::quoted;
            } else {
                state_ = State::unquoted;
            }
            break;
        }
    }
    return false;
}

// A carriage return without a line feed after it is a character of the
// field it stands in.
void RecordReader::takeCrAsText() noexcept
{
    state_ = State::unquoted;
}

void RecordReader::deliver(InputRecord& record, std::string_view text, std::size_t length, std::string_view lineEnd)
{
    record.text = text;
    record.length = length;
    record.lineEnd = lineEnd;
    record.fieldCount = fieldCount_;
    record.startsWithBom = recordHasBom_;
    // Only the end of the input ends a record inside quotes.
    record.openQuote = state_ == State::quoted;
    state_ = State::fieldStart;
    pendingCr_ = false;
    fieldCount_ = 1;
    recordHasBom_ = false;
}

bool fieldOf(const InputRecord& record, char delimiter, std::size_t index, std::string& text)
{
    std::string_view rest = record.text.substr(record.startsWithBom ? utf8Bom.size() : 0);
    for (std::size_t field = 0;; ++field) {
        const bool wanted = field == index;
        if (wanted)
            text.clear();
        std::size_t position = 0;
        if (rest.starts_with('"')) {
            // To the quote that is not doubled, or to the end of an open one.
            position = 1;
            for (;;) {
                const std::size_t quote = rest.find('"', position);
                if (wanted)
                    text.append(rest.substr(position, quote - position));
                if (quote == std::string_view::npos) {
                    position = rest.size();
                    break;
                }
                position = quote + 1;
                if (position == rest.size() || rest[position] != '"')
                    break;
                if (wanted)
                    text += '"';
                ++position;
            }
        }
        // What stands after a closing quote belongs to the field too.
        const std::size_t end = rest.find(delimiter, position);
        if (wanted) {
            text.append(rest.substr(position, end - position));
            return true;
        }
        if (end == std::string_view::npos)
            return false;
        rest.remove_prefix(end + 1);
    }
}

void appendField(std::string& out, std::string_view text, char delimiter)
{
    const bool quoted = std::any_of(text.begin(), text.end(), [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\r' || c == '\n';
    });
    if (!quoted) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}
