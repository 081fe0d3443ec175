// The turn panel over a test scene with the turn strips and images, a recording drawing engine
// (10 px a character) and snapshots decoded from built records.
#include "guidance/RGDataViewer.h"

#include "app/CMainFrame.h"
#include "app/FrameMessages.h"
#include "base/Profile.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "guidance/GuideSettings.h"
#include "guidance/SnapshotBuilder.h"
#include "mapscreen/OwnerDrawFixture.h"
#include "mug/MugObject.h"
#include "mug/TestBmp.h"
#include "nav/CRouteSearch.h"
#include "nav/FakeGuideRoute.h"
#include "platform/Text.h"
#include "support/ProfileSandbox.h"
#include "support/RecordingWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr const char16_t* kScene = u"MapMenu";

MugFileDesc TurnPanelScenes()
{
    MugFileDesc desc = OwnerDrawScenes();
    // The turn icons and the alert icons are buttons, which take resources.
    for (int g : {0, 11})
        for (auto& o : desc.scenes[0].groups[g].objects) {
            const MugObjectDesc image = o;
            o = MugButton(u"b", image.number, image.left, image.top, image.right, image.bottom);
        }
    for (const char16_t* name : {u"r0", u"r2", u"r22", u"r23", u"r104", u"rg_image_s_0", u"rg_image_s_1", u"ar105", u"ar110", u"ar124", u"ar155", u"ar205", u"ar210"}) {
        MugResourceDesc r;
        r.name = name;
        r.frameCount = 40;
        r.data = SolidBmp(160, 4, RGB(1, 2, 3));
        desc.resources.push_back(r);
    }
    std::sort(desc.resources.begin(), desc.resources.end(),
              [](const MugResourceDesc& a, const MugResourceDesc& b) { return a.name < b.name; });
    for (std::size_t i = 0; i < desc.resources.size(); ++i)
        desc.resources[i].id = static_cast<DWORD>(i + 1);
    return desc;
}

bool Shown(int group, int object) { return g_MugStage.IsObjectVisible(kScene, group, object) != 0; }
std::string Text(int group, int object)
{
    char16_t text[256] = {};
    g_MugStage.GetObjectText(kScene, group, object, text, 256);
    return Utf16ToUtf8(text);
}
int FrameOf(int group, int object) { return g_MugStage.GetObject(kScene, group, object)->GetImageIndex(); }
std::string ResourceOf(int group, int object)
{
    const char16_t* name = g_MugStage.GetObject(kScene, group, object)->GetResourceName();
    return name ? Utf16ToUtf8(name) : "";
}
RECT RectOf(int group, int object)
{
    RECT r{};
    g_MugStage.GetObjectRect(kScene, group, object, &r);
    return r;
}

class TurnPanelTest : public ::testing::Test {
protected:
    TurnPanelTest()
    {
        g_Profile.Init();
        ok = g_MugStage.LoadMug(file.Open(TurnPanelScenes())) == 1 && g_MugStage.ShowScene(kScene) == 1;
        g_Modules.LoadModules(MODULE_MGDI | MODULE_DISP | MODULE_RG);
        g_pFrame = &frame;
        route.active = 0;
        // The direction and name boxes 210 px wide, the bar 300 px high with a 10 px marker.
        g_MugStage.SetObjectRect(kScene, 11, 22, 100, 10, 310, 40);
        g_MugStage.SetObjectRect(kScene, 11, 8, 100, 50, 310, 80);
        g_MugStage.SetObjectRect(kScene, 1, 4, 700, 100, 720, 400);
        g_MugStage.SetObjectRect(kScene, 1, 5, 695, 95, 725, 105);
        viewer.Init();
        viewer.Reset();
    }
    ~TurnPanelTest() override
    {
        g_pFrame = nullptr;
        g_Modules.UnloadModules(MODULE_ALL);
        g_MugStage.ReleaseAll();
        *g_RP.GetGoal() = RoutePoint{};
    }
    // Decodes the record into the snapshot and runs the guidance update.
    void Update(const SnapshotBuilder& b)
    {
        b.Into(snapshot);
        UpdateRGData(&viewer, &snapshot);
    }
    // Copies the record straight into the viewer and refreshes the panel.
    void Panel(const SnapshotBuilder& b, int force = 0)
    {
        b.Into(snapshot);
        snapshot.CopyOut(viewer.Block());
        viewer.UpdateTurnPanel(force);
    }
    static SnapshotBuilder Turn(int status, int code, std::uint32_t metres)
    {
        SnapshotBuilder b;
        b.Status(status).TurnDistance(metres).Turn(code, 255, 1000, 2000, 0);
        return b;
    }

