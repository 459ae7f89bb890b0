#include "png.h"

#include "glyphs.h"
#include "barcode/layout/layout.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace fendrilux {

namespace {

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFFU);
}

void appendChunk(std::string& out, std::string_view type, std::string_view data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out += type;
    out += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - typeAt))));
}

// The PNG row filter "up": each byte is given as its difference from the
// byte above.
constexpr char upFilter = 2;

// A raw deflate stream: the zlib wrapper is written by ImageData.
class RawDeflater {
public:
    RawDeflater()
    {
        // Long runs of equal bytes are all there is to find in a barcode's
        // rows: run-length matching finds them at a fraction of the cost. It
        // uses no hash table, so a small one (memory level 4) saves clearing
        // a large one at every reset and flush.
        if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, -15, 4, Z_RLE) != Z_OK)
            throw std::runtime_error("zlib cannot start");
    }
    RawDeflater(const RawDeflater&) = delete;
    RawDeflater& operator=(const RawDeflater&) = delete;
    ~RawDeflater() { deflateEnd(&stream_); }

    void run(std::string_view bytes, int flush, std::string& out)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        std::array<char, 16384> buffer;
        int status = Z_OK;
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream_.avail_out = static_cast<uInt>(buffer.size());
            status = deflate(&stream_, flush);
            out.append(buffer.data(), buffer.size() - stream_.avail_out);
        } while (stream_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }

    void reset() { deflateReset(&stream_); }

private:
    z_stream stream_{};
};

// The zlib stream of the image's rows. Nearly all of a barcode is rows that
// repeat the one above; deflating them again for every picture would cost
// more than all the rest, so each run of them is deflated once for its row
// size and length and kept. Such a piece refers to nothing before it and
// ends on a byte boundary, and the main stream is fully flushed before one
// goes in, so that nothing after it refers back across it either.
class ImageData {
public:
    void begin(std::string& out)
    {
        out += "\x78\x01"; // deflate with a 32 KiB window, no dictionary
        adler_ = adler32(0, nullptr, 0);
    }

    void add(std::string_view bytes, std::string& out)
    {
        adler_ = adler32(adler_, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
        main_.run(bytes, Z_NO_FLUSH, out);
    }

    // `count` rows of `rowBytes` bytes, each with the "up" filter and
    // nothing but zeros: each the same as the row above.
    void addRepeatedRows(std::size_t rowBytes, std::int64_t count, std::string& out)
    {
        // A few rows cost less than a flush.
        if (count < 16) {
            std::string row(rowBytes + 1, '\0');
            row[0] = upFilter;
            for (std::int64_t i = 0; i < count; ++i)
                add(row, out);
            return;
        }
        const Piece& piece = pieceFor(rowBytes, count);
        main_.run({}, Z_FULL_FLUSH, out);
        out += piece.deflated;
        adler_ = adler32_combine(adler_, piece.adler, piece.length);
    }

    void finish(std::string& out)
    {
        main_.run({}, Z_FINISH, out);
        main_.reset();
        appendBigEndian(out, static_cast<std::uint32_t>(adler_));
    }

private:
    struct Piece {
        std::string deflated;
        uLong adler;
        z_off_t length;
    };

    const Piece& pieceFor(std::size_t rowBytes, std::int64_t count)
    {
        const auto key = std::make_pair(rowBytes, count);
        if (const auto found = pieces_.find(key); found != pieces_.end())
            return found->second;
        // The pictures of one run share a few sizes; a bound keeps the
        // memory flat whatever comes.
        if (pieces_.size() >= 256)
            pieces_.clear();
        std::string rows;
        for (std::int64_t i = 0; i < count; ++i) {
            rows += upFilter;
            rows.append(rowBytes, '\0');
        }
        Piece piece{{}, adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(rows.data()),
                                static_cast<uInt>(rows.size())),
                    static_cast<z_off_t>(rows.size())};
        pieceMaker_.run(rows, Z_SYNC_FLUSH, piece.deflated);
        pieceMaker_.reset();
        return pieces_.emplace(key, std::move(piece)).first->second;
    }

    RawDeflater main_;
    RawDeflater pieceMaker_;
    std::map<std::pair<std::size_t, std::int64_t>, Piece> pieces_;
    uLong adler_ = 0;
};

