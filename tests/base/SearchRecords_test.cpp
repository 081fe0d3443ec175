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
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetSearchItemBuffer(&item, i), nullptr);

    std::memset(item.bytes, 0x11, sizeof item.bytes);
    for (int i = 0; i < 3; ++i)
        SetSearchItemBuffer(&item, i, std::malloc(16));
    ClearSearchItem(&item); // frees the buffers (the leak checker watches)
    for (int i = 0; i < 108; ++i) {
        bool cleared = i < 26 || (i >= 34 && i < 44);
        std::uint8_t want = i == 13 ? 255 : cleared ? 0 : 0x11;
        EXPECT_EQ(item.bytes[i], want) << i;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetSearchItemBuffer(&item, i), nullptr);
}

TEST(SearchRecords, RequestKeepsItsBufferAcrossResets)
{
    SearchRequest req;
    std::memset(static_cast<void*>(&req), 0x5A, sizeof req);
    InitSearchRequest(&req);
    // The record is packed: fields are copied out before they are compared.
    std::uint8_t* buffer = req.buffer;
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::uint32_t{req.limit336}, 0xFFFFFFFFu);
    EXPECT_EQ(std::uint32_t{req.limit360}, 0xFFFFFFFFu);
    EXPECT_EQ(char16_t{req.text0[0]}, 0);
    EXPECT_EQ(int{req.flag365}, 0);

    std::memset(buffer, 0x33, SEARCH_REQUEST_BUFFER_BYTES);
    req.field328 = 7;
    ResetSearchRequest(&req);
    std::uint8_t* kept = req.buffer;
    EXPECT_EQ(kept, buffer);
    EXPECT_EQ(std::uint32_t{req.field328}, 0u);
    EXPECT_EQ(std::uint32_t{req.limit336}, 0xFFFFFFFFu);
    EXPECT_EQ(buffer[SEARCH_REQUEST_BUFFER_BYTES - 1], 0);

    FreeSearchRequest(&req);
    std::uint8_t* freed = req.buffer;
    EXPECT_EQ(freed, nullptr);
}

} // namespace