    ProfileSandbox sandbox;
    MugTestFile file;
    bool ok = false;
    FakeEngineSet fakes{g_Modules};
    CMainFrame frame;
    FakeGuideRoute route;
    CRGData snapshot;
    RGDataViewer viewer;
};

TEST(GuideDistance, TextsByDistance)
{
    const struct {
        DWORD metres;
        bool decimal;
        const char* text;
    } rows[] = {{0, true, "0"},        {4, true, "0"},         {999, true, "995"},    {1000, true, "1.0"},
                {1250, true, "1.2"},   {1450, true, "1.5"},    {1950, true, "2.0"},   {100000, true, "100.0"},
                {150900, false, "150"}};
    for (const auto& r : rows) {
        char16_t out[32];
        FormatGuideDistance(r.metres, r.decimal, out, 32);
        EXPECT_EQ(Utf16ToUtf8(out), r.text) << r.metres;
    }
}

TEST(TurnModeEntry, ClosesTheHighwayPaneOnlyWhenAllHold)
{
    const TurnModeEntry base{true, false, true, 2, 4, 1, false, false, false, false};
    auto with = [&](auto change) {
        TurnModeEntry e = base;
        change(e);
        return TurnModeClosesHighwayPane(e);
    };
    EXPECT_TRUE(TurnModeClosesHighwayPane(base)) << "pane mode off";
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.highwayAhead = false; }));
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.tbtMode = true; }));
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.activeRoute = false; }));
    for (int code : {26, 27, 28})
        EXPECT_FALSE(with([&](TurnModeEntry& e) { e.turnCode = code; })) << code;
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.itemCount = 1; }));
    // Pane mode on: the automatic pane outside simulation, or two items left past a current one.
    EXPECT_TRUE(with([](TurnModeEntry& e) { e.paneMode = true; e.autoPane = true; }));
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.paneMode = true; e.autoPane = true; e.simulating = true; }));
    EXPECT_TRUE(with([](TurnModeEntry& e) { e.paneMode = true; })) << "items 2 and 3 after 1";
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.paneMode = true; e.itemCurrent = 2; })) << "one left";
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.paneMode = true; e.itemCurrent = 0; }));
    EXPECT_FALSE(with([](TurnModeEntry& e) { e.paneMode = true; e.byUser = true; }));
}

TEST_F(TurnPanelTest, SmallAndBigTurnIconsByCode)
{
    ASSERT_TRUE(ok);
    const struct {
        int code;
        int object; // the one shown
        const char* resource;
        int frame;
    } rows[] = {{0, 2, "rg_image_s_0", 0},   {22, 2, "rg_image_s_0", 22}, {23, 3, "rg_image_s_1", 0},
                {53, 3, "rg_image_s_1", 30}, {102, 3, "rg_image_s_1", 30}, {104, 3, "rg_image_s_1", 32}};
    for (const auto& r : rows) {
        viewer.SetSmallTurnIcon(r.code, 2);
        EXPECT_TRUE(Shown(11, r.object)) << r.code;
        EXPECT_FALSE(Shown(11, r.object == 2 ? 3 : 2)) << r.code;
        EXPECT_EQ(ResourceOf(11, r.object), r.resource) << r.code;
        EXPECT_EQ(FrameOf(11, r.object), r.frame) << r.code;
    }
    viewer.SetSmallTurnIcon(255, 2);
    EXPECT_EQ(FrameOf(11, 2), 0);
    for (const auto& [code, object] : {std::pair{0, 18}, std::pair{22, 18}, std::pair{23, 19}, std::pair{104, 19}}) {
        viewer.SetMugTurnIcon(code);
        EXPECT_TRUE(Shown(11, object)) << code;
        EXPECT_FALSE(Shown(11, object == 18 ? 19 : 18)) << code;
        EXPECT_EQ(ResourceOf(11, object), "r" + std::to_string(code)) << code;
    }
}

