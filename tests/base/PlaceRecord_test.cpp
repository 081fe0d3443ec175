#include "base/PlaceRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(PlaceRecord, BytesAreTheExchangedLayout)
{
    PlaceRecord p;
    std::memset(&p, 0, sizeof p);
    p.lon = -2;
    p.lat = 0x01020304;
    std::memcpy(p.szName, u"가A", 6);
    std::memcpy(p.szAddr, u"[x]", 8);
    p.dwDistance = 0x11223344;
    p.dwAddrCode = 7;
    p.nDirection = -1;
    p.dwCategory = 50102;
    p.dwFlags = 1u << 16;
    std::memcpy(p.szTel, u"02", 6);
    p.byTelRecord = 0xAB;
    p.dwRowIndex = 0x0A0B0C0D;
    for (int i = 0; i < 8; ++i) {
        p.byAttr[i] = BYTE(0xF0 + i);
    }
    p.dwDetailIndex = 5;
    p.byRecentKind = 6;
    p.byPlainPoint = 1;
    p.byRecentEntryKind = 3;

    std::vector<BYTE> b(PlaceRecord::SIZE, 0xEE);
    p.ToBytes(b.data());
    struct Field {
        std::size_t offset;
        std::vector<BYTE> bytes;
    } fields[] = {
        {0, {0xFE, 0xFF, 0xFF, 0xFF}},   {4, {4, 3, 2, 1}},
        {8, {0x00, 0xAC, 'A', 0, 0, 0}}, {108, {'[', 0, 'x', 0, ']', 0, 0, 0}},
        {208, {0x44, 0x33, 0x22, 0x11}}, {212, {7, 0, 0, 0}},
        {216, {0xFF, 0xFF, 0xFF, 0xFF}}, {220, {0xB6, 0xC3, 0, 0}},
        {224, {0, 0, 1, 0}},             {228, {'0', 0, '2', 0, 0, 0}},
        {276, {0xAB, 0, 0, 0}},          {280, {0x0D, 0x0C, 0x0B, 0x0A}},
        {284, {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7}},
        {292, {5, 0, 0, 0}},             {296, {6, 0, 1, 3}},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(std::vector<BYTE>(b.begin() + f.offset, b.begin() + f.offset + f.bytes.size()), f.bytes)
            << "offset " << f.offset;
    }

    PlaceRecord back = PlaceRecord::FromBytes(b.data());
    EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);
}

TEST(PlaceRecord, UnterminatedTextsAreCutWhenRead)
{
    std::vector<BYTE> b(PlaceRecord::SIZE, 'a');
    PlaceRecord p = PlaceRecord::FromBytes(b.data());
    EXPECT_EQ(std::u16string(p.szName).size(), std::size_t(PlaceRecord::NAME_UNITS - 1));
    EXPECT_EQ(std::u16string(p.szAddr).size(), std::size_t(PlaceRecord::ADDR_UNITS - 1));
    EXPECT_EQ(std::u16string(p.szTel).size(), std::size_t(PlaceRecord::TEL_UNITS - 1));
    EXPECT_FALSE(p.IsEmpty());
}

} // namespace
