#include "nav/CRGData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace crg_data_test {

namespace {

// An "RG DATA" record in the engine's 1024-byte buffer, items added back to back.
class Record {
public:
    Record()
    {
        std::memcpy(bytes.data() + 1, "RG DATA", 7);
    }
    // An item whose length byte is value.size() + 1.
    Record& Item(BYTE tag, const std::vector<BYTE>& value)
    {
        return Raw(tag, static_cast<BYTE>(value.size() + 1), value);
    }
    // An item with any length byte and the given value bytes after it.
    Record& Raw(BYTE tag, BYTE length, const std::vector<BYTE>& value)
    {
        bytes[pos] = tag;
        bytes[pos + 1] = length;
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(pos) + 2);
        pos += static_cast<std::size_t>(length) + 1;
        ++bytes[23];
        return *this;
    }
    std::vector<BYTE> bytes = std::vector<BYTE>(CRGData::kRecordSize, 0);
    std::size_t pos = 24;
};

std::vector<BYTE> Seq(std::size_t n, BYTE first = 1)
{
    std::vector<BYTE> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<BYTE>(first + i);
    return v;
}

std::vector<BYTE> Block(CRGData& d)
{
    std::vector<BYTE> out(CRGData::kBlockSize, 0xEE);
    EXPECT_EQ(d.CopyOut(out.data()), 1);
    return out;
}

std::vector<BYTE> EmptyBlock()
{
    std::vector<BYTE> b(CRGData::kBlockSize, 0);
    b[1590] = 255;
    return b;
}

TEST(CRGData, AnEmptyRecordIsAValidSnapshotAndAForeignOneIsNot)
{
    CRGData d;
    std::vector<BYTE> out(CRGData::kBlockSize, 0xEE);
    EXPECT_EQ(d.CopyOut(out.data()), 0);
    Record empty;
    EXPECT_EQ(d.Parse(empty.bytes.data()), 1);
    EXPECT_EQ(Block(d), EmptyBlock());

    Record foreign;
    foreign.bytes[7] = 'X';
    EXPECT_EQ(d.Parse(foreign.bytes.data()), 0);
    EXPECT_EQ(d.CopyOut(out.data()), 0);
    EXPECT_EQ(out[0], 0xEE); // untouched
    EXPECT_EQ(d.Parse(empty.bytes.data(), 23), 0);
}

