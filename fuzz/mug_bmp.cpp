// BMP file images of basic6.mug decoded into DIB sections, from arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "mug/MugBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return 0;
    if (HBITMAP bitmap = MugBmp::Decode(data, static_cast<std::uint32_t>(size)))
        DeleteObject(bitmap);
    return 0;
}
