// Feeds arbitrary bytes to the JPEG glue: decoding in every output format, and encoding back what
// was decoded at 24 or 32 bits.
#include <cstdlib>

#include "base/JpegGlue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int formats[] = {16, 24, 32};
    const int format = formats[size % 3];
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = JpegDecodeDib(data, size, &header, format, (size & 4) != 0, 0x300000);
    if (!bits)
        return 0;
    if (format != 16 && header.biWidth * (header.biHeight < 0 ? -header.biHeight : header.biHeight) < 4096) {
        std::size_t outSize = 0;
        std::uint8_t* jpeg = JpegEncodeDib(&header, bits, &outSize, 75);
        std::free(jpeg);
    }
    std::free(bits);
    return 0;
}
