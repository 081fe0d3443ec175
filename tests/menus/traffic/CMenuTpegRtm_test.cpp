// The incident and news screen over the built scene: which tab files each incident kind and news
// code and what the tabs count, the record preselected from the ticker or the map, the place
// buttons against the map's bounds (edges, negatives, none), long titles on the rows and as a
// place's name, the detail pages' rows, and the frame's two flags while the screen is shown.
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/settings/SettingsFixture.h"
#include "menus/traffic/CMenuTpegRtm.h"
#include "menus/traffic/TpegRtmText.h"
#include "modules/CModules.h"
#include "modules/IMapData.h"
#include "mug/MugGroup.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

constexpr const char16_t* kRtmScene = CMenuTpegRtm::kScene;
constexpr MapCoordinateInfo kRtmBounds{45000000, 12000000, 47000000, 14000000};
// 2012-05-04 13:07 in Korea.
constexpr std::uint32_t kRtmMay4 = 1336104420;

std::u16string RtmObjectText(int group, int object)
{
    char16_t text[256] = {};
    if (MugObject* o = g_MugStage.GetObject(kRtmScene, group, object))
        o->GetText(text, std::size(text));
    return text;
}

class TpegRtmTest : public SettingsMenuTest {
protected:
    TpegRtmTest() : m_fakes(g_Modules)
    {
        g_Modules.LoadModules(MODULE_DAL | MODULE_TPEG | MODULE_VOICE);
        m_fakes.dal.bounds = kRtmBounds;
        m_frame.m_hWnd = m_owner.hwnd;
        m_menu.SetOwner(m_owner.hwnd);
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
    }
    ~TpegRtmTest() override
    {
        m_menu.Leave();
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        m_frame.m_pRtmRecords = nullptr;
        m_frame.m_nRtmCount = 0;
        m_frame.m_pNwsRecords = nullptr;
        m_frame.m_nNwsCount = 0;
        m_frame.m_hWnd = nullptr;
        g_Modules.m_byBSType = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    // Incidents of these kinds, titled "사고 <n>", inside the map's bounds.
    void Incidents(const std::vector<int>& kinds)
    {
        m_rtm.clear();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            RtmRecord r{};
            r.kind = static_cast<std::uint8_t>(kinds[i]);
            r.startTime = kRtmMay4;
            r.endTime = kRtmMay4 + 7200;
            r.title = Keep(u"사고 " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
            r.message = Keep(u"설명");
            r.lon = kRtmBounds.minLon + 100 + static_cast<LONG>(i);
            r.lat = kRtmBounds.minLat + 100;
            m_rtm.push_back(r);
        }
        m_frame.m_pRtmRecords = m_rtm.data();
        m_frame.m_nRtmCount = static_cast<int>(m_rtm.size());
    }
    void News(const std::vector<int>& codes)
    {
        m_nws.clear();
        for (std::size_t i = 0; i < codes.size(); ++i) {
            NwsRecord r{};
            r.category = static_cast<std::uint8_t>(codes[i]);
            r.title = Keep(u"뉴스 " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
            r.body = Keep(u"본문");
            m_nws.push_back(r);
        }
        m_frame.m_pNwsRecords = m_nws.data();
        m_frame.m_nNwsCount = static_cast<int>(m_nws.size());
    }
    const char16_t* Keep(const std::u16string& text) { return m_texts.emplace_back(text).c_str(); }
    // The titles on the rows of the page's row group.
    std::vector<std::u16string> Rows(int group)
    {
        std::vector<std::u16string> out;
        for (int row = 0; row < CMenuTpegRtm::kRowsPerPage; ++row)
            if (g_MugStage.IsObjectVisible(kRtmScene, group, row * 2)) {
                const std::u16string t = RtmObjectText(group, row * 2);
                if (!t.empty())
                    out.push_back(t);
            }
        return out;
    }
    std::vector<std::u16string> TabTexts()
    {
        std::vector<std::u16string> out;
        for (int i = 0; i < m_menu.m_TabList.GetItemCount(); ++i) {
            char16_t text[64] = {};
            m_menu.m_TabList.GetItemText(i, text, std::size(text));
            out.push_back(text);
        }
        return out;
    }
    // The text of the message box after the event (empty: none shown).
    std::u16string MessageAfter(int index, int group)
    {
        m_box->m_strText.clear();
        static const int kOk[] = {3};
        MsgBoxScriptAnswers(kOk, 1);
        m_menu.WidgetEvent(index, 0, group);
        MsgBoxScriptAnswers(nullptr, 0);
        return m_box->m_strText;
    }

    FakeEngineSet m_fakes;
    CMenuTpegRtm m_menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
    std::deque<std::u16string> m_texts;
    std::vector<RtmRecord> m_rtm;
    std::vector<NwsRecord> m_nws;
};

TEST_F(TpegRtmTest, TabsFileEveryKindAndCodeAndCountEachRecordOnce)
{
    ASSERT_TRUE(m_stageOk);
    // Incident kinds 0-5: kind 0 only under "전 체", 4 and 5 under "기 타".
    Incidents({0, 1, 2, 3, 4, 5, 1});
    m_menu.Enter(0);
    EXPECT_EQ(m_menu.m_nPage, CMenuTpegRtm::PAGE_INCIDENTS);
    EXPECT_EQ(TabTexts(), (std::vector<std::u16string>{u"전 체\n(7)", u"사 고\n(2)", u"공 사\n(1)", u"행 사\n(1)",
                                                       u"기 타\n(2)"}));
    struct TabRows {
        int tab;
        std::vector<std::u16string> rows;
    };
    const TabRows incidentTabs[] = {
        {0, {u"사고 A", u"사고 B", u"사고 C", u"사고 D", u"사고 E", u"사고 F"}},
        {1, {u"사고 B", u"사고 G"}},
        {2, {u"사고 C"}},
        {3, {u"사고 D"}},
        {4, {u"사고 E", u"사고 F"}},
    };
    for (const TabRows& t : incidentTabs) {
        m_menu.WidgetEvent(t.tab, 0, CMenuTpegRtm::EV_TAB_LIST);
        EXPECT_EQ(m_menu.m_nTab, t.tab);
        EXPECT_EQ(Rows(CMenuTpegRtm::kIncidentRows), t.rows) << "tab " << t.tab;
        // The first record of the tab is chosen.
        EXPECT_EQ(std::u16string(m_menu.m_CurRtm.title), t.rows.front()) << "tab " << t.tab;
        EXPECT_FALSE(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kEmptyGroup)) << "tab " << t.tab;
    }
    m_menu.Leave();

    // News codes 0-25 in order.
    std::vector<int> codes;
    for (int code = 0; code <= 25; ++code)
        codes.push_back(code);
    News(codes);
    m_menu.Enter(CMenuTpegRtm::ENTER_NEWS);
    EXPECT_EQ(m_menu.m_nPage, CMenuTpegRtm::PAGE_NEWS);
    // Codes 1, 2 current affairs; 6 economy; 8 science; 4 broadcasting; 5 sports; 7 world; 24 only
    // under "전 체"; 0, 3, 9-23 and 25 weather.
    EXPECT_EQ(TabTexts(), (std::vector<std::u16string>{u"전 체\n(26)", u"시 사\n(2)", u"경 제\n(1)", u"과 학\n(1)",
                                                       u"방 송\n(1)", u"스포츠\n(1)", u"국 제\n(1)", u"날 씨\n(18)"}));
    const int expectedTab[26] = {7, 1, 1, 7, 4, 5, 2, 6, 3, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0, 7};
    for (int code = 0; code <= 25; ++code)
        EXPECT_EQ(tpegrtm::NewsTab(static_cast<unsigned>(code)), expectedTab[code]) << "code " << code;
    // Tab 6 lies below the fifth row: the column scrolls a line down and the tab is chosen there.
    m_menu.WidgetEvent(static_cast<int>(CTRL_CMD_PAGE_UP), 0, CMenuTpegRtm::EV_TAB_LIST);
    m_menu.WidgetEvent(4, 0, CMenuTpegRtm::EV_TAB_LIST);
    EXPECT_EQ(m_menu.m_nTabTop, 1);
    EXPECT_EQ(m_menu.m_nTab, 5);
    EXPECT_EQ(Rows(CMenuTpegRtm::kNewsRows), std::vector<std::u16string>{u"뉴스 F"});
    EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kNewsDetail, 2), u"뉴스 F");
    // Back from another screen, the rows and the tab both start again at "전 체".
    m_menu.OnReturn(0);
    EXPECT_EQ(m_menu.m_nTab, 0);
    EXPECT_EQ(m_menu.m_nTabTop, 0);
    EXPECT_EQ(Rows(CMenuTpegRtm::kNewsRows),
              (std::vector<std::u16string>{u"뉴스 A", u"뉴스 B", u"뉴스 C", u"뉴스 D", u"뉴스 E", u"뉴스 F"}));
}

