#pragma once
// A picture as 0xRRGGBB pixels, row by row: the screen read back from the X server or a PNG written
// by the headless back-end. Pictures of the same size are compared inside or outside a rectangle;
// a failed test writes both to PNG files for a look.

#include <cstdint>
#include <string>
#include <vector>

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom excluded
};

class RgbImage {
public:
    RgbImage() = default;
    RgbImage(int width, int height);

    // Reads an 8-bit PNG (any colour type); false with the reason.
    bool ReadPng(const std::string& path, std::string* error);
    bool WritePng(const std::string& path) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }
    std::uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    void Set(int x, int y, std::uint32_t rgb) { m_pixels[static_cast<std::size_t>(y) * m_width + x] = rgb; }

    // Pixels that differ from other inside rect (DifferencesInside) or outside it (DifferencesOutside);
    // pictures of different sizes differ everywhere (-1).
    long DifferencesInside(const RgbImage& other, const PixelRect& rect) const;
    long DifferencesOutside(const RgbImage& other, const PixelRect& rect) const;
    long Differences(const RgbImage& other) const { return DifferencesOutside(other, PixelRect{}); }

private:
    long Count(const RgbImage& other, const PixelRect& rect, bool inside) const;

    int m_width = 0, m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};
