// TForm::LoadFromResource with the test forms in this program's resources:
// a good one, bound to its members and handlers, and one of each fault
// that must be refused with a message saying where it is.
#include "backdrop/Degradeur.h"
#include "platform/forms.h"
#include "win_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

class TGoodForm : public TForm {
public:
    static constexpr const char* ClassName = "TGoodForm";
    using TForm::TForm;

    TDegradeClass* Backdrop = nullptr;
    TGroupBox* Frame = nullptr;
    TEdit* Value = nullptr;
    TBitBtn* Compute = nullptr;
    TBitBtn* Quit = nullptr;

    std::vector<std::pair<std::string, TObject*>> calls;
    void ComputeClick(TObject* sender) { calls.emplace_back("ComputeClick", sender); }
    void QuitClick(TObject* sender) { calls.emplace_back("QuitClick", sender); }

protected:
    void Publish(TPublication& p) override
    {
        p.Field("Backdrop", Backdrop);
        p.Field("Frame", Frame);
        p.Field("Value", Value);
        p.Field("Compute", Compute);
        p.Field("Quit", Quit);
        p.Handler("ComputeClick", this, &TGoodForm::ComputeClick);
        p.Handler("QuitClick", this, &TGoodForm::QuitClick);
    }
};

// What each refused resource is read as: two members and one handler.
class TSmallForm : public TForm {
public:
    using TForm::TForm;
    TEdit* Value = nullptr;
    TBitBtn* Compute = nullptr;
    void ComputeClick(TObject*) {}

protected:
    void Publish(TPublication& p) override
    {
        p.Field("Value", Value);
        p.Field("Compute", Compute);
        p.Handler("ComputeClick", this, &TSmallForm::ComputeClick);
    }
};

RECT WindowRectIn(HWND window, HWND parent)
{
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

class GoodFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        form_ = std::make_unique<TGoodForm>(nullptr);
        ASSERT_NO_THROW(form_->LoadFromResource(TGoodForm::ClassName));
    }
    std::unique_ptr<TGoodForm> form_;
};

TEST_F(GoodFormTest, BindsEveryMemberToTheComponentOfItsName)
{
    TGoodForm& f = *form_;
    const struct {
        const char* name;
        TControl* member;
        TWinControl* parent;
    } members[] = {
        {"Backdrop", f.Backdrop, &f},
        {"Frame", f.Frame, &f},
        {"Value", f.Value, f.Frame},
        {"Compute", f.Compute, f.Frame},
        {"Quit", f.Quit, &f},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        ASSERT_NE(m.member, nullptr);
        EXPECT_EQ(m.member->Name, m.name);
        EXPECT_EQ(m.member->Owner(), &f);
        EXPECT_EQ(m.member->Parent(), m.parent);
    }
    // A component without a member of its own is made all the same.
    ASSERT_EQ(f.Frame->Controls().size(), 3u);
    EXPECT_EQ(f.Frame->Controls()[0]->Name, "Hint1");
}