// The title path names the broadcast and the page as the tabs spell it, on entering and on
// returning from another screen.
TEST_F(TpegRtmTest, TheTitleNamesTheBroadcastAndThePage)
{
    ASSERT_TRUE(m_stageOk);
    Incidents({1});
    for (const auto& [param, page] : {std::pair<LPARAM, const char16_t*>{0, u"유 고"}, {1, u"뉴 스"}, {4, u"유 고"}, {5, u"뉴 스"}}) {
        m_menu.Enter(param);
        EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kTitleGroup, 3), u"TPEG") << param;
        EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kTitleGroup, 5), page) << param;
        g_MugStage.SetObjectText(kRtmScene, CMenuTpegRtm::kTitleGroup, 5, u"");
        m_menu.OnReturn(0);
        EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kTitleGroup, 5), page) << param << " after a return";
        m_menu.Leave();
    }
}

TEST_F(TpegRtmTest, ATabWithoutRecordsShowsTheNoticeAndChoosesNothing)
{
    ASSERT_TRUE(m_stageOk);
    Incidents({1, 1});
    m_menu.Enter(0);
    m_menu.WidgetEvent(3, 0, CMenuTpegRtm::EV_TAB_LIST);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kEmptyGroup));
    EXPECT_TRUE(Rows(CMenuTpegRtm::kIncidentRows).empty());
    EXPECT_EQ(m_menu.m_RtmList.m_nCursor, -1);
    // A row of the empty tab chooses nothing either.
    const std::u16string before = m_menu.m_CurRtm.title;
    m_menu.WidgetEvent(0, 0, CMenuTpegRtm::EV_INCIDENT_ROW);
    EXPECT_EQ(std::u16string(m_menu.m_CurRtm.title), before);
    m_menu.Leave();
    // Without any record (traffic mode 99 gives none) every count is 0.
    m_frame.m_nTrafficMode = 99;
    m_menu.Enter(0);
    EXPECT_EQ(TabTexts().front(), u"전 체\n(0)");
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kEmptyGroup));
    m_frame.m_nTrafficMode = 2;
}

