// Decodes arbitrary bytes as an "RG DATA" record (the header is put in place so that the item
// walk always runs), in a buffer exactly as long as the input, so that any read past it is
// caught. The counts the block keeps never exceed their room.

#include "nav/CRGData.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::size_t n = size < 24 ? 24 : size;
    auto record = std::make_unique<BYTE[]>(n);
    std::memset(record.get(), 0, n);
    std::memcpy(record.get(), data, size);
    std::memcpy(record.get() + 1, "RG DATA", 7);
    static CRGData snapshot;
    if (snapshot.Parse(record.get(), n) != 1)
        std::abort();
    BYTE block[CRGData::kBlockSize];
    if (snapshot.CopyOut(block) != 1 || block[168] > 10 || block[1616] > 16)
        std::abort();
    return 0;
}