TEST_F(GoodFormTest, AppliesThePropertiesToTheComponentsAndTheirWindows)
{
    TGoodForm& f = *form_;
    EXPECT_EQ(f.Name, "GoodForm");
    char caption[64] = {};
    GetWindowTextA(f.Handle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Layer test form");
    RECT client{};
    GetClientRect(f.Handle(), &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_FALSE(IsWindowVisible(f.Handle())) << "a loaded form stays hidden";

    EXPECT_EQ(f.Backdrop->StartColor(), 14680049);
    EXPECT_EQ(f.Backdrop->EndColor(), 11271915);
    EXPECT_EQ(f.Value->Text(), "978020137962");
    EXPECT_EQ(f.Value->MaxLength, 13);
    EXPECT_EQ(SendMessageA(f.Value->Handle(), EM_GETLIMITTEXT, 0, 0), 13);
    EXPECT_EQ(f.Compute->Caption(), "Compute");

    // Windows of nested controls are children of their container's window.
    ASSERT_TRUE(f.Compute->HandleAllocated());
    EXPECT_EQ(GetParent(f.Compute->Handle()), f.Frame->Handle());
    const RECT compute = WindowRectIn(f.Compute->Handle(), f.Frame->Handle());
    EXPECT_EQ(compute.left, 8);
    EXPECT_EQ(compute.top, 70);
    EXPECT_EQ(compute.right - compute.left, 90);
    EXPECT_EQ(compute.bottom - compute.top, 30);
}

TEST_F(GoodFormTest, EachButtonReachesItsOwnHandler)
{
    TGoodForm& f = *form_;
    ShowWindow(f.Handle(), SW_SHOWNOACTIVATE);
    PumpMessages(50ms);
    const struct {
        const char* way;
        TBitBtn* button;
        const char* handler;
        bool byWindow;
    } cases[] = {
        {"OnClick of Compute", f.Compute, "ComputeClick", false},
        {"OnClick of Quit", f.Quit, "QuitClick", false},
        // The click of a button inside a group box goes to the group box's window.
        {"BM_CLICK on Compute", f.Compute, "ComputeClick", true},
        {"BM_CLICK on Quit", f.Quit, "QuitClick", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        f.calls.clear();
        if (c.byWindow) {
            SendMessageA(c.button->Handle(), BM_CLICK, 0, 0);
        } else {
            ASSERT_TRUE(c.button->OnClick);
            c.button->OnClick(c.button);
        }
        ASSERT_EQ(f.calls.size(), 1u);
        EXPECT_EQ(f.calls[0].first, c.handler);
        EXPECT_EQ(f.calls[0].second, c.button) << "the sender is the button";
    }
}

TEST(FormReaderTest, RefusesAFaultyResourceSayingWhereTheFaultIs)
{
    const struct {
        const char* className;
        std::vector<std::string> mentions;
    } cases[] = {
        {"TBadProperty", {"TBADPROPERTY", "line 6", "Compute.Colour", "unknown property"}},
        {"TBadKind", {"TBADKIND", "line 5", "Compute.Width", "'wide'"}},
        {"TBadNested", {"TBADNESTED", "line 5", "Value.MaxLength"}},
        {"TBadRoot", {"TBADROOT", "line 3", "BadRoot.Position"}},
        {"TBadClass", {"TBADCLASS", "line 4", "Gadget", "unknown class TFrobnicator"}},
        {"TBadGlyph", {"TBADGLYPH", "line 5", "Compute.Glyph", "NOSUCHBITMAP"}},
        {"TBadHandler", {"TBADHANDLER", "line 5", "Compute.OnClick", "ComputeClik"}},
        {"TMissingMember", {"TMISSINGMEMBER", "Value"}},
        {"TWrongClass", {"TWRONGCLASS", "line 2", "Value", "TBitBtn"}},
        {"TOtherClass", {"TOTHERCLASS", "TSomeOtherForm", "TOtherClass"}},
        {"TDuplicateName", {"TDUPLICATENAME", "line 6", "Value", "already exists"}},
        {"TNoSuchForm", {"TNOSUCHFORM", "not found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        TSmallForm form(nullptr);
        try {
            form.LoadFromResource(c.className);
            ADD_FAILURE() << "the resource was accepted";
        } catch (const EFormError& error) {
            const std::string message = error.what();
            for (const auto& mention : c.mentions)
                EXPECT_NE(message.find(mention), std::string::npos) << "'" << mention << "' missing in: " << message;
        }
        EXPECT_FALSE(form.HandleAllocated()) << "no window for a refused form";
    }
}

// An icon is a property like any other: a missing one is refused where it
// is named, before the form gets a window.
TEST(FormReaderTest, RefusesAMissingIconSayingWhereItIsNamed)
{
    TSmallForm form(nullptr);
    try {
        form.LoadFromResource("TBadIcon");
        ADD_FAILURE() << "the resource was accepted";
    } catch (const EFormError& error) {
        const std::string message = error.what();
        for (const char* mention : {"TBADICON", "line 2", "BadIcon.Icon", "NOSUCHICON"})
            EXPECT_NE(message.find(mention), std::string::npos) << "'" << mention << "' missing in: " << message;
    }
    EXPECT_FALSE(form.HandleAllocated()) << "no window for a refused form";
}

} // namespace
