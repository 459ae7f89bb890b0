// A test-only program for the decoder test of the 2D carriers' pictures: it
// reads an element string or a Digital Link URI as the command does, draws
// GS1 DataMatrix of its carrier data or the QR code of its URI with the
// layout and the SVG and PNG writers, its fields under it, and writes the
// file. One request a line, its words separated by tabs:
//   datamatrix|qr  svg|png  FILE  X-NANOMETRES  DPI  text|notext  VALUE
// Each gets a line "ok SIDE PIXELS" (the symbol's modules a side without
// quiet zone, and the pixels a module in a PNG, else 0) or "error MESSAGE".
#include "cli/barcode/carriers.h"
#include "cli/barcode/datamatrix.h"
#include "cli/barcode/matrixlayout.h"
#include "cli/barcode/png.h"
#include "cli/barcode/qr.h"
#include "cli/barcode/svg.h"
#include "cli/gs1/digitallink.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> wordsOf(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; std::getline(in, word, '\t');)
        words.push_back(word);
    return words;
}

} // namespace

int main()
{
    DataMatrixEncoder dataMatrix;
    QrEncoder qr;
    PngRenderer png;
    Matrix symbol;
    Drawing drawing;
    std::string picture;
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::vector<std::string> words = wordsOf(line);
        if (words.size() != 7) {
            std::cout << "error a request has 7 words\n";
            continue;
        }
        const bool isQr = words[0] == "qr";
        const std::int64_t module = std::stoll(words[3]);
        const int dpi = std::stoi(words[4]);
        const gs1::ReadResult read = gs1::readGs1Value(words[6]);
        if (!read.valid()) {
            std::cout << "error " << read.error << '\n';
            continue;
        }
        std::string description;
        EncodeResult encoded;
        if (isQr) {
            const gs1::UriResult uri = gs1::digitalLinkUri(read.elements);
            description = "QR Code " + uri.uri;
            encoded = qr.encode(uri.uri, QrErrorCorrection::medium, symbol);
        } else {
            description = "GS1 DataMatrix " + gs1::humanForm(read.elements);
            encoded = dataMatrix.encode(gs1::carrierData(read.elements), true, symbol);
        }
        if (!encoded) {
            std::cout << "error " << encoded.error << '\n';
            continue;
        }
        // The fields one by one in their human form, as the text under it.
        std::vector<std::string> text;
        if (words[5] == "text")
            for (const gs1::Element& element : read.elements)
                text.push_back(gs1::humanForm({element}));
        const int quietZone = isQr ? qrQuietZone : dataMatrixQuietZone;
        std::int64_t pixels = 0;
        if (words[1] == "svg") {
            layOutMatrix(symbol, quietZone, nanometreScale(module), text, drawing);
            renderSvg(drawing, description, picture);
        } else {
            const std::optional<Scale> scale = pixelScale(module, dpi, isQr ? qrGeometry : dataMatrixGeometry);
            if (!scale) {
                std::cout << "error no whole number of pixels\n";
                continue;
            }
            pixels = scale->module;
            layOutMatrix(symbol, quietZone, *scale, text, drawing);
            png.render(drawing, description, *scale, dpi, picture);
        }
        std::ofstream(words[2], std::ios::binary) << picture;
        std::cout << "ok " << symbol.width() << ' ' << pixels << '\n';
    }
}
