#include "forms.h"

#include <cctype>
#include <stdexcept>

TApplication* Application = nullptr;

namespace {

template <class T>
std::unique_ptr<TComponent> create(TComponent* owner)
{
    return std::make_unique<T>(owner);
}

std::unique_ptr<TComponent> createStandardComponent(const std::string& className, TComponent* owner)
{
    using Factory = std::unique_ptr<TComponent> (*)(TComponent*);
    static const std::pair<const char*, Factory> classes[] = {
        {TGroupBox::ClassName, create<TGroupBox>}, {TLabel::ClassName, create<TLabel>},
        {TEdit::ClassName, create<TEdit>},         {TBitBtn::ClassName, create<TBitBtn>},
        {TStatusBar::ClassName, create<TStatusBar>}, {TImage::ClassName, create<TImage>},
        {TXPManifest::ClassName, create<TXPManifest>},
    };
    for (const auto& [name, factory] : classes)
        if (className == name)
            return factory(owner);
    return nullptr;
}

std::string loadResourceText(const std::string& name)
{
    const HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10)); // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        throw EFormError("form resource " + name + " not found");
    return std::string(static_cast<const char*>(data), SizeofResource(module, resource));
}

BOOL CALLBACK collectEnabledWindow(HWND window, LPARAM list)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

class ReaderOfForm : public TFormReader {
public:
    explicit ReaderOfForm(const TPublication& publication) : publication_(publication) {}
    TNotifyEvent FindHandler(const std::string& name) const override
    {
        const TNotifyEvent* handler = publication_.FindHandler(name);
        if (!handler)
            throw EFormError("no event handler " + name);
        return *handler;
    }

private:
    const TPublication& publication_;
};

} // namespace

std::unique_ptr<TComponent> TPublication::CreateComponent(const std::string& className, TComponent* owner) const
{
    const auto found = classes_.find(className);
    return found != classes_.end() ? found->second(owner) : nullptr;
}

bool TPublication::BindField(const std::string& name, TComponent* component) const
{
    const auto found = fields_.find(name);
    return found == fields_.end() || found->second(component);
}

const TNotifyEvent* TPublication::FindHandler(const std::string& name) const
{
    const auto found = handlers_.find(name);
    return found != handlers_.end() ? &found->second : nullptr;
}

std::vector<std::string> TPublication::FieldNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, bind] : fields_)
        names.push_back(name);
    return names;
}

// An icon loaded from the resources at one size, destroyed with the form.
class TForm::Icon {
public:
    Icon(const std::string& name, int size)
        : handle_(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name.c_str(), IMAGE_ICON, size, size, 0)))
    {
        if (!handle_)
            throw EFormError("icon resource " + name + " not found");
    }
    ~Icon() { DestroyIcon(handle_); }
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;
    HICON get() const { return handle_; }

private:
    HICON handle_;
};

TForm::TForm(TComponent* owner) : TCaptionedControl(owner)
{
    Surface = TSurface::Opaque;
    Visible = false;
    ParentFont = false;
}

TForm::~TForm()
{
    DestroyHandle();
}

void TForm::ReadProperties(TComponent& component, const FormObject& object, const TPublication& publication,
                           const std::string& source)
{
    const ReaderOfForm reader(publication);
    for (const auto& property : object.properties) {
        try {
            component.ReadProperty(property, reader);
        } catch (const std::exception& error) {
            throw EFormError(source + ", line " + std::to_string(property.line) + ": " + object.name + "." +
                             property.name + ": " + error.what());
        }
    }
}

void TForm::CreateChildren(TWinControl& parent, const std::vector<FormObject>& objects,
                           const TPublication& publication, const std::string& source)
{
    for (const auto& object : objects) {
        const std::string where = source + ", line " + std::to_string(object.line) + ": " + object.name;
        if (object.name == Name || FindComponent(object.name))
            throw EFormError(where + ": a component named " + object.name + " already exists");
        auto created = publication.CreateComponent(object.className, this);
        if (!created)
            created = createStandardComponent(object.className, this);
        if (!created)
            throw EFormError(where + ": unknown class " + object.className);
        TComponent* component = InsertComponent(std::move(created));
        component->Name = object.name;
        auto* control = dynamic_cast<TControl*>(component);
        if (control)
            control->SetParent(&parent);
        ReadProperties(*component, object, publication, source);
        if (!object.children.empty()) {
            auto* container = dynamic_cast<TWinControl*>(component);
            if (!container)
                throw EFormError(where + ": a " + object.className + " cannot hold other controls");
            CreateChildren(*container, object.children, publication, source);
        }
        component->Loaded();
        if (!publication.BindField(object.name, component))
            throw EFormError(where + ": the form's member " + object.name + " is not a " + object.className);
    }
}

