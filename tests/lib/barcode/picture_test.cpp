// The pictures of the public API: every symbology in every picture format,
// made in memory, is byte for byte the file that fendrilux-cli barcode
// writes for the same value and options, under the same name and with the
// same message; and each kind of refusal has its fault's code.
#include "fendrilux/barcode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace fendrilux {

// A code as its number, as the C API gives it.
void PrintTo(FaultCode code, std::ostream* out)
{
    *out << static_cast<int>(code);
}

} // namespace fendrilux

using namespace fendrilux;

namespace fs = std::filesystem;

namespace {

struct Option {
    std::string name;
    std::string value; // empty for "no-text"
};

BarcodeOptions optionsOf(const std::vector<Option>& given)
{
    BarcodeOptions options;
    for (const Option& option : given) {
        const std::optional<Fault> fault = options.set(option.name, option.value);
        EXPECT_FALSE(fault) << option.name << ": " << fault->message;
    }
    return options;
}

std::string readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A word for the shell, as it is.
std::string quoted(const std::string& word)
{
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A folder of its own for a run of the command, removed with it.
class RunFolder {
public:
    RunFolder()
    {
        std::string name = (fs::temp_directory_path() / "fendrilux-picture-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr)
            ADD_FAILURE() << "cannot make " << name;
        path_ = name;
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    ~RunFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

    const fs::path& path() const noexcept { return path_; }

private:
    fs::path path_;
};

// What the command writes for `value`: the file it names on its output
// line, its bytes and the line's message.
struct CommandPicture {
    std::string fileName;
    std::string bytes;
    std::string message;
};

CommandPicture commandPicture(const std::string& value, const std::vector<Option>& options)
{
    const RunFolder folder;
    const fs::path pictures = folder.path() / "pictures", line = folder.path() / "line";
    fs::create_directory(pictures);
    std::string command = quoted(FENDRILUX_CLI) + " barcode -d " + quoted(pictures.string());
    // Appended piece by piece: g++ 12 warns of an overlapping copy in
    // " " + string at -O3.
    for (const Option& option : options) {
        command += " --";
        command += option.name;
        if (!option.value.empty()) {
            command += '=';
            command += quoted(option.value);
        }
    }
    command += " -- ";
    command += quoted(value);
    command += " >";
    command += quoted(line.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // VALUE, the file written and the message, separated by tabs.
    const std::string output = readWhole(line);
    const std::size_t file = output.find('\t') + 1, message = output.find('\t', file) + 1;
    const fs::path written = output.substr(file, message - 1 - file);
    return {written.filename().string(), readWhole(written), output.substr(message, output.size() - 1 - message)};
}

TEST(BarcodePicture, EverySymbologyInEveryFormatIsTheFileTheCommandWrites)
{
    const std::vector<std::string> formats = pictureFormats();
    ASSERT_EQ(formats, (std::vector<std::string>{"svg", "png"}));
    const struct {
        std::string value;
        std::vector<Option> options;
    } cases[] = {
        // Each symbology by its name, and as the default of what it draws.
        {"4006381333931", {{"symbol", "ean13"}}},
        {"9780306406157+90000", {}},  // the ISBN line, an EAN-5
        {"0317-8471 05", {{"variant", "03"}}}, // an ISSN's EAN-13, an EAN-2
        {"0-306-40615-2", {}},        // an ISBN-10 as its book's EAN-13
        {"96385074", {{"symbol", "ean8"}}},
        {"036000291452", {{"symbol", "upca"}}},
        {"042100005264", {{"symbol", "upce"}}},
        {"04252614+12", {{"symbol", "upce"}}},
        {"15400141288763", {{"symbol", "itf14"}}},
        {"106141411234567897", {{"symbol", "gs1-128"}}},
        {"(01)09506000134352(10)ABC123", {}},
        {"(00)106141411234567897(02)09506000134352(37)12", {{"symbol", "gs1-128"}}},
        {"(01)09506000134352(17)261231(10)ABC123", {{"symbol", "datamatrix"}}},
        {"95060001343528", {{"symbol", "qr"}, {"ecc", "H"}}},
        {"https://id.gs1.org/01/09506000134352/10/ABC123?17=261231", {}},
        {"(01)09506000134352(10)ABC", {{"domain", "https://example.com"}}},
        // The picture's own settings.
        {"4006381333931", {{"no-text", ""}, {"module", "0.5"}}},
        {"106141411234567897", {{"dpi", "300"}, {"module", "0.9"}}},
        {"(01)09506000134352", {{"symbol", "datamatrix"}, {"dpi", "203"}, {"no-text", ""}}},
        {"9780306406157+90000", {{"rotate", "90"}}},
        {"106141411234567897", {{"rotate", "180"}, {"dpi", "300"}}},
        {"(01)09506000134352(17)261231(10)ABC123", {{"symbol", "datamatrix"}, {"rotate", "270"}}},
        {"https://id.gs1.org/01/09506000134352", {{"rotate", "0"}}},
        {"9780306406157+90000", {{"marks", ""}}},
        {"96385074", {{"marks", ""}, {"dpi", "300"}}},
    };
    for (const std::string& format : formats) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.value + " as " + format);
            std::vector<Option> options = c.options;
            options.push_back({"format", format});
            const Result<Picture> picture = barcode(c.value, optionsOf(options));
            ASSERT_TRUE(picture) << picture.fault().message;
            const CommandPicture written = commandPicture(c.value, options);
            EXPECT_EQ(picture.value().format, format);
            EXPECT_EQ(picture.value().fileName, written.fileName);
            EXPECT_EQ(picture.value().message, written.message);
            EXPECT_TRUE(picture.value().bytes == written.bytes) << "the pictures differ";
        }
    }
}

TEST(BarcodePicture, EachRefusalHasItsFaultsCode)
{
    const std::string longDomain = "https://" + std::string(1300, 'a') + ".com";
    const struct {
        std::string value;
        std::vector<Option> options;
        FaultCode code;
        std::string message;
    } cases[] = {
        {"12345", {}, FaultCode::length,
         "wrong length: 5 digits, expected 8 (EAN-8), 10 (ISBN-10), 12 (UPC-A), 13 (EAN-13), 14 (EAN-14) or 18 "
         "(SSCC) for a barcode"},
        // A symbol that does not draw the value.
        {"4006381333931", {{"symbol", "ean8"}}, FaultCode::symbol, "--symbol ean8 draws 8 (EAN-8), not 13 digits"},
        {"(01)09506000134352", {{"symbol", "ean13"}}, FaultCode::symbol,
         "--symbol ean13 draws numbers, not element strings: gs1-128, datamatrix or qr draw them"},
        {"4006381333931", {{"symbol", "datamatrix"}}, FaultCode::symbol,
         "--symbol datamatrix draws element strings, Digital Link URIs and keys of 14 (GTIN), 17 (GSIN) or 18 "
         "(SSCC) digits, not 13 digits"},
        {"(99)ABC", {{"symbol", "qr"}}, FaultCode::symbol,
         "no primary key for a Digital Link URI; it needs one of (00), (01), (253), (255), (401), (402), (414), "
         "(415), (417), (8003), (8004), (8006), (8010), (8013), (8017) or (8018)"},
        // A UPC-A without a UPC-E.
        {"036000291452", {{"symbol", "upce"}}, FaultCode::conversion,
         "its zeros fit no UPC-E: the manufacturer number must end in 000, 100 or 200 with an item number below "
         "1000, in 00 with one below 100, in 0 with one below 10, or the item number must be 5 to 9"},
        {"4006381333931", {{"module", "0.9"}}, FaultCode::dimension,
         "X-dimension 0.9 mm is outside the 0.264 to 0.66 mm of EAN-13"},
        {"(00)106141411234567897", {{"module", "0.95"}, {"format", "png"}}, FaultCode::dimension,
         "X-dimension 0.95 mm is outside the 0.495 to 0.94 mm of GS1-128"},
        // More than the symbol holds: data characters, length, size.
        {"(01)09506000134352(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST", {}, FaultCode::capacity,
         "GS1-128 holds at most 48 data characters, and this element string needs 61; use --symbol datamatrix"},
        {"(01)09506000134352(10)ABCDEF", {{"module", "1.0"}}, FaultCode::capacity,
         "GS1-128 would be 242 mm long with its quiet zones at an X-dimension of 1 mm, more than the 165.1 mm GS1 "
         "allows; use --symbol datamatrix, or --module 0.6822 or less"},
        {"(01)09506000134352", {{"ecc", "H"}, {"domain", longDomain}}, FaultCode::capacity,
         "too long for a QR code at level H: 1330 bytes, the most is 1273"},
        {"4006381333931", {{"variant", "03"}}, FaultCode::option,
         "--variant sets the EAN-13 of an ISSN, and this is an EAN-13"},
        // Options that contradict each other.
        {"4006381333931", {{"ecc", "H"}, {"symbol", "ean13"}}, FaultCode::option,
         "--ecc sets the QR code of a Digital Link URI, but --symbol says ean13"},
        {"4006381333931", {{"marks", ""}, {"no-text", ""}}, FaultCode::option,
         "--marks stands beside the human-readable digits, which --no-text leaves out"},
        {"15400141288763", {{"marks", ""}, {"symbol", "itf14"}}, FaultCode::option,
         "--marks marks the quiet zones of ean13 and ean8, and --symbol says itf14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const Result<Picture> picture = barcode(c.value, optionsOf(c.options));
        ASSERT_FALSE(picture);
        EXPECT_EQ(picture.fault().code, c.code);
        EXPECT_EQ(picture.fault().message, c.message);
        EXPECT_EQ(picture.fault().position, 0U);
        EXPECT_EQ(picture.fault().length, 0U);
    }
}

TEST(BarcodeOptions, AnOptionsFaultSaysWhetherTheNameOrTheValueIsUnknown)
{
    const struct {
        std::string name;
        std::string value;
        FaultCode code;
        std::string message;
    } cases[] = {
        {"format", "gif", FaultCode::name, "unknown format \"gif\"; the formats are svg and png"},
        {"symbol", "code39", FaultCode::name,
         "unknown symbol \"code39\"; the symbols are ean13, ean8, upca, upce, itf14, gs1-128, datamatrix and qr"},
        {"colour", "red", FaultCode::name, "unknown option \"colour\""},
        {"module", "0.33015", FaultCode::option,
         "--module is given to 0.1 µm at most, 4 decimals of a millimetre, not \"0.33015\""},
        {"dpi", "10", FaultCode::option, "--dpi needs a whole number from 72 to 4800, not \"10\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.value);
        BarcodeOptions options;
        const std::optional<Fault> fault = options.set(c.name, c.value);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->code, c.code);
        EXPECT_EQ(fault->message, c.message);
    }
    // A format's name in any case; given again, the same one.
    BarcodeOptions options;
    EXPECT_FALSE(options.set("format", "PNG"));
    EXPECT_FALSE(options.set("format", "png"));
    const std::optional<Fault> twice = options.set("format", "svg");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->code, FaultCode::option);
    EXPECT_EQ(twice->message, "--format is given twice, as \"PNG\" and \"svg\"");
    EXPECT_EQ(barcode("4006381333931", options).value().format, "png");
}

} // namespace
