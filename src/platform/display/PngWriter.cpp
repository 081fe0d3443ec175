#include "platform/display/PngWriter.h"

#include <png.h>

#include <vector>

bool PngWriter::Write(const std::string& path, HBITMAP bitmap, std::string* error)
{
    if (!bitmap) {
        if (error)
            *error = "no surface to write";
        return false;
    }
    const int w = bitmap->width, h = bitmap->height;
    std::vector<png_byte> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = bitmap->Decode(bitmap->Read(x, y));
            png_byte* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = GetRValue(c);
            p[1] = GetGValue(c);
            p[2] = GetBValue(c);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), w * 3, nullptr)) {
        if (error)
            *error = "cannot write " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
