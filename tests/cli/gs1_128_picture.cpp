// Writes the GS1-128 picture of carrier data through the command's own
// layout and renderers, for the decoder test, and prints the symbol
// character values it holds, so that the test can tell which ones its
// symbols use.
//
// Usage: gs1_128_picture svg|png FILE X-NANOMETRES DPI CARRIER-DATA [TEXT]
// Without TEXT the picture has no text under the bars.
#include "cli/barcode/code128.h"
#include "cli/barcode/layout.h"
#include "cli/barcode/png.h"
#include "cli/barcode/svg.h"
#include "cli/barcode/symbol.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fputs("usage: gs1_128_picture svg|png FILE X-NANOMETRES DPI CARRIER-DATA [TEXT]\n", stderr);
        return 2;
    }
    const std::string_view format = argv[1];
    const std::int64_t module = std::atoll(argv[3]);
    const int dpi = std::atoi(argv[4]);
    const std::string_view carrierData = argv[5];
    const bool withText = argc == 7;
    const Symbol symbol = encodeGs1_128(carrierData, withText ? argv[6] : "");
    std::string picture;
    if (format == "svg") {
        renderSvg(symbol, module, withText, picture);
    } else {
        PngRenderer renderer;
        renderer.render(symbol, *pixelScale(module, dpi, geometryOf(Symbology::gs1_128)), dpi, withText, picture);
    }
    std::ofstream(argv[2], std::ios::binary) << picture;
    for (const std::uint8_t value : gs1_128Values(carrierData))
        std::printf("%u ", static_cast<unsigned>(value));
    std::puts("");
    return 0;
}
