#include "csvrecords.h"

#include <algorithm>
#include <utility>

namespace fendrilux::cli {

RecordReader::RecordReader(char delimiter, std::size_t maxLength) : delimiter_(delimiter), maxLength_(maxLength) {}

void RecordReader::feed(std::string_view block) noexcept
{
    block_ = block;
}

bool RecordReader::next(InputRecord& record)
{
    if (std::exchange(carriedDelivered_, false))
        carried_.clear();
    if (block_.empty())
        return false;
    std::size_t scanned = block_.size();
    std::size_t lineEndLength = 0;
    const bool ends = scanToRecordEnd(scanned, lineEndLength);
    const std::string_view piece = block_.substr(0, scanned);
    block_.remove_prefix(scanned);
    if (!ends) {
        if (inParts_) {
            handOnPart(record, piece, false, {});
            return true;
        }
        carry(piece);
        // A carriage return at the end may be the line end's.
        if (!isTooLong(carried_.size() - (pendingCr_ ? 1 : 0)))
            return false;
        inParts_ = true;
        handOnPart(record, carriedText(carried_.size()), false, {});
        return true;
    }
    const std::string_view lineEnd = lineEndLength == 2 ? "\r\n" : "\n";
    if (inParts_) {
        // A line end's carriage return that the last part held back is
        // dropped with the rest of the line end.
        if (scanned < lineEndLength)
            crHeld_ = false;
        handOnPart(record, piece.substr(0, scanned - std::min(scanned, lineEndLength)), true, lineEnd);
        return true;
    }
    std::string_view text = piece;
    if (!carried_.empty()) {
        // The line end's carriage return may be the last byte of the carried
        // part; the length tells where the record stops either way.
        carry(piece);
        text = carriedText(carried_.size());
    }
    text.remove_suffix(lineEndLength);
    deliverRecord(record, text, lineEnd);
    return true;
}

bool RecordReader::finish(InputRecord& record)
{
    if (std::exchange(carriedDelivered_, false))
        carried_.clear();
    // A carriage return at the very end is a line end cut short.
    if (inParts_) {
        crHeld_ = false;
        handOnPart(record, {}, true, "");
        return true;
    }
    // An input of nothing but a byte-order mark holds no record; what only
    // began like one is text.
    if (carried_.size() == (recordHasBom_ ? utf8Bom.size() : 0))
        return false;
    bomDone_ = true;
    deliverRecord(record, carriedText(carried_.size() - (pendingCr_ ? 1 : 0)), "");
    return true;
}

// A whole record, which may be too long to be kept after all.
void RecordReader::deliverRecord(InputRecord& record, std::string_view text, std::string_view lineEnd)
{
    inParts_ = isTooLong(text.size());
    if (inParts_)
        handOnPart(record, text, true, lineEnd);
    else
        deliver(record, text, text.size(), true, lineEnd);
}

// The part of a record too long to keep that has come: a carriage return
// held back at the end of the last part goes before it, being text after
// all, and one at its own end is held back in turn.
void RecordReader::handOnPart(InputRecord& record, std::string_view text, bool ends, std::string_view lineEnd)
{
    if (std::exchange(crHeld_, false)) {
        carried_.assign(1, '\r');
        carried_ += text;
        text = carriedText(carried_.size());
    }
    if (!ends && pendingCr_) {
        text.remove_suffix(1);
        crHeld_ = true;
    }
    partsLength_ += text.size();
    deliver(record, text, partsLength_, ends, lineEnd);
    if (ends) {
        inParts_ = false;
        partsLength_ = 0;
    }
}

// A byte-order mark, or what may yet be one, is not counted: an input of
// nothing but a mark is none too long, but no record.
bool RecordReader::isTooLong(std::size_t length) const noexcept
{
    const std::size_t mark = recordHasBom_ ? utf8Bom.size() : bomDone_ ? 0 : bomMatched_;
    return length - mark > maxLength_;
}

// Past a MiB, the carried part is given room at once for the longest
// record that is kept: grown by copies, it would take twice its memory for
// a moment. The room it does not fill costs no memory.
void RecordReader::carry(std::string_view piece)
{
    constexpr std::size_t longRecord = 1024 * 1024;
    const std::size_t size = carried_.size() + piece.size();
    if (size > carried_.capacity() && size > longRecord)
        carried_.reserve(std::max(size, maxLength_ + utf8Bom.size() + 1 + piece.size()));
    carried_ += piece;
}

std::string_view RecordReader::carriedText(std::size_t length)
{
    carriedDelivered_ = true;
    return std::string_view(carried_).substr(0, length);
}

bool RecordReader::scanToRecordEnd(std::size_t& scanned, std::size_t& lineEndLength)
{
    const std::string_view block = block_;
    std::size_t i = 0;
    // The first bytes of the input may be a byte-order mark.
    while (!bomDone_ && i < block.size()) {
        if (block[i] == utf8Bom[bomMatched_]) {
            recordHasBom_ = ++bomMatched_ == utf8Bom.size();
            bomDone_ = recordHasBom_;
            ++i;
            continue;
        }
        // The bytes taken for the start of a mark were text after all;
        // none of them is a quote, so the field they begin is unquoted.
        bomDone_ = true;
        if (bomMatched_ != 0)
            state_ = State::unquoted;
    }
    // The state is kept in locals while the bytes are read, and the members
    // set once at the end: stored for each byte, they would be loaded again
    // for the next.
    State state = state_;
    bool pendingCr = pendingCr_;
    std::size_t fieldCount = fieldCount_;
    const char delimiter = delimiter_;
    bool ends = false;
    for (; i < block.size(); ++i) {
        const char c = block[i];
        if (pendingCr) {
            pendingCr = false;
            if (c == '\n') {
                lineEndLength = 2;
                ends = true;
                break;
            }
            // A carriage return without a line feed after it is a character
            // of the field it stands in.
            state = State::unquoted;
        }
        if (c == '\n' && state != State::quoted) {
            lineEndLength = 1;
            ends = true;
            break;
        }
        switch (state) {
        case State::quoted:
            if (c == '"')
                state = State::quoteInQuoted;
            break;
        case State::fieldStart:
        case State::unquoted:
        case State::quoteInQuoted:
            if (c == delimiter) {
                state = State::fieldStart;
                ++fieldCount;
            } else if (c == '\r') {
                pendingCr = true;
            } else if (c == '"' && state != State::unquoted) {
                // The quote that opens a field, or the second of a doubled one.
                state = State::quoted;
            } else {
                state = State::unquoted;
            }
            break;
        }
    }
    if (ends)
        scanned = i + 1;
    state_ = state;
    pendingCr_ = pendingCr;
    fieldCount_ = fieldCount;
    return ends;
}

void RecordReader::deliver(InputRecord& record, std::string_view text, std::size_t length, bool ends,
                           std::string_view lineEnd)
{
    record.text = text;
    record.length = length;
    record.inParts = inParts_;
    record.ends = ends;
    record.lineEnd = lineEnd;
    record.fieldCount = fieldCount_;
    record.startsWithBom = recordHasBom_;
    // Only the end of the input ends a record inside quotes.
    record.openQuote = ends && state_ == State::quoted;
    if (!ends)
        return;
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

} // namespace fendrilux::cli