// The rows, band by band: between two edges of the boxes every row is the
// same, so each band's first row is drawn and the rest repeat it.
void deflateRows(const Drawing& drawing, ImageData& data, std::string& idat)
{
    const std::vector<Box>& boxes = drawing.boxes;
    const auto width = static_cast<std::size_t>(drawing.width);
    const std::size_t rowBytes = (width + 7) / 8;
    std::vector<std::int64_t> edges = {0, drawing.height};
    for (const Box& box : boxes) {
        edges.push_back(std::clamp<std::int64_t>(box.y, 0, drawing.height));
        edges.push_back(std::clamp<std::int64_t>(box.y + box.height, 0, drawing.height));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::string row(rowBytes + 1, '\0');
    data.begin(idat);
    for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
        const std::int64_t y = edges[band];
        // Light is 1 in a greyscale image; the bits past the width stay 0.
        row.assign(rowBytes + 1, '\xFF');
        row[0] = 0;
        if (width % 8 != 0)
            row.back() = static_cast<char>(0xFF << (8 - width % 8));
        for (const Box& box : boxes) {
            if (box.y > y || box.y + box.height <= y)
                continue;
            const auto begin = static_cast<std::size_t>(std::clamp<std::int64_t>(box.x, 0, drawing.width));
            const auto end = static_cast<std::size_t>(std::clamp<std::int64_t>(box.x + box.width, 0, drawing.width));
            for (std::size_t x = begin; x < end; ++x)
                row[1 + x / 8] = static_cast<char>(row[1 + x / 8] & ~(0x80U >> (x % 8)));
        }
        data.add(row, idat);
        if (const std::int64_t more = edges[band + 1] - y - 1; more > 0)
            data.addRepeatedRows(rowBytes, more, idat);
    }
    data.finish(idat);
}

// The box that `box` of a `width` x `height` drawing becomes in the
// picture turned clockwise by `rotation`: a whole number of pixels moved,
// so the turned picture has exactly the pixels of the upright one.
Box turned(const Box& box, Rotation rotation, std::int64_t width, std::int64_t height) noexcept
{
    switch (rotation) {
    case Rotation::by90: return {height - box.y - box.height, box.x, box.height, box.width};
    case Rotation::by180: return {width - box.x - box.width, height - box.y - box.height, box.width, box.height};
    case Rotation::by270: return {box.y, width - box.x - box.width, box.height, box.width};
    case Rotation::none: break;
    }
    return box;
}

class PngWriter final : public PictureWriter {
public:
    void write(const Drawing& drawing, std::string_view title, const Scale& scale, int dpi, Rotation rotation,
               std::string& out) override;

private:
    ImageData data_;
    Drawing withGlyphs_; // the drawing with its text as boxes
    std::string idat_;
};

void PngWriter::write(const Drawing& drawing, std::string_view title, const Scale& scale, int dpi,
                      Rotation rotation, std::string& out)
{
    Drawing& pixels = withGlyphs_;
    pixels.boxes = drawing.boxes;
    for (const TextRun& text : drawing.texts)
        addTextBoxes(text, pixels.boxes);
    const bool quarterTurn = turnsSideways(rotation);
    pixels.width = quarterTurn ? drawing.height : drawing.width;
    pixels.height = quarterTurn ? drawing.width : drawing.height;
    if (rotation != Rotation::none)
        for (Box& box : pixels.boxes)
            box = turned(box, rotation, drawing.width, drawing.height);

    out.assign("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(pixels.width));
    appendBigEndian(header, static_cast<std::uint32_t>(pixels.height));
    header += std::string_view("\x01\x00\x00\x00\x00", 5); // 1 bit, greyscale, deflate, no filter choice, no interlace
    appendChunk(out, "IHDR", header);

    std::string physical;
    const auto pixelsPerMetre = static_cast<std::uint32_t>((static_cast<std::int64_t>(dpi) * 10000 + 127) / 254);
    appendBigEndian(physical, pixelsPerMetre);
    appendBigEndian(physical, pixelsPerMetre);
    physical += '\x01'; // the unit is the metre
    appendChunk(out, "pHYs", physical);

    std::string comment("Comment");
    comment += '\0';
    comment += title;
    comment += ", X-dimension ";
    appendMillimetres(comment, (scale.module * 25'400'000 + dpi / 2) / dpi);
    comment += " mm: " + std::to_string(scale.module) + " pixels a module at " + std::to_string(dpi) + " dpi";
    appendChunk(out, "tEXt", comment);

    idat_.clear();
    deflateRows(pixels, data_, idat_);
    appendChunk(out, "IDAT", idat_);
    appendChunk(out, "IEND", {});
}

} // namespace

std::unique_ptr<PictureWriter> makePngWriter()
{
    return std::make_unique<PngWriter>();
}

} // namespace fendrilux
