// What Fendrilux looks like from outside: its windows, where they are, what
// they say, and what the calculators answer. The checks are driven by these
// tables, so a difference shows up as one row's name and values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace expected {

inline const std::string kApplicationClass = "TApplication";
inline const std::string kApplicationTitle = "Movastrin";
inline const std::string kMainClass = "TForm1";
inline const std::string kMainCaption = "Fendrilux";
inline constexpr int kClientWidth = 582;
inline constexpr int kClientHeight = 509;

// Labels size themselves to their caption in this font.
inline const std::string kLabelFontFace = "MS Sans Serif";
inline constexpr int kLabelFontHeight = -11;

// An edit that only shows results takes up to this many characters.
inline constexpr int kResultLimit = 20;

enum class Kind { Group, Label, Input, Result, Button, StatusBar, Image };

// The window class of each kind of control: the component's class name.
std::string window_class(Kind kind);

struct Component {
    std::string name;
    Kind kind;
    std::string parent; // empty: the window itself
    int left;
    int top;
    int width; // labels: their size comes from the caption
    int height;
    std::string caption; // the status bar's text must contain it
    int max_length = 0;  // inputs only
    // Buttons that show no caption: the name screen readers give them, which
    // is their window text.
    std::string spoken = "";
};

// The window text of a control: what a screen reader says for a button.
inline const std::string& window_text_of(const Component& row)
{
    return row.spoken.empty() ? row.caption : row.spoken;
}

// The name a screen reader gives an input or result field: the caption of
// the label right before it in its group.
std::string field_name(const Component& field);

// Every control of the main window, each parent's children in their
// creation order.
const std::vector<Component>& components();

// The controls a person reaches with Tab from the EAN13 input, in order;
// one more Tab returns to the first.
const std::vector<std::string>& tab_order();

// A group's calculator: where a value is typed, the key that computes it and
// the fields that show the results.
struct Calculator {
    std::string input;
    std::string key;
    std::vector<std::string> results;
};
Calculator calculator_of(const std::string& group);

struct CalculatorCase {
    std::string group;
    std::string typed;
    std::vector<std::string> results; // one per result field, in their order
};
const std::vector<CalculatorCase>& calculator_cases();

// The help window: made hidden at start-up and shown by BitBtn2 of the
// main window, modally. Its size is the whole window's, frame included.
inline const std::string kHelpClass = "TForm2";
inline const std::string kHelpCaption = "Help";
inline constexpr int kHelpWidth = 486;
inline constexpr int kHelpHeight = 384;
inline const std::string kHelpButton = "BitBtn2";

// The layout is drawn at 96 pixels per inch; on a finer screen every place
// and size is scaled as MulDiv(value, dpi, 96) rounds (halves away from zero).
inline constexpr int kDesignDpi = 96;
int scaled(int value, int dpi);
// A place or size on a finer screen may be off by this many pixels, for a
// rounding other than MulDiv's.
inline constexpr int kScaledTolerance = 1;

// The help window's controls, as components() is for the main window.
const std::vector<Component>& help_components();

// The backdrop of both windows: a vertical gradient of 256 bands from the
// start colour in the top row to the end colour in the bottom one. In the
// main window it stops at the status bar; in the help window it fills the
// whole client area, whatever its size.
struct Rgb {
    int red;
    int green;
    int blue;
    // As the screen captures hold a pixel: 0x00RRGGBB.
    constexpr std::uint32_t packed() const
    {
        return static_cast<std::uint32_t>((red << 16) | (green << 8) | blue);
    }
};
inline constexpr Rgb kGradientStart{241, 255, 223};
inline constexpr Rgb kGradientEnd{235, 254, 171};
inline constexpr int kMainBackdropHeight = 490;

// The colour of a row of a gradient `height` rows high: band i covers rows
// MulDiv(i, height, 256) up to MulDiv(i + 1, height, 256), and each channel
// is start + MulDiv(i, end - start, 255).
Rgb gradient_colour(int row, int height);

} // namespace expected
