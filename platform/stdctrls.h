// The standard controls the windows are made of.
#pragma once

#include "controls.h"

#include <string>
#include <vector>

// A windowed control with a fixed text: caption of a button, group or label.
class TCaptionedControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;

protected:
    void GetCreateParams(CreateParams& params) override;
    virtual void CaptionChanged() {}
    // The window's text, which screen readers read: the caption.
    virtual std::string WindowText() const { return caption_; }

private:
    std::string caption_;
};

// A frame with a caption around a group of controls. It is transparent:
// whatever its parent paints beneath it shows through.
class TGroupBox : public TCaptionedControl {
public:
    static constexpr const char* ClassName = "TGroupBox";
    explicit TGroupBox(TComponent* owner);

protected:
    void GetCreateParams(CreateParams& params) override;
    void PaintContent(HDC dc) override;
};

// One line of text, transparent, sized to its caption. Its window is a
// static control, so that accessibility tools take it for the name of the
// field that follows it.
class TLabel : public TCaptionedControl {
public:
    static constexpr const char* ClassName = "TLabel";
    explicit TLabel(TComponent* owner);
    bool AutoSize = true;
    void Loaded() override;
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;
    void ScaleTo(int dpi) override;

protected:
    void GetCreateParams(CreateParams& params) override;
    void PaintContent(HDC dc) override;
    void CaptionChanged() override;

private:
    void AdjustSize();
};

// A single-line edit field.
class TEdit : public TWinControl {
public:
    static constexpr const char* ClassName = "TEdit";
    explicit TEdit(TComponent* owner);

    std::string Text() const;
    void SetText(const std::string& text);
    int MaxLength = 0; // 0: no limit
    bool ReadOnly = false;
    bool Ctl3D = true;
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;

protected:
    void GetCreateParams(CreateParams& params) override;
    void HandleCreated() override;
    HBRUSH ControlColor(HDC dc) override;

private:
    std::string initialText_;
};

// A push button with a picture beside its caption.
class TBitBtn : public TCaptionedControl {
public:
    static constexpr const char* ClassName = "TBitBtn";
    explicit TBitBtn(TComponent* owner);

    TBitmap Glyph;
    TNotifyEvent OnClick;
    // What the button does, for screen readers, when it shows no caption:
    // its window text, never painted.
    std::string AccessibleName;
    void Click();
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;
    void ScaleTo(int dpi) override;

protected:
    void GetCreateParams(CreateParams& params) override;
    std::string WindowText() const override;
    void CommandNotification(WORD code) override;
    bool DrawItem(const DRAWITEMSTRUCT& item) override;
};

// A bar of text panels along the bottom of a window.
class TStatusBar : public TWinControl {
public:
    static constexpr const char* ClassName = "TStatusBar";
    explicit TStatusBar(TComponent* owner);

    struct TStatusPanel {
        std::string Text;
        int Width = 50;
    };
    std::vector<TStatusPanel> Panels;
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;
    void ScaleTo(int dpi) override;

protected:
    void GetCreateParams(CreateParams& params) override;
    void HandleCreated() override;

private:
    // Panel widths are those of the 96-dpi layout, scaled.
    void SetParts();
};

// A picture drawn unscaled at the control's top-left corner.
class TImage : public TWinControl {
public:
    static constexpr const char* ClassName = "TImage";
    explicit TImage(TComponent* owner);
    TBitmap Picture;
    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;
    void ScaleTo(int dpi) override;

protected:
    void GetCreateParams(CreateParams& params) override;
    void PaintContent(HDC dc) override;
};

// Stands for the manifest in the program's resources, which asks Windows
// for version 6 of the common controls; it has nothing to do at run time.
class TXPManifest : public TComponent {
public:
    static constexpr const char* ClassName = "TXPManifest";
    using TComponent::TComponent;
};