TEST_F(TurnPanelTest, PanelStatesFollowTheSnapshot)
{
    ASSERT_TRUE(ok);
    // No turn code and nothing to name: hidden.
    Update(Turn(0, 255, 500));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    EXPECT_FALSE(Shown(11, 0));
    // A turn without names: compact, the distance in metres with its unit frame.
    Update(Turn(0, 2, 999));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_COMPACT);
    EXPECT_TRUE(Shown(11, 1));
    EXPECT_FALSE(Shown(11, 0));
    EXPECT_EQ(Text(11, 4), "995");
    EXPECT_EQ(FrameOf(11, 5), 1);
    EXPECT_EQ(RectOf(11, 4).top, 62);
    EXPECT_EQ(RectOf(11, 4).bottom, 81);
    // With a name: full, its name in the 210 px box moved 32 px left.
    SnapshotBuilder named = Turn(0, 2, 1000);
    named.TurnName(u"테헤란로");
    Update(named);
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_FULL);
    EXPECT_TRUE(Shown(11, 0));
    EXPECT_EQ(Text(11, 4), "1.0");
    EXPECT_EQ(FrameOf(11, 5), 0);
    EXPECT_EQ(Text(11, 8), "테헤란로");
    EXPECT_EQ(RectOf(11, 8).left, 68);
    // Near the turn: turn mode with the big image, the bar and the distance.
    Update(Turn(1, 2, 150));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_TURN);
    EXPECT_TRUE(Shown(11, 18));
    EXPECT_FALSE(Shown(11, 0));
    EXPECT_EQ(ResourceOf(11, 18), "r2");
    EXPECT_EQ(Text(11, 20), "150");
    // Turn mode without a code keeps the panel.
    Update(Turn(1, 255, 100));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_TURN);
    EXPECT_EQ(Text(11, 20), "150");
    // Leaving turn mode hides the turn-mode objects.
    Update(Turn(0, 2, 700));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_COMPACT);
    EXPECT_FALSE(Shown(11, 18));
    EXPECT_FALSE(Shown(11, 20));
}

TEST_F(TurnPanelTest, JunctionNameWithoutRouteAndTurn)
{
    ASSERT_TRUE(ok);
    route.active = 255;
    g_Profile.ItemBlock(0)[8] = 1;
    SnapshotBuilder b;
    b.Status(11).Turn(255, 255, 0, 0, 0).Picture(7).Directions(u"", u"판교JC");
    Update(b);
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_JUNCTION);
    EXPECT_TRUE(Shown(11, 25));
    EXPECT_EQ(Text(11, 27), "판교JC");
    // Without the always-real-picture setting the panel stays hidden.
    viewer.ClearRGData();
    g_Profile.ItemBlock(0)[8] = 0;
    Update(b);
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    EXPECT_FALSE(Shown(11, 27));
}

TEST_F(TurnPanelTest, DistanceBarFillsOverTheLastThreeHundredMetres)
{
    ASSERT_TRUE(ok);
    const struct {
        DWORD metres;
        bool shown;
        int top; // the bar's bottom is 400, its height 300
    } rows[] = {{0, true, 100}, {150, true, 250}, {300, true, 400}, {301, false, 400}};
    for (const auto& r : rows) {
        Panel(Turn(1, 2, r.metres));
        EXPECT_EQ(Shown(1, 4), r.shown) << r.metres;
        EXPECT_EQ(Shown(1, 5), r.shown) << r.metres;
        EXPECT_EQ(RectOf(1, 4).top, r.top) << r.metres;
        EXPECT_EQ(RectOf(1, 4).bottom, 400) << r.metres;
        EXPECT_EQ(RectOf(1, 5).top, r.top - 5) << r.metres;
        EXPECT_EQ(RectOf(1, 5).bottom, r.top + 5) << r.metres;
    }
}

