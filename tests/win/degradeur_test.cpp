// The gradient backdrop on a form of its own: what it leaves to repaint
// when its colours are set, and the pixels it paints.
#include "backdrop/Degradeur.h"
#include "platform/forms.h"
#include "win_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using namespace std::chrono_literals;

// 200 x 490 client pixels, magenta beneath a backdrop from 14680049 to 11271915.
class TGradientForm : public TForm {
public:
    static constexpr const char* ClassName = "TGradientForm";
    using TForm::TForm;
    TDegradeClass* Backdrop = nullptr;

protected:
    void Publish(TPublication& p) override { p.Field("Backdrop", Backdrop); }
};

constexpr COLORREF FormColor = RGB(255, 0, 255);
constexpr COLORREF StartRGB = RGB(241, 255, 223); // 14680049
constexpr COLORREF EndRGB = RGB(235, 254, 171);   // 11271915

// Puts a system colour back as it was, whatever the test did.
class SystemColorChange {
public:
    SystemColorChange(int index, COLORREF color) : index_(index), saved_(GetSysColor(index))
    {
        SetSysColors(1, &index_, &color);
    }
    ~SystemColorChange() { SetSysColors(1, &index_, &saved_); }
    SystemColorChange(const SystemColorChange&) = delete;
    SystemColorChange& operator=(const SystemColorChange&) = delete;

private:
    int index_;
    COLORREF saved_;
};

class DegradeTest : public testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TGradientForm>(nullptr);
        form_->LoadFromResource(TGradientForm::ClassName);
        ASSERT_NE(form_->Backdrop, nullptr);
    }

    TDegradeClass& Backdrop() { return *form_->Backdrop; }
    HWND Window() const { return form_->Handle(); }

    // Shows the form, lets every paint and window-system event pass, then
    // marks everything as painted.
    void ShowAndSettle()
    {
        ShowWindow(Window(), SW_SHOWNOACTIVATE);
        UpdateWindow(Window());
        PumpMessages(150ms);
        ValidateRect(Window(), nullptr);
    }

    // The part of the form waiting to be repainted, or an empty rectangle.
    RECT UpdateArea() const
    {
        RECT area{};
        if (!GetUpdateRect(Window(), &area, FALSE))
            return RECT{};
        return area;
    }

    std::unique_ptr<TGradientForm> form_;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string RectText(const RECT& r)
{
    std::ostringstream text;
    text << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
    return text.str();
}

TEST_F(DegradeTest, FillsTheFormsClientAreaFromTheResource)
{
    RECT client{};
    GetClientRect(Window(), &client);
    ASSERT_EQ(client.bottom, 490);
    EXPECT_TRUE(SameRect(Backdrop().BoundsRect(), client)) << RectText(Backdrop().BoundsRect());
    EXPECT_EQ(Backdrop().StartColor(), 14680049);
    EXPECT_EQ(Backdrop().EndColor(), 11271915);
}

TEST_F(DegradeTest, SettingAColourRepaintsTheControlsAreaOnlyWhenItChanges)
{
    using Setter = void (TDegradeClass::*)(TColor);
    const struct {
        const char* name;
        Setter set;
        TColor value;
        bool repaints;
    } cases[] = {
        {"same StartColor", &TDegradeClass::SetStartColor, 14680049, false},
        {"same EndColor", &TDegradeClass::SetEndColor, 11271915, false},
        {"new StartColor", &TDegradeClass::SetStartColor, clRed, true},
        {"new EndColor", &TDegradeClass::SetEndColor, clBlue, true},
        // The same pixels, but another colour value: it is new.
        {"StartColor as a system colour", &TDegradeClass::SetStartColor, clBtnFace, true},
    };
    // A control that does not cover the whole form, so that its own area
    // can be told from the form's.
    Backdrop().Align = TAlign::alNone;
    Backdrop().SetBounds(20, 30, 100, 200);
    const RECT bounds{20, 30, 120, 230};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Backdrop().SetStartColor(14680049);
        Backdrop().SetEndColor(11271915);
        ShowAndSettle();
        ASSERT_FALSE(GetUpdateRect(Window(), nullptr, FALSE)) << "the form was not fully painted";

        (Backdrop().*c.set)(c.value);

        const RECT area = UpdateArea();
        if (c.repaints)
            EXPECT_TRUE(SameRect(area, bounds)) << RectText(area);
        else
            EXPECT_TRUE(IsRectEmpty(&area)) << RectText(area);
    }
}

