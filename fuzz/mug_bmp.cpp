// BMP file images of basic6.mug, from arbitrary bytes: decoded into DIB sections, and read from a
// file straight into the device's format (the band-by-band path for 24-bit pictures).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "base/mFile.h"
#include "mug/MugBmp.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return 0;
    if (HBITMAP bitmap = MugBmp::Decode(data, static_cast<std::uint32_t>(size)))
        DeleteObject(bitmap);

    static const std::string path = "/tmp/fuzz_mug_bmp_" + std::to_string(getpid()) + ".mug";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    const std::uint8_t lead[3] = {7, 7, 7}; // the picture behind other bytes, as in basic6.mug
    std::fwrite(lead, 1, sizeof lead, f);
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    const std::u16string device = Utf8ToUtf16(path);
    mFile* file = mFile::Open(device.c_str(), MFILE_READONLY);
    if (!file)
        return 0;
    const auto whole = static_cast<std::uint32_t>(size);
    // The size the index gives: the picture's own, one byte more than the file holds, one less.
    for (std::uint32_t given : {whole, whole + 1, whole ? whole - 1 : 0u})
        if (HBITMAP bitmap = MugBmp::LoadForDevice(file, 3, given))
            DeleteObject(bitmap);
    mFile::Close(file);
    return 0;
}
