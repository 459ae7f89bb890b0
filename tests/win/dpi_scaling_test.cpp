// The layer's scaling for a screen's resolution: a form laid out at 96 dpi
// moved across screens of several resolutions keeps to its layout scaled
// from the 96-dpi values, with no drift, and pictures come in the size
// drawn for the nearest resolution. The resolution is asked of what the
// running Windows offers, down to the system's.
#include "backdrop/Degradeur.h"
#include "platform/dpi.h"
#include "platform/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The good test form, with only what reading it needs.
class TScaledForm : public TForm {
public:
    static constexpr const char* ClassName = "TGoodForm";
    using TForm::TForm;
    TDegradeClass* Backdrop = nullptr;
    void Click(TObject*) {}

protected:
    void Publish(TPublication& p) override
    {
        p.Field("Backdrop", Backdrop);
        p.Handler("ComputeClick", this, &TScaledForm::Click);
        p.Handler("QuitClick", this, &TScaledForm::Click);
    }
};

struct Placed {
    TControl* control;
    RECT designed;
};

// Every control of the form below `parent` except labels, which take their
// size from their caption.
void collectPlaced(const TWinControl& parent, std::vector<Placed>& out)
{
    for (TControl* child : parent.Controls()) {
        if (!dynamic_cast<TLabel*>(child) && child->Align == TAlign::alNone)
            out.push_back({child, child->BoundsRect()});
        if (auto* container = dynamic_cast<TWinControl*>(child))
            collectPlaced(*container, out);
    }
}

RECT scaled(const RECT& designed, int dpi)
{
    const int left = MulDiv(designed.left, dpi, 96);
    const int top = MulDiv(designed.top, dpi, 96);
    return {left, top, left + MulDiv(designed.right - designed.left, dpi, 96),
            top + MulDiv(designed.bottom - designed.top, dpi, 96)};
}

TEST(DpiScaling, EveryResolutionScalesFromTheDesignAndNeverFromTheOneBefore)
{
    TScaledForm form(nullptr);
    form.LoadFromResource(TScaledForm::ClassName);
    std::vector<Placed> placed;
    collectPlaced(form, placed);
    ASSERT_FALSE(placed.empty());

    // Rounding each step's result again would drift: 120 then 168 then 144
    // gives other values than scaling 96-dpi ones once.
    for (int dpi : {120, 168, 144, 192, 96}) {
        SCOPED_TRACE("at " + std::to_string(dpi) + " dpi");
        form.ScaleTo(dpi);
        RECT client{};
        GetClientRect(form.Handle(), &client);
        EXPECT_EQ(client.right, MulDiv(320, dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(200, dpi, 96));
        EXPECT_EQ(form.Font().Height, MulDiv(-11, dpi, 96));
        for (const auto& p : placed) {
            SCOPED_TRACE(p.control->Name);
            const RECT wanted = scaled(p.designed, dpi);
            const RECT actual = p.control->BoundsRect();
            EXPECT_EQ(actual.left, wanted.left);
            EXPECT_EQ(actual.top, wanted.top);
            EXPECT_EQ(actual.right, wanted.right);
            EXPECT_EQ(actual.bottom, wanted.bottom);
        }
    }
}

TEST(DpiScaling, PicturesComeInTheSizeDrawnForTheNearestResolution)
{
    // The test program carries the key drawn for 96, 120 and 144 dpi only.
    const struct {
        int dpi;
        int width;
    } cases[] = {
        {96, 31},  {107, 31}, // nearer 96 than 120
        {109, 39}, {120, 39}, {132, 39}, // halfway between two: the smaller
        {133, 47}, {144, 47},
        {192, 47}, // none drawn for 192: the nearest there is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.dpi) + " dpi");
        const TBitmap key("GOLDKEY", c.dpi);
        EXPECT_EQ(key.Width(), c.width);
        EXPECT_EQ(key.Height(), c.width);
    }
}

// Stand-ins for the functions newer Windows has, at resolutions that no
// screen of the tests has, recording what they were asked.
struct AskedDpi {
    static inline HWND window = nullptr;
    static inline HMONITOR monitor = nullptr;
    static inline int kind = -1;
};

UINT WINAPI dpiOfWindow(HWND window)
{
    AskedDpi::window = window;
    return 240;
}

UINT WINAPI noDpiOfWindow(HWND)
{
    return 0; // what Windows answers for a handle that is no window
}

HRESULT WINAPI dpiOfMonitor(HMONITOR monitor, int kind, UINT* dpiX, UINT* dpiY)
{
    AskedDpi::monitor = monitor;
    AskedDpi::kind = kind;
    *dpiX = *dpiY = 168;
    return S_OK;
}

HRESULT WINAPI failingDpiOfMonitor(HMONITOR, int, UINT*, UINT*)
{
    return E_INVALIDARG;
}

TEST(DpiScaling, AWindowsResolutionIsItsOwnOrElseItsScreensOrElseTheSystems)
{
    TScaledForm form(nullptr);
    form.LoadFromResource(TScaledForm::ClassName);
    const HWND window = form.Handle();
    const HMONITOR screen = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    const int system = SystemPixelsPerInch();
    ASSERT_NE(system, 240);
    ASSERT_NE(system, 168);

    const struct {
        const char* windows;
        DpiQueries queries;
        int dpi;
        bool asksTheScreen;
    } cases[] = {
        {"10 (1607) and later", {dpiOfWindow, dpiOfMonitor}, 240, false},
        {"8.1 to 10 (1511)", {nullptr, dpiOfMonitor}, 168, true},
        {"10 (1607), the window unknown", {noDpiOfWindow, dpiOfMonitor}, 168, true},
        {"8.1, the screen unknown", {nullptr, failingDpiOfMonitor}, system, false},
        {"before 8.1", {nullptr, nullptr}, system, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Windows ") + c.windows);
        AskedDpi::monitor = nullptr;
        AskedDpi::kind = -1;
        EXPECT_EQ(WindowPixelsPerInch(window, c.queries), c.dpi);
        if (c.asksTheScreen) {
            EXPECT_EQ(AskedDpi::monitor, screen) << "not the screen the window is on";
            EXPECT_EQ(AskedDpi::kind, 0) << "not the effective resolution (MDT_EFFECTIVE_DPI)";
        }
    }
    EXPECT_EQ(AskedDpi::window, window);
}

TEST(DpiScaling, APointsResolutionIsItsScreensOrElseTheSystems)
{
    const POINT point{10, 10};
    AskedDpi::monitor = nullptr;
    EXPECT_EQ(PointPixelsPerInch(point, {nullptr, dpiOfMonitor}), 168);
    EXPECT_EQ(AskedDpi::monitor, MonitorFromPoint(point, MONITOR_DEFAULTTOPRIMARY));
    EXPECT_EQ(PointPixelsPerInch(point, {nullptr, failingDpiOfMonitor}), SystemPixelsPerInch());
    EXPECT_EQ(PointPixelsPerInch(point, {}), SystemPixelsPerInch());
}

} // namespace
