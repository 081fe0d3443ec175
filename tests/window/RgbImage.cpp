#include "window/RgbImage.h"

#include <png.h>

RgbImage::RgbImage(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height)
{
}

bool RgbImage::ReadPng(const std::string& path, std::string* error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        *error = path + ": " + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        *error = path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    *this = RgbImage(static_cast<int>(image.width), static_cast<int>(image.height));
    for (std::size_t i = 0; i < m_pixels.size(); ++i)
        m_pixels[i] = (std::uint32_t{rgb[i * 3]} << 16) | (std::uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
    return true;
}

bool RgbImage::WritePng(const std::string& path) const
{
    std::vector<png_byte> rgb(m_pixels.size() * 3);
    for (std::size_t i = 0; i < m_pixels.size(); ++i) {
        rgb[i * 3] = static_cast<png_byte>(m_pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(m_pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(m_pixels[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), m_width * 3, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

long RgbImage::DifferencesInside(const RgbImage& other, const PixelRect& rect) const
{
    return Count(other, rect, true);
}

long RgbImage::DifferencesOutside(const RgbImage& other, const PixelRect& rect) const
{
    return Count(other, rect, false);
}

long RgbImage::Count(const RgbImage& other, const PixelRect& rect, bool inside) const
{
    if (other.m_width != m_width || other.m_height != m_height)
        return -1;
    long n = 0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (in == inside && At(x, y) != other.At(x, y))
                ++n;
        }
    return n;
}
