// The lane strip: slot count, arrow frames, the entries' bounds and the pixels of a rendered strip
// drawn with the program's bitmaps.
#include "support/BuildPaths.h"
#include "guidance/LaneInfoViewer.h"

#include "guidance/SnapshotBuilder.h"
#include "platform/Gdi.h"
#include "support/ProgramFolderScope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A lane item (tag 23): the lane point, the distance, the lane word, the directions, secondary
// and primary arrows, the marker entry, the further entries and the marker code.
struct Lanes {
    std::uint32_t word = 0, distance = 120;
    std::uint8_t dirs[12] = {};
    std::uint16_t secondary[2] = {}, primary[2] = {}, markerEntry[2] = {};
    std::vector<std::uint16_t> entries; // mask, kind pairs
    std::uint8_t count = 0xFF;          // 0xFF: the number of entries given
    std::uint8_t marker = 0;

    std::vector<std::uint8_t> Value() const
    {
        std::vector<std::uint8_t> v(44, 0);
        std::memcpy(&v[10], &distance, 4);
        std::memcpy(&v[14], &word, 4);
        std::memcpy(&v[18], dirs, 12);
        std::memcpy(&v[30], secondary, 4);
        std::memcpy(&v[34], primary, 4);
        std::memcpy(&v[38], markerEntry, 4);
        v[42] = count == 0xFF ? static_cast<std::uint8_t>(entries.size() / 2) : count;
        v[43] = marker;
        for (std::uint16_t e : entries) {
            v.push_back(static_cast<std::uint8_t>(e & 0xFF));
            v.push_back(static_cast<std::uint8_t>(e >> 8));
        }
        return v;
    }
};

constexpr std::uint16_t Lane(int i) { return static_cast<std::uint16_t>(1u << (11 - i)); }

class LaneStripTest : public ::testing::Test {
protected:
    LaneStripTest() { viewer.Init(nullptr, 68, 376, 453, 50, 0); }
    void Show(const Lanes& l)
    {
        SnapshotBuilder b;
        b.Item(23, l.Value());
        b.Into(snapshot);
        viewer.Update(&snapshot);
    }
    COLORREF At(int x, int y) { return GetPixel(viewer.Dc(), x, y); }

    ProgramFolderScope scope{std::string(NAV_BINARY_DIR) + "/bin"};
    CRGData snapshot;
    LaneInfoViewer viewer;
};

TEST(LaneStrip, SlotCountFitsTheStrip)
{
    const struct {
        DWORD word;
        int count;
        DWORD main; // main lanes left in the word
    } rows[] = {{2u << 8, 2, 2}, {(2u << 8) | (3u << 5), 3, 2}, {(3u << 8) | (4u << 2), 5, 3},
                {14u << 8, 10, 10}, {(12u << 8) | (7u << 5) | (7u << 2), 10, 0}};
    for (const auto& r : rows) {
        DWORD word = r.word;
        EXPECT_EQ(LaneInfoViewer::LaneCount(&word), r.count) << std::hex << r.word;
        EXPECT_EQ((word >> 8) & 0x1F, r.main) << std::hex << r.word;
    }
}

TEST(LaneStrip, ArrowFrames)
{
    const struct {
        int kind, direction, frame;
    } rows[] = {{1, 0, 0},  {1, 2, 1},   {1, 11, 7},  {2, 9, 13}, {3, 6, -1}, {4, 10, 28}, {6, 3, 17},
                {9, 10, -1}, {9, 11, 14}, {9, 9, 11}, {1, 12, -1}, {0, 0, -1}, {10, 0, -1}};
    for (const auto& r : rows)
        EXPECT_EQ(LaneInfoViewer::GetArrowFrame(r.kind, r.direction), r.frame) << r.kind << " " << r.direction;
}

