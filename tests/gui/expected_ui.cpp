#include "expected_ui.h"

#include <windows.h>

#include <stdexcept>

namespace expected {

namespace {

std::string key_name(const std::string& kind)
{
    return "Compute the " + kind + " check digit";
}

// The first five groups share one arrangement: value label, input, key,
// result label, result, with the inputs as wide as their results.
void add_calculator_group(std::vector<Component>& rows, const std::string& group, const std::string& kind,
                          int digits, int field_width, int field_top)
{
    const std::string value_caption = "Value ( " + std::to_string(digits) + " digits) ";
    const std::string result_caption = "Result (" + std::to_string(digits + 1) + " digits)";
    rows.push_back({group + ".value label", Kind::Label, group, 8, 16, 0, 0, value_caption});
    rows.push_back({group + ".input", Kind::Input, group, 8, field_top, field_width, 21, "", digits});
    rows.push_back({group + ".key", Kind::Button, group, 174, 14, 116, 38, "", 0, key_name(kind)});
    rows.push_back({group + ".result label", Kind::Label, group, 334, 16, 0, 0, result_caption});
    rows.push_back({group + ".result", Kind::Result, group, 334, field_top, field_width, 21, ""});
}

std::vector<Component> build_components()
{
    // name, kind, parent, left, top, width, height, caption, max length
    std::vector<Component> rows = {
        {"gcalculEan13", Kind::Group, "", 31, 44, 523, 60, "EAN13"},
        {"gcalculEan8", Kind::Group, "", 31, 104, 523, 61, "EAN8"},
        {"gcalculupca", Kind::Group, "", 31, 164, 523, 61, "UPC-A"},
        {"gcalculEan14", Kind::Group, "", 31, 226, 523, 61, "EAN14"},
        {"gcalculSSCC", Kind::Group, "", 31, 288, 523, 61, "SSCC"},
        {"gcalculISBN", Kind::Group, "", 31, 349, 523, 101, "ISBN"},
        {"StatusBar1", Kind::StatusBar, "", 0, 490, 582, 19, "Fendrilux"},
        {"BitBtn1", Kind::Button, "", 8, 1, 456, 41, "Click here to discover our labelling and barcodes products "},
        {"BitBtn2", Kind::Button, "", 528, 3, 49, 35, "", 0, "Help"},
        {"BitBtn3", Kind::Button, "", 448, 450, 129, 41, "Quit"},
    };
    add_calculator_group(rows, "gcalculEan13", "EAN-13", 12, 121, 35);
    add_calculator_group(rows, "gcalculEan8", "EAN-8", 7, 121, 36);
    add_calculator_group(rows, "gcalculupca", "UPC-A", 11, 121, 35);
    add_calculator_group(rows, "gcalculEan14", "EAN-14", 13, 151, 35);
    add_calculator_group(rows, "gcalculSSCC", "SSCC", 17, 151, 35);
    const std::vector<Component> isbn = {
        {"labvalisbn", Kind::Label, "gcalculISBN", 8, 30, 0, 0, "Value ( 9 digits) "},
        {"evalisbnsanscle", Kind::Input, "gcalculISBN", 8, 49, 151, 21, "", 9},
        {"bcalculcleisbn", Kind::Button, "gcalculISBN", 174, 38, 116, 38, "", 0, key_name("ISBN")},
        {"labresisbn", Kind::Label, "gcalculISBN", 334, 9, 0, 0, "ISBN - Result (10 digits)"},
        {"evaleurisbn", Kind::Result, "gcalculISBN", 334, 28, 151, 21, ""},
        {"labreseanisbn", Kind::Label, "gcalculISBN", 334, 56, 0, 0, "EAN - Result (13 digits)"},
        {"evaleureanisbn", Kind::Result, "gcalculISBN", 334, 75, 151, 21, ""},
    };
    rows.insert(rows.end(), isbn.begin(), isbn.end());
    return rows;
}

} // namespace

std::string window_class(Kind kind)
{
    switch (kind) {
    case Kind::Group: return "TGroupBox";
    case Kind::Label: return "TLabel";
    case Kind::Input:
    case Kind::Result: return "TEdit";
    case Kind::Button: return "TBitBtn";
    case Kind::StatusBar: return "TStatusBar";
    case Kind::Image: return "TImage";
    }
    return "";
}

int scaled(int value, int dpi)
{
    return MulDiv(value, dpi, kDesignDpi);
}

std::string field_name(const Component& field)
{
    std::string label;
    for (const auto& row : components()) {
        if (&row == &field)
            return label;
        if (row.parent == field.parent && row.kind == Kind::Label)
            label = row.caption;
    }
    throw std::logic_error(field.name + " is not a row of the main window's table");
}

const std::vector<Component>& components()
{
    static const std::vector<Component> rows = build_components();
    return rows;
}

const std::vector<std::string>& tab_order()
{
    static const std::vector<std::string> order = {
        "gcalculEan13.input", "gcalculEan13.key", "gcalculEan8.input",  "gcalculEan8.key",
        "gcalculupca.input",  "gcalculupca.key",  "gcalculEan14.input", "gcalculEan14.key",
        "gcalculSSCC.input",  "gcalculSSCC.key",  "evalisbnsanscle",    "bcalculcleisbn",
        "BitBtn1",            "BitBtn2",          "BitBtn3",
    };
    return order;
}

const std::vector<Component>& help_components()
{
    // name, kind, parent, left, top, width, height, caption
    static const std::vector<Component> rows = {
        {"BitBtn1", Kind::Button, "", 168, 304, 129, 41, "Quit"},
        {"GroupBox1", Kind::Group, "", 16, 32, 449, 225, ""},
        {"Label1", Kind::Label, "GroupBox1", 7, 16, 0, 0,
         "Software that permits to calculate the checksum number (the last number)"},
        {"Label2", Kind::Label, "GroupBox1", 7, 36, 0, 0, "for several barcode's types"},
        {"Label3", Kind::Label, "GroupBox1", 7, 56, 0, 0,
         "Enter on the value zone , the initial value (without checksum)"},
        {"Label4", Kind::Label, "GroupBox1", 7, 87, 0, 0, "then click on  the button"},
        {"Image1", Kind::Image, "GroupBox1", 153, 79, 41, 33, ""},
        {"Label6", Kind::Label, "GroupBox1", 7, 144, 0, 0, "If you need labelling or barcodes generator"},
        // The product site's host is a build setting of the program.
        {"Label7", Kind::Label, "GroupBox1", 7, 168, 0, 0, "go on " FENDRILUX_SITE_HOST " to discover our products"},
        {"Label5", Kind::Label, "GroupBox1", 204, 87, 0, 0, "to show the value with checksum  number"},
    };
    return rows;
}

Rgb gradient_colour(int row, int height)
{
    constexpr int bands = 256;
    int band = 0;
    while (band < bands - 1 && row >= MulDiv(band + 1, height, bands))
        ++band;
    const auto channel = [band](int from, int to) { return from + MulDiv(band, to - from, bands - 1); };
    return {channel(kGradientStart.red, kGradientEnd.red), channel(kGradientStart.green, kGradientEnd.green),
            channel(kGradientStart.blue, kGradientEnd.blue)};
}

Calculator calculator_of(const std::string& group)
{
    Calculator calculator;
    for (const auto& row : components()) {
        if (row.parent != group)
            continue;
        if (row.kind == Kind::Input)
            calculator.input = row.name;
        else if (row.kind == Kind::Button)
            calculator.key = row.name;
        else if (row.kind == Kind::Result)
            calculator.results.push_back(row.name);
    }
    if (calculator.input.empty() || calculator.key.empty() || calculator.results.empty())
        throw std::logic_error("no calculator in group " + group);
    return calculator;
}

const std::vector<CalculatorCase>& calculator_cases()
{
    static const std::vector<CalculatorCase> cases = {
        {"gcalculEan13", "400638133393", {"4006381333931"}},
        {"gcalculEan13", "590123412345", {"5901234123457"}},
        {"gcalculEan13", "A00638133393", {"A006381333935"}},  // a letter counts 0 and stays
        {"gcalculEan13", "40063813339 ", {"40063813339 0"}},  // so does a blank
        {"gcalculEan13", "40063813339", {""}},
        {"gcalculEan8", "9638507", {"96385074"}},
        {"gcalculEan8", "96385O7", {"96385O74"}},             // a capital O, not a zero
        {"gcalculEan8", "963850", {""}},
        {"gcalculupca", "03600029145", {"036000291452"}},
        {"gcalculupca", "0360002914", {""}},
        {"gcalculEan14", "1001234567890", {"10012345678902"}},
        {"gcalculEan14", "100123456789", {""}},
        {"gcalculSSCC", "00614141123456789", {"006141411234567890"}},
        {"gcalculSSCC", "0061414112345678", {""}},
        {"gcalculISBN", "030640615", {"0306406152", "9780306406157"}},
        {"gcalculISBN", "", {"", ""}},
        {"gcalculISBN", "080442957", {"080442957X", "9780804429573"}},
        {"gcalculISBN", "12345678", {"", ""}},
    };
    return cases;
}

} // namespace expected
