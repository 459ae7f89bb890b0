// Reader for the text form resources that describe each window: a tree of
// objects, each with a name, a class and a list of property assignments.
//
//   object Form1: TForm1
//     Caption = 'Fendrilux'      strings in single quotes, '' for a quote,
//     ClientWidth = 582          #nn for a character code, + to join lines
//     Font.Style = []            sets of identifiers
//     OnClick = BitBtn3Click     identifiers: constants, resources, handlers
//     Panels = <                 collections: items of property lists
//       item
//         Width = 50
//       end>
//     object DegradeClass1: TDegradeClass
//     end
//   end
//
// Kept free of Win32 so that it can be tested on any machine.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class EFormError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FormProperty;

struct FormValue {
    enum class Kind { Integer, String, Identifier, Set, Collection };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;               // string or identifier
    std::vector<std::string> items; // set members
    std::vector<std::vector<FormProperty>> collection;

    // Each of these raises EFormError saying what was expected and found.
    int asInteger() const;
    const std::string& asString() const;
    const std::string& asIdentifier() const;
    bool asBoolean() const;
    const std::vector<std::string>& asSet() const;
    const std::vector<std::vector<FormProperty>>& asCollection() const;
    std::string describe() const;
};

struct FormProperty {
    std::string name;
    FormValue value;
    int line = 0;
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Parses a whole form text; `source` names it in error messages.
FormObject ReadFormText(std::string_view text, std::string_view source);
