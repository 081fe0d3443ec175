#include "ProgramBitmaps.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "PictureMaker.h"

namespace {

struct ProgramBitmap {
    unsigned id;
    PictureSpec spec;
};

// id, then kind, frame width and height, frames, colour and border (0x00BBGGRR).
const ProgramBitmap kBitmaps[] = {
    {1037, {"groove", 43, 43, 1, 0x505050, 0x909090}},
    {1039, {"face", 37, 22, 1, 0xD8C8B0, 0xFFFFFF}},
    // The lane strip: end caps, lane slots, pocket lanes, three arrow strips of 33 frames, the
    // small marker (frames at x 0 and 35) and the overlay of special lanes.
    {2057, {"panel", 52, 50, 1, 0x303030, 0xC0C0C0}},
    {1387, {"panel", 42, 50, 1, 0x404040, 0xC0C0C0}},
    {2084, {"panel", 37, 50, 1, 0x404040, 0xC0C0C0}},
    {2014, {"panel", 41, 50, 1, 0x303030, 0xC0C0C0}},
    {2063, {"panel", 42, 50, 1, 0x406040, 0xC0C0C0}},
    {2062, {"panel", 37, 50, 1, 0x406040, 0xC0C0C0}},
    {2064, {"panel", 41, 50, 1, 0x406040, 0xC0C0C0}},
    // Arrows: white for the lanes the route uses, light greys (at least 4.5:1 on the slot) for the
    // others.
    {2079, {"lane", 37, 50, 33, 0xFFFFFF, 0x202020}},
    {2078, {"lane", 37, 50, 33, 0xA0A0A0, 0x202020}},
    {2091, {"lane", 37, 50, 33, 0xA8A8A8, 0x202020}},
    {2082, {"fill", 35, 13, 3, 0x20C0F0, 0x202020}},
    {2083, {"fill", 37, 50, 1, 0x2020C0, 0x202020}},
    // The junction view: the car marker in 32 headings and the place icons (322 kinds), 8 bits
    // per pixel with the key colour in their palettes.
    {1334, {"car", 34, 34, 32, 0x00D8FF, 0x202020, {}, 0, 8}},
    {1476, {"icon", 26, 26, 322, 0x3080F0, 0xFFFFFF, {}, 0, 8}},
};

}  // namespace

bool ProgramBitmaps::WriteAll(const std::string& folder, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const ProgramBitmap& b : kBitmaps) {
        std::vector<std::uint8_t> bmp = PictureMaker::Draw(b.spec, error);
        if (bmp.empty())
            return false;
        const std::filesystem::path path = std::filesystem::path(folder) / (std::to_string(b.id) + ".bmp");
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
        if (!out) {
            if (error)
                *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}