TEST_F(LaneStripTest, TwoLanesALeftPocketAndAMarker)
{
    Lanes l;
    l.word = (2u << 8) | (3u << 5); // two main lanes, one left pocket
    l.primary[0] = Lane(0);
    l.primary[1] = 1; // straight on
    l.marker = 1;
    Show(l);
    ASSERT_EQ(viewer.m_nCount, 3);
    EXPECT_EQ(viewer.m_nWidth, 3 * 37 + 77);
    EXPECT_EQ(viewer.m_nLastPrimary, 1);
    const COLORREF cap = 0x303030, slot = 0x404040, pocket = 0x406040, white = 0xFFFFFF, marker = 0x20C0F0;
    EXPECT_EQ(At(20, 44), cap) << "left end cap";
    EXPECT_EQ(At(70, 44), pocket) << "the pocket over the first slot";
    EXPECT_EQ(At(128, 44), slot) << "the second slot";
    EXPECT_EQ(At(165, 44), cap) << "right end cap";
    EXPECT_EQ(At(300, 25), LaneInfoViewer::kKey) << "keyed after the strip";
    EXPECT_EQ(At(73 + 18, 25), white) << "the straight arrow of lane 0";
    EXPECT_EQ(At(73 + 17, 41), marker) << "the marker of lane 0";
    EXPECT_NE(At(110 + 18, 25), white) << "no arrow on lane 1";
}

TEST_F(LaneStripTest, EntriesAndMarkersStayInsideTheRecord)
{
    Lanes l;
    l.word = 3u << 8;
    l.entries = {Lane(1), 1};
    l.count = 200;  // more entries than the item holds
    l.marker = 105; // a marker on entry 5, which does not exist
    Show(l);
    EXPECT_EQ(viewer.m_nCount, 3);
    EXPECT_EQ(At(73 + 37 + 18, 25), 0xFFFFFFu) << "the one real entry is drawn";
    EXPECT_NE(At(73 + 37 + 17, 41), 0x20C0F0u) << "no marker";
    // An invalid snapshot leaves the strip as it was.
    snapshot.Reset();
    viewer.Update(&snapshot);
    EXPECT_EQ(At(73 + 37 + 18, 25), 0xFFFFFFu);
}

// The guidance engine's lanes before a turn: every lane has its arrow, the lane to use (named by the
// voice) in white pointing the way of the turn with the marker under it, the others in light grey
// straight on, without a marker; the strip ends after the last lane.
TEST_F(LaneStripTest, EveryLaneHasItsArrowAndTheLaneToUseIsMarked)
{
    const struct {
        const char* what;
        int lanes, use, direction;
    } rows[] = {{"1차로, a left turn on two lanes", 2, 0, 9}, {"3차로, a right turn on three lanes", 3, 2, 3}};
    const COLORREF white = 0xFFFFFF, grey = 0xA8A8A8, marker = 0x20C0F0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Lanes l;
        l.word = static_cast<std::uint32_t>(r.lanes) << 8;
        l.dirs[r.use] = static_cast<std::uint8_t>(r.direction);
        l.primary[0] = Lane(r.use);
        l.primary[1] = 1;
        std::uint16_t others = 0;
        for (int i = 0; i < r.lanes; ++i)
            if (i != r.use)
                others = static_cast<std::uint16_t>(others | Lane(i));
        l.entries = {others, 1};
        l.marker = 1;
        Show(l);
        ASSERT_EQ(viewer.m_nCount, r.lanes);
        EXPECT_EQ(viewer.m_nWidth, r.lanes * 37 + 77);
        for (int i = 0; i < r.lanes; ++i) {
            const int x = 73 + 37 * i;
            int whites = 0, greys = 0, markers = 0, whiteLeft = 0, whiteRight = 0;
            for (int y = 0; y < 50; ++y)
                for (int dx = 0; dx < 37; ++dx) {
                    const COLORREF c = At(x + dx, y);
                    whites += c == white;
                    greys += c == grey;
                    markers += c == marker;
                    if (c == white && y < 35)
                        (dx < 18 ? whiteLeft : whiteRight) += 1;
                }
            if (i == r.use) {
                EXPECT_GT(whites, 120) << "the arrow of the lane to use, lane " << i;
                EXPECT_EQ(greys, 0) << i;
                EXPECT_GE(markers, 35 * 13) << "the marker under lane " << i;
                EXPECT_GT(r.direction == 9 ? whiteLeft : whiteRight, 2 * (r.direction == 9 ? whiteRight : whiteLeft))
                    << "the arrow points the way of the turn";
            } else {
                EXPECT_GT(greys, 120) << "the arrow of lane " << i;
                EXPECT_EQ(whites, 0) << i;
                EXPECT_EQ(markers, 0) << i;
            }
        }
        EXPECT_EQ(At(r.lanes * 37 + 77 + 2, 25), LaneInfoViewer::kKey) << "keyed after the strip";
    }
}

} // namespace
