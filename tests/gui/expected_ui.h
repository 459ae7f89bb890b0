// What Fendrilux looks like from outside: its windows, where they are, what
// they say, and what the calculators answer. The checks are driven by these
// tables, so a difference shows up as one row's name and values.
#pragma once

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

enum class Kind { Group, Label, Input, Result, Button, StatusBar };

// The window class of each kind of control: the component's class name.
std::string window_class(Kind kind);

struct Component {
    std::string name;
    Kind kind;
    std::string parent; // empty: the main window
    int left;
    int top;
    int width; // labels: their size comes from the caption
    int height;
    std::string caption; // the status bar's text must contain it
    int max_length = 0;  // inputs only
};

// Every control, each parent's children in their creation order.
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

} // namespace expected
