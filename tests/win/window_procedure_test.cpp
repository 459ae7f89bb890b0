// An error thrown by an event handler stops at the window procedure and is
// shown by the application's error box; the program goes on. The box is
// modal, so a second thread finds it, records what it says and closes it.
#include "platform/forms.h"
#include "win_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A windowless control whose next paint fails while it is armed.
class TThrowingPaint : public TGraphicControl {
public:
    static constexpr const char* ClassName = "TThrowingPaint";
    using TGraphicControl::TGraphicControl;
    bool armed = false;
    int failures = 0;

protected:
    void Paint() override
    {
        Canvas().Brush.Color = clWhite;
        Canvas().FillRect(RECT{0, 0, Width(), Height()});
        if (armed) {
            armed = false;
            ++failures;
            throw std::runtime_error("the gradient cannot be drawn");
        }
    }
};

class TThrowForm : public TForm {
public:
    static constexpr const char* ClassName = "TThrowForm";
    using TForm::TForm;
    TBitBtn* Fail = nullptr;
    TThrowingPaint* Painter = nullptr;
    std::function<void()> onFail;
    int clicks = 0;
    void FailClick(TObject*)
    {
        ++clicks;
        if (onFail)
            onFail();
    }

protected:
    void Publish(TPublication& p) override
    {
        p.Field("Fail", Fail);
        p.Field("Painter", Painter);
        p.Handler("FailClick", this, &TThrowForm::FailClick);
    }
};

struct SeenBox {
    std::string caption;
    std::string text; // the texts of its static controls, one per line
};

// Watches the windows of one thread for dialog boxes ("#32770"), records
// each and closes it with its OK button. It also posts that thread a
// message now and then, so that a message loop waiting there wakes up to
// check its own end condition.
class BoxWatcher {
public:
    explicit BoxWatcher(DWORD thread) : thread_(thread), worker_([this] { Run(); }) {}
    ~BoxWatcher() { Stop(); }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    void Stop()
    {
        stop_ = true;
        if (worker_.joinable())
            worker_.join();
    }
    std::vector<SeenBox> Seen()
    {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t SeenCount()
    {
        const std::lock_guard lock(mutex_);
        return seen_.size();
    }

private:
    static std::string TextOf(HWND window)
    {
        char text[512] = {};
        DWORD_PTR copied = 0;
        SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                            &copied);
        return text;
    }

    static BOOL CALLBACK FindBox(HWND window, LPARAM found)
    {
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        if (std::string(className) == "#32770" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    static BOOL CALLBACK CollectText(HWND child, LPARAM box)
    {
        char className[16] = {};
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") == 0) {
            const std::string text = TextOf(child);
            if (!text.empty())
                reinterpret_cast<SeenBox*>(box)->text += text + "\n";
        }
        return TRUE;
    }

    // OK first; then the close box; and if the box still stays, WM_QUIT,
    // which ends any modal loop: the test then fails instead of hanging.
    void Close(HWND box) const
    {
        const auto gone = [box] {
            for (int i = 0; i < 200 && IsWindow(box) && IsWindowVisible(box); ++i)
                std::this_thread::sleep_for(10ms);
            return !IsWindow(box) || !IsWindowVisible(box);
        };
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        if (gone())
            return;
        PostMessageA(box, WM_CLOSE, 0, 0);
        if (gone())
            return;
        PostThreadMessageA(thread_, WM_QUIT, 0, 0);
        gone();
    }

    void Run()
    {
        while (!stop_) {
            HWND box = nullptr;
            EnumThreadWindows(thread_, FindBox, reinterpret_cast<LPARAM>(&box));
            if (box) {
                SeenBox seen;
                seen.caption = TextOf(box);
                EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&seen));
                {
                    const std::lock_guard lock(mutex_);
                    seen_.push_back(seen);
                }
                Close(box);
            }
            PostThreadMessageA(thread_, WM_NULL, 0, 0);
            std::this_thread::sleep_for(20ms);
        }
    }

    DWORD thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenBox> seen_;
    std::thread worker_;
};

