#include "base/SearchRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(SearchRecords, ItemInitAndClearTouchOnlyTheirFields)
{
    SearchItemRecord item;
    std::memset(&item, 0xAB, sizeof item);
    InitSearchItem(&item);
    for (int i = 0; i < 108; ++i) {
        std::uint8_t want = i == 13 ? 255 : i < 44 ? 0 : 0xAB;
        EXPECT_EQ(item.bytes[i], want) << i;
    }
    for (void* p : item.owned)
        EXPECT_EQ(p, nullptr);

    std::memset(item.bytes, 0x11, sizeof item.bytes);
    for (void*& p : item.owned)
        p = std::malloc(16);
    ClearSearchItem(&item); // frees the buffers (the leak checker watches)
    for (int i = 0; i < 108; ++i) {
        bool cleared = i < 26 || (i >= 34 && i < 44);
        std::uint8_t want = i == 13 ? 255 : cleared ? 0 : 0x11;
        EXPECT_EQ(item.bytes[i], want) << i;
    }
    for (void* p : item.owned)
        EXPECT_EQ(p, nullptr);
}

TEST(SearchRecords, RequestKeepsItsBufferAcrossResets)
{
    SearchRequest req;
    std::memset(static_cast<void*>(&req), 0x5A, sizeof req);
    InitSearchRequest(&req);
    ASSERT_NE(req.buffer, nullptr);
    EXPECT_EQ(req.limit336, 0xFFFFFFFFu);
    EXPECT_EQ(req.limit360, 0xFFFFFFFFu);
    EXPECT_EQ(req.text0[0], 0);
    EXPECT_EQ(req.flag365, 0);

    std::uint8_t* buffer = req.buffer;
    std::memset(buffer, 0x33, SEARCH_REQUEST_BUFFER_BYTES);
    req.field328 = 7;
    ResetSearchRequest(&req);
    EXPECT_EQ(req.buffer, buffer);
    EXPECT_EQ(req.field328, 0u);
    EXPECT_EQ(req.limit336, 0xFFFFFFFFu);
    EXPECT_EQ(buffer[SEARCH_REQUEST_BUFFER_BYTES - 1], 0);

    FreeSearchRequest(&req);
    EXPECT_EQ(req.buffer, nullptr);
}

} // namespace