TEST_F(TpegRtmTest, TheTickerOrTheMapPreselectsItsRecordOnItsPage)
{
    ASSERT_TRUE(m_stageOk);
    std::vector<int> kinds(14, 2);
    Incidents(kinds);
    News(std::vector<int>(9, 1));
    struct Case {
        const char* what;
        LPARAM param;
        int ticker;      // the ticker's item (1-based), 0 none
        int mapSelected; // the record chosen on the map, -1 none
        int page, cursor, top;
    };
    const Case cases[] = {
        {"the hub's incidents", 0, 3, -1, CMenuTpegRtm::PAGE_INCIDENTS, 0, 0},
        {"the hub's news", 1, 3, -1, CMenuTpegRtm::PAGE_NEWS, 0, 0},
        {"the ticker's incident on the first page", 4, 6, -1, CMenuTpegRtm::PAGE_INCIDENTS, 5, 0},
        {"the ticker's incident on the second page", 4, 7, -1, CMenuTpegRtm::PAGE_INCIDENTS, 6, 6},
        {"the ticker's incident on the third page", 4, 14, -1, CMenuTpegRtm::PAGE_INCIDENTS, 13, 12},
        {"the ticker's news item", 5, 8, -1, CMenuTpegRtm::PAGE_NEWS, 7, 6},
        {"a ticker past the records", 4, 15, -1, CMenuTpegRtm::PAGE_INCIDENTS, 0, 0},
        {"the incident chosen on the map", 6, 0, 9, CMenuTpegRtm::PAGE_INCIDENTS, 9, 6},
        {"nothing chosen on the map", 6, 0, -1, CMenuTpegRtm::PAGE_INCIDENTS, 0, 0},
    };
    for (const Case& c : cases) {
        m_frame.m_nTickerIndex = c.ticker;
        m_frame.m_nCurSearchDetailByRtm = c.mapSelected >= 0 ? 2 : 0; // 2: the one chosen on the map
        if (c.mapSelected >= 0) {
            m_frame.m_rtmMapSelected = m_rtm[static_cast<std::size_t>(c.mapSelected)];
            m_frame.m_nRtmMapSelectedIndex = c.mapSelected;
        }
        m_menu.Enter(c.param);
        EXPECT_EQ(m_menu.m_nPage, c.page) << c.what;
        CCtrlList& list = c.page == CMenuTpegRtm::PAGE_NEWS ? m_menu.m_NwsList : m_menu.m_RtmList;
        EXPECT_EQ(list.m_nCursor, c.cursor) << c.what;
        EXPECT_EQ(static_cast<int>(list.GetTopIndex()), c.top) << c.what;
        const int group = c.page == CMenuTpegRtm::PAGE_NEWS ? CMenuTpegRtm::kNewsRows : CMenuTpegRtm::kIncidentRows;
        // The row of the record is focused and its record is the one shown.
        EXPECT_EQ(g_MugStage.GetGroup(kRtmScene, group)->m_nFocusRow, c.cursor - c.top) << c.what;
        const std::u16string shown = c.page == CMenuTpegRtm::PAGE_NEWS ? m_menu.m_CurNws.title : m_menu.m_CurRtm.title;
        const std::u16string expected = c.page == CMenuTpegRtm::PAGE_NEWS
                                            ? m_nws[static_cast<std::size_t>(c.cursor)].title
                                            : m_rtm[static_cast<std::size_t>(c.cursor)].title;
        EXPECT_EQ(shown, expected) << c.what;
        m_menu.Leave();
    }
    m_frame.m_nTickerIndex = 0;
    m_frame.m_nCurSearchDetailByRtm = 0;
}

