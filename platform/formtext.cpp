#include "formtext.h"

#include <cctype>
#include <limits>

namespace {

bool isIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

class Parser {
public:
    Parser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    FormObject document()
    {
        FormObject root = object();
        skipBlanks();
        if (pos_ != text_.size())
            fail("unexpected text after the last 'end'");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw EFormError(std::string(source_) + ", line " + std::to_string(line_) + ": " + what);
    }

    void skipBlanks()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n')
                ++line_;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                break;
            ++pos_;
        }
    }

    bool atEnd()
    {
        skipBlanks();
        return pos_ == text_.size();
    }

    char peek()
    {
        skipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void expect(char c)
    {
        if (peek() != c)
            fail(std::string("'") + c + "' expected");
        ++pos_;
    }

    std::string identifier(const char* what)
    {
        if (!isIdentStart(peek()))
            fail(std::string(what) + " expected");
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isIdentChar(text_[pos_]))
            ++pos_;
        return std::string(text_.substr(start, pos_ - start));
    }

    // A property name may be dotted: Font.Name.
    std::string propertyName()
    {
        std::string name = identifier("property name");
        while (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            name += '.' + identifier("property name");
        }
        return name;
    }

    bool nextWordIs(std::string_view word)
    {
        skipBlanks();
        std::size_t end = pos_;
        while (end < text_.size() && isIdentChar(text_[end]))
            ++end;
        return sameWord(text_.substr(pos_, end - pos_), word);
    }

    FormObject object()
    {
        if (!nextWordIs("object"))
            fail("'object' expected");
        FormObject result;
        result.line = line_;
        identifier("object");
        result.name = identifier("component name");
        expect(':');
        result.className = identifier("class name");
        for (;;) {
            if (atEnd())
                fail("'end' of " + result.name + " missing");
            if (nextWordIs("end")) {
                identifier("end");
                return result;
            }
            if (nextWordIs("object")) {
                result.children.push_back(object());
                continue;
            }
            result.properties.push_back(property(result.name));
        }
    }

    FormProperty property(const std::string& owner)
    {
        FormProperty result;
        result.line = line_;
        result.name = propertyName();
        expect('=');
        result.value = value(owner + "." + result.name);
        return result;
    }

    std::vector<std::vector<FormProperty>> collection(const std::string& where)
    {
        std::vector<std::vector<FormProperty>> items;
        while (peek() != '>') {
            if (!nextWordIs("item"))
                fail("'item' or '>' expected in " + where);
            identifier("item");
            std::vector<FormProperty> item;
            while (!nextWordIs("end")) {
                if (atEnd())
                    fail("'end' of an item of " + where + " missing");
                item.push_back(property(where));
            }
            identifier("end");
            items.push_back(std::move(item));
        }
        ++pos_;
        return items;
    }

    FormValue value(const std::string& where)
    {
        FormValue v;
        const char c = peek();
        if (nextWordIs("end") || nextWordIs("object"))
            fail("value of " + where + " expected");
        if (c == '\'' || c == '#') {
            v.kind = FormValue::Kind::String;
            v.text = stringValue(where);
        } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            v.kind = FormValue::Kind::Integer;
            v.integer = integerValue(where);
        } else if (c == '[') {
            v.kind = FormValue::Kind::Set;
            ++pos_;
            if (peek() != ']') {
                for (;;) {
                    v.items.push_back(identifier("set member"));
                    if (peek() != ',')
                        break;
                    ++pos_;
                }
            }
            expect(']');
        } else if (c == '<') {
            v.kind = FormValue::Kind::Collection;
            ++pos_;
            v.collection = collection(where);
        } else if (isIdentStart(c)) {
            v.kind = FormValue::Kind::Identifier;
            v.text = identifier("value");
        } else {
            fail("value of " + where + " expected");
        }
        return v;
    }

    std::int64_t integerValue(const std::string& where)
    {
        bool negative = false;
        if (text_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        const bool hex = pos_ < text_.size() && text_[pos_] == '$';
        if (hex)
            ++pos_;
        const int base = hex ? 16 : 10;
        std::int64_t magnitude = 0;
        std::size_t digits = 0;
        for (; pos_ < text_.size(); ++pos_, ++digits) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_])));
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            if (digit < 0)
                break;
            magnitude = magnitude * base + digit;
            if (magnitude > std::numeric_limits<std::uint32_t>::max())
                fail("number of " + where + " out of range");
        }
        if (digits == 0 || (pos_ < text_.size() && isIdentChar(text_[pos_])))
            fail("malformed number in " + where);
        return negative ? -magnitude : magnitude;
    }

    // 'quoted' and #code pieces side by side, and pieces joined with +.
    std::string stringValue(const std::string& where)
    {
        std::string result;
        for (;;) {
            const char c = pos_ < text_.size() ? text_[pos_] : '\0';
            if (c == '\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                        fail("unterminated string in " + where);
                    if (text_[pos_] == '\'') {
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                            result += '\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    result += text_[pos_++];
                }
            } else if (c == '#') {
                ++pos_;
                const std::int64_t code = integerValue(where);
                if (code < 1 || code > 255)
                    fail("character code out of range in " + where);
                result += static_cast<char>(code);
            } else if (peek() == '+') {
                ++pos_;
                skipBlanks();
                if (pos_ >= text_.size() || (text_[pos_] != '\'' && text_[pos_] != '#'))
                    fail("string expected after '+' in " + where);
            } else {
                return result;
            }
        }
    }

    std::string_view text_;
    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

const char* kindName(FormValue::Kind kind)
{
    switch (kind) {
    case FormValue::Kind::Integer: return "a number";
    case FormValue::Kind::String: return "a string";
    case FormValue::Kind::Identifier: return "an identifier";
    case FormValue::Kind::Set: return "a set";
    case FormValue::Kind::Collection: return "a collection";
    }
    return "a value";
}

void requireKind(const FormValue& value, FormValue::Kind kind)
{
    if (value.kind != kind)
        throw EFormError(std::string(kindName(kind)) + " expected, found " + value.describe());
}

} // namespace

std::string FormValue::describe() const
{
    switch (kind) {
    case Kind::Integer: return "the number " + std::to_string(integer);
    case Kind::String: return "the string '" + text + "'";
    case Kind::Identifier: return "the identifier " + text;
    case Kind::Set: return "a set";
    case Kind::Collection: return "a collection";
    }
    return {};
}

int FormValue::asInteger() const
{
    requireKind(*this, Kind::Integer);
    if (integer < std::numeric_limits<int>::min() || integer > std::numeric_limits<int>::max())
        throw EFormError("the number " + std::to_string(integer) + " is out of range");
    return static_cast<int>(integer);
}

const std::string& FormValue::asString() const
{
    requireKind(*this, Kind::String);
    return text;
}

const std::string& FormValue::asIdentifier() const
{
    requireKind(*this, Kind::Identifier);
    return text;
}

bool FormValue::asBoolean() const
{
    if (kind == Kind::Identifier && sameWord(text, "True"))
        return true;
    if (kind == Kind::Identifier && sameWord(text, "False"))
        return false;
    throw EFormError("True or False expected, found " + describe());
}

const std::vector<std::string>& FormValue::asSet() const
{
    requireKind(*this, Kind::Set);
    return items;
}

const std::vector<std::vector<FormProperty>>& FormValue::asCollection() const
{
    requireKind(*this, Kind::Collection);
    return collection;
}

FormObject ReadFormText(std::string_view text, std::string_view source)
{
    return Parser(text, source).document();
}
