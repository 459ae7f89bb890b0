// Calling libfendrilux from C++.
//
//   fendrilux_example_cpp VALUE...
//
// For each VALUE: the line fendrilux-cli check gives it (the value, the
// checked number or "invalid", and the kind or what is wrong); an ISBN,
// ISMN or ISSN with its hyphens; a GS1 element string's or Digital Link
// URI's elements and its URI; and the barcode as a PNG of 300 dpi in the
// current folder, in the file the library names for it. The exit status
// is 0 when every value was valid and drawn, 1 when not, 2 without a value
// and 3 when a file could not be written.
//
// Built against the installed library with CMake (examples/CMakeLists.txt):
//   find_package(Fendrilux REQUIRED)
//   target_link_libraries(fendrilux_example_cpp PRIVATE Fendrilux::fendrilux)
#include <fendrilux/barcode.h>
#include <fendrilux/gs1.h>
#include <fendrilux/numbers.h>
#include <fendrilux/version.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

namespace {

// The exit status the value calls for.
int checkAndDraw(const std::string& value, const fendrilux::BarcodeOptions& options)
{
    const fendrilux::Result<fendrilux::Answer> checked = fendrilux::check(value);
    if (!checked) {
        std::cout << value << "\tinvalid\t" << checked.fault().message << "\n";
        return 1;
    }
    std::cout << value << "\t" << checked.value().text << "\t" << checked.value().message << "\n";

    if (const fendrilux::Result<fendrilux::Answer> hyphenated = fendrilux::hyphenate(value))
        std::cout << "  hyphens: " << hyphenated.value().text << " (" << hyphenated.value().message << ")\n";
    if (const fendrilux::Result<fendrilux::ElementString> read = fendrilux::readGs1Value(value)) {
        for (const fendrilux::Element& element : read.value().elements)
            std::cout << "  (" << element.ai << ") " << element.title << ": " << element.data << "\n";
        if (const fendrilux::Result<std::string> uri = fendrilux::digitalLinkUri(read.value()))
            std::cout << "  Digital Link URI: " << uri.value() << "\n";
    }

    const fendrilux::Result<fendrilux::Picture> picture = fendrilux::barcode(value, options);
    if (!picture) {
        std::cerr << "fendrilux_example_cpp: no barcode of " << value << ": " << picture.fault().message << "\n";
        return 1;
    }
    std::ofstream file(picture.value().fileName, std::ios::binary);
    file << picture.value().bytes;
    if (!file.flush()) {
        std::cerr << "fendrilux_example_cpp: cannot write " << picture.value().fileName << "\n";
        return 3;
    }
    std::cout << "  picture: " << picture.value().fileName << ", " << picture.value().message << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: fendrilux_example_cpp VALUE...  (libfendrilux " << fendrilux::version() << ")\n";
        return 2;
    }
    fendrilux::BarcodeOptions options;
    for (const auto& [name, setting] : {std::pair{"format", "png"}, std::pair{"dpi", "300"}})
        if (const std::optional<fendrilux::Fault> refused = options.set(name, setting)) {
            std::cerr << "fendrilux_example_cpp: " << refused->message << "\n";
            return 2;
        }
    int status = 0;
    for (int i = 1; i < argc && status < 3; ++i)
        status = std::max(status, checkAndDraw(argv[i], options));
    return status;
}
