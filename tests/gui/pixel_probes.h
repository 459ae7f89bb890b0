// Reading a window's colours from the screen, as a person sees them, and
// comparing them with the colours the backdrop must have there.
#pragma once

#include "expected_ui.h"

#include <windows.h>

#include <string>
#include <vector>

class FormControls;
class TestReport;

// A point of a window's client area and the colour it must show.
struct PixelProbe {
    std::string what; // for messages
    POINT point;      // in the window's client coordinates
    // The control the point lies on, "" for the window itself: a probe that
    // lands elsewhere (a control in front of it) would test that control.
    std::string surface;
    expected::Rgb colour;
};

// The probes of one column of a backdrop `height` rows high that starts at
// the top of the client area, each row with its band's colour.
std::vector<PixelProbe> gradient_column(const std::string& what, int x, int height, const std::string& surface = "");

// Brings the window to the front and reads its client area from the screen
// until every probe is on its surface and shows its colour, or a few seconds
// have passed (a window just shown or sized may still be painting); reports
// what is still wrong then.
void expect_pixels(TestReport& report, const FormControls& form, const std::vector<PixelProbe>& probes);

// The client size of a window.
SIZE client_size(HWND window);
