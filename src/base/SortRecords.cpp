#include "base/SortRecords.h"

#include <cstdint>
#include <cstring>

#include "base/ByteOrder.h"

void SortRecordsByKey(void* records, int count)
{
    constexpr std::size_t kRecord = 148, kKey = 136;
    if (!records || count < 2)
        return;
    auto* base = static_cast<std::uint8_t*>(records);
    auto key = [base](int i) { return static_cast<std::int32_t>(GetLE32(base + i * kRecord + kKey)); };
    std::uint8_t scratch[kRecord];
    for (int i = 0; i < count - 1; ++i) {
        int smallest = i;
        for (int j = i + 1; j < count; ++j)
            if (key(j) < key(smallest)) // the keys themselves, never their wrapped difference
                smallest = j;
        if (smallest != i) {
            std::memcpy(scratch, base + i * kRecord, kRecord);
            std::memcpy(base + i * kRecord, base + smallest * kRecord, kRecord);
            std::memcpy(base + smallest * kRecord, scratch, kRecord);
        }
    }
}