TEST_F(TurnPanelTest, SecondTurnDistanceCountsFromTheFirstWhenAsked)
{
    ASSERT_TRUE(ok);
    const struct {
        BYTE base;
        DWORD first, second;
        const char* text;
    } rows[] = {{0, 200, 1500, "1.5"}, {1, 200, 1500, "1.3"}, {1, 200, 100, "0"}};
    for (const auto& r : rows) {
        g_Profile.VoiceBlock(0)[VOICE_DISTANCE_SHOWN] = r.base;
        viewer.Reset();
        SnapshotBuilder b;
        b.Status(1).TurnDistance(r.first).Turn(2, 6, 5, 5, r.second);
        Panel(b);
        EXPECT_TRUE(Shown(11, 10)) << r.second;
        EXPECT_EQ(Text(11, 12), r.text) << r.base << " " << r.second;
    }
}

TEST_F(TurnPanelTest, DirectionAndTollTexts)
{
    ASSERT_TRUE(ok);
    const std::u16string longName(25, u'가'); // 250 px, wider than the 210 px box
    const struct {
        std::u16string first, second;
        bool goal;
        DWORD toll;
        const char* text;
        int frame17;
        int left; // of the adjusted box
    } rows[] = {
        {u"강남", u"", false, 0, "강남 방면", 4, 68},
        {u"", u"서초", false, 0, "서초 방면", 4, 68},
        {u"강남", u"서초", false, 0, "강남, 서초 방면", 4, 68},
        {u"강남대로사거리", u"서초역삼거리방향가는길", false, 0, "강남대로사거리, 서초역삼거리방향가..", 4, 68},
        {longName, u"서초", false, 0, "", 4, 68}, // checked below: shortened, no second name
        {u"", u"", true, 0, "우리집", 0, 100},
        {u"", u"", true, 1, "[요금] 무료 시간대", 4, 68},
        {u"", u"", true, 500, "[요금] 500원", 4, 68},
        {u"", u"", true, 1005, "[요금] 1,005원", 4, 68},
        {u"", u"", true, 1050, "[요금] 1,050원", 4, 68},
        {u"", u"", true, 1500, "[요금] 1,500원", 4, 68},
    };
    for (const auto& r : rows) {
        RoutePoint* goal = g_RP.GetGoal();
        *goal = RoutePoint{};
        if (r.goal) {
            goal->byValid = 1;
            u16cpy(goal->szName, 50, u"우리집");
        }
        fakes.rg.Script("GetTollInfo", r.toll);
        viewer.Reset();
        SnapshotBuilder b;
        b.Status(1).TurnDistance(200).Turn(2, 255, 1, 1, 0).Directions(r.first, r.second);
        Panel(b);
        const std::string text = Text(11, 22);
        if (r.first == longName) {
            EXPECT_EQ(text.substr(text.size() - 2), "..");
            EXPECT_EQ(text.find("서초"), std::string::npos);
        } else {
            EXPECT_EQ(text, r.text);
        }
        EXPECT_EQ(FrameOf(11, 17), r.frame17) << r.text;
        EXPECT_EQ(RectOf(11, 22).left, r.left) << r.text;
        EXPECT_EQ(frame.m_bGoalNameShown, r.frame17 == 0 ? 1u : 0u) << r.text;
    }
}

