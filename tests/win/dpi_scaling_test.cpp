// The layer's scaling for a screen's resolution: a form laid out at 96 dpi
// moved across screens of several resolutions keeps to its layout scaled
// from the 96-dpi values, with no drift, and pictures come in the size
// drawn for the nearest resolution.
#include "backdrop/Degradeur.h"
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

} // namespace