void TForm::LoadFromResource(const std::string& className)
{
    className_ = className;
    std::string resourceName = className;
    for (char& c : resourceName)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const FormObject root = ReadFormText(loadResourceText(resourceName), resourceName);
    if (root.className != className)
        throw EFormError(resourceName + ": describes a " + root.className + ", not a " + className);

    TPublication publication;
    Publish(publication);
    Name = root.name;
    ReadProperties(*this, root, publication, resourceName);
    CreateChildren(*this, root.children, publication, resourceName);
    for (const auto& field : publication.FieldNames())
        if (!FindComponent(field))
            throw EFormError(resourceName + ": no component " + field + " for the form's member of that name");
    // Laid out for the screen the window opens on before any window exists;
    // HandleCreated corrects that when Windows puts it on another.
    const int dpi = PointPixelsPerInch(POINT{Left(), Top()});
    if (dpi != PixelsPerInch())
        ScaleTo(dpi);
    CreateHandle();
}

void TForm::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    const auto& name = property.name;
    const auto& value = property.value;
    if (name == "BorderStyle") {
        const auto& style = value.asIdentifier();
        if (style == "bsDialog")
            BorderStyle = TFormBorderStyle::bsDialog;
        else if (style == "bsSizeable")
            BorderStyle = TFormBorderStyle::bsSizeable;
        else
            throw EFormError("unknown border style " + style);
    } else if (name == "Position") {
        const auto& position = value.asIdentifier();
        if (position == "poScreenCenter")
            Position = TPosition::poScreenCenter;
        else if (position == "poDesigned")
            Position = TPosition::poDesigned;
        else
            throw EFormError("unknown position " + position);
    } else if (name == "ClientWidth")
        clientWidth_ = value.asInteger();
    else if (name == "ClientHeight")
        clientHeight_ = value.asInteger();
    else if (name == "Icon") {
        iconName_ = value.asIdentifier();
        LoadIcons(iconName_); // a missing icon is refused here, where it is named
    }
    else if (name == "PixelsPerInch") {
        if (value.asInteger() != 96)
            throw EFormError("the windows are laid out at 96 pixels per inch");
    } else
        TCaptionedControl::ReadProperty(property, reader);
}

void TForm::GetCreateParams(CreateParams& params)
{
    TCaptionedControl::GetCreateParams(params);
    params.windowClass = className_;
    params.parent = Application ? Application->Handle() : nullptr;
    params.style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    params.exStyle = WS_EX_CONTROLPARENT;
    if (BorderStyle == TFormBorderStyle::bsDialog)
        params.exStyle |= WS_EX_DLGMODALFRAME;
    else
        params.style |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if ((clientWidth_ >= 0 && clientHeight_ >= 0) || PixelsPerInch() != DesignPixelsPerInch) {
        const SIZE client = ScaledClientSize(params.style, params.exStyle);
        const RECT window = WindowRectForClient(client.cx, client.cy, params.style, params.exStyle, PixelsPerInch());
        SetBounds(Left(), Top(), window.right - window.left, window.bottom - window.top);
    }
}

SIZE TForm::ScaledClientSize(DWORD style, DWORD exStyle) const
{
    SIZE client{clientWidth_, clientHeight_};
    if (client.cx < 0 || client.cy < 0) {
        // Laid out by its whole size: the client area is what the frame
        // leaves of it at 96 dpi.
        const RECT frame = WindowRectForClient(0, 0, style, exStyle, DesignPixelsPerInch);
        client = {Design().width - (frame.right - frame.left), Design().height - (frame.bottom - frame.top)};
    }
    return {Scaled(client.cx), Scaled(client.cy)};
}