TEST_F(TurnPanelTest, UpdateStepsThatStopEarly)
{
    ASSERT_TRUE(ok);
    // An update running drops the next one.
    viewer.m_bUpdating = 1;
    Update(Turn(0, 2, 500));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    viewer.m_bUpdating = 0;
    // Status 7: only map mark 1 moves.
    fakes.disp.ClearCalls();
    Update(Turn(7, 2, 500));
    EXPECT_EQ(fakes.disp.CallsOf("ClearMark"), std::vector<std::string>{"Disp.ClearMark(0,1,1000,2000)"});
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    // Code 103 has no mark.
    fakes.disp.ClearCalls();
    Update(Turn(0, 103, 500));
    EXPECT_EQ(fakes.disp.CallsOf("ClearMark"), std::vector<std::string>{"Disp.ClearMark(0,1,0,0)"});
    // The skip flag swallows one update outside simulated driving.
    viewer.ClearRGData();
    frame.m_bSkipRgUpdate = 1;
    Update(Turn(0, 2, 500));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    EXPECT_EQ(frame.m_bSkipRgUpdate, 0u);
    Update(Turn(0, 2, 500));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_COMPACT);
    EXPECT_EQ(viewer.m_bUpdating, 0);
    // A snapshot of the simulated drive after the drive stopped changes nothing.
    viewer.ClearRGData();
    SnapshotBuilder sim = Turn(0, 2, 500);
    sim.Into(snapshot);
    const BYTE one = 1;
    snapshot.Write(CRGData::RG_SIMULATED, &one, 1);
    UpdateRGData(&viewer, &snapshot);
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    // An invalid snapshot hides the panel.
    Update(Turn(0, 2, 500));
    snapshot.Reset();
    UpdateRGData(&viewer, &snapshot);
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    EXPECT_FALSE(Shown(11, 4));
    // With no route only status 11 refreshes the panel.
    route.active = 255;
    Update(Turn(0, 2, 500));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
}

TEST_F(TurnPanelTest, ClearRGDataRemovesTheMarksAndHidesThePanel)
{
    ASSERT_TRUE(ok);
    Update(Turn(1, 2, 100));
    ASSERT_EQ(viewer.m_nPanelState, RGPANEL_TURN);
    fakes.disp.ClearCalls();
    viewer.ClearRGData();
    EXPECT_EQ(fakes.disp.CallsOf("ClearMark"),
              (std::vector<std::string>{"Disp.ClearMark(0,1,0,0)", "Disp.ClearMark(0,2,0,0)"}));
    EXPECT_EQ(viewer.m_nPanelState, RGPANEL_HIDDEN);
    EXPECT_EQ(viewer.Block()[1590], 255);
    EXPECT_FALSE(Shown(11, 18));
    EXPECT_EQ(frame.m_bTbtListDirty, 1u);
}

// ---- Safety alerts ----

TEST_F(TurnPanelTest, AlertsShownByCode)
{
    ASSERT_TRUE(ok);
    const struct {
        int code;
        int icon;           // object with the icon, -1 none
        const char* resource;
        bool distance;      // objects 13-15
        const char* mark;   // the mark placed
        DWORD restricted = 0; // route control's flag of a goal in a time-restricted zone
    } rows[] = {
        {105, 12, "ar105", false, "SetTurnMark(0,100,200,1)"},
        {105, -1, "", false, "", 1}, // held back while the guided route's flag is set
        {110, 12, "ar110", false, "SetTurnMark(0,100,200,1)", 1},
        {124, 12, "ar124", false, "SetTurnMarkAlt(0,100,200,1)"},
        {210, 13, "ar210", true, "SetTurnMark(0,100,200,1)"},
        {155, 16, "ar155", false, "SetTurnMark(0,100,200,1)"},
        {134, -1, "", false, ""},
    };
    for (const auto& r : rows) {
        viewer.ClearRGData();
        fakes.disp.ClearCalls();
        g_RP.m_bRouteRestricted = r.restricted;
        SnapshotBuilder b;
        b.Status(0).Turn(2, 255, 0, 0, 0).Alert(r.code, 850, 100, 200, 0, 0);
        Update(b);
        for (int o = 12; o <= 16; ++o)
            EXPECT_EQ(Shown(0, o), o == r.icon || (r.distance && o >= 13 && o <= 15)) << r.code << " " << o;
        if (r.icon >= 0) {
            EXPECT_EQ(ResourceOf(0, r.icon), r.resource) << r.code;
        }
        if (r.distance) {
            EXPECT_EQ(Text(0, 14), "850") << r.code;
        }
        const auto calls = fakes.disp.calls();
        const bool placed = std::find(calls.begin(), calls.end(), std::string("Disp.") + r.mark) != calls.end();
        EXPECT_EQ(placed, r.mark[0] != 0) << r.code;
        EXPECT_EQ(viewer.m_bAlertShown, r.icon >= 0 ? 1 : 0) << r.code;
    }
    g_RP.m_bRouteRestricted = 0;
}

