#include "platform/formtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const sample = R"(object Form1: TForm1
  Caption = 'It''s Fendrilux'
  ClientWidth = 582
  Color = $00DFFFF1
  Font.Height = -11
  Font.Style = [fsBold, fsItalic]
  Visible = False
  object StatusBar1: TStatusBar
    Panels = <
      item
        Text = 'a'#169'b' +
          ' c'
        Width = 50
      end
      item
      end>
  end
  object gcalcul: TGroupBox
    object labval: TLabel
      Caption = ''
    end
  end
end
)";

TEST(FormText, ReadsObjectsPropertiesAndValues)
{
    const FormObject form = ReadFormText(sample, "TFORM1");
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.className, "TForm1");
    ASSERT_EQ(form.properties.size(), 6u);
    EXPECT_EQ(form.properties[0].value.asString(), "It's Fendrilux");
    EXPECT_EQ(form.properties[1].value.asInteger(), 582);
    EXPECT_EQ(form.properties[2].value.asInteger(), 0x00DFFFF1);
    EXPECT_EQ(form.properties[3].name, "Font.Height");
    EXPECT_EQ(form.properties[3].value.asInteger(), -11);
    EXPECT_EQ(form.properties[4].value.asSet(), (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_FALSE(form.properties[5].value.asBoolean());

    ASSERT_EQ(form.children.size(), 2u);
    const auto& panels = form.children[0].properties.at(0).value.asCollection();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0].at(0).value.asString(), "a\xA9" "b c");
    EXPECT_EQ(panels[0].at(1).value.asInteger(), 50);
    EXPECT_TRUE(panels[1].empty());

    const FormObject& group = form.children[1];
    ASSERT_EQ(group.children.size(), 1u);
    EXPECT_EQ(group.children[0].name, "labval");
    EXPECT_EQ(group.children[0].line, 19);
    EXPECT_EQ(group.children[0].properties.at(0).value.asString(), "");
}

TEST(FormText, RefusesBrokenTextSayingWhereAndWhat)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"", "TFORM1, line 1: 'object' expected"},
        {"object Form1 TForm1\nend", "TFORM1, line 1: ':' expected"},
        {"object Form1: TForm1\n  Caption = 'open\nend", "TFORM1, line 2: unterminated string in Form1.Caption"},
        {"object Form1: TForm1\n  Width = 12px\nend", "TFORM1, line 2: malformed number in Form1.Width"},
        {"object Form1: TForm1\n  Width = 99999999999\nend", "TFORM1, line 2: number of Form1.Width out of range"},
        {"object Form1: TForm1\n  object B: TBitBtn\n  Left = 1\n", "TFORM1, line 4: 'end' of B missing"},
        {"object Form1: TForm1\n  Caption = 'a' +\nend", "TFORM1, line 3: string expected after '+' in Form1.Caption"},
        {"object Form1: TForm1\n  Caption = #0\nend", "TFORM1, line 2: character code out of range in Form1.Caption"},
        {"object Form1: TForm1\n  Width = \nend", "TFORM1, line 3: value of Form1.Width expected"},
        {"object Form1: TForm1\nend\nend", "TFORM1, line 3: unexpected text after the last 'end'"},
        {"object Form1: TForm1\n  Panels = <\n    Width = 1\n  >\nend", "TFORM1, line 3: 'item' or '>' expected in Form1.Panels"},
    };
    for (const auto& c : cases) {
        try {
            ReadFormText(c.text, "TFORM1");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EFormError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

TEST(FormText, ValuesOfAnotherKindAreRefusedByName)
{
    const FormObject form = ReadFormText("object F: TF\n  A = 'text'\n  B = clRed\n  C = 7\nend", "X");
    EXPECT_THROW(form.properties[0].value.asInteger(), EFormError);
    EXPECT_THROW(form.properties[1].value.asString(), EFormError);
    EXPECT_THROW(form.properties[1].value.asBoolean(), EFormError);
    EXPECT_THROW(form.properties[2].value.asIdentifier(), EFormError);
    try {
        form.properties[0].value.asInteger();
    } catch (const EFormError& error) {
        EXPECT_STREQ(error.what(), "a number expected, found the string 'text'");
    }
}

} // namespace