class WindowProcedureTest : public testing::Test {
protected:
    void SetUp() override
    {
        application_ = std::make_unique<TApplication>();
        application_->Initialize();
        application_->SetTitle("Layer tests");
        form_ = std::make_unique<TThrowForm>(nullptr);
        form_->LoadFromResource(TThrowForm::ClassName);
        form_->Show();
        PumpMessages(50ms);
    }
    void TearDown() override
    {
        form_.reset();
        application_.reset();
    }

    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TThrowForm> form_;
};

TEST_F(WindowProcedureTest, AnErrorOfAClickHandlerIsShownByTheApplicationAndGoesNoFurther)
{
    enum class Way { SentClick, SentCommand, PostedClick };
    const struct {
        const char* name;
        Way way;
        std::function<void()> fail;
        const char* shown;
    } cases[] = {
        {"BM_CLICK sent to the button", Way::SentClick,
         [] { throw std::runtime_error("no check digit for you"); }, "no check digit for you"},
        {"WM_COMMAND sent to the form", Way::SentCommand,
         [] { throw std::runtime_error("no check digit for you"); }, "no check digit for you"},
        {"BM_CLICK posted to the application's message loop", Way::PostedClick,
         [] { throw std::runtime_error("no check digit for you"); }, "no check digit for you"},
        {"an error that is not a std::exception", Way::SentClick, [] { throw 42; }, "Unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form_->clicks = 0;
        form_->onFail = c.fail;
        const HWND button = form_->Fail->Handle();
        BoxWatcher watcher(GetCurrentThreadId());
        const auto deadline = std::chrono::steady_clock::now() + 20s;

        EXPECT_NO_THROW({
            switch (c.way) {
            case Way::SentClick:
                SendMessageA(button, BM_CLICK, 0, 0);
                break;
            case Way::SentCommand:
                SendMessageA(form_->Handle(), WM_COMMAND,
                             MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(button)), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
                break;
            case Way::PostedClick:
                PostMessageA(button, BM_CLICK, 0, 0);
                application_->ProcessMessagesUntil([&] {
                    return watcher.SeenCount() > 0 || std::chrono::steady_clock::now() > deadline;
                });
                break;
            }
        });
        // Whatever the box's owner made of the click, it is over.
        PumpMessages(100ms);
        watcher.Stop();

        EXPECT_EQ(form_->clicks, 1);
        const auto seen = watcher.Seen();
        ASSERT_EQ(seen.size(), 1u) << "one error box";
        EXPECT_EQ(seen[0].caption, "Layer tests");
        EXPECT_NE(seen[0].text.find(c.shown), std::string::npos) << seen[0].text;
        EXPECT_FALSE(application_->Terminated());
        EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
    }
}

TEST_F(WindowProcedureTest, TheFormWorksOnAfterAnError)
{
    BoxWatcher watcher(GetCurrentThreadId());
    form_->onFail = [] { throw std::runtime_error("first click fails"); };
    SendMessageA(form_->Fail->Handle(), BM_CLICK, 0, 0);
    form_->onFail = nullptr;
    SendMessageA(form_->Fail->Handle(), BM_CLICK, 0, 0);
    PumpMessages(100ms);
    watcher.Stop();
    EXPECT_EQ(form_->clicks, 2);
    EXPECT_EQ(watcher.Seen().size(), 1u);
}

// The paint routine runs between BeginPaint and EndPaint, into a buffer:
// after an error the paint must still be ended, or the window would ask
// to be painted again and again.
TEST_F(WindowProcedureTest, AnErrorWhilePaintingIsShownOnceAndThePaintIsEnded)
{
    BoxWatcher watcher(GetCurrentThreadId());
    form_->Painter->armed = true;
    EXPECT_NO_THROW(RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW));
    PumpMessages(300ms);
    watcher.Stop();

    EXPECT_EQ(form_->Painter->failures, 1);
    const auto seen = watcher.Seen();
    ASSERT_EQ(seen.size(), 1u) << "one error box";
    EXPECT_NE(seen[0].text.find("the gradient cannot be drawn"), std::string::npos) << seen[0].text;
    EXPECT_FALSE(GetUpdateRect(form_->Handle(), nullptr, FALSE)) << "the form still waits to be painted";
}

} // namespace
