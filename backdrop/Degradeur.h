// A windowless control that fills its parent's free client area with a
// vertical gradient from StartColor at the top to EndColor at the bottom.
// Each window has one as its first control, beneath all the others.
#pragma once

#include "platform/controls.h"

class TDegradeClass : public TGraphicControl {
public:
    static constexpr const char* ClassName = "TDegradeClass";
    explicit TDegradeClass(TComponent* AOwner);

    TColor StartColor() const { return FStartColor; }
    TColor EndColor() const { return FEndColor; }
    void SetStartColor(TColor Value);
    void SetEndColor(TColor Value);

    void ReadProperty(const FormProperty& property, const TFormReader& reader) override;

protected:
    void Paint() override;

private:
    TColor FStartColor;
    TColor FEndColor;
};