TEST_F(TurnPanelTest, SectionEnforcementKeepsItsFirstTime)
{
    ASSERT_TRUE(ok);
    SnapshotBuilder first;
    first.Status(0).Turn(2, 255, 0, 0, 0).Alert(170, 1500, 100, 200, 80, 125, 300, 400);
    Update(first);
    EXPECT_TRUE(Shown(0, 11));
    EXPECT_EQ(ResourceOf(0, 13), "ar205");
    EXPECT_EQ(Text(0, 14), "1.5");
    EXPECT_EQ(FrameOf(0, 15), 0);
    EXPECT_EQ(Text(0, 18), "80");
    EXPECT_EQ(Text(0, 17), "2:05");
    // The same alert nearer: the distance follows, the time stays.
    SnapshotBuilder nearer;
    nearer.Status(0).Turn(2, 255, 0, 0, 0).Alert(170, 900, 100, 200, 80, 60, 300, 400);
    Update(nearer);
    EXPECT_EQ(Text(0, 14), "900");
    EXPECT_EQ(FrameOf(0, 15), 1);
    EXPECT_EQ(Text(0, 17), "2:05");
    // The same code at another position is a new alert.
    SnapshotBuilder moved;
    moved.Status(0).Turn(2, 255, 0, 0, 0).Alert(170, 900, 101, 200, 80, 60, 300, 400);
    Update(moved);
    EXPECT_EQ(Text(0, 17), "1:00");
    // The alert ends.
    Update(Turn(0, 2, 500));
    EXPECT_FALSE(Shown(0, 13));
    EXPECT_EQ(viewer.m_bAlertShown, 0);
}

TEST_F(TurnPanelTest, AlertKindsSwitchedOnByTheEngine)
{
    ASSERT_TRUE(ok);
    const struct {
        int code;
        int general, own; // options 4 and the kind's own
        int ownId;
        int enabled;
    } rows[] = {{205, 1, 1, 22, 1}, {205, 0, 1, 22, 0}, {205, 1, 0, 22, 0}, {155, 0, 1, 10, 1},
                {240, 1, 1, 35, 1}, {253, 1, 1, 76, 1}, {170, 1, 1, 22, 0}}; // 170 last: it asks nothing
    for (const auto& r : rows) {
        fakes.rg.ClearCalls();
        const bool general = !(r.code >= 150 && r.code <= 164);
        if (general)
            fakes.rg.Queue("GetGuideOption", r.general);
        fakes.rg.Queue("GetGuideOption", r.own);
        EXPECT_EQ(RGDataViewer::IsAlertEnabled(r.code), r.enabled) << r.code;
        const auto asked = fakes.rg.CallsOf("GetGuideOption");
        if (r.code != 170) {
            ASSERT_FALSE(asked.empty()) << r.code;
            EXPECT_EQ(asked.back(), "Rg.GetGuideOption(" + std::to_string(r.ownId) + ")") << r.code;
        } else {
            EXPECT_TRUE(asked.empty()) << "a kind outside the table is never on";
        }
    }
}

// ---- Turn list ----

TbtListRow ListRow(int code, const std::u16string& name, DWORD metres, const std::u16string& dir, DWORD toll,
                   DWORD link)
{
    TbtListRow r{};
    const WORD c = static_cast<WORD>(code);
    std::memcpy(r.bytes, &c, 2);
    std::memcpy(r.bytes + 2, name.data(), std::min<std::size_t>(name.size(), 20) * 2);
    std::memcpy(r.bytes + 44, &metres, 4);
    std::memcpy(r.bytes + 50, dir.data(), std::min<std::size_t>(dir.size(), 19) * 2);
    std::memcpy(r.bytes + 132, &toll, 4);
    std::memcpy(r.bytes + 144, &link, 4);
    return r;
}

