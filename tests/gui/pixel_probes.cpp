/*
 * Checks colours as they appear on the screen against expected ones. A column of probes has one
 * entry per row, and expect_pixels photographs the client area and tests each probe against that
 * one picture. It repeats this until a pass finds nothing wrong or the time is up. Failures are
 * rebuilt on every pass, so the report gets those of the last pass alone.
 */
#include "pixel_probes.h"

#include "deadline.h"
#include "form_controls.h"
#include "screenshot.h"
#include "test_report.h"
#include "user_input.h"
#include "window_query.h"

#include <cstdio>
#include <utility>

namespace {

const Milliseconds kPaintSettles(3000);
const Milliseconds kPaintPoll(100);
constexpr size_t kFailuresShown = 6;

std::string describe(std::uint32_t pixel)
{
    char text[32];
    // The pixel is 0x00RRGGBB: 0x00FF8000 gives "(255,128,0)".
    std::snprintf(text, sizeof text, "(%u,%u,%u)", (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    return text;
}

std::string describe(POINT point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::uint32_t pixel_at(const ScreenImage& image, POINT point)
{
    // Rows follow each other from the top, so in an image 100 wide the point 5,2 is at index 205.
    // There is no bounds check here; the caller makes it first.
    return image.pixels[static_cast<size_t>(point.y) * static_cast<size_t>(image.width) + static_cast<size_t>(point.x)];
}

// A wrong picture or a misplaced control would otherwise bury the summary
// under a line per pixel.
void report_some(TestReport& report, const std::string& label, const std::vector<std::string>& failures)
{
    for (size_t i = 0; i < failures.size() && i < kFailuresShown; ++i)
        report.fail(label + ": " + failures[i]);
    // Ten failures give six lines and then "and 4 more pixels like these".
    if (failures.size() > kFailuresShown)
        report.fail(label + ": and " + std::to_string(failures.size() - kFailuresShown) + " more pixels like these");
}

// What is wrong with a probe in the image of the client area, or "".
std::string probe_failure(const FormControls& form, const ScreenImage& image, const PixelProbe& probe)
{
    const std::string where = probe.what + " at client " + describe(probe.point);
    // Must stay ahead of pixel_at. In an image 100 wide, x = 99 is the last column and x = 100 is
    // already outside.
    if (probe.point.x < 0 || probe.point.y < 0 || probe.point.x >= image.width || probe.point.y >= image.height)
        return where + " is outside the client area";
    POINT on_screen = probe.point;
    // WindowFromPoint wants screen coordinates, while the image is indexed by client coordinates,
    // so both points are kept.
    ClientToScreen(form.window(), &on_screen);
    HWND surface = probe.surface.empty() ? form.window() : form.control(probe.surface);
    // Checked before the colour, so that a covering window is named as the cause and not reported
    // as a wrong colour.
    if (HWND under = WindowFromPoint(on_screen); under != surface)
        return where + " lies on " + form.name_of(under) + ", not on " + form.name_of(surface);
    const std::uint32_t actual = pixel_at(image, probe.point);
    if (actual != probe.colour.packed())
        return where + ": expected " + describe(probe.colour.packed()) + ", actual " + describe(actual);
    return "";
}

} // namespace

SIZE client_size(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    // The left and top of a client rectangle are 0, so right and bottom are its width and height.
    return {client.right, client.bottom};
}

std::vector<PixelProbe> gradient_column(const std::string& what, int x, int height, const std::string& surface)
{
    std::vector<PixelProbe> column;
    for (int y = 0; y < height; ++y)
        column.push_back({what + " row " + std::to_string(y), {x, y}, surface, expected::gradient_colour(y, height)});
    return column;
}

void expect_pixels(TestReport& report, const FormControls& form, const std::vector<PixelProbe>& probes)
{
    bring_to_front(form.window());
    std::vector<std::string> failures;
    wait_until(kPaintSettles, [&] {
        const ScreenImage image = capture_screen(client_rect_on_screen(form.window()));
        // Without this, failures from a half-painted picture would remain after a later pass that
        // is right.
        failures.clear();
        for (const auto& probe : probes) {
            if (std::string failure = probe_failure(form, image, probe); !failure.empty())
                failures.push_back(std::move(failure));
        }
        return failures.empty();
    }, kPaintPoll);
    report_some(report, form.label(), failures);
}