TEST_F(TpegRtmTest, ThePlaceButtonsTakeOnlyPositionsWithinTheMap)
{
    ASSERT_TRUE(m_stageOk);
    Incidents({1});
    m_menu.Enter(0);
    Commands();
    const MapCoordinateInfo& b = kRtmBounds;
    constexpr const char16_t* kNone = CMenuTpegRtm::kNoPositionText;
    constexpr const char16_t* kOut = CMenuTpegRtm::kOutOfRangeText;
    struct Case {
        const char* what;
        LONG lon, lat;
        const char16_t* onMap; // the message of "show on the map" (null: shown)
        const char16_t* goTo;  // the message of "go to the place" (null: gone)
    };
    const Case cases[] = {
        {"inside", b.minLon + 1, b.maxLat - 1, nullptr, nullptr},
        {"the south-west corner", b.minLon, b.minLat, nullptr, nullptr},
        {"the north-east corner", b.maxLon, b.maxLat, nullptr, nullptr},
        {"past the east edge", b.maxLon + 1, b.minLat + 5, kOut, kOut},
        {"short of the south edge", b.minLon + 5, b.minLat - 1, kOut, kOut},
        {"no position", 0, 0, kNone, kNone},
        {"longitude 0", 0, b.minLat + 5, kOut, kNone},
        {"a negative longitude", -b.minLon, b.minLat + 5, kOut, kNone},
        {"a negative latitude", b.minLon + 5, -b.minLat, kOut, kNone},
    };
    for (const Case& c : cases) {
        m_menu.m_CurRtm.lon = c.lon;
        m_menu.m_CurRtm.lat = c.lat;
        m_menu.m_bDetailMode = 1;
        g_MugStage.SetGroupVisible(kRtmScene, CMenuTpegRtm::kIncidentDetail, TRUE);
        const std::u16string onMap = MessageAfter(0, CMenuTpegRtm::EV_PLACE);
        EXPECT_EQ(onMap, c.onMap ? c.onMap : u"") << c.what;
        // Shown on the map: the preview takes the place of the detail page.
        EXPECT_EQ(m_menu.m_bDetailMode, c.onMap ? 1u : 0u) << c.what;
        EXPECT_EQ(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kIncidentDetail) != 0, c.onMap != nullptr)
            << c.what;
        Commands();
        const std::u16string goTo = MessageAfter(1, CMenuTpegRtm::EV_PLACE);
        EXPECT_EQ(goTo, c.goTo ? c.goTo : u"") << c.what;
        const std::vector<Posted> posted = Commands();
        if (c.goTo) {
            EXPECT_TRUE(posted.empty()) << c.what;
            continue;
        }
        // The place is previewed, then handed to the map.
        ASSERT_EQ(posted.size(), 2u) << c.what;
        EXPECT_EQ(posted[0].first, CMD_PREVIEW_PLACE) << c.what;
        EXPECT_EQ(posted[1].first, CMD_MAP_SHOW_PLACE) << c.what;
        const auto* place = reinterpret_cast<const PlaceRecord*>(posted[1].second);
        EXPECT_EQ(place->lon, c.lon) << c.what;
        EXPECT_EQ(place->lat, c.lat) << c.what;
    }
    // Shown on the map, the preview's detail button (through the frame) brings the detail page back.
    m_menu.m_CurRtm.lon = b.minLon + 1;
    m_menu.m_CurRtm.lat = b.minLat + 1;
    EXPECT_EQ(MessageAfter(0, CMenuTpegRtm::EV_PLACE), u"");
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kIncidentDetail));
    IMenuScreen& screen = m_menu;
    screen.SetDetailMode(1);
    screen.DrawDetailInfo();
    EXPECT_EQ(m_menu.m_bDetailMode, 1u);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kIncidentDetail));
}