void TForm::ScaleBounds()
{
    if (!HandleAllocated())
        return; // GetCreateParams sizes the window it makes
    // Around the client area the frame the window has now, as Windows drew
    // it for the screen, whatever a computed one would say.
    RECT window{};
    RECT client{};
    GetWindowRect(Handle(), &window);
    GetClientRect(Handle(), &client);
    const SIZE wanted = ScaledClientSize(static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_STYLE)),
                                         static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_EXSTYLE)));
    SetWindowPos(Handle(), nullptr, 0, 0, wanted.cx + (window.right - window.left) - client.right,
                 wanted.cy + (window.bottom - window.top) - client.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ScaleTo(int dpi)
{
    TCaptionedControl::ScaleTo(dpi);
    LoadIcons(iconName_);
    if (HandleAllocated())
        SetIcons();
}

void TForm::DpiChanged(int dpi, const RECT& suggested)
{
    ScaleTo(dpi);
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // A window of fixed size keeps the client area of its layout exactly,
    // whatever the rounding of the suggested frame.
    if (BorderStyle == TFormBorderStyle::bsDialog)
        ScaleBounds();
}

void TForm::HandleCreated()
{
    TCaptionedControl::HandleCreated();
    // Windows may have put the window on a screen of another resolution
    // than the one it was laid out for; its children do not exist yet.
    const int dpi = WindowPixelsPerInch(Handle());
    if (dpi != PixelsPerInch())
        ScaleTo(dpi);
    if (!bigIcon_)
        LoadIcons(iconName_);
    SetIcons();
}

void TForm::SetIcons()
{
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_->get()));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_->get()));
}

void TForm::LoadIcons(const std::string& name)
{
    const std::string drawn = ResourceNameForDpi(name, MAKEINTRESOURCEA(14), PixelsPerInch()); // RT_GROUP_ICON
    bigIcon_ = std::make_unique<Icon>(drawn, SystemMetricForDpi(SM_CXICON, PixelsPerInch()));
    smallIcon_ = std::make_unique<Icon>(drawn, SystemMetricForDpi(SM_CXSMICON, PixelsPerInch()));
}

void TForm::Show()
{
    if (Position == TPosition::poScreenCenter) {
        RECT window{};
        GetWindowRect(Handle(), &window);
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        SetWindowPos(Handle(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Visible = true;
    ShowWindow(Handle(), SW_SHOW);
    SetForegroundWindow(Handle());
}

void TForm::Hide()
{
    Visible = false;
    ShowWindow(Handle(), SW_HIDE);
}

int TForm::ShowModal()
{
    if (modal_ || IsWindowVisible(Handle()))
        throw std::logic_error("Cannot make a visible window modal");

    // Every other window of the program, the taskbar's included, waits.
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), collectEnabledWindow, reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
    const HWND previous = GetActiveWindow();

    modal_ = true;
    ModalResult = mrNone;
    try {
        Show();
        Application->ProcessMessagesUntil([this] { return ModalResult != mrNone; });
    } catch (...) {
        modal_ = false;
        for (HWND window : disabled)
            EnableWindow(window, TRUE);
        throw;
    }
    modal_ = false;
    // Enabled again before this one hides, so that activation goes back to
    // the window that opened it and not to another program.
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    Hide();
    if (previous && IsWindow(previous))
        SetActiveWindow(previous);
    return ModalResult == mrNone ? mrCancel : ModalResult;
}

void TForm::Close()
{
    if (modal_)
        ModalResult = mrCancel;
    else if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DPICHANGED:
        // Moved to a screen of another resolution: the new one and the
        // window's new place come with the message.
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_ACTIVATE:
        // Focus goes back where it was when the form was last left, or to
        // the first control in tab order.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus))
                lastFocus_ = focus;
        } else {
            HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(Handle(), lastFocus_)
                              ? lastFocus_
                              : GetNextDlgTabItem(Handle(), nullptr, FALSE);
            if (target)
                SetFocus(target);
            return 0;
        }
        break;
    default:
        break;
    }
    return TCaptionedControl::WndProc(message, wParam, lParam);
}
