// The map-preview panel: its states, what it asks of the display engine on the way in and out,
// the stage objects it lays out, the places it hands on, and the phone texts of user points.
#include "app/FrameFixture.h"
#include "app/FrameMessages.h"
#include "menus/base/CMenuMapPreview.h"
#include "modules/TrafficRecords.h"
#include "mug/MugObject.h"
#include "mug/MugStage.h"
#include "mug/MugTestFile.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// MENU_COMMON_CONTROL with the panel's group 3: objects 0..22, the frames 4..7 of the four kinds
// with their free areas' top-left corners at (300 + 20k, 60 + 10k), the zoom controls 10..12
// and the button 20 at y 0.
MugFileDesc PreviewScenes()
{
    std::vector<MugObjectDesc> objects;
    for (int o = 0; o <= 22; ++o) {
        WORD l = static_cast<WORD>(10 * o), t = 0, r = static_cast<WORD>(10 * o + 40), b = 30;
        if (o >= 4 && o <= 7) {
            l = static_cast<WORD>(300 + 20 * (o - 4));
            t = static_cast<WORD>(60 + 10 * (o - 4));
            r = 800;
            b = 400;
        }
        if (o == 19) {
            l = 0;
            r = 100;
        }
        objects.push_back(MugButton(u"o", static_cast<BYTE>(o), l, t, r, b));
    }
    MugSceneDesc common{u"MENU_COMMON_CONTROL", 0, {}};
    for (int g = 0; g <= 3; ++g)
        common.groups.push_back(MugGroupOf(u"g", static_cast<BYTE>(g), g == 3 ? objects : std::vector<MugObjectDesc>{}));
    MugFileDesc desc;
    desc.scenes.push_back(MugSceneDesc{u"MapMenu", 0, {MugGroupOf(u"g", 0, {MugButton(u"o", 0, 0, 0, 10, 10)})}});
    desc.scenes.push_back(common);
    return desc;
}

constexpr const char16_t* kCommon = u"MENU_COMMON_CONTROL";

PlaceRecord Place(LONG lon, LONG lat)
{
    PlaceRecord p{};
    p.lon = lon;
    p.lat = lat;
    return p;
}

class MapPreviewTest : public ::testing::Test {
protected:
    MapPreviewTest()
    {
        m_ok = g_MugStage.LoadMug(m_file.Open(PreviewScenes())) == 1 && g_MugStage.SetOverlayScene(kCommon) == 1 &&
               g_MugStage.ShowScene(u"MapMenu") == 1;
        g_pFrame = &m_frame;
        m_preview.m_hOwner = m_owner.hwnd;
        m_engines.disp.carPos = LonLat{45000000, 13000000};
    }
    ~MapPreviewTest() override
    {
        g_pFrame = nullptr;
        g_MugStage.ReleaseAll();
    }
    // The display calls that matter to the panel.
    std::vector<std::string> DisplayCalls()
    {
        std::vector<std::string> out;
        for (const std::string& line : m_engines.log)
            for (const char* p : {"Disp.SetViewRect", "Disp.SetDrawOption", "Disp.SetLevel", "Disp.SetCenter",
                                  "Disp.SetCarSync", "Disp.SetRotation"})
                if (line.rfind(p, 0) == 0)
                    out.push_back(line);
        m_engines.log.clear();
        return out;
    }
    std::vector<std::pair<int, LPARAM>> Commands()
    {
        MSG msg;
        while (PeekMessage(&msg, m_owner.hwnd, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        std::vector<std::pair<int, LPARAM>> out;
        for (const Received& r : m_owner.Of(WM_USER_COMMAND))
            out.push_back({static_cast<int>(r.wParam & 0xFFFF), r.lParam});
        m_owner.Clear();
        return out;
    }
    bool Visible(int object) { return g_MugStage.IsObjectVisible(kCommon, 3, object) == 1; }
    RECT Rect(int object)
    {
        RECT r{};
        g_MugStage.GetObjectRect(kCommon, 3, object, &r);
        return r;
    }

    IsolatedRuntime m_runtime;
    RecordingWindow m_owner;
    LoadedFakeEngines m_engines;
    RecordingFrame m_frame{false};
    MugTestFile m_file;
    bool m_ok = false;
    CMenuMapPreview m_preview;
};

TEST_F(MapPreviewTest, ShowLaysViewTwoOverTheFreeAreaAndQuietsTheMap)
{
    ASSERT_TRUE(m_ok);
    for (int kind : {0, 3}) {
        m_engines.log.clear();
        m_preview.Hide();
        m_engines.log.clear();
        m_preview.Show(u"title", 7, kind);
        const int left = 300 + 20 * kind, top = 60 + 10 * kind;
        const auto calls = DisplayCalls();
        ASSERT_GE(calls.size(), 7u);
        EXPECT_EQ(calls[0], "Disp.SetViewRect(2," + std::to_string(left) + "," + std::to_string(top) + "," +
                                std::to_string(800 - left) + "," + std::to_string(480 - top) + ")");
        EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 6),
                  (std::vector<std::string>{"Disp.SetDrawOption(0,7,0)", "Disp.SetDrawOption(0,27,0)",
                                            "Disp.SetDrawOption(0,8,0)", "Disp.SetDrawOption(0,3,0)",
                                            "Disp.SetDrawOption(0,4,0)"}));
        EXPECT_EQ(calls.back(), "Disp.SetLevel(0,8,0)");
        EXPECT_EQ(m_preview.m_nState, 1);
        EXPECT_FALSE(m_preview.IsInfoShown());
        EXPECT_EQ(m_preview.m_bViewSet, 1u);
        EXPECT_EQ(m_preview.m_ptSaved.x, 45000000);
        EXPECT_EQ(g_MugStage.IsGroupVisible(kCommon, 3), 1);
        for (int o = 0; o <= 22; ++o)
            EXPECT_FALSE(Visible(o)) << o;
        EXPECT_EQ(Rect(10).top, top);
        EXPECT_EQ(Rect(11).top, top);
        EXPECT_EQ(Rect(20).top, top + 5);
        EXPECT_EQ((Rect(8).top + Rect(8).bottom) / 2, (top + 400) / 2);
    }
}

