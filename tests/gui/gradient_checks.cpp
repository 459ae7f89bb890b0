#include "checks.h"

#include "expected_ui.h"
#include "fendrilux_run.h"
#include "pixel_probes.h"
#include "screenshot.h"
#include "test_report.h"
#include "window_query.h"

#include <stdexcept>

using expected::kGradientEnd;
using expected::kGradientStart;
using expected::Kind;

namespace {

// Columns of the main window that no control covers from the top row down
// to the status bar: left of BitBtn1 and the groups, right of BitBtn2 and
// BitBtn3.
constexpr int kLeftColumn = 2;
constexpr int kRightColumn = 579;
// In every group of the main window, between the input and the key.
constexpr POINT kBetweenInputAndKey{166, 40};
// Inside the help window's group box, below the lines beside the picture.
constexpr POINT kInsideHelpGroup{300, 120};
// The key picture the help window's Image1 shows at its top-left.
constexpr int kPictureSize = 31;

const expected::Component& help_row(const std::string& name)
{
    for (const auto& row : expected::help_components()) {
        if (row.name == name)
            return row;
    }
    throw std::logic_error(name + " is not in the help window's table");
}

// Where a control of the table sits in its window's client area.
POINT client_origin(const std::vector<expected::Component>& table, const expected::Component& row)
{
    POINT origin{row.left, row.top};
    for (const auto& parent : table) {
        if (parent.name == row.parent) {
            origin.x += parent.left;
            origin.y += parent.top;
        }
    }
    return origin;
}

// The probes of the picture's margins: Image1 is larger than the picture,
// and what the picture leaves free must show the backdrop.
std::vector<PixelProbe> around_the_picture(const expected::Component& image, int backdrop_height)
{
    const POINT origin = client_origin(expected::help_components(), image);
    std::vector<PixelProbe> probes;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (x < kPictureSize && y < kPictureSize)
                continue;
            const POINT point{origin.x + x, origin.y + y};
            probes.push_back({"Image1 beside the picture", point, image.name,
                              expected::gradient_colour(point.y, backdrop_height)});
        }
    }
    return probes;
}

// How many pixels of the picture's square differ from the backdrop there:
// none means the picture is not drawn where it belongs.
int picture_pixels(HWND window, const expected::Component& image, int backdrop_height)
{
    const POINT origin = client_origin(expected::help_components(), image);
    POINT on_screen = origin;
    ClientToScreen(window, &on_screen);
    const ScreenImage square =
        capture_screen({on_screen.x, on_screen.y, on_screen.x + kPictureSize, on_screen.y + kPictureSize});
    int differing = 0;
    for (int y = 0; y < kPictureSize; ++y) {
        const std::uint32_t backdrop = expected::gradient_colour(origin.y + y, backdrop_height).packed();
        for (int x = 0; x < kPictureSize; ++x)
            differing += square.pixels[static_cast<size_t>(y * kPictureSize + x)] != backdrop ? 1 : 0;
    }
    return differing;
}

} // namespace

void check_main_gradient_edges(TestReport& report, FendriluxRun& run)
{
    const int last = expected::kMainBackdropHeight - 1;
    std::vector<PixelProbe> probes;
    for (const int x : {kLeftColumn, kRightColumn}) {
        probes.push_back({"top row", {x, 0}, "", kGradientStart});
        probes.push_back({"second row", {x, 1}, "", kGradientStart});
        probes.push_back({"second row above the status bar", {x, last - 1}, "", kGradientEnd});
        probes.push_back({"row above the status bar", {x, last}, "", kGradientEnd});
    }
    // Above BitBtn1, and below the groups left of BitBtn3.
    probes.push_back({"top row", {300, 0}, "", kGradientStart});
    probes.push_back({"row above the status bar", {200, last}, "", kGradientEnd});
    expect_pixels(report, run.main_form, probes);
}

void check_main_gradient_bands(TestReport& report, FendriluxRun& run)
{
    const int height = expected::kMainBackdropHeight;
    std::vector<PixelProbe> probes = gradient_column("left column", kLeftColumn, height);
    const int middle = height / 2;
    probes.push_back({"middle row", {kRightColumn, middle}, "", expected::gradient_colour(middle, height)});
    expect_pixels(report, run.main_form, probes);
}

void check_gradient_through_groups(TestReport& report, FendriluxRun& run)
{
    std::vector<PixelProbe> probes;
    for (const auto& group : expected::components()) {
        if (group.kind != Kind::Group)
            continue;
        const POINT point{group.left + kBetweenInputAndKey.x, group.top + kBetweenInputAndKey.y};
        probes.push_back({group.name + " between its input and its key", point, group.name,
                          expected::gradient_colour(point.y, expected::kMainBackdropHeight)});
    }
    expect_pixels(report, run.main_form, probes);
}

void check_help_gradient(TestReport& report, FendriluxRun& run)
{
    const FormControls& help = run.help_form;
    if (help.window() == nullptr || !IsWindowVisible(help.window()))
        throw std::runtime_error("the help window is not open");
    // The backdrop fills the whole client area, whatever its size.
    const SIZE client = client_size(help.window());
    std::vector<PixelProbe> probes = gradient_column("left column", kLeftColumn, client.cy);
    for (const int x : {kLeftColumn, static_cast<int>(client.cx / 2), static_cast<int>(client.cx - 3)}) {
        probes.push_back({"top row", {x, 0}, "", kGradientStart});
        probes.push_back({"bottom row", {x, client.cy - 1}, "", kGradientEnd});
    }
    const auto& group = help_row("GroupBox1");
    const POINT in_group{group.left + kInsideHelpGroup.x, group.top + kInsideHelpGroup.y};
    probes.push_back({"inside GroupBox1", in_group, group.name, expected::gradient_colour(in_group.y, client.cy)});
    const auto& image = help_row("Image1");
    const auto margins = around_the_picture(image, client.cy);
    probes.insert(probes.end(), margins.begin(), margins.end());
    expect_pixels(report, help, probes);

    report.expect(picture_pixels(help.window(), image, client.cy) > 0,
                  "Image1 shows only the backdrop where its key picture belongs, at its top-left");
}
