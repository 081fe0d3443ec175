// The controls' own drawing: the list's track tiles and thumb, the panel's background (with the
// program's bitmap resources the build draws), and the plain button's pressed look.
#include <gtest/gtest.h>

#include <vector>

#include "support/BuildPaths.h"
#include "base/CResImage.h"
#include "mug/controls/CCtrlButton.h"
#include "mug/controls/CCtrlList.h"
#include "mug/controls/CCtrlPanel.h"
#include "support/ProgramFolderScope.h"

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cctrl_draw_test {

namespace {

struct ResCall {
    int id, x, y, width, height, ySrc;
};
std::vector<ResCall> g_calls;

// The hook as the program installs it, recording each call on the way.
int DrawProgramBitmap(int id, HDC hdc, int x, int y, int width, int height, int xSrc, int ySrc, COLORREF key)
{
    g_calls.push_back({id, x, y, width, height, ySrc});
    return CResImage::DrawResBitmap(static_cast<UINT>(id), hdc, x, y, width, height, nullptr, xSrc, ySrc, width,
                                    height, key, 0);
}

class CtrlDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        g_pfnCtrlResBitmap = DrawProgramBitmap;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 800, 480);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, 800, 480};
        HBRUSH white = CreateSolidBrush(kWhite);
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    void TearDown() override
    {
        g_pfnCtrlResBitmap = nullptr;
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::vector<ResCall> CallsOf(int id) const
    {
        std::vector<ResCall> v;
        for (const ResCall& c : g_calls)
            if (c.id == id)
                v.push_back(c);
        return v;
    }

    static constexpr COLORREF kWhite = RGB(255, 255, 255);
    static constexpr COLORREF kGroove = RGB(0x50, 0x50, 0x50);
    static constexpr COLORREF kFace = RGB(0xB0, 0xC8, 0xD8);
    ProgramFolderScope scope{std::string(NAV_BINARY_DIR) + "/bin"};
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

// Five rows of pitch 47 from y 0 at x 700: the track runs from 65 to 166 and is tiled from 22
// above it, one 43-pixel tile each, (101 + 44) / 43 + 1 = 4 tiles.
TEST_F(CtrlDrawTest, ListTrackTilesAndThumbPerPage)
{
    CCtrlList list(47, 4, nullptr);
    list.Create(0, 0, 700, 5, 0, 0);
    for (int i = 0; i < 12; ++i)
        list.AddItem(u"item", static_cast<DWORD>(i)); // three pages, count not given
    list.SetHidden(0);
    list.Draw(dc);
    const std::vector<ResCall> tiles = CallsOf(1037);
    ASSERT_EQ(tiles.size(), 4u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i].x, 700);
        EXPECT_EQ(tiles[i].y, 43 + 43 * static_cast<int>(i));
        EXPECT_EQ(tiles[i].width, 43);
    }
    // The tiles are on the picture: the groove down the middle, keyed at the sides.
    EXPECT_EQ(GetPixel(dc, 721, 125), kGroove) << "below the thumb";
    EXPECT_EQ(GetPixel(dc, 721, 214), kGroove);
    EXPECT_EQ(GetPixel(dc, 702, 100), kWhite);
    EXPECT_EQ(GetPixel(dc, 721, 220), kWhite) << "below the last tile";

    // First of three pages: track height 101, step 33: caps at 65 - 22 and 98, body lines 66..97.
    auto thumb = [&] {
        const std::vector<ResCall> calls = CallsOf(1039);
        EXPECT_GE(calls.size(), 2u);
        return std::pair<int, int>{calls[0].y + 22, calls[1].y};
    };
    EXPECT_EQ(thumb(), (std::pair<int, int>{65, 98}));
    EXPECT_EQ(CallsOf(1039).size(), 2u + 32u);
    // Every part of the thumb is 37 wide, 3 in from each side of the 43-wide track, and reads
    // inside the 22-row picture: both caps the whole of it, the body lines its row 12.
    for (const ResCall& c : CallsOf(1039)) {
        EXPECT_EQ(c.x, 703);
        EXPECT_EQ(c.width, 37);
        EXPECT_GE(c.ySrc, 0);
        EXPECT_LE(c.ySrc + c.height, 22);
    }
    EXPECT_EQ(CallsOf(1039)[1].ySrc, 0);
    EXPECT_EQ(CallsOf(1039)[2].ySrc, 12);
    // On the screen: the face colour over the top cap, the body and the bottom cap, the groove
    // where the track goes on below the thumb, and nothing beyond the track's right side.
    for (int y : {55, 66, 80, 97, 110})
        EXPECT_EQ(GetPixel(dc, 721, y), kFace) << "y " << y;
    EXPECT_EQ(GetPixel(dc, 721, 140), kGroove);
    EXPECT_EQ(GetPixel(dc, 745, 80), kWhite);

    list.GoToPage(2, 1);
    g_calls.clear();
    list.Draw(dc);
    EXPECT_EQ(thumb(), (std::pair<int, int>{98, 131}));
    list.GoToPage(3, 1);
    g_calls.clear();
    list.Draw(dc);
    EXPECT_EQ(thumb(), (std::pair<int, int>{131, 166})) << "the last page reaches the track's end";
    EXPECT_EQ(GetPixel(dc, 721, 150), kFace);

    // A known count with no stage track: the thumb is one page's share of the track (101 / 3).
    list.SetPagingCount(12);
    list.GoToPage(2, 1);
    g_calls.clear();
    list.Draw(dc);
    EXPECT_EQ(thumb(), (std::pair<int, int>{98, 131}));

    // One page: no thumb. No rows: a single tile at the track's corner.
    CCtrlList one(47, 4, nullptr);
    one.Create(0, 0, 700, 5, 0, 0);
    one.AddItem(u"only", 0);
    one.SetHidden(0);
    g_calls.clear();
    one.Draw(dc);
    EXPECT_TRUE(CallsOf(1039).empty());
    CCtrlList none(47, 4, nullptr);
    none.Create(0, 0, 700, 0, 0, 0);
    none.SetHidden(0);
    g_calls.clear();
    none.Draw(dc);
    ASSERT_EQ(CallsOf(1037).size(), 1u);
    EXPECT_EQ(CallsOf(1037)[0].y, 65);
    // A hidden list draws nothing.
    list.SetHidden(1);
    g_calls.clear();
    list.Draw(dc);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CtrlDrawTest, PanelBackgroundIsTheResourceKeyed)
{
    CCtrlPanel panel;
    panel.SetHidden(0);
    panel.Draw(dc);
    EXPECT_TRUE(g_calls.empty()) << "no background";
    panel.SetBackground(1037, 100, 200, 43, 43);
    panel.Draw(dc);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(GetPixel(dc, 121, 220), kGroove);
    EXPECT_EQ(GetPixel(dc, 101, 220), kWhite) << "keyed";
    panel.SetBackground(4242, 0, 0, 10, 10); // no such resource: nothing drawn, nothing breaks
    panel.Draw(dc);
    EXPECT_EQ(GetPixel(dc, 5, 5), kWhite);
}

// A plain button's edge is raised (light left, dark right), and sunken while pressed (dark left,
// light right).
TEST_F(CtrlDrawTest, PlainButtonLooksPressed)
{
    auto light = [&](int x, int y) {
        const COLORREF c = GetPixel(dc, x, y);
        return GetRValue(c) + GetGValue(c) + GetBValue(c);
    };
    const RECT rc{10, 10, 110, 50};
    CCtrlButton button(1, &rc, nullptr, 0);
    button.Draw(dc);
    EXPECT_GT(light(10, 30), light(109, 30));
    EXPECT_GT(light(60, 10), light(60, 49));
    button.ModifyState(CTRL_STATE_PRESSED, CTRL_STATE_PRESSED);
    button.Draw(dc);
    EXPECT_LT(light(10, 30), light(109, 30));
    EXPECT_LT(light(60, 10), light(60, 49));
}

} // namespace

} // namespace cctrl_draw_test
