// The photo browser over the built scene: the scan's messages, paging, deleting across a page
// boundary, ticks, the slide show on the virtual clock, a photo's place against the map's bounds,
// and where the full view draws a photo.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/photo/CMenuDidazAz.h"
#include "menus/photo/ManDidazAz.h"
#include "menus/photo/PhotoFiles.h"
#include "menus/settings/SettingsFixture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_didaz_az_test {

namespace {

using namespace photofiles;
namespace fs = std::filesystem;

constexpr const char16_t* kScene = CMenuDidazAz::kScene;
constexpr std::int32_t kLon = 45720767, kLat = 13498996;

class CMenuDidazAzTest : public SettingsMenuTest {
protected:
    CMenuDidazAzTest() : m_fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_MS);
        g_Modules.m_hRecentDb = 7;
        m_fakes.dal.bounds = MapCoordinateInfo{45000000, 12000000, 47000000, 14000000};
        m_frame.m_hWnd = m_owner.hwnd;
        m_frame.m_pMenuTable[MENUID_DIDAZAZ] = &m_menu;
        m_menu.SetOwner(m_owner.hwnd);
        fs::create_directories(UserData("MyPhoto") / "thumb");
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
    }
    ~CMenuDidazAzTest() override
    {
        m_menu.Leave();
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        m_frame.m_pMenuTable[MENUID_DIDAZAZ] = nullptr;
        m_frame.m_hWnd = nullptr;
        g_Modules.m_hRecentDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    void Photo(const std::string& name, std::int32_t lon = 0, std::int32_t lat = 0, std::size_t size = 0)
    {
        Bytes bytes = PeluPhoto(lon, lat);
        if (size > bytes.size())
            bytes.resize(size, 0);
        std::ofstream out(UserData("MyPhoto") / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Enters the menu and hands it the scan's report once the worker posted it; the texts of the
    // messages shown meanwhile.
    std::vector<std::u16string> EnterAndScan()
    {
        m_texts.clear();
        static const int kOk[] = {3, 3, 3};
        MsgBoxScriptAnswers(kOk, 3);
        m_menu.Enter(0);
        for (;;) {
            bool done = false;
            for (const Posted& p : Commands())
                done = done || p.first == CMD_PHOTO_SCAN_DONE;
            if (done)
                break;
            WaitMessage();
        }
        const std::u16string before = m_box->m_strText;
        m_menu.OnScanDone(0);
        if (m_box->m_strText != before)
            m_texts.push_back(m_box->m_strText);
        return m_texts;
    }
    int Frame(int object)
    {
        MugObject* o = g_MugStage.GetObject(kScene, 0, object);
        return o ? o->GetImageIndex() : -1;
    }
    bool Enabled(int object)
    {
        MugObject* o = g_MugStage.GetObject(kScene, 0, object);
        return o && o->IsEnabled();
    }
    bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
    std::u16string Caption(int object)
    {
        char16_t text[80] = {};
        g_MugStage.GetObjectText(kScene, 0, object, text, 80);
        return text;
    }
    std::u16string LastMessage() const { return m_box->m_strText; }

    FakeEngineSet m_fakes;
    CMenuDidazAz m_menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
    std::vector<std::u16string> m_texts;
};

TEST_F(CMenuDidazAzTest, TheScanReportsWhatItRefused)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        const char* name;
        int large, percent;
        std::vector<std::u16string> texts;
    } kCases[] = {
        {"large", 2, 0, {u"512KB보다 큰 파일(2개)은\n 생성할 수 없습니다."}},
        {"percent", 0, 1, {u"'％'가 포함된 파일명(1개)은 생성할 수 없습니다."}},
        {"both", 1, 2, {u"512KB보다 크거나(1개),\n'％'가 포함된 파일명(2개)은\n생성할 수 없습니다."}},
        {"none", 0, 0, {u"JPG 이미지가\n존재하지 않습니다."}},
    };
    for (const auto& c : kCases) {
        fs::remove_all(UserData("MyPhoto"));
        fs::create_directories(UserData("MyPhoto") / "thumb");
        m_frame.m_bPhotoCheckDone = 0;
        for (int k = 0; k < c.large; ++k)
            Photo("big" + std::to_string(k) + ".jpg", 0, 0, 600000);
        for (int k = 0; k < c.percent; ++k)
            Photo("p" + std::to_string(k) + "%.jpg");
        EXPECT_EQ(EnterAndScan(), c.texts) << c.name;
        // Nothing listed: one empty row, the actions off.
        EXPECT_FALSE(Enabled(26)) << c.name;
        m_menu.Leave();
    }
}