SnapshotBuilder ListSnapshot(int total, int current)
{
    SnapshotBuilder b;
    b.Status(0).TurnDistance(450).Turn(6, 255, 1, 1, 0);
    const std::uint16_t t = static_cast<std::uint16_t>(total), c = static_cast<std::uint16_t>(current);
    std::vector<std::uint8_t> v(5, 0);
    std::memcpy(&v[0], &t, 2);
    std::memcpy(&v[2], &c, 2);
    v[4] = 50;
    return b.Item(50, v);
}

TEST_F(TurnPanelTest, TurnListRowsNearestLowest)
{
    ASSERT_TRUE(ok);
    fakes.rg.tbtRows.resize(10);
    fakes.rg.tbtRows[8] = ListRow(6, u"역삼역", 450, u"강남", 0, 11);
    fakes.rg.tbtRows[9] = ListRow(23, u"", 2300, u"", 2500, 12);
    frame.m_nTrafficMode = 2;
    frame.m_bTrafficNow = 1;
    frame.m_bGuidanceOn = 1;
    fakes.rg.Script("GetTbtItem", 80);
    Panel(ListSnapshot(10, 8));
    viewer.UpdateTbtList();
    EXPECT_EQ(viewer.m_nListRows, 2);
    EXPECT_EQ(frame.m_bTbtList, 1u);
    EXPECT_FALSE(Shown(3, 39));
    EXPECT_FALSE(Shown(3, 1));
    // Row 0 (objects 21..29) lowest: icon of the first family, distance, name and direction.
    EXPECT_TRUE(Shown(3, 25));
    EXPECT_FALSE(Shown(3, 24));
    EXPECT_EQ(FrameOf(3, 25), 6);
    EXPECT_EQ(Text(3, 26), "450m");
    EXPECT_EQ(Text(3, 27), "역삼역");
    EXPECT_EQ(Text(3, 28), "강남");
    // Row 1 (objects 14..22): second family, a toll without a name.
    EXPECT_TRUE(Shown(3, 17));
    EXPECT_EQ(FrameOf(3, 17), 0);
    EXPECT_EQ(Text(3, 19), "2.3Km");
    EXPECT_EQ(Text(3, 20), "톨게이트");
    EXPECT_EQ(Text(3, 21), "2,500원");
    // Congestion of both stretches, row 0 from the start of the route.
    EXPECT_EQ(fakes.rg.CallsOf("GetTbtItem"),
              (std::vector<std::string>{"Rg.GetTbtItem(0,11)", "Rg.GetTbtItem(11,12)"}));
    EXPECT_EQ(FrameOf(3, 34), 3);
    // The next updates with nothing changed ask no congestion until the count runs out.
    fakes.rg.ClearCalls();
    for (int i = 0; i < 299; ++i)
        viewer.UpdateTbtList();
    EXPECT_TRUE(fakes.rg.CallsOf("GetTbtItem").empty());
    viewer.UpdateTbtList();
    EXPECT_EQ(fakes.rg.CallsOf("GetTbtItem").size(), 2u);
}

