#pragma once
// The bytes the C heap hands out now, small blocks and blocks of their own mapping alike: what a
// test reads before and after the work whose memory must be given back. Under a sanitizer the heap
// is the sanitizer's own, whose count of live bytes is read instead (glibc's figures then read 0).

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define NAVTEST_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NAVTEST_SANITIZER_HEAP 1
#endif

#ifdef NAVTEST_SANITIZER_HEAP
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

namespace navtest {

inline std::size_t HeapInUse()
{
#ifdef NAVTEST_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace navtest
