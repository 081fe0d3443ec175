// Feeds arbitrary bytes to the GIF decoder in every output format and row order.
#include <cstdlib>

#include "base/mGIF.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int formats[] = {16, 24, 32};
    const int format = formats[size % 3];
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = mGIF::Decode(data, size, &header, format, (size & 4) != 0);
    if (bits) {
        // Touch the last byte so that a short allocation shows.
        volatile std::uint8_t last = bits[header.biSizeImage - 1];
        (void)last;
        std::free(bits);
    }
    return 0;
}
