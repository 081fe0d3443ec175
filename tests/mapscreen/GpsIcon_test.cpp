// The GPS key of the map buttons (MapMenu 4:4 of the built basic6.mug) as the status widget sets it:
// every state it shows (a fix of each quality, no fix, no signal, the receiver's two status
// frames) is a frame of its picture, drawn with its own look, normal and pressed.
#include "app/CMainFrame.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "mapscreen/MapSceneFixture.h"
#include "mug/MugImageObject.h"
#include "nav/CGps.h"
#include "support/IsolatedRuntime.h"
#include "support/ProgramFolderScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace gps_icon_test {

namespace {

constexpr COLORREF kGround = RGB(255, 0, 255);

class GpsIconTest : public ::testing::Test {
protected:
    GpsIconTest() : m_scope(m_dir.path() / "App"), m_scene(MapSceneSource::Basic6)
    {
        g_Profile.Init();
        ProfileDefaults(g_Profile);
    }
    ~GpsIconTest() override
    {
        g_Gps.m_dwDrStatus = m_keptStatus;
        SelectObject(m_dc, m_old);
        DeleteObject(m_target);
        DeleteDC(m_dc);
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Loaded());
        ASSERT_EQ(g_MugStage.ShowScene(u"MapMenu"), 1);
        g_MugStage.SetGroupVisible(u"MapMenu", 4, 1);
        g_MugStage.SetObjectVisible(u"MapMenu", 4, 4, 1);
        m_icon = dynamic_cast<MugImageObject*>(MapSceneOnStage::Object(4, 4));
        ASSERT_NE(m_icon, nullptr);
    }
    // The key drawn on a magenta ground: its pixels inside its rectangle.
    std::vector<COLORREF> Drawn(bool pressed)
    {
        m_icon->SetFlags(MUG_FLAG_PRESSED, pressed ? MUG_FLAG_PRESSED : 0);
        const RECT r = MapSceneOnStage::Rect(4, 4);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                SetPixel(m_dc, x, y, kGround);
        g_MugStage.DrawObject(m_dc, nullptr, u"MapMenu", 4, 4);
        m_icon->SetFlags(MUG_FLAG_PRESSED, 0);
        std::vector<COLORREF> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(GetPixel(m_dc, x, y));
        return pixels;
    }

    IsolatedRuntime m_runtime;
    TempDir m_dir;
    ProgramFolderScope m_scope;
    MapSceneOnStage m_scene;
    CMainFrame m_frame;
    MugImageObject* m_icon = nullptr;
    DWORD m_keptStatus = g_Gps.m_dwDrStatus;
    HDC m_dc = CreateCompatibleDC(nullptr);
    HBITMAP m_target = CreateCompatibleBitmap(m_dc, 800, 480);
    HGDIOBJ m_old = SelectObject(m_dc, m_target);
};

TEST_F(GpsIconTest, EveryStateIsAFrameOfItsOwnLook)
{
    struct Case {
        int level;
        DWORD statusIcon, status;
        int frame;
    } cases[] = {
        {0, 0, 0, 0},   {1, 0, 0, 2},  {2, 0, 0, 4},  {3, 0, 0, 6},  {4, 0, 0, 8}, // a fix, worst to best
        {5, 0, 0, 10},  {6, 0, 0, 12},                                           // no fix, no signal
        {0, 1, 1, 14},  {6, 1, 5, 14}, {3, 1, 0, 16}, {3, 1, 4, 16},             // the receiver's status bit
    };
    std::set<std::vector<COLORREF>> looks;
    for (const Case& c : cases) {
        m_frame.m_nGpsLevel = c.level;
        m_frame.m_bGpsStatusIcon = c.statusIcon;
        g_Gps.m_dwDrStatus = c.status;
        m_frame.UpdateGpsIcon();
        const std::string at = "level " + std::to_string(c.level) + ", status " + std::to_string(c.status);
        ASSERT_EQ(m_icon->GetImageIndex(), c.frame) << at;
        EXPECT_LT(m_icon->CurrentFrame(), m_icon->PictureFrames()) << at;
        for (bool pressed : {false, true}) {
            const std::vector<COLORREF> pixels = Drawn(pressed);
            int ground = 0;
            for (COLORREF p : pixels)
                ground += p == kGround;
            // The face covers the key but for the keyed pixels the map shows through (one in four).
            EXPECT_LT(ground, static_cast<int>(pixels.size()) / 3) << at << (pressed ? ", pressed" : "");
            looks.insert(pixels);
        }
    }
    // Nine states, each with its normal and its pressed look.
    EXPECT_EQ(looks.size(), 18u);
}

// The four quality marks fill as the fix gets better: a fix's level 0 (the poorest) to 4 (a
// dilution below 2) shows ever more filled marks, so ever more of the marks' white ink.
TEST_F(GpsIconTest, TheMarksGrowWithTheFixsQuality)
{
    const RECT r = MapSceneOnStage::Rect(4, 4);
    int before = -1;
    for (int level = 0; level <= 4; ++level) {
        m_frame.m_nGpsLevel = level;
        m_frame.m_bGpsStatusIcon = 0;
        m_frame.UpdateGpsIcon();
        const std::vector<COLORREF> pixels = Drawn(false);
        // The marks stand in the key's lower part, below the icon.
        const int width = r.right - r.left, height = r.bottom - r.top;
        int ink = 0;
        for (int y = height * 2 / 3; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const COLORREF p = pixels[static_cast<std::size_t>(y * width + x)];
                ink += p != kGround && GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) > 200;
            }
        EXPECT_GT(ink, before) << "level " << level;
        before = ink;
    }
}

} // namespace

} // namespace gps_icon_test