TEST_F(TpegRtmTest, LongTitlesAreShortenedOnRowsAndCutForThePlace)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        std::size_t units;
        std::u16string row;  // as the row shows it
        std::size_t place;   // units of the place's name
    };
    const std::u16string a63(63, u'가');
    const Case cases[] = {
        {10, std::u16string(10, u'가'), 10},
        {49, std::u16string(49, u'가'), 49},
        {50, std::u16string(50, u'가'), 49},
        {63, a63, 49},
        {64, std::u16string(61, u'가') + u"..", 49},
        {300, std::u16string(61, u'가') + u"..", 49},
    };
    for (const Case& c : cases) {
        Incidents({1});
        m_rtm[0].title = Keep(std::u16string(c.units, u'가'));
        m_menu.Enter(0);
        EXPECT_EQ(Rows(CMenuTpegRtm::kIncidentRows), std::vector<std::u16string>{c.row}) << c.units;
        Commands();
        m_menu.WidgetEvent(1, 0, CMenuTpegRtm::EV_PLACE);
        EXPECT_EQ(std::u16string(m_menu.m_Place.szName), std::u16string(c.place, u'가')) << c.units;
        m_menu.Leave();
    }
}

TEST_F(TpegRtmTest, DetailPagesShowTheirRows)
{
    ASSERT_TRUE(m_stageOk);
    Incidents({1});
    m_menu.Enter(0);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kIncidentDetail));
    EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kIncidentDetail, 5), u"2012년 5월 4일 13:07");
    EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kIncidentDetail, 6), u"~ 2012년 5월 4일 15:07");
    EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kIncidentDetail, 7), u"설명");
    EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kIncidentDetail, 15), u"1/1");
    m_menu.Leave();

    // A description of twelve lines: three pages of five rows, paged forward and back.
    m_rtm[0].message = Keep(u"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12");
    m_menu.Enter(0);
    struct Page {
        int event; // -1 none, 0 previous, 1 next
        const char16_t* first;
        const char16_t* text;
        bool previous, next; // the paging buttons enabled
    };
    const Page pages[] = {
        {-1, u"1", u"1/3", false, true}, {1, u"6", u"2/3", true, true}, {1, u"11", u"3/3", true, false},
        {1, u"11", u"3/3", true, false}, {0, u"6", u"2/3", true, true},
    };
    for (const Page& p : pages) {
        if (p.event >= 0)
            m_menu.WidgetEvent(p.event, 0, CMenuTpegRtm::EV_DETAIL_PAGE);
        EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kIncidentDetail, 7), p.first) << p.event;
        EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kIncidentDetail, 15), p.text) << p.event;
        EXPECT_EQ(g_MugStage.GetObject(kRtmScene, CMenuTpegRtm::kIncidentDetail, 12)->IsEnabled() != 0, p.previous);
        EXPECT_EQ(g_MugStage.GetObject(kRtmScene, CMenuTpegRtm::kIncidentDetail, 13)->IsEnabled() != 0, p.next);
    }
    EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kIncidentDetail, 11), u"10");
    m_menu.Leave();

    struct Case {
        const char* what;
        int broadcastType;
        const char16_t* body;
        const char16_t* reporter;
        std::uint32_t time;
        std::vector<std::u16string> rows; // the detail rows on the page, in order
    };
    const Case cases[] = {
        {"reporter and time", 0, u"첫 줄<br>둘째 줄", u"홍길동", kRtmMay4,
         {u" 첫 줄 둘째 줄", u"-기 자: 홍길동", u"-보도 시각: 12년 5월 4일 13:07"}},
        {"no reporter", 0, u"본문", nullptr, kRtmMay4, {u" 본문", u"-보도 시각: 12년 5월 4일 13:07"}},
        {"time 0", 1, u"본문", u"기자", 0, {u" 본문", u"-기 자: 기자"}},
        {"broadcast type 2: not converted", 2, u"첫 줄<br>둘째 줄", nullptr, 0, {u"첫 줄<br>둘째 줄"}},
    };
    for (const Case& c : cases) {
        News({1});
        m_nws[0].body = c.body;
        m_nws[0].reporter = c.reporter;
        m_nws[0].reportTime = c.time;
        g_Modules.m_byBSType = static_cast<BYTE>(c.broadcastType);
        m_menu.Enter(CMenuTpegRtm::ENTER_NEWS);
        EXPECT_TRUE(g_MugStage.IsGroupVisible(kRtmScene, CMenuTpegRtm::kNewsDetail)) << c.what;
        EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kNewsDetail, 2), u"뉴스 A") << c.what;
        std::vector<std::u16string> rows;
        for (int object = 3; object <= 9; ++object)
            if (const std::u16string t = RtmObjectText(CMenuTpegRtm::kNewsDetail, object); !t.empty())
                rows.push_back(t);
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(RtmObjectText(CMenuTpegRtm::kNewsDetail, 13), u"1/1") << c.what;
        m_menu.Leave();
    }
}

