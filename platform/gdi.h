// Owners of GDI resources: each frees or restores what it holds when it
// goes out of scope, on every path out of a paint routine.
#pragma once

#include "win32.h"

#include <utility>

// An HFONT, HBRUSH, HPEN or HBITMAP that this object deletes.
template <class Handle>
class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() { reset(); }

    void reset(Handle handle = nullptr)
    {
        if (handle_)
            DeleteObject(handle_);
        handle_ = handle;
    }
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    Handle handle_ = nullptr;
};

// Selects an object into a DC and puts the previous one back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject()
    {
        if (previous_)
            SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Saves the whole state of a DC (origin, clipping, selections) and restores it.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(dc_, saved_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int saved_;
};

// A DC for the whole screen, released at the end of the scope.
class ScreenDC {
public:
    ScreenDC() : dc_(GetDC(nullptr)) {}
    ~ScreenDC() { ReleaseDC(nullptr, dc_); }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// An off-screen copy of `area` of a target DC. Drawing goes to dc() with the
// target's coordinates; the destructor copies the result to the target in
// one step, so that the screen never shows a half-drawn state.
class BufferedPaint {
public:
    BufferedPaint(HDC target, const RECT& area)
        : target_(target), area_(area), dc_(CreateCompatibleDC(target)),
          bitmap_(CreateCompatibleBitmap(target, width(), height())), selection_(dc_, bitmap_.get())
    {
        SetViewportOrgEx(dc_, -area_.left, -area_.top, nullptr);
    }
    ~BufferedPaint()
    {
        BitBlt(target_, area_.left, area_.top, width(), height(), dc_, area_.left, area_.top, SRCCOPY);
    }
    BufferedPaint(const BufferedPaint&) = delete;
    BufferedPaint& operator=(const BufferedPaint&) = delete;

    HDC dc() const { return dc_; }

private:
    struct OwnedDC {
        HDC dc;
        explicit OwnedDC(HDC handle) : dc(handle) {}
        ~OwnedDC() { DeleteDC(dc); }
        OwnedDC(const OwnedDC&) = delete;
        OwnedDC& operator=(const OwnedDC&) = delete;
        operator HDC() const { return dc; }
    };
    int width() const { return area_.right - area_.left; }
    int height() const { return area_.bottom - area_.top; }

    HDC target_;
    RECT area_;
    OwnedDC dc_;
    GdiObject<HBITMAP> bitmap_;
    SelectedObject selection_;
};

// BeginPaint and EndPaint around one WM_PAINT.
class PaintSession {
public:
    explicit PaintSession(HWND window) : window_(window) { BeginPaint(window_, &paint_); }
    ~PaintSession() { EndPaint(window_, &paint_); }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;
    HDC dc() const { return paint_.hdc; }
    const RECT& area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};
