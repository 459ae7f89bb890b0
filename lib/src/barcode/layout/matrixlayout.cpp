#include "matrixlayout.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace fendrilux {

namespace {

// A run of dark modules in a row, from column `begin` to before `end`, and
// the box that draws it.
struct Run {
    int begin;
    int end;
    std::size_t box;
};

// The dark modules as boxes from (x, y), each module `module` square. A box
// that has the same run in the next row grows down by a module instead of
// a new box beginning: finder patterns, timing patterns and solid areas
// take a box each rather than one a row.
void addModuleBoxes(const Matrix& symbol, std::int64_t x, std::int64_t y, std::int64_t module,
                    std::vector<Box>& boxes)
{
    std::vector<Run> previous, current;
    for (int row = 0; row < symbol.height(); ++row) {
        current.clear();
        std::size_t above = 0;
        for (int column = 0; column < symbol.width();) {
            if (!symbol.get(column, row)) {
                ++column;
                continue;
            }
            const int begin = column;
            while (column < symbol.width() && symbol.get(column, row))
                ++column;
            // Both rows' runs are in order from the left.
            while (above < previous.size() && previous[above].end <= begin)
                ++above;
            if (above < previous.size() && previous[above].begin == begin && previous[above].end == column) {
                boxes[previous[above].box].height += module;
                current.push_back({begin, column, previous[above].box});
            } else {
                current.push_back({begin, column, boxes.size()});
                boxes.push_back({x + begin * module, y + row * module, (column - begin) * module, module});
            }
        }
        std::swap(previous, current);
    }
}

// The lines of text: whole parts while a line holds `limit` characters, a
// part longer than that cut into pieces of `limit`.
std::vector<std::string> textLines(std::span<const std::string> parts, std::size_t limit)
{
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& part : parts) {
        std::string_view rest = part;
        while (!rest.empty()) {
            if (!line.empty() && line.size() + rest.size() > limit) {
                lines.push_back(std::move(line));
                line.clear();
            }
            const std::string_view piece = rest.substr(0, limit);
            line += piece;
            rest.remove_prefix(piece.size());
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

void layOutMatrix(const Matrix& symbol, int quietZone, const Scale& scale, std::span<const std::string> text,
                  Drawing& drawing)
{
    drawing.boxes.clear();
    drawing.texts.clear();
    const std::int64_t module = scale.module;
    const std::int64_t symbolWidth = (symbol.width() + 2 * quietZone) * module;
    const std::int64_t symbolHeight = (symbol.height() + 2 * quietZone) * module;

    const std::int64_t fontSize = matrixTextSize * module;
    // A line of n characters is n advances wide, as the PNG glyphs and the
    // SVG's textLength make it; rounded up so that neither passes it.
    const auto lineWidth = [fontSize](std::size_t characters) {
        return (static_cast<std::int64_t>(characters) * fontSize * 6 + 9) / 10;
    };
    std::size_t widestPart = 0;
    for (const std::string& part : text)
        widestPart = std::max(widestPart, part.size());
    std::size_t symbolCharacters = 0;
    while (lineWidth(symbolCharacters + 1) + 2 * module <= symbolWidth)
        ++symbolCharacters;
    const std::vector<std::string> lines =
        textLines(text, std::max(symbolCharacters, std::min(widestPart, longestMatrixTextLine)));

    // The text keeps a module clear at each side; the symbol stays centred
    // on whole units, its quiet zones alike or one unit apart.
    std::int64_t width = symbolWidth;
    for (const std::string& line : lines)
        width = std::max(width, lineWidth(line.size()) + 2 * module);
    const std::int64_t symbolX = (width - symbolWidth) / 2;
    addModuleBoxes(symbol, symbolX + quietZone * module, quietZone * module, module, drawing.boxes);

    // Each line is a font size below the one before: the capitals, 0.7 of
    // it, and 0.3 between lines, under the quiet zone and at the bottom.
    std::int64_t baseline = symbolHeight;
    for (const std::string& line : lines) {
        baseline += fontSize;
        drawing.texts.push_back({line, width / 2, baseline, fontSize});
    }
    drawing.width = width;
    drawing.height = lines.empty() ? symbolHeight : baseline + fontSize * 3 / 10;
}

} // namespace fendrilux