TEST_F(TurnPanelTest, TrafficEventLabelByKindAndDistance)
{
    ASSERT_TRUE(ok);
    frame.m_nTrafficMode = 2;
    g_Modules.m_nRtmState = 1;
    frame.m_bRtmOnRouteGuide = 1;
    const struct {
        int kind;
        std::uint32_t metres;
        int frame;          // of object 19
        const char* text;   // distance on 20, or the label drawn at the event
    } rows[] = {
        {1, 850, 0, "850"}, {2, 1500, 2, "1.5"}, {3, 0, 4, "행 사"},
        {1, 0, 0, "사 고"}, {7, 0, 6, "ETC"},    {0, 400, 6, "400"}, // unknown kinds: "other"
    };
    for (const auto& r : rows) {
        frame.m_rtmOnRoute.kind = static_cast<std::uint8_t>(r.kind);
        SnapshotBuilder b;
        b.Status(0).Turn(2, 255, 0, 0, 0).Event(r.kind, r.metres, 300, 400);
        Update(b);
        EXPECT_TRUE(Shown(0, 19)) << r.kind;
        EXPECT_EQ(FrameOf(0, 19), r.frame) << r.kind;
        EXPECT_EQ(Shown(0, 20), r.metres != 0) << r.kind;
        EXPECT_EQ(Shown(0, 22), r.metres == 0) << r.kind;
        if (r.metres != 0) {
            EXPECT_EQ(Text(0, 20), r.text) << r.kind;
            EXPECT_EQ(FrameOf(0, 21), r.metres < 1000 ? 1 : 0) << r.kind;
        } else {
            EXPECT_EQ(Utf16ToUtf8(RGDataViewer::TrafficEventLabel(r.kind)), r.text) << r.kind;
        }
    }
    // An alert on the screen takes the place of the label; the label returns after it.
    SnapshotBuilder alert;
    alert.Status(0).Turn(2, 255, 0, 0, 0).Alert(210, 500, 100, 200, 0, 0).Event(1, 850, 300, 400);
    Update(alert);
    EXPECT_FALSE(Shown(0, 19));
    SnapshotBuilder after;
    after.Status(0).Turn(2, 255, 0, 0, 0).Event(1, 700, 300, 400);
    Update(after);
    EXPECT_TRUE(Shown(0, 19));
    EXPECT_EQ(Text(0, 20), "700");
    // No message on the route, or no road-traffic service: nothing.
    frame.m_bRtmOnRouteGuide = 0;
    Update(after);
    EXPECT_FALSE(Shown(0, 19));
    g_Modules.m_nRtmState = 0;
}

TEST_F(TurnPanelTest, TurnListToggleIsPostedAndAppliedOnce)
{
    ASSERT_TRUE(ok);
    // No main window: nothing is posted and the next press may try again.
    viewer.ToggleTbtMode();
    EXPECT_EQ(viewer.m_bListToggling, 0);
    // A press while a toggle waits is dropped; the posted toggle flips the setting once.
    RecordingWindow window;
    frame.m_hWnd = window.hwnd;
    const bool before = guide::TbtMode();
    viewer.ToggleTbtMode();
    viewer.ToggleTbtMode();
    EXPECT_EQ(viewer.m_bListToggling, 1);
    MSG msg;
    int posted = 0;
    while (PeekMessage(&msg, frame.m_hWnd, WM_USER_COMMAND, WM_USER_COMMAND, PM_REMOVE))
        posted += LOWORD(msg.wParam) == CMD_TOGGLE_TBT_MODE;
    EXPECT_EQ(posted, 1);
    viewer.ApplyTbtModeToggle();
    EXPECT_EQ(guide::TbtMode(), !before);
    EXPECT_EQ(viewer.m_bListToggling, 0);
    frame.m_hWnd = nullptr;
}

TEST_F(TurnPanelTest, TrafficSummaryOverlayIsCopiedIntoItsRectangle)
{
    ASSERT_TRUE(ok);
    g_Modules.LoadModules(MODULE_TPEG);
    HDC screen = CreateCompatibleDC(nullptr);
    frame.m_nTrafficMode = 2;
    EXPECT_EQ(viewer.DrawOverlayImage(screen, 10, 20, 250, 140), 0) << "no picture";
    viewer.SetOverlayImage(7);
    fakes.mgdi.ClearCalls();
    EXPECT_EQ(viewer.DrawOverlayImage(screen, 10, 20, 250, 140), 1);
    EXPECT_EQ(fakes.tpeg.CallsOf("GetSummaryImage"),
              (std::vector<std::string>{"Tpeg.GetSummaryImage(7)", "Tpeg.GetSummaryImage(-1)"}));
    EXPECT_EQ(fakes.mgdi.CallsOf("BlitImageRop"), (std::vector<std::string>{"BlitImageRop(10,20,240,120,0,0,0xCC0020)"}));
    // Without the traffic features nothing is drawn.
    frame.m_nTrafficMode = 99;
    EXPECT_EQ(viewer.DrawOverlayImage(screen, 10, 20, 250, 140), 0);
    DeleteDC(screen);
}

} // namespace
