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