TEST_F(CMenuDidazAzTest, PagesTicksAndDeletionAcrossAPage)
{
    ASSERT_TRUE(m_stageOk);
    for (int k = 0; k < 9; ++k)
        Photo("p" + std::to_string(10 + k) + ".jpg", k == 0 ? kLon : 0, k == 0 ? kLat : 0);
    EXPECT_TRUE(EnterAndScan().empty());
    EXPECT_EQ(m_menu.m_nPhotoCount, 9);
    EXPECT_EQ(Caption(1), u"p10");
    EXPECT_TRUE(Visible(0, 9));
    EXPECT_FALSE(Visible(0, 10));
    EXPECT_EQ(Frame(1), 1);
    EXPECT_TRUE(Enabled(26));
    // A slot chosen, then the next page: its one photo, the other slots emptied.
    m_menu.WidgetEvent(2, 0, 1);
    EXPECT_EQ(m_menu.m_nSelected, 2);
    EXPECT_EQ(Frame(3), 1);
    EXPECT_EQ(Frame(1), 0);
    m_menu.WidgetEvent(10001, 0, 1);
    EXPECT_EQ(m_menu.Manager()->Top(), 8);
    EXPECT_EQ(m_menu.m_nSelected, 8);
    EXPECT_EQ(Caption(1), u"p18");
    EXPECT_FALSE(Enabled(2));
    // Tick-all, then one tick clears it.
    m_menu.WidgetEvent(3, 0, 3);
    EXPECT_EQ(m_menu.m_bAllTicked, 1u);
    EXPECT_EQ(Frame(17), 1);
    m_menu.WidgetEvent(0, 1, 1);
    EXPECT_EQ(m_menu.m_bAllTicked, 0u);
    EXPECT_EQ(Frame(17), 0);
    m_menu.WidgetEvent(3, 0, 3); // tick-all again, then untick everything but the last page's photo
    for (int k = 0; k < 8; ++k)
        m_menu.Manager()->SetCheck(k, 0);
    // Deleting the last page's only photo shows the page before; the selection goes back by eight.
    m_menu.WidgetEvent(2, 0, 3);
    EXPECT_FALSE(fs::exists(UserData("MyPhoto") / "p18.jpg"));
    EXPECT_FALSE(fs::exists(UserData("MyPhoto") / "thumb" / "p18.jpg"));
    EXPECT_EQ(m_menu.Manager()->Count(), 8);
    EXPECT_EQ(m_menu.Manager()->Top(), 0);
    EXPECT_EQ(m_menu.m_nSelected, 0);
    EXPECT_EQ(Caption(1), u"p10");
    EXPECT_EQ(m_frame.m_nPhotoCount.load(), 8u);
    // Paging back from the first page stays.
    m_menu.WidgetEvent(10000, 0, 1);
    EXPECT_EQ(m_menu.Manager()->Top(), 0);
}