TEST_F(TpegRtmTest, TheFramesFlagsAreHeldWhileTheScreenIsShown)
{
    ASSERT_TRUE(m_stageOk);
    Incidents({1, 2});
    struct Case {
        int event;
        std::vector<Posted> posted;
    };
    const Case cases[] = {
        {0, {{CMD_MENU_BACK, 0}}},
        {1, {{CMD_MENU_EXIT, 0}}},
        {2, {{CMD_MENU_EXIT, MAPACT_NO_REDRAW}, {CMD_MENU_ENTER_EX, 0}}},
        {3, {{CMD_MENU_EXIT, MAPACT_NO_REDRAW}, {CMD_MENU_ENTER, 1005}}},
    };
    for (const Case& c : cases) {
        m_menu.Enter(0);
        EXPECT_EQ(m_frame.m_bRtmMenuOpened, 1u) << c.event;
        EXPECT_EQ(m_frame.m_bNwsMenuOpened, 1u) << c.event;
        Commands();
        m_menu.WidgetEvent(c.event, 0, CMenuTpegRtm::EV_FRAME);
        EXPECT_EQ(m_frame.m_bRtmMenuOpened, 0u) << c.event;
        EXPECT_EQ(m_frame.m_bNwsMenuOpened, 0u) << c.event;
        std::vector<Posted> posted = Commands();
        // Only the screen commands count here.
        std::erase_if(posted, [](const Posted& p) { return p.first != CMD_MENU_BACK && p.first != CMD_MENU_EXIT &&
                                                             p.first != CMD_MENU_ENTER && p.first != CMD_MENU_ENTER_EX; });
        EXPECT_EQ(posted, c.posted) << c.event;
        m_menu.Leave();
    }
    // Left any other way (a hardware key, the map), the flags are given back too.
    m_menu.Enter(0);
    m_menu.Leave();
    EXPECT_EQ(m_frame.m_bRtmMenuOpened, 0u);
    EXPECT_EQ(m_frame.m_bNwsMenuOpened, 0u);
}

} // namespace
