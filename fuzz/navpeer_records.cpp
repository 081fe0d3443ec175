// Feeds navpeer's decoders of the navigator's text tables (the user-point names 2026, the address
// texts 2028) any bytes, as the navigator or any other program could send them: the line must be
// made without reading past the data, whatever the head's text size and count claim.
//
// Input: byte 0 chooses the record (even 2026, odd 2028); the rest is the record as it arrives
// (u32 UTF-16 units per text, u32 count, the texts).

#include "Protocol.h"
#include "app/CopyDataRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const ULONG_PTR code = data[0] % 2 == 0 ? WM_USER_MYPOINT_NAMES : ADDR_REMOTE_TABLE;
    // A copy of exactly the record's size, so that a read past it is caught.
    const std::size_t n = size - 1;
    std::unique_ptr<std::uint8_t[]> record(new std::uint8_t[n > 0 ? n : 1]);
    if (n > 0)
        std::memcpy(record.get(), data + 1, n);
    const std::string line = navpeer::DescribeCopyData(code, record.get(), n);
    // A text table names itself only when it holds its head.
    const bool table = line.rfind("point-names ", 0) == 0 || line.rfind("address-table ", 0) == 0;
    if (table != (n >= kNamesHeadSize))
        __builtin_trap();
    return 0;
}
