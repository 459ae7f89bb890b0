// A test-only program for the decoder tests of the Data Matrix and QR
// encoders: it reads requests from standard input, one a line,
//   datamatrix gs1|plain HEX
//   qr L|M|Q|H HEX
// with the data as hexadecimal bytes, and answers each with a line
//   ok WIDTH VERSION MASK MODULES
// (VERSION and MASK 0 for Data Matrix; MODULES row after row, 1 for dark),
// or "error MESSAGE".
#include "barcode/matrix/datamatrix.h"
#include "barcode/matrix/qr.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <string>

using namespace fendrilux;

namespace {

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

QrErrorCorrection levelOf(const std::string& name)
{
    if (name == "L")
        return QrErrorCorrection::low;
    if (name == "Q")
        return QrErrorCorrection::quartile;
    if (name == "H")
        return QrErrorCorrection::high;
    return QrErrorCorrection::medium;
}

} // namespace

int main()
{
    DataMatrixEncoder dataMatrix;
    QrEncoder qr;
    Matrix symbol;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string kind, option, hex;
        words >> kind >> option >> hex;
        const std::string data = fromHex(hex);
        const std::optional<Fault> fault =
            kind == "qr" ? qr.encode(data, levelOf(option), symbol) : dataMatrix.encode(data, option == "gs1", symbol);
        if (fault) {
            std::cout << "error " << fault->message << '\n';
            continue;
        }
        std::string modules;
        for (int y = 0; y < symbol.height(); ++y) {
            for (int x = 0; x < symbol.width(); ++x)
                modules += symbol.get(x, y) ? '1' : '0';
        }
        std::cout << "ok " << symbol.width() << ' ' << (kind == "qr" ? qr.version() : 0) << ' '
                  << (kind == "qr" ? qr.mask() : 0) << ' ' << modules << '\n';
    }
}