TEST_F(CMenuDidazAzTest, ThePlaceLiesStrictlyInsideTheMap)
{
    ASSERT_TRUE(m_stageOk);
    const MapCoordinateInfo& b = m_fakes.dal.bounds;
    const struct {
        const char* name;
        std::int32_t lon, lat;
        const char16_t* message; // null: shown on the map
    } kCases[] = {
        {"inside", b.minLon + 1, b.maxLat - 1, nullptr},
        {"west edge", b.minLon, b.minLat + 5, u"범위를 벗어난\n경위도 좌표입니다."},
        {"north edge", b.minLon + 5, b.maxLat, u"범위를 벗어난\n경위도 좌표입니다."},
        {"negative", -b.minLon, b.minLat + 5, u"범위를 벗어난\n경위도 좌표입니다."},
        {"zero lon", 0, b.minLat + 5, u"범위를 벗어난\n경위도 좌표입니다."},
        {"none", 0, 0, u"경위도 좌표가 없습니다."},
    };
    Photo("a.jpg");
    EnterAndScan();
    ASSERT_NE(m_menu.Manager()->GetRecord(0), nullptr);
    for (const auto& c : kCases) {
        PhotoRecord* r = m_menu.Manager()->GetRecord(0);
        r->lon = c.lon;
        r->lat = c.lat;
        m_box->m_strText.clear();
        static const int kOk[] = {3};
        MsgBoxScriptAnswers(kOk, 1);
        m_menu.WidgetEvent(0, 0, 3);
        const std::vector<Posted> posted = Commands();
        if (c.message) {
            EXPECT_EQ(LastMessage(), c.message) << c.name;
            EXPECT_TRUE(posted.empty()) << c.name;
        } else {
            ASSERT_EQ(posted.size(), 1u) << c.name;
            EXPECT_EQ(posted[0].first, CMD_MAP_SHOW_PLACE) << c.name;
            const auto* place = reinterpret_cast<const PlaceRecord*>(posted[0].second);
            EXPECT_EQ(place, &m_menu.Place());
            EXPECT_EQ(place->lon, c.lon);
            EXPECT_EQ(place->lat, c.lat);
            EXPECT_EQ(std::u16string(place->szName), u"a.jpg");
        }
    }
    // From the full view the place is also remembered among the recent places, and the show pauses.
    m_menu.WidgetEvent(1, 0, 3);
    m_menu.Manager()->GetRecord(0)->lon = b.minLon + 1;
    m_menu.Manager()->GetRecord(0)->lat = b.minLat + 1;
    m_fakes.ms.ClearCalls();
    m_menu.WidgetEvent(2, 0, 4);
    EXPECT_EQ(m_menu.m_bPaused, 1u);
    EXPECT_EQ(m_fakes.ms.CallsOf("RecentAdd").size(), 1u);
}

