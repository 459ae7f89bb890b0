// What the screen shows over a rectangle, and saving it as a BMP file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows from the top
};

// Copies the pixels from the screen's device context, so the image holds
// what a person sees there, whichever window drew it.
ScreenImage capture_screen(const RECT& area);
// A 24-bit bottom-up BMP; throws std::runtime_error if it cannot be written.
void save_bmp(const ScreenImage& image, const std::string& path);
std::size_t distinct_colours(const ScreenImage& image);
