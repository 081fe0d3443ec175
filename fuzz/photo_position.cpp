// Feeds arbitrary bytes, as a photo file and as a thumbnail file, to the photo manager's position
// readers, and to the position reader over the bytes in memory.

#include "menus/photo/JpegPositionReader.h"
#include "menus/photo/ManDidazAz.h"
#include "platform/Text.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::u16string g_path;

const std::u16string& FilePath()
{
    if (g_path.empty()) {
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("photo_position_" + std::to_string(getpid()) + ".jpg");
        g_path = Utf8ToUtf16(p.string());
    }
    return g_path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string host = Utf16ToUtf8(FilePath());
    if (FILE* f = std::fopen(host.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    std::int32_t lon = 0, lat = 0;
    ManDidazAz::ReadJpegPosition(FilePath().c_str(), &lon, &lat);
    ManDidazAz::ReadThumbPosition(FilePath().c_str(), &lon, &lat);
    JpegPositionReader(data, size).Read(&lon, &lat);
    return 0;
}