TEST_F(MapPreviewTest, StatesThroughInfoToTheMapAndBack)
{
    ASSERT_TRUE(m_ok);
    EXPECT_FALSE(m_preview.ShowInfo()) << "no place yet";
    m_preview.Show(u"", 0, 1);
    EXPECT_FALSE(m_preview.ShowInfo());
    EXPECT_EQ(m_preview.m_nState, 1);

    const PlaceRecord place = Place(45100000, 13100000);
    m_preview.SetPlace(&place);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, LPARAM>>{
                              {CMD_PREVIEW_PLACE, reinterpret_cast<LPARAM>(&m_preview.m_Place)}}));
    m_preview.SetPlace(nullptr);
    EXPECT_TRUE(Commands().empty());

    m_preview.SetInfoMode(3);
    ASSERT_TRUE(m_preview.ShowInfo());
    EXPECT_EQ(m_preview.m_nState, 2);
    EXPECT_TRUE(m_preview.IsInfoShown());
    EXPECT_EQ(m_frame.m_bMenuMapView, 1u);
    EXPECT_TRUE(Visible(5)) << "the kind's frame";
    for (int o : {8, 10, 11, 12, 13, 19, 20})
        EXPECT_TRUE(Visible(o)) << o;
    for (int o : {9, 14, 21, 22})
        EXPECT_FALSE(Visible(o)) << o;
    EXPECT_EQ(Rect(19).left, 543);
    EXPECT_EQ(Rect(19).right, 643);

    // Handed to the map: the saved level back, view 0 full screen, the place posted.
    m_engines.log.clear();
    m_preview.GoToPlace(1);
    EXPECT_EQ(m_preview.m_nState, 8);
    EXPECT_FALSE(m_preview.IsInfoShown());
    EXPECT_EQ(m_frame.m_bMenuMapView, 0u);
    const auto calls = DisplayCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "Disp.SetLevel(0,8,0)");
    EXPECT_EQ(calls[1], "Disp.SetViewRect(0,0,0,800,480)");
    EXPECT_EQ(calls[2], "Disp.SetDrawOption(0,27,1)");
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, LPARAM>>{
                              {CMD_MAP_SHOW_PLACE, reinterpret_cast<LPARAM>(&m_preview.m_Place)}}));
    EXPECT_EQ(g_MugStage.IsGroupVisible(kCommon, 3), 0);

    // Opening again from there keeps what was saved before.
    m_preview.m_nPreviewLevel = 6;
    m_preview.m_nSavedLevel = 3;
    m_preview.Show(u"", 0, 1);
    EXPECT_EQ(m_preview.m_nPreviewLevel, 6);
    EXPECT_EQ(m_preview.m_nSavedLevel, 3);

    m_preview.Hide();
    EXPECT_EQ(m_preview.m_nState, 0);
    EXPECT_EQ(m_preview.m_Place.lon, 0);
    EXPECT_EQ(m_preview.m_nSavedLevel, 0);
    m_engines.log.clear();
    m_preview.Hide();
    EXPECT_TRUE(DisplayCalls().empty()) << "hidden twice does nothing";
}

