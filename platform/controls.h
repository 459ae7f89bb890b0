// The component model the windows are built from: components owned by
// their owner, controls placed on a parent, windowed controls with one
// window procedure, and windowless graphic controls painted by their parent.
#pragma once

#include "dpi.h"
#include "formtext.h"
#include "graphics.h"
#include "win32.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

// What a component reading its properties needs from the form being read.
class TFormReader {
public:
    virtual ~TFormReader() = default;
    virtual TNotifyEvent FindHandler(const std::string& name) const = 0;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner) : owner_(owner) {}
    ~TComponent() override;

    std::string Name;
    TComponent* Owner() const { return owner_; }

    // Takes ownership of a component created with this one as owner.
    TComponent* InsertComponent(std::unique_ptr<TComponent> component);
    // The owned component of that name, or nullptr.
    TComponent* FindComponent(const std::string& name) const;

    // Reads one property of a form resource; an unknown one raises EFormError.
    virtual void ReadProperty(const FormProperty& property, const TFormReader& reader);
    // Called when the component and everything below it have been read.
    virtual void Loaded() {}

protected:
    // Frees the owned components, the last created first.
    void DestroyComponents();

private:
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

// Part of the application object that the layer reports escaped errors to.
void HandleApplicationException(std::exception_ptr error) noexcept;

enum class TAlign { alNone, alBottom, alClient };

class TWinControl;

class TControl : public TComponent {
public:
    using TComponent::TComponent;
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    virtual void SetBounds(int left, int top, int width, int height);

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    TAlign Align = TAlign::alNone;
    bool Visible = true;
    bool ShowHint = false;
    std::string Hint;
    TColor Color = clBtnFace;
    bool ParentFont = true;

    // The control's own font, or its parent's while ParentFont is on.
    const TFont& Font() const;

    virtual void Invalidate() = 0;
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;

    // Lays the control out for a screen of `dpi` pixels per inch: its place,
    // its size and its own font scaled from the values the form resource
    // gives for 96, never from the ones of another screen, so that going back
    // and forth between screens changes nothing.
    virtual void ScaleTo(int dpi);
    int PixelsPerInch() const { return dpi_; }
    // A length of the 96-dpi layout on the control's screen.
    int Scaled(int value) const { return ScaleToDpi(value, dpi_); }

protected:
    virtual void BoundsChanged() {}
    // The scaling of ScaleTo for the control's place and size.
    virtual void ScaleBounds();
    struct DesignBounds {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    const DesignBounds& Design() const { return design_; }

private:
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    DesignBounds design_;
    int dpi_ = DesignPixelsPerInch;
    TWinControl* parent_ = nullptr;
    TFont font_;
    friend class TWinControl;
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }
    // Creates this window, then those of its children in their order.
    void CreateHandle();
    void DestroyHandle();

    bool TabStop = false;
    const std::vector<TControl*>& Controls() const { return controls_; }

    void Invalidate() override;
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;
    // Scales the control, then its children, which may take its font.
    void ScaleTo(int dpi) override;

    // Paints what lies beneath the windowed children: the colour and then
    // the graphic controls, in DC coordinates of this control's client area.
    void PaintBackground(HDC dc);

    // The object behind a window of this layer, or nullptr.
    static TWinControl* FromHandle(HWND window);

protected:
    struct CreateParams {
        std::string windowClass;         // registered on first use
        const char* baseClass = nullptr; // an existing class this one builds on
        UINT classStyleRemoved = 0;
        DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
        DWORD exStyle = 0;
        std::string caption;
        HWND parent = nullptr;
    };
    virtual void GetCreateParams(CreateParams& params) = 0;
    // After the window exists, before its children are created.
    virtual void HandleCreated();

    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Who draws the window's pixels: the Windows class it builds on, or this
    // layer's one paint routine (for WM_PAINT, buffered, and WM_PRINTCLIENT),
    // over the control's colour or, for a transparent one, over whatever its
    // parent paints beneath it.
    enum class TSurface { Native, Opaque, Transparent };
    TSurface Surface = TSurface::Native;
    virtual void PaintContent(HDC) {}
    void DrawParentBackground(HDC dc);

    // Notifications the parent passes on to the child they are about.
    virtual void CommandNotification(WORD) {}
    virtual bool DrawItem(const DRAWITEMSTRUCT&) { return false; }
    virtual HBRUSH ControlColor(HDC) { return nullptr; }

    void BoundsChanged() override;
    // Places the aligned children: alBottom ones at the bottom, then alClient.
    void AlignControls();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);

    HWND handle_ = nullptr;
    WNDPROC baseProc_ = nullptr;
    std::vector<TControl*> controls_;
    friend class TControl;
};

class TGraphicControl : public TControl {
public:
    using TControl::TControl;

    // The canvas of the paint in progress.
    TCanvas& Canvas() { return *canvas_; }
    void Invalidate() override;
    // Paints the control on its parent's DC, whose origin is the control's corner.
    void PaintOn(HDC dc);

protected:
    virtual void Paint() = 0;
    void BoundsChanged() override;

private:
    TCanvas* canvas_ = nullptr;
    RECT painted_{}; // the area last shown, to be repainted when it moves
};