TEST(CRGData, ItemsLandAtTheirOffsets)
{
    struct Case {
        const char* name;
        Record record;
        std::vector<std::pair<std::size_t, std::vector<BYTE>>> expect; // offset, bytes
    };
    std::vector<Case> cases;
    cases.push_back({"tag 1: state and its high bit", Record().Item(1, {0x85}), {{2, {5, 1}}}});
    cases.push_back({"tag 4: distance", Record().Item(4, Seq(8)), {{20, Seq(8)}}});
    cases.push_back({"tag 3: scattered fields",
                     Record().Item(3, Seq(27)),
                     {{8, Seq(8)}, {2264, Seq(4, 9)}, {2268, Seq(4, 13)}, {2272, Seq(4, 17)}, {16, {21}},
                      {2387, {22}}, {2404, {23}}, {2420, {24, 25}}, {2436, {26, 27}}}});
    cases.push_back({"tag 30 with L = 6", Record().Item(30, Seq(5)), {{211, {6, 1, 2, 3, 4, 5, 0}}}});
    cases.push_back({"tag 44 then 46: the later text wins",
                     Record().Item(44, {'a', 'b', 'c'}).Item(46, {'x', 'y'}),
                     {{725, {3, 'x', 'y', 'c'}}}});
    cases.push_back({"tag 9 is stepped over", Record().Raw(9, 4, {7, 7, 7}).Item(2, {42}), {{4, {42}}}});
    cases.push_back({"tag 20: length-prefixed", Record().Item(20, {3, 'a', 'b', 'c', 'd'}), {{32, {'a', 'b', 'c', 0}}}});
    cases.push_back({"tag 35: two parts", Record().Item(35, {2, 'a', 'b', 3, 'x', 'y', 'z'}),
                     {{1494, {'a', 'b', 0}}, {1398, {'x', 'y', 'z', 0}}}});
    cases.push_back({"tag 36 sets 1590", Record().Item(36, Seq(24)), {{1590, Seq(10)}, {1600, {11, 12}}, {1604, Seq(8, 13)}, {1612, Seq(4, 21)}}});
    {
        std::vector<BYTE> v{2};
        auto e = Seq(20, 100);
        v.insert(v.end(), e.begin(), e.end());
        cases.push_back({"tag 37: entries of 12 bytes with a gap", Record().Item(37, v),
                         {{1616, {2}}, {2448, {100, 101, 0, 0, 102, 103, 104, 105, 106, 107, 108, 109}},
                          {2460, {110, 111, 0, 0, 112, 113, 114, 115, 116, 117, 118, 119}}}});
    }
    const std::vector<std::pair<std::size_t, std::vector<BYTE>>> t38 = {
        {1617, {1, 2}}, {1620, {3, 4}}, {1624, Seq(8, 5)}, {1632, Seq(4, 13)}, {2386, {17}}, {1636, Seq(4, 18)}};
    auto with = [](auto fields, std::pair<std::size_t, std::vector<BYTE>> more) {
        fields.push_back(more);
        return fields;
    };
    cases.push_back({"tag 38 with L = 102", Record().Item(38, Seq(101)), with(t38, {1640, Seq(80, 22)})});
    cases.push_back({"tag 38 shorter after a long one clears 1640..1647", Record().Item(38, Seq(101)).Item(38, Seq(30)),
                     with(with(t38, {1648, Seq(72, 30)}), {1640, std::vector<BYTE>(8, 0)})});
    cases.push_back({"tag 55: fields and a prefixed part", Record().Item(55, {1, 2, 3, 4, 5, 6, 7, 8, 2, 'o', 'k'}),
                     {{2276, {1, 2}}, {2280, {3, 4, 5, 6}}, {2284, {7, 8}}, {2286, {'o', 'k', 0}}}});
    cases.push_back({"tag 56 ends the block", Record().Item(56, std::vector<BYTE>(254, 'z')),
                     {{2656, {255}}, {2657, std::vector<BYTE>(254, 'z')}}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRGData d;
        ASSERT_EQ(d.Parse(c.record.bytes.data()), 1);
        std::vector<BYTE> want = EmptyBlock();
        for (auto& [offset, bytes] : c.expect)
            std::copy(bytes.begin(), bytes.end(), want.begin() + static_cast<long>(offset));
        std::vector<BYTE> got = Block(d);
        for (std::size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(got[i], want[i]) << "offset " << i;
    }
}

TEST(CRGData, HostileRecordsStayInsideTheBufferAndTheRoom)
{
    CRGData d;
    // Counts beyond the room are clamped: tag 23 announces 200 entries, tag 37 announces 255.
    std::vector<BYTE> t23 = Seq(44);
    t23[42] = 200;
    auto entries = std::vector<BYTE>(60, 9);
    t23.insert(t23.end(), entries.begin(), entries.end());
    std::vector<BYTE> t37(200, 5);
    t37[0] = 255;
    Record clamped;
    clamped.Item(23, t23).Item(37, t37);
    ASSERT_EQ(d.Parse(clamped.bytes.data()), 1);
    auto b = Block(d);
    EXPECT_EQ(b[168], 10);
    EXPECT_EQ(b[209], 9);      // the 10th entry's last byte
    EXPECT_EQ(b[210], 44);     // not overwritten by an 11th entry
    EXPECT_EQ(b[1616], 16);
    EXPECT_EQ(b[2448 + 12 * 15], 5);
    EXPECT_EQ(b[2448 + 12 * 16], 0);

    // A prefixed part longer than its value, an item too short for its layout, an item running
    // past the end of the buffer.
    Record hostile;
    hostile.Item(20, {250, 'a', 'b'}).Item(3, {1, 2, 3}).Item(2, {77});
    hostile.bytes[23] = 255;
    hostile.bytes[hostile.pos] = 30;
    hostile.bytes[hostile.pos + 1] = 255;
    ASSERT_EQ(d.Parse(hostile.bytes.data()), 1);
    b = Block(d);
    EXPECT_EQ(b[32], 'a');
    EXPECT_EQ(b[33], 'b');
    EXPECT_EQ(b[34], 0);
    EXPECT_EQ(b[8], 0);  // tag 3 stepped over
    EXPECT_EQ(b[4], 77); // the item after it still read
    EXPECT_EQ(b[211], 255); // the tag 30 item fits the buffer
    // The same record cut so that the last item overruns: it is not read.
    ASSERT_EQ(d.Parse(hostile.bytes.data(), hostile.pos + 100), 1);
    EXPECT_EQ(Block(d)[211], 0);

    // Zero lengths only step one byte; 255 zero-length items end inside the buffer.
    Record zeros;
    zeros.bytes[23] = 255;
    ASSERT_EQ(d.Parse(zeros.bytes.data()), 1);
    EXPECT_EQ(Block(d), EmptyBlock());
}

TEST(CRGData, ReadersNeverSeeAHalfDecodedBlock)
{
    CRGData d;
    Record a, z;
    a.Item(56, std::vector<BYTE>(254, 'a'));
    z.Item(56, std::vector<BYTE>(254, 'z'));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; !stop; ++i)
            d.Parse((i % 2 ? a : z).bytes.data());
    });
    std::vector<BYTE> out(CRGData::kBlockSize);
    int torn = 0;
    for (int copies = 0; copies < 2000;) {
        if (d.CopyOut(out.data()) == 1) {
            ++copies;
            BYTE first = out[2657];
            if ((first != 'a' && first != 'z') || std::count(out.begin() + 2657, out.end() - 5, first) != 254)
                ++torn;
        }
    }
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
}

} // namespace

} // namespace crg_data_test