TEST_F(MapPreviewTest, HiddenByTheUserIsNotInfoShown)
{
    ASSERT_TRUE(m_ok);
    const PlaceRecord place = Place(45100000, 13100000);
    m_preview.Show(u"", 0, 0);
    m_preview.SetPlace(&place);
    ASSERT_TRUE(m_preview.ShowInfo());
    m_preview.GoToPlace(0);
    EXPECT_EQ(m_preview.m_nState, 4);
    EXPECT_FALSE(m_preview.IsInfoShown());
    EXPECT_EQ(g_MugStage.IsGroupVisible(kCommon, 3), 0);
}

TEST_F(MapPreviewTest, ZoomControlsFollowTheLevel)
{
    ASSERT_TRUE(m_ok);
    struct Case {
        int level;
        bool zoomIn;
        bool zoomOut;
    };
    const PlaceRecord place = Place(45100000, 13100000);
    for (const Case& c : {Case{10, false, true}, Case{1, true, false}, Case{5, true, true}}) {
        m_preview.Show(u"", 0, 0);
        m_preview.SetPlace(&place);
        m_engines.disp.level = c.level;
        ASSERT_TRUE(m_preview.ShowInfo());
        MugObject* in = g_MugStage.GetObject(kCommon, 3, 10);
        MugObject* out = g_MugStage.GetObject(kCommon, 3, 12);
        ASSERT_TRUE(in && out);
        char16_t label[32] = {}, expected[32] = {};
        g_MugStage.GetObjectText(kCommon, 3, 11, label, 32);
        CMainFrame::GetScaleLabel(c.level, expected);
        EXPECT_EQ(std::u16string(label), std::u16string(expected)) << c.level;
        EXPECT_EQ(in->IsEnabled() != 0, c.zoomIn) << c.level;
        EXPECT_EQ(out->IsEnabled() != 0, c.zoomOut) << c.level;
    }
}

TEST_F(MapPreviewTest, PlacesFromUserPointsAndTrafficMessages)
{
    BYTE record[160] = {};
    const LONG lon = 45200000, lat = 13200000;
    std::memcpy(record + 4, &lon, 4);
    std::memcpy(record + 8, &lat, 4);
    const WORD phone[3] = {2, static_cast<WORD>(0xC000 | 1234), 5678};
    std::memcpy(record + 18, phone, sizeof phone);
    const char16_t name[] = u"우리집";
    std::memcpy(record + 44, name, sizeof name);
    m_preview.SetPlaceFromUserPoint(record);
    EXPECT_EQ(m_preview.m_Place.lon, lon);
    EXPECT_EQ(m_preview.m_Place.lat, lat);
    EXPECT_EQ(std::u16string(m_preview.m_Place.szName), u"우리집");
    EXPECT_EQ(std::u16string(m_preview.m_Place.szTel), u"02) 1234-5678");
    EXPECT_EQ(Commands().size(), 1u);

    RtmRecord rtm{};
    rtm.title = u"사고";
    rtm.lon = 45300000;
    rtm.lat = 13300000;
    m_preview.SetPlaceFromRtm(&rtm);
    EXPECT_EQ(std::u16string(m_preview.m_Place.szName), u"사고");
    EXPECT_EQ(m_preview.m_Place.szTel[0], 0);
    EXPECT_EQ(m_preview.m_Place.lon, 45300000);
    m_preview.SetPlaceFromRtm(nullptr);
    m_preview.SetPlaceFromUserPoint(nullptr);
    EXPECT_EQ(Commands().size(), 1u);
}

TEST(FormatPhoneNumberTest, Formats)
{
    struct Case {
        WORD area;
        WORD exchangeWord;
        WORD line;
        const char16_t* text;
    };
    const Case cases[] = {
        {2, 0xC000 | 1234, 5678, u"02) 1234-5678"},
        {31, 555, 1234, u"031) 555-1234"},
        {31, 0x8000 | 55, 12, u"031) 055-0012"},
        {0, 555, 1234, u"555-1234"},
        {0, 0, 1234, u""},
        {65535, 555, 1234, u""},
    };
    for (const Case& c : cases) {
        BYTE record[64] = {};
        const WORD words[3] = {c.area, c.exchangeWord, c.line};
        std::memcpy(record + 18, words, sizeof words);
        char16_t text[24] = {};
        FormatPhoneNumber(record, text, 24);
        EXPECT_EQ(std::u16string(text), std::u16string(c.text)) << c.area << " " << c.exchangeWord;
    }
    // A small buffer is never overrun.
    BYTE record[64] = {};
    const WORD words[3] = {2, 0xC000 | 1234, 5678};
    std::memcpy(record + 18, words, sizeof words);
    char16_t small[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    FormatPhoneNumber(record, small, 5);
    EXPECT_EQ(small[4], 0);
    EXPECT_EQ(small[5], u'x');
}

} // namespace