TEST_F(DegradeTest, PaintsTheStartColourAtTheTopAndTheEndColourAtTheBottom)
{
    const ClientPicture picture = ClientPicture::Printed(Window());
    ASSERT_EQ(picture.Height(), 490);
    const struct {
        int row;
        COLORREF color;
    } rows[] = {{0, StartRGB}, {1, StartRGB}, {488, EndRGB}, {489, EndRGB}};
    for (const auto& r : rows)
        EXPECT_TRUE(picture.RowIs(r.row, r.color))
            << "row " << r.row << " starts with " << ColorText(picture.Pixel(0, r.row)) << ", expected "
            << ColorText(r.color);
    // Between them, neither end colour nor the form's own colour.
    EXPECT_NE(picture.Pixel(100, 245), StartRGB);
    EXPECT_NE(picture.Pixel(100, 245), EndRGB);
    EXPECT_NE(picture.Pixel(100, 245), FormColor);
}

TEST_F(DegradeTest, EqualColoursGiveAUniformFill)
{
    const TColor colors[] = {static_cast<TColor>(RGB(12, 34, 56)), clBlack, clWhite, clBtnFace};
    for (TColor color : colors) {
        SCOPED_TRACE(ColorText(ColorToRGB(color)));
        Backdrop().SetStartColor(color);
        Backdrop().SetEndColor(color);
        EXPECT_EQ(ClientPicture::Printed(Window()).FirstOtherThan(ColorToRGB(color)), "");
    }
}

TEST_F(DegradeTest, SystemColoursFollowAChangeAtTheNextPaint)
{
    Backdrop().SetStartColor(clBtnFace);
    Backdrop().SetEndColor(clBtnFace);
    const COLORREF original = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(ClientPicture::Printed(Window()).FirstOtherThan(original), "");

    const COLORREF changed = original == RGB(10, 120, 200) ? RGB(200, 120, 10) : RGB(10, 120, 200);
    {
        const SystemColorChange change(COLOR_BTNFACE, changed);
        ASSERT_EQ(GetSysColor(COLOR_BTNFACE), changed);
        EXPECT_EQ(ClientPicture::Printed(Window()).FirstOtherThan(changed), "");
    }
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), original);
    EXPECT_EQ(ClientPicture::Printed(Window()).FirstOtherThan(original), "");
}

// The window itself: a new colour reaches the screen through WM_PAINT and
// its off-screen buffer, which covers only the area to repaint.
TEST_F(DegradeTest, TheWindowShowsANewColourAfterItsNextPaint)
{
    Backdrop().Align = TAlign::alNone;
    Backdrop().SetBounds(20, 30, 100, 200);
    ShowAndSettle();
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    const COLORREF green = RGB(0, 160, 0);
    Backdrop().SetStartColor(static_cast<TColor>(green));
    Backdrop().SetEndColor(static_cast<TColor>(green));
    UpdateWindow(Window());

    const ClientPicture shown = ClientPicture::Shown(Window());
    const struct {
        int x;
        int y;
        COLORREF color;
    } points[] = {
        {20, 30, green}, {119, 229, green}, {70, 130, green}, // the control's corners and middle
        {19, 30, FormColor}, {20, 29, FormColor}, {120, 229, FormColor}, {119, 230, FormColor},
    };
    for (const auto& p : points)
        EXPECT_EQ(ColorText(shown.Pixel(p.x, p.y)), ColorText(p.color)) << "at " << p.x << ", " << p.y;
}

} // namespace
