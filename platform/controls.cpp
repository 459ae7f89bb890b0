#include "controls.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

std::unordered_map<HWND, TWinControl*>& liveWindows()
{
    static std::unordered_map<HWND, TWinControl*> windows;
    return windows;
}

// Window procedure of the class each registered class builds on.
std::map<ATOM, WNDPROC>& baseProcedures()
{
    static std::map<ATOM, WNDPROC> procedures;
    return procedures;
}

WNDPROC baseProcedureOf(HWND window)
{
    const auto& procedures = baseProcedures();
    const auto found = procedures.find(static_cast<ATOM>(GetClassWord(window, GCW_ATOM)));
    return found != procedures.end() ? found->second : DefWindowProcA;
}

// Child windows get identifiers from 100 up, clear of IDOK and IDCANCEL,
// which the dialog keys send to the form.
int nextControlId()
{
    static int id = 100;
    return id++;
}

} // namespace

TComponent::~TComponent()
{
    DestroyComponents();
}

void TComponent::DestroyComponents()
{
    while (!components_.empty())
        components_.pop_back();
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component)
{
    components_.push_back(std::move(component));
    return components_.back().get();
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    for (const auto& component : components_)
        if (component->Name == name)
            return component.get();
    return nullptr;
}

void TComponent::ReadProperty(const FormProperty& property, const TFormReader&)
{
    throw EFormError("unknown property " + property.name);
}

TControl::~TControl()
{
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent_ == parent)
        return;
    if (parent_) {
        auto& siblings = parent_->controls_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_)
        parent_->controls_.push_back(this);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    BoundsChanged();
}

void TControl::ScaleTo(int dpi)
{
    dpi_ = dpi;
    font_.ScaleTo(dpi);
    ScaleBounds();
}

void TControl::ScaleBounds()
{
    SetBounds(Scaled(design_.left), Scaled(design_.top), Scaled(design_.width), Scaled(design_.height));
}

const TFont& TControl::Font() const
{
    return ParentFont && parent_ ? parent_->Font() : font_;
}

void TControl::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    const auto& name = property.name;
    const auto& value = property.value;
    // The resource gives the 96-dpi layout, which ScaleTo scales from.
    if (name == "Left") {
        design_.left = value.asInteger();
        SetBounds(design_.left, top_, width_, height_);
    } else if (name == "Top") {
        design_.top = value.asInteger();
        SetBounds(left_, design_.top, width_, height_);
    } else if (name == "Width") {
        design_.width = value.asInteger();
        SetBounds(left_, top_, design_.width, height_);
    } else if (name == "Height") {
        design_.height = value.asInteger();
        SetBounds(left_, top_, width_, design_.height);
    } else if (name == "Visible")
        Visible = value.asBoolean();
    else if (name == "ShowHint")
        ShowHint = value.asBoolean();
    else if (name == "Hint")
        Hint = value.asString();
    else if (name == "Color")
        Color = ReadColor(value);
    else if (name == "ParentFont")
        ParentFont = value.asBoolean();
    else if (name.rfind("Font.", 0) == 0) {
        font_.ReadProperty(name.substr(5), value);
        ParentFont = false;
    } else
        TComponent::ReadProperty(property, reader);
}

TWinControl::~TWinControl()
{
    DestroyHandle();
    // The children outlive this part of their parent: let them go first.
    for (TControl* child : controls_)
        child->parent_ = nullptr;
}

TWinControl* TWinControl::FromHandle(HWND window)
{
    const auto& windows = liveWindows();
    const auto found = windows.find(window);
    return found != windows.end() ? found->second : nullptr;
}

void TWinControl::CreateHandle()
{
    if (!handle_) {
        CreateParams params;
        params.windowClass = "TWinControl";
        if (Parent())
            params.parent = Parent()->Handle();
        GetCreateParams(params);
        if (Visible)
            params.style |= WS_VISIBLE;
        if (TabStop)
            params.style |= WS_TABSTOP;

        const HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        if (!GetClassInfoExA(instance, params.windowClass.c_str(), &windowClass)) {
            if (params.baseClass) {
                if (!GetClassInfoExA(nullptr, params.baseClass, &windowClass))
                    throw std::runtime_error(std::string("window class ") + params.baseClass + " is missing");
            } else {
                windowClass.lpfnWndProc = DefWindowProcA;
                windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
            }
            windowClass.cbSize = sizeof windowClass;
            const WNDPROC base = windowClass.lpfnWndProc;
            windowClass.style &= ~params.classStyleRemoved;
            windowClass.lpfnWndProc = WindowProc;
            windowClass.hInstance = instance;
            windowClass.lpszClassName = params.windowClass.c_str();
            windowClass.hbrBackground = nullptr;
            const ATOM atom = RegisterClassExA(&windowClass);
            if (!atom)
                throw std::runtime_error("cannot register the window class " + params.windowClass);
            baseProcedures()[atom] = base;
        }

        const bool child = (params.style & WS_CHILD) != 0;
        const auto menuOrId = child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId())) : nullptr;
        CreateWindowExA(params.exStyle, params.windowClass.c_str(), params.caption.c_str(), params.style, Left(),
                        Top(), Width(), Height(), params.parent, menuOrId, instance, this);
        if (!handle_)
            throw std::runtime_error("cannot create the window of " + Name);
        baseProc_ = baseProcedureOf(handle_);
        HandleCreated();
    }
    for (TControl* child : controls_)
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            windowed->CreateHandle();
    AlignControls();
}

