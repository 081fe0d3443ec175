#pragma once
// The bytes the C heap hands out now, small blocks and blocks of their own mapping alike: what a
// test reads before and after the work whose memory must be given back.

#include <malloc.h>

#include <cstddef>

namespace navtest {

inline std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace navtest
