// Arbitrary Reviv6.ovo files and picture ids: the first four bytes are the id asked for, the rest
// the file. Every entry, offset and size is checked against the file; the pictures found are
// decoded as the pane decodes them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/mFile.h"
#include "base/mGIF.h"
#include "guidance/JctPictureFile.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t id;
    std::memcpy(&id, data, 4);
    static const std::string path = "/tmp/fuzz_jct_pictures_" + std::to_string(getpid()) + ".ovo";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data + 4, 1, size - 4, f);
    std::fclose(f);
    const std::u16string device = Utf8ToUtf16(path);
    mFile* file = mFile::Open(device.c_str(), MFILE_READONLY);
    if (!file)
        return 0;
    for (std::uint32_t ask : {id, id & 0xFF, 1u}) {
        std::vector<std::uint8_t> picture;
        if (!jctpicture::ReadPicture(file, ask, &picture))
            continue;
        BITMAPINFOHEADER header{};
        if (std::uint8_t* bits = mGIF::Decode(picture.data(), picture.size(), &header, 24, false))
            std::free(bits);
    }
    mFile::Close(file);
    return 0;
}
