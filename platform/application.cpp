#include "forms.h"

#include <commctrl.h>

// The window that stands for the program: the taskbar shows its title, and
// it owns the forms so that they have no taskbar buttons of their own.
class TApplication::Window : public TWinControl {
public:
    static constexpr const char* ClassName = "TApplication";
    explicit Window(TApplication& application) : TWinControl(nullptr), application_(application) { Visible = false; }
    ~Window() override { DestroyHandle(); }

protected:
    void GetCreateParams(CreateParams& params) override
    {
        params.windowClass = ClassName;
        params.caption = application_.Title();
        params.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
        const int centreX = GetSystemMetrics(SM_CXSCREEN) / 2;
        const int centreY = GetSystemMetrics(SM_CYSCREEN) / 2;
        SetBounds(centreX, centreY, 0, 0);
    }
    void HandleCreated() override
    {
        icon_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    }
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CLOSE: // from the taskbar
            if (application_.MainForm())
                application_.MainForm()->Close();
            return 0;
        case WM_ACTIVATE:
            // Being activated from the taskbar passes activation on to the form.
            if (LOWORD(wParam) != WA_INACTIVE) {
                const HWND popup = GetLastActivePopup(Handle());
                if (popup != Handle() && IsWindowVisible(popup) && IsWindowEnabled(popup))
                    SetActiveWindow(popup);
            }
            return 0;
        case WM_DESTROY:
            if (icon_)
                DestroyIcon(std::exchange(icon_, nullptr));
            break;
        default:
            break;
        }
        return TWinControl::WndProc(message, wParam, lParam);
    }

private:
    TApplication& application_;
    HICON icon_ = nullptr;
};

TApplication::TApplication() : TComponent(nullptr)
{
    Application = this;
}

TApplication::~TApplication()
{
    // The forms go first: their windows belong to the application's window.
    DestroyComponents();
    window_.reset();
    Application = nullptr;
}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    window_ = std::make_unique<Window>(*this);
    window_->CreateHandle();
}

void TApplication::SetTitle(const std::string& title)
{
    title_ = title;
    if (window_ && window_->HandleAllocated())
        SetWindowTextA(window_->Handle(), title_.c_str());
}

HWND TApplication::Handle() const
{
    return window_ ? window_->Handle() : nullptr;
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    mainForm_->Show();
    ProcessMessagesUntil([] { return false; });
}

void TApplication::Terminate()
{
    if (!terminated_) {
        terminated_ = true;
        PostQuitMessage(0);
    }
}

void TApplication::ProcessMessagesUntil(const std::function<bool()>& done)
{
    MSG message{};
    while (!terminated_ && !done()) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // A modal run inside the main one: the main loop must see the end too.
            terminated_ = true;
            return;
        }
        if (got == -1)
            return;
        // Tab, Shift+Tab and the arrow keys move between the controls of the
        // active form, as in a dialog box.
        const HWND active = GetActiveWindow();
        if (active && dynamic_cast<TForm*>(TWinControl::FromHandle(active)) && IsDialogMessageA(active, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void TApplication::HandleException(std::exception_ptr error)
{
    std::string text = "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    const HWND owner = GetActiveWindow();
    MessageBoxA(owner, text.c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
}

void HandleApplicationException(std::exception_ptr error) noexcept
{
    try {
        if (Application)
            Application->HandleException(error);
    } catch (...) {
        // Nothing can be shown; the program goes on.
    }
}
