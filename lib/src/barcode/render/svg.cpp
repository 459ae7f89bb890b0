#include "svg.h"

#include "barcode/layout/layout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fendrilux {

namespace {

void appendAttribute(std::string& out, std::string_view name, std::int64_t nanometres, std::string_view unit = {})
{
    out += ' ';
    out += name;
    out += "=\"";
    appendMillimetres(out, nanometres);
    out += unit;
    out += '"';
}

// Text content: element strings may hold the characters that XML gives a
// meaning.
void appendText(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
}

// The group that turns the upright drawing into the turned picture: a
// turn about the origin, then a shift that brings it back onto the
// picture, both exact in the drawing's own millimetres.
void appendTurningGroup(std::string& out, const Drawing& drawing, Rotation rotation)
{
    const std::int64_t shiftX = rotation == Rotation::by270 ? 0 : rotation == Rotation::by90 ? drawing.height
                                                                                                : drawing.width;
    const std::int64_t shiftY = rotation == Rotation::by90 ? 0 : rotation == Rotation::by270 ? drawing.width
                                                                                               : drawing.height;
    out += "<g transform=\"translate(";
    appendMillimetres(out, shiftX);
    out += ' ';
    appendMillimetres(out, shiftY);
    out += ") rotate(" + std::to_string(static_cast<int>(rotation)) + ")\">\n";
}

} // namespace

void renderSvg(const Drawing& drawing, std::string_view title, Rotation rotation, std::string& out)
{
    const bool quarterTurn = turnsSideways(rotation);
    const std::int64_t width = quarterTurn ? drawing.height : drawing.width;
    const std::int64_t height = quarterTurn ? drawing.width : drawing.height;
    out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    appendAttribute(out, "width", width, "mm");
    appendAttribute(out, "height", height, "mm");
    out += " viewBox=\"0 0 ";
    appendMillimetres(out, width);
    out += ' ';
    appendMillimetres(out, height);
    out += "\">\n<title>";
    appendText(out, title);
    out += "</title>\n";
    // A light ground of its own, so that the quiet zones are light whatever
    // the picture is put on.
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    if (rotation != Rotation::none)
        appendTurningGroup(out, drawing, rotation);
    out += "<g fill=\"#000\" shape-rendering=\"crispEdges\">\n";
    for (const Box& box : drawing.boxes) {
        out += "<rect";
        appendAttribute(out, "x", box.x);
        appendAttribute(out, "y", box.y);
        appendAttribute(out, "width", box.width);
        appendAttribute(out, "height", box.height);
        out += "/>\n";
    }
    out += "</g>\n";
    if (!drawing.texts.empty()) {
        out += "<g fill=\"#000\" font-family=\"'OCR-B', 'OCR B', 'OCRB', 'OCR-B 10 BT', 'DejaVu Sans Mono', "
               "Consolas, 'Courier New', monospace\" text-anchor=\"middle\">\n";
        for (const TextRun& text : drawing.texts) {
            out += "<text";
            appendAttribute(out, "x", text.centreX);
            appendAttribute(out, "y", text.baseline);
            appendAttribute(out, "font-size", text.fontSize);
            // A line of several characters keeps its width in any face.
            if (text.text.size() > 1) {
                appendAttribute(out, "textLength",
                                static_cast<std::int64_t>(text.text.size()) * text.fontSize * 6 / 10);
                out += " lengthAdjust=\"spacingAndGlyphs\"";
            }
            out += '>';
            appendText(out, text.text);
            out += "</text>\n";
        }
        out += "</g>\n";
    }
    if (rotation != Rotation::none)
        out += "</g>\n";
    out += "</svg>\n";
}

namespace {

class SvgWriter final : public PictureWriter {
public:
    void write(const Drawing& drawing, std::string_view title, const Scale&, int, Rotation rotation,
               std::string& out) override
    {
        renderSvg(drawing, title, rotation, out);
    }
};

} // namespace

std::unique_ptr<PictureWriter> makeSvgWriter()
{
    return std::make_unique<SvgWriter>();
}

} // namespace fendrilux