// Back from the map a photo's place was shown on (the map's scene shown meanwhile, so the grid's
// scene comes back as the file has it): the position marks stand on the photos with a position
// only, none on a photo without one or on the empty cells.
TEST_F(CMenuDidazAzTest, BackFromTheMapTheMarksStandOnlyOnPhotosWithAPosition)
{
    ASSERT_TRUE(m_stageOk);
    Photo("a.jpg", kLon, kLat);
    Photo("b.jpg");
    Photo("c.jpg", kLon, kLat);
    EnterAndScan();
    ASSERT_EQ(m_menu.m_nPhotoCount, 3);
    const auto marks = [&] {
        std::vector<int> shown;
        for (int k = 0; k < 8; ++k)
            if (Visible(0, 9 + k))
                shown.push_back(k);
        return shown;
    };
    EXPECT_EQ(marks(), (std::vector<int>{0, 2}));
    m_menu.WidgetEvent(0, 0, 3); // 위치보기 of the first photo
    ASSERT_EQ(g_MugStage.ShowScene(u"MapMenu"), 1);
    m_menu.OnReturn(0);
    EXPECT_EQ(marks(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(Enabled(26)) << "the actions are there for the photos";
}

TEST_F(CMenuDidazAzTest, TheSlideShowAdvancesWrapsRestartsAndPauses)
{
    ASSERT_TRUE(m_stageOk);
    for (int k = 0; k < 3; ++k)
        Photo("s" + std::to_string(k) + ".jpg");
    EnterAndScan();
    VirtualClock clock;
    g_Profile.SetU32(PS_MISC, MISC_SLIDE_INTERVAL, 5);
    m_menu.WidgetEvent(1, 0, 3); // full view of the selected photo
    ASSERT_EQ(m_menu.m_bFullView, 1u);
    EXPECT_EQ(m_menu.m_bSlideRunning, 1u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 3));
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 0));
    auto tick = [&](DWORD ms) {
        clock.Advance(ms);
        WindowTesting::PumpUntilIdle();
    };
    tick(4999);
    EXPECT_EQ(m_menu.m_nFullIndex, 0);
    tick(1);
    EXPECT_EQ(m_menu.m_nFullIndex, 1);
    tick(5000);
    tick(5000);
    EXPECT_EQ(m_menu.m_nFullIndex, 0); // wrapped
    // Next restarts the period.
    tick(3000);
    m_menu.WidgetEvent(1, 0, 4);
    EXPECT_EQ(m_menu.m_nFullIndex, 1);
    tick(3000);
    EXPECT_EQ(m_menu.m_nFullIndex, 1);
    tick(2000);
    EXPECT_EQ(m_menu.m_nFullIndex, 2);
    // Previous from the first wraps to the last.
    m_menu.WidgetEvent(1, 0, 4);
    m_menu.WidgetEvent(0, 0, 4);
    EXPECT_EQ(m_menu.m_nFullIndex, 2);
    // The interval panel pauses; choosing 10 s resumes at the new period and saves it.
    m_menu.WidgetEvent(4, 0, 4);
    EXPECT_EQ(m_menu.m_bPaused, 1u);
    tick(6000);
    EXPECT_EQ(m_menu.m_nFullIndex, 2);
    m_menu.WidgetEvent(2, 0, 5);
    EXPECT_EQ(m_menu.m_bPaused, 0u);
    EXPECT_EQ(g_Profile.GetU32(PS_MISC, MISC_SLIDE_INTERVAL), 10u);
    EXPECT_FALSE(SavedFile().empty());
    tick(9999);
    EXPECT_EQ(m_menu.m_nFullIndex, 2);
    tick(1);
    EXPECT_EQ(m_menu.m_nFullIndex, 0);
    // No slide show: the timer stops.
    m_menu.WidgetEvent(0, 0, 5);
    EXPECT_EQ(m_menu.m_bSlideRunning, 0u);
    tick(60000);
    EXPECT_EQ(m_menu.m_nFullIndex, 0);
    // Closing returns to the grid.
    m_menu.WidgetEvent(3, 0, 4);
    EXPECT_EQ(m_menu.m_bFullView, 0u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kScene, 0));
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kScene, 3));
}

TEST(CMenuDidazAzFit, TheFullViewFitsAndCentresThePhoto)
{
    const struct {
        int width, height;
        RECT rect;
    } kCases[] = {
        {800, 480, {0, 0, 800, 480}},
        {640, 480, {80, 0, 720, 480}},    // narrower: bars at the sides
        {1600, 600, {0, 90, 800, 390}},   // wider: bars above and below
        {320, 240, {80, 0, 720, 480}},    // small photos grow
        {100, 1000, {376, 0, 424, 480}},
    };
    for (const auto& c : kCases) {
        const RECT r = CMenuDidazAz::FitToScreen(c.width, c.height);
        EXPECT_EQ(r.left, c.rect.left) << c.width << "x" << c.height;
        EXPECT_EQ(r.top, c.rect.top) << c.width << "x" << c.height;
        EXPECT_EQ(r.right, c.rect.right) << c.width << "x" << c.height;
        EXPECT_EQ(r.bottom, c.rect.bottom) << c.width << "x" << c.height;
    }
}

} // namespace

} // namespace cmenu_didaz_az_test
