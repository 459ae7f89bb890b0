/*
 * Copies a rectangle of the screen into memory and writes such an image to disk. capture_screen
 * lets GDI draw into a bitmap whose memory it can read, then copies the pixels out with the top
 * row first. save_bmp turns that layout into the file's: bottom row first, three bytes a pixel,
 * padded rows.
 */
#include "screenshot.h"

#include "win_handles.h"

#include <fstream>
#include <stdexcept>
#include <unordered_set>

ScreenImage capture_screen(const RECT& area)
{
    ScreenImage image;
    image.width = area.right - area.left;
    image.height = area.bottom - area.top;
    if (image.width <= 0 || image.height <= 0)
        throw std::runtime_error("nothing to capture in an empty rectangle");

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height; // rows from the top
    info.bmiHeader.biPlanes = 1;
    // At four bytes a pixel the rows need no padding, so the pixels can be copied below as one
    // unbroken run.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    ScreenDC screen;
    MemoryDC memory(CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    GdiObject bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || bits == nullptr)
        throw std::runtime_error("cannot make a bitmap for the screenshot");
    {
        Selection selected(memory.get(), bitmap.get());
        if (!BitBlt(memory.get(), 0, 0, image.width, image.height, screen.get(), area.left, area.top, SRCCOPY))
            throw std::runtime_error("BitBlt from the screen failed (error " + std::to_string(GetLastError()) + ")");
    }
    // GDI may queue drawing calls; the copy has to be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // The memory belongs to the bitmap, so the image takes its own copy.
    image.pixels.assign(first, first + static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    // The top byte carries no colour in this format. Clearing it lets pixels be compared as whole
    // numbers.
    for (auto& pixel : image.pixels)
        pixel &= 0x00FFFFFF;
    return image;
}

void save_bmp(const ScreenImage& image, const std::string& path)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16, a
    // width of 4 needs 12 and takes 12.
    const size_t row_size = (static_cast<size_t>(image.width) * 3 + 3) & ~static_cast<size_t>(3);
    const size_t data_size = row_size * static_cast<size_t>(image.height);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + data_size);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = image.width;
    header.biHeight = image.height; // positive: rows from the bottom
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(data_size);

    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    // One buffer serves all rows; the pixel loop never touches the padding at its end, which stays
    // zero.
    std::string row(row_size, '\0');
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
            // The file stores blue first, then green, then red.
            row[static_cast<size_t>(x) * 3 + 0] = static_cast<char>(pixel & 0xFF);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>((pixel >> 8) & 0xFF);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>((pixel >> 16) & 0xFF);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    // A failed open or write leaves the stream in a failed state, so this one test covers
    // everything above.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

std::size_t distinct_colours(const ScreenImage& image)
{
    return std::unordered_set<std::uint32_t>(image.pixels.begin(), image.pixels.end()).size();
}
