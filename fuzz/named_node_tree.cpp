// Unpacks arbitrary bytes as a named-value group; whatever is accepted must pack back to a stream
// that unpacks to the same packed form.
#include "base/KeyGroup.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CKeyGroup group;
    if (!group.Unpack(data, size)) {
        return 0;
    }
    std::vector<BYTE> packed(group.GetPackedSize());
    group.Pack(packed.data());
    CKeyGroup again;
    if (!again.Unpack(packed.data(), packed.size())) {
        std::abort();
    }
    std::vector<BYTE> repacked(again.GetPackedSize());
    again.Pack(repacked.data());
    if (repacked != packed) {
        std::abort();
    }
    return 0;
}