void TWinControl::HandleCreated()
{
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
}

void TWinControl::DestroyHandle()
{
    if (handle_)
        DestroyWindow(handle_);
}

void TWinControl::BoundsChanged()
{
    if (handle_)
        MoveWindow(handle_, Left(), Top(), Width(), Height(), TRUE);
}

void TWinControl::AlignControls()
{
    if (!handle_)
        return;
    RECT free{};
    GetClientRect(handle_, &free);
    for (TControl* child : controls_) {
        if (child->Align == TAlign::alBottom) {
            const int height = child->Height();
            child->SetBounds(free.left, free.bottom - height, free.right - free.left, height);
            free.bottom -= height;
        }
    }
    for (TControl* child : controls_)
        if (child->Align == TAlign::alClient)
            child->SetBounds(free.left, free.top, free.right - free.left, free.bottom - free.top);
}

void TWinControl::ScaleTo(int dpi)
{
    TControl::ScaleTo(dpi);
    for (TControl* child : controls_)
        child->ScaleTo(dpi);
    if (handle_)
        SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
    AlignControls();
}

void TWinControl::Invalidate()
{
    if (handle_)
        RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TWinControl::ReadProperty(const FormProperty& property, const TFormReader& reader)
{
    if (property.name == "TabStop")
        TabStop = property.value.asBoolean();
    else if (property.name != "TabOrder") // the order of the resource is the tab order
        TControl::ReadProperty(property, reader);
}

void TWinControl::PaintBackground(HDC dc)
{
    if (Surface == TSurface::Transparent) {
        DrawParentBackground(dc);
        return;
    }
    RECT client{};
    GetClientRect(handle_, &client);
    SetDCBrushColor(dc, ColorToRGB(Color));
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    for (TControl* child : controls_) {
        auto* graphic = dynamic_cast<TGraphicControl*>(child);
        if (!graphic || !graphic->Visible || graphic->Width() <= 0 || graphic->Height() <= 0)
            continue;
        SavedDC saved(dc);
        OffsetViewportOrgEx(dc, graphic->Left(), graphic->Top(), nullptr);
        IntersectClipRect(dc, 0, 0, graphic->Width(), graphic->Height());
        graphic->PaintOn(dc);
    }
}

void TWinControl::DrawParentBackground(HDC dc)
{
    if (!Parent())
        return;
    SavedDC saved(dc);
    OffsetViewportOrgEx(dc, -Left(), -Top(), nullptr);
    Parent()->PaintBackground(dc);
}

void TWinControl::Paint(HDC dc)
{
    PaintBackground(dc);
    PaintContent(dc);
}

LRESULT TWinControl::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(baseProc_ ? baseProc_ : baseProcedureOf(handle_), handle_, message, wParam, lParam);
}

LRESULT TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (auto* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            child->CommandNotification(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU)
            if (auto* child = FromHandle(item->hwndItem); child && child->DrawItem(*item))
                return TRUE;
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (auto* child = FromHandle(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->ControlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SIZE:
        AlignControls();
        break;
    case WM_ERASEBKGND:
        if (Surface != TSurface::Native)
            return 1; // the paint routine covers every pixel
        break;
    case WM_PAINT:
        if (Surface != TSurface::Native) {
            PaintSession paint(handle_);
            if (!IsRectEmpty(&paint.area())) {
                BufferedPaint buffer(paint.dc(), paint.area());
                Paint(buffer.dc());
            }
            return 0;
        }
        break;
    case WM_PRINTCLIENT:
        if (Surface != TSurface::Native) {
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

LRESULT CALLBACK TWinControl::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = nullptr;
    if (message == WM_NCCREATE) {
        control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        control->handle_ = window;
        liveWindows()[window] = control;
    } else {
        control = FromHandle(window);
    }
    if (!control)
        return CallWindowProcA(baseProcedureOf(window), window, message, wParam, lParam);

    LRESULT result = 0;
    try {
        result = control->WndProc(message, wParam, lParam);
    } catch (...) {
        HandleApplicationException(std::current_exception());
    }
    if (message == WM_NCDESTROY) {
        liveWindows().erase(window);
        control->handle_ = nullptr;
    }
    return result;
}

void TGraphicControl::PaintOn(HDC dc)
{
    TCanvas canvas(dc);
    canvas_ = &canvas;
    try {
        Paint();
    } catch (...) {
        canvas_ = nullptr;
        throw;
    }
    canvas_ = nullptr;
}

void TGraphicControl::Invalidate()
{
    if (Parent() && Parent()->HandleAllocated()) {
        // Transparent children show this control through them: repaint them too.
        const RECT bounds = BoundsRect();
        RedrawWindow(Parent()->Handle(), &bounds, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
}

void TGraphicControl::BoundsChanged()
{
    if (Parent() && Parent()->HandleAllocated())
        RedrawWindow(Parent()->Handle(), &painted_, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    painted_ = BoundsRect();
    Invalidate();
}
