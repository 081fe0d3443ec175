// The traffic summary over the built scene: the walk down the section levels and back, the
// summary picture's place on the drawing surface, the favourite sections and SOI.bin, the time
// labels on the virtual clock, the live flag, and the date/time popup's commands.
#include "app/FrameMessages.h"
#include "app/FrameRouteHost.h"
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/GpsTimeSource.h"
#include "base/ProfileLayout.h"
#include "base/ProfileSideFiles.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/settings/SettingsFixture.h"
#include "menus/traffic/CMenuTpegSum.h"
#include "menus/traffic/TrafficSectionName.h"
#include "modules/CModules.h"
#include "mug/controls/CCtrlList.h"
#include "nav/CGps.h"
#include "nav/CRouteSearch.h"
#include "nav/IRouteHost.h"
#include "platform/Clock.h"
#include "platform/Gdi.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char16_t* kSumScene = u"MENU_TPEG_SUM";
constexpr COLORREF kPictureGreen = RGB(0x30, 0xC0, 0x50);

// The GPS time the calendar reads, taken from the program's (virtual) clock once the receiver
// gives a time (known); year 0 before. The receiver is the source again afterwards.
class ClockAsGpsTime : public IGpsTimeSource {
public:
    ClockAsGpsTime() { GpsTime::SetSource(this); }
    ~ClockAsGpsTime() override { GpsTime::SetSource(&g_Gps); }
    void GetLocalTime(SYSTEMTIME* st) override
    {
        *st = SYSTEMTIME{};
        if (known)
            ::GetLocalTime(st);
    }
    bool known = true;
};

class TpegSumTest : public SettingsMenuTest {
protected:
    TpegSumTest()
    {
        g_Modules.LoadModules(MODULE_VOICE | MODULE_TPEG | MODULE_DISP | MODULE_RG);
        g_Modules.m_nTpegMode = 2;
        g_Modules.m_byBSType = 0;
        m_menu.SetOwner(m_owner.hwnd);
        m_box = g_pMsgBox;
        g_pMsgBox = MsgBoxCreate(m_owner.hwnd, 1248);
        SoiMakeHead(g_Profile, 0);
    }
    ~TpegSumTest() override
    {
        MsgBoxScriptAnswers(nullptr, 0);
        MsgBoxDestroy(g_pMsgBox);
        g_pMsgBox = m_box;
        g_Modules.m_nTpegMode = 0;
        g_Modules.m_byBSType = 0;
        g_Profile.FreeSOI();
        SoiMakeHead(g_Profile, 0);
        m_frame.m_bTrafficNow = 0;
        m_frame.m_nTrafficStamp = 0;
    }
    // Presses an object of the scene as the stage reports it (its user values).
    void Press(int group, int object)
    {
        const int code = g_MugStage.GetObjectValue(kSumScene, group, object, 0);
        const int index = g_MugStage.GetObjectValue(kSumScene, group, object, 1);
        const int param = g_MugStage.GetObjectValue(kSumScene, group, object, 2);
        m_menu.WidgetEvent(index, param, code);
    }
    // The texts of the section rows shown, in order.
    static std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        for (int row = 0; row < CMenuTpegSum::kSectionRows; ++row)
            if (!Text(CMenuTpegSum::GROUP_SECTIONS, row).empty())
                out.push_back(Text(CMenuTpegSum::GROUP_SECTIONS, row));
        return out;
    }
    static std::string Text(int group, int object)
    {
        char16_t text[128] = {};
        g_MugStage.GetObjectText(kSumScene, group, object, text, std::size(text));
        return Utf16ToUtf8(text);
    }
    static bool Visible(int group, int object) { return g_MugStage.IsObjectVisible(kSumScene, group, object) != 0; }
    static int FavouriteState() { return g_MugStage.GetObjectValue(kSumScene, CMenuTpegSum::GROUP_OVERLAY, 1, 2); }
    void AddFavourite(DWORD id, const char16_t* name)
    {
        auto record = std::make_unique<SoiRecord>();
        record->fill(0);
        PutLE32(record->data(), id);
        for (int i = 0; name[i]; ++i)
            (*record)[4 + 2 * i] = static_cast<BYTE>(name[i] & 0xFF), (*record)[5 + 2 * i] = static_cast<BYTE>(name[i] >> 8);
        ASSERT_EQ(g_Profile.AddSOI(record), 1);
    }
    // SOI.bin's count of records, -1 without the file.
    int SavedFavourites() const
    {
        std::ifstream in(UserData("SOI.bin"), std::ios::binary);
        if (!in)
            return -1;
        std::uint8_t head[16] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        return static_cast<int>(GetLE32(head + 8));
    }

    FakeEngineSet fakes{g_Modules};
    CMenuTpegSum m_menu;
    CMsgBoxWnd* m_box = nullptr;
};

// Down the levels by a road with sub-sections and a sub-section with its own, back up one level at
// a time; a leaf shows its picture; a list of one section makes it current without a choice.
// The title path names the broadcast and the region tab as the tabs spell it.
TEST_F(TpegSumTest, TheTitleNamesTheBroadcastAndTheTab)
{
    ASSERT_TRUE(m_stageOk);
    AddFavourite(100001, u"leaf one");
    const char* const tabs[] = {"서 울", "수도권", "부 산", "고속도로", "기타광역시", "관심구간"};
    for (int tab = 0; tab < 6; ++tab) {
        m_menu.Enter(tab);
        EXPECT_EQ(Text(CMenuTpegSum::GROUP_TITLE, 3), "TPEG") << tab;
        EXPECT_EQ(Text(CMenuTpegSum::GROUP_TITLE, 5), tabs[tab]) << tab;
        m_menu.Leave();
    }
}

TEST_F(TpegSumTest, LevelsWalkDownByNegativeIdsAndBackOneAtATime)
{
    ASSERT_TRUE(m_stageOk);
    fakes.tpeg.sectionLists = {
        {101, {{1, "all"}, {100001, "leaf one"}}},
        {103, {{-1001, "road A"}, {-1002, "road B"}}},
        {-1001, {{-2001, "A part"}, {100002, "A leaf"}}},
        {-2001, {{100003, "A deep leaf"}}},
        {104, {{100010, "only section"}}},
    };
    m_menu.Enter(0);
    EXPECT_EQ(m_menu.m_nImageKind, static_cast<DWORD>(CMenuTpegSum::IMAGE_WITH_CLASSES)) << "101 has picture 1";
    EXPECT_EQ(m_menu.m_nSectionId, 1);
    EXPECT_EQ(m_menu.m_nViewMode, CMenuTpegSum::VIEW_IMAGE);
    EXPECT_EQ(Text(CMenuTpegSum::GROUP_CLASSES, 2), "한강주변");
    EXPECT_EQ(Text(CMenuTpegSum::GROUP_CLASSES, 6), "터널") << "type 0: six classes, five shown";

    Press(CMenuTpegSum::GROUP_CLASSES, 4); // "시도연결", 103: no picture
    EXPECT_EQ(m_menu.m_nViewMode, CMenuTpegSum::VIEW_LISTS);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"road A", "road B"}));

    struct Step {
        const char* what;
        int group, object; // pressed (group 0 object 3: back)
        DWORD level;
        int view;
        std::vector<std::string> rows; // shown in view 1
    };
    const Step steps[] = {
        {"a road: its sections", 3, 0, 1, CMenuTpegSum::VIEW_LISTS, {"A part", "A leaf"}},
        {"a part of it: list B again", 3, 0, 2, CMenuTpegSum::VIEW_LISTS, {"A deep leaf"}},
        {"its leaf: the full picture", 3, 0, 3, CMenuTpegSum::VIEW_FULL, {}},
        {"back to the deep list", 0, 3, 2, CMenuTpegSum::VIEW_LISTS, {"A deep leaf"}},
        {"back to the road's sections", 0, 3, 1, CMenuTpegSum::VIEW_LISTS, {"A part", "A leaf"}},
        {"back to the road class: its roads read again", 0, 3, 0, CMenuTpegSum::VIEW_LISTS, {"road A", "road B"}},
        {"road A's leaf", 3, 0, 1, CMenuTpegSum::VIEW_LISTS, {"A part", "A leaf"}},
    };
    for (const Step& s : steps) {
        Press(s.group, s.object);
        EXPECT_EQ(m_menu.m_nLevel, s.level) << s.what;
        EXPECT_EQ(m_menu.m_nViewMode, s.view) << s.what;
        if (s.view == CMenuTpegSum::VIEW_LISTS) {
            EXPECT_EQ(Rows(), s.rows) << s.what;
        }
    }
    Press(3, 1); // "A leaf"
    EXPECT_EQ(m_menu.m_nSectionId, 100002);
    EXPECT_EQ(Utf16ToUtf8(m_menu.m_szSectionName), "A leaf");
    EXPECT_EQ(m_menu.m_nImageKind, static_cast<DWORD>(CMenuTpegSum::IMAGE_FULL));
    EXPECT_EQ(FavouriteState(), CMenuTpegSum::FAV_ADD);
    Press(3, 5);
    EXPECT_EQ(m_menu.m_nLevel, 2u) << "a row outside the list changes nothing";

    // A class with one section: it is current at once, the level stays.
    Press(0, 3);
    Press(0, 3);
    Commands();
    Press(CMenuTpegSum::GROUP_CLASSES, 5); // "주요도로", 104
    EXPECT_EQ(m_menu.m_nLevel, 0u);
    EXPECT_EQ(m_menu.m_nSectionId, 100010);
    EXPECT_EQ(Utf16ToUtf8(m_menu.m_szSectionName), "only section");
    Press(0, 3);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 0}})) << "back at level 0 leaves";

    // A road class without a list leaves the view as it was.
    Press(CMenuTpegSum::GROUP_CLASSES, 3); // 102 in type 0: no picture, no list
    EXPECT_EQ(m_menu.m_nViewMode, CMenuTpegSum::VIEW_LISTS);
    EXPECT_TRUE(Rows().empty());
    m_menu.Leave();
}

// The picture is placed by its kind: centred in the box under the road classes (1) or the full box
// (2), at the box's corner without a kind; a picture larger than its box is scaled into it with
// the key colour left out.
TEST_F(TpegSumTest, PictureIsCopiedIntoItsBoxOrScaled)
{
    ASSERT_TRUE(m_stageOk);
    HDC window = CreateCompatibleDC(nullptr);
    HDC surface = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, 800, 480);
    HGDIOBJ old = SelectObject(surface, bitmap);
    fakes.mgdi.surface = surface;
    MugStage::SetDrawInterface(&fakes.mgdi);
    fakes.tpeg.sectionLists = {{101, {{1, "all"}}}};
    m_menu.Enter(0);
    struct Case {
        const char* what;
        DWORD kind;
        int width, height;
        bool scaled;
        RECT inside; // covered by the picture (corners inclusive)
    };
    const Case cases[] = {
        {"kind 1, centred under the classes", 1, 240, 120, false, {280, 238, 519, 357}},
        {"kind 2, centred in the full box", 2, 720, 300, false, {40, 117, 759, 416}},
        {"kind 2, as high as the box", 2, 720, 426, false, {40, 54, 759, 479}},
        {"kind 0, at the box's corner", 0, 240, 120, false, {0, 54, 239, 173}},
        {"kind 1, wider than the screen: scaled", 1, 900, 200, true, {0, 118, 799, 477}},
        {"kind 2, higher than the box: scaled", 2, 720, 500, true, {0, 54, 799, 479}},
    };
    for (const Case& c : cases) {
        RECT all{0, 0, 800, 480};
        FillRect(surface, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        fakes.tpeg.ClearCalls();
        fakes.tpeg.imageWidth = c.width;
        fakes.tpeg.imageHeight = c.height;
        m_menu.m_nImageKind = c.kind;
        m_menu.DrawListItem(kSumScene, 0, CMenuTpegSum::OBJ_IMAGE, 0, 48, 800, 480, CMenuTpegSum::kImageName, nullptr, 0,
                            0, 0);
        const RECT& r = c.inside;
        for (POINT p : {POINT{r.left, r.top}, POINT{r.right, r.bottom}, POINT{(r.left + r.right) / 2, r.top}})
            EXPECT_EQ(GetPixel(surface, p.x, p.y), kPictureGreen) << c.what << " at " << p.x << "," << p.y;
        for (POINT p : {POINT{r.left - 1, r.top}, POINT{r.right, r.top - 1}, POINT{r.right + 1, r.bottom}})
            if (p.x >= 0 && p.x < 800 && p.y >= 0 && p.y < 480) {
                EXPECT_EQ(GetPixel(surface, p.x, p.y), RGB(0, 0, 0)) << c.what << " at " << p.x << "," << p.y;
            }
        bool keyed = false;
        for (const std::string& call : fakes.mgdi.calls())
            keyed |= call.rfind("BlitImage(", 0) == 0 && call.find("0xFF0099") != std::string::npos;
        EXPECT_EQ(keyed, c.scaled) << c.what;
        const std::vector<std::string> released = fakes.tpeg.CallsOf("ReleaseSummaryImage");
        ASSERT_EQ(released.size(), 1u) << c.what;
        EXPECT_EQ(released[0].rfind("Tpeg.ReleaseSummaryImage(-1,", 0), 0u) << released[0];
        EXPECT_NE(released[0].find(",ptr,0)"), std::string::npos) << "the memory DC: " << released[0];
        fakes.mgdi.ClearCalls();
    }
    // Another image name is not the summary's.
    fakes.tpeg.ClearCalls();
    EXPECT_EQ(m_menu.DrawSummaryImage(u":OTHER.gri"), 0);
    EXPECT_TRUE(fakes.tpeg.CallsOf("DrawSummaryImage").empty());
    m_menu.Leave();
    MugStage::SetDrawInterface(nullptr);
    fakes.mgdi.surface = nullptr;
    SelectObject(surface, old);
    DeleteObject(bitmap);
    DeleteDC(surface);
    DeleteDC(window);
}

// Adding a section twice keeps one; the 21st is refused with the message; deleting outside the
// favourites tab is written to SOI.bin only when the header leaves the screen.
TEST_F(TpegSumTest, FavouritesAreAddedOnceUpToTwentyAndWrittenByTheHeader)
{
    ASSERT_TRUE(m_stageOk);
    fakes.tpeg.sectionLists = {{101, {{1, "all"}, {100001, "leaf one"}}}};
    m_menu.Enter(0);
    EXPECT_EQ(FavouriteState(), CMenuTpegSum::FAV_ADD);
    const int ok[] = {MSGBOX_BTN_CONFIRM};
    struct Step {
        const char* what;
        int state; // the favourite button's parameter
        DWORD count;
        int mark;
        const char* message;
    };
    const Step steps[] = {
        {"add", CMenuTpegSum::FAV_ADD, 1, CMenuTpegSum::FAV_DELETE, ""},
        {"add again: nothing new", CMenuTpegSum::FAV_ADD, 1, CMenuTpegSum::FAV_DELETE, ""},
        {"delete", CMenuTpegSum::FAV_DELETE, 0, CMenuTpegSum::FAV_ADD, ""},
        {"delete again: nothing", CMenuTpegSum::FAV_DELETE, 0, CMenuTpegSum::FAV_ADD, ""},
        {"add back", CMenuTpegSum::FAV_ADD, 1, CMenuTpegSum::FAV_DELETE, ""},
    };
    for (const Step& s : steps) {
        g_pMsgBox->m_strText.clear();
        m_menu.WidgetEvent(0, s.state, CMenuTpegSum::CODE_OVERLAY);
        EXPECT_EQ(g_Profile.SoiCount(), s.count) << s.what;
        EXPECT_EQ(FavouriteState(), s.mark) << s.what;
    }
    EXPECT_EQ(g_Profile.FindSOI(1), 0) << "the picture's section";
    EXPECT_EQ(SavedFavourites(), -1) << "not written before the screen is left";

    // Twenty saved: the next is refused.
    for (DWORD id = 200; g_Profile.SoiCount() < kSoiMaxRecords; ++id)
        AddFavourite(id, u"x");
    m_menu.m_nSectionId = 100001;
    MsgBoxScriptAnswers(ok, 1);
    m_menu.WidgetEvent(0, CMenuTpegSum::FAV_ADD, CMenuTpegSum::CODE_OVERLAY);
    EXPECT_EQ(g_Profile.SoiCount(), kSoiMaxRecords);
    EXPECT_EQ(g_Profile.FindSOI(100001), -1);
    EXPECT_EQ(Utf16ToUtf8(g_pMsgBox->m_strText), Utf16ToUtf8(CMenuTpegSum::kFullText));

    Commands();
    Press(0, 4); // the map
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_EXIT, 0}}));
    EXPECT_EQ(SavedFavourites(), 20);
    m_menu.Leave();
}

// In the favourites tab the button asks before deleting; the list is written at once; the last one
// deleted shows the message and goes back.
TEST_F(TpegSumTest, TheLastFavouriteDeletedInItsTabGoesBack)
{
    ASSERT_TRUE(m_stageOk);
    AddFavourite(100001, u"첫째 구간");
    AddFavourite(100002, u"둘째 구간");
    m_menu.Enter(CMenuTpegSum::kFavouritesTab);
    EXPECT_EQ(m_menu.m_nSectionId, 100001);
    EXPECT_EQ(Utf16ToUtf8(m_menu.m_szSectionName), "첫째 구간");
    EXPECT_EQ(Text(CMenuTpegSum::GROUP_CLASSES, 3), "둘째 구간");
    EXPECT_EQ(FavouriteState(), CMenuTpegSum::FAV_ASK);
    EXPECT_EQ(m_menu.m_nViewMode, CMenuTpegSum::VIEW_IMAGE);

    Press(CMenuTpegSum::GROUP_CLASSES, 3);
    EXPECT_EQ(m_menu.m_nSectionId, 100002) << "the row tapped is current";

    const int no[] = {MSGBOX_BTN_NO};
    MsgBoxScriptAnswers(no, 1);
    m_menu.WidgetEvent(0, CMenuTpegSum::FAV_ASK, CMenuTpegSum::CODE_OVERLAY);
    EXPECT_EQ(Utf16ToUtf8(g_pMsgBox->m_strText), Utf16ToUtf8(CMenuTpegSum::kDeleteQuestion));
    EXPECT_EQ(g_Profile.SoiCount(), 2u) << "no: kept";

    const int yes[] = {MSGBOX_BTN_YES};
    MsgBoxScriptAnswers(yes, 1);
    m_menu.WidgetEvent(0, CMenuTpegSum::FAV_ASK, CMenuTpegSum::CODE_OVERLAY);
    EXPECT_EQ(g_Profile.SoiCount(), 1u);
    EXPECT_EQ(g_Profile.FindSOI(100002), -1) << "the one under the cursor";
    EXPECT_EQ(SavedFavourites(), 1) << "written at once";
    EXPECT_EQ(m_menu.m_nSectionId, 100001) << "the cursor moved up from the last row";
    Commands();

    const int yesThenOk[] = {MSGBOX_BTN_YES, MSGBOX_BTN_CONFIRM};
    MsgBoxScriptAnswers(yesThenOk, 2);
    m_menu.WidgetEvent(0, CMenuTpegSum::FAV_ASK, CMenuTpegSum::CODE_OVERLAY);
    EXPECT_EQ(g_Profile.SoiCount(), 0u);
    EXPECT_EQ(SavedFavourites(), 0);
    EXPECT_EQ(Utf16ToUtf8(g_pMsgBox->m_strText), Utf16ToUtf8(CMenuTpegSum::kNoFavouritesText));
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 0}}));
    m_menu.Leave();
}

// The time labels by traffic mode, broadcast type and live flag, on the virtual clock (12:00 in
// Korea, 2024-03-15), and the time text the picture is drawn for.
TEST_F(TpegSumTest, TimeLabelsFollowTheModeAndTheLiveFlag)
{
    ASSERT_TRUE(m_stageOk);
    VirtualClock clock;
    ClockAsGpsTime gpsTime;
    fakes.tpeg.sectionLists = {{101, {{1, "all"}}}};
    m_frame.m_WCalendar.GetCalendar().SetNow();
    struct Case {
        const char* what;
        int mode, type;
        DWORD live, dataTime;
        const char* label;  // object 2, "" hidden
        const char* empty;  // object 3, "" hidden
        const char* drawnFor; // the picture's time text
    };
    const Case cases[] = {
        {"live, no data yet", 2, 0, 1, 0, "", "TPEG --:--", ""},
        {"live with data", 3, 0, 1, 1710471600, "TPEG 2024년 03월 15일 12:00", "", ""},
        {"the chosen time", 2, 0, 0, 1710471600, "SMT 2024년 03월 15일 12:00", "", "202403151200"},
        {"smart traffic", 1, 0, 1, 0, "SMT 2024년 03월 15일 12:00", "", "202403151200"},
        {"type 1 in mode 2: none", 2, 1, 1, 1710471600, "", "", ""},
    };
    for (const Case& c : cases) {
        g_Modules.m_nTpegMode = c.mode;
        g_Modules.m_byBSType = static_cast<BYTE>(c.type);
        m_frame.m_bTrafficNow = c.live;
        m_frame.m_nTrafficStamp = c.dataTime;
        m_menu.Enter(0);
        EXPECT_EQ(Visible(5, 2) ? Text(5, 2) : "", c.label) << c.what;
        EXPECT_EQ(Visible(5, 3) ? Text(5, 3) : "", c.empty) << c.what;
        EXPECT_EQ(m_menu.UpdateTrafficTimeLabel(1), 1) << c.what;
        fakes.tpeg.ClearCalls();
        m_menu.DrawSummaryImage(CMenuTpegSum::kImageName);
        const std::vector<std::string> drawn = fakes.tpeg.CallsOf("DrawSummaryImage");
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_EQ(drawn[0].rfind("Tpeg.DrawSummaryImage(1,", 0), 0u) << drawn[0];
        const std::string tail = ",ptr," + std::string(c.drawnFor) + ")";
        EXPECT_EQ(drawn[0].substr(drawn[0].size() - std::min(drawn[0].size(), tail.size())), tail) << c.what;
        m_menu.Leave();
    }
}

// The calendar is made at start-up, before the receiver gives a time (it then holds 2007-01-01
// 00:00). While it shows the live time, the chosen-time label and the picture read the present
// time of the clock, as it runs on; a time the user chose and applied in the popup stays, until
// "now" takes the present time again.
TEST_F(TpegSumTest, TheSmtLabelShowsThePresentTimeUnlessATimeWasApplied)
{
    ASSERT_TRUE(m_stageOk);
    ClockAsGpsTime gpsTime;
    fakes.tpeg.sectionLists = {{101, {{1, "all"}}}};
    const auto label = [] { return Visible(5, 2) ? Text(5, 2) : ""; };
    const auto drawnFor = [this] {
        fakes.tpeg.ClearCalls();
        m_menu.DrawSummaryImage(CMenuTpegSum::kImageName);
        const std::vector<std::string> drawn = fakes.tpeg.CallsOf("DrawSummaryImage");
        return drawn.empty() ? "" : drawn[0].substr(drawn[0].rfind(',') + 1);
    };
    for (int mode : {1, 2}) { // smart traffic; the broadcast's chosen time (live flag 0)
        SCOPED_TRACE(mode);
        VirtualClock clock; // 12:00 in Korea, 2024-03-15
        g_Modules.m_nTpegMode = mode;
        m_frame.m_bTrafficNow = 0;
        m_frame.m_bCalendarCurrent = 1;
        gpsTime.known = false;
        m_frame.m_WCalendar.GetCalendar().SetNow(); // as made at start-up
        gpsTime.known = true;

        m_menu.Enter(0);
        EXPECT_EQ(label(), "SMT 2024년 03월 15일 12:00");
        EXPECT_EQ(drawnFor(), "202403151200)");
        m_menu.Leave();
        clock.Advance(37 * 60 * 1000);
        m_menu.Enter(0);
        EXPECT_EQ(label(), "SMT 2024년 03월 15일 12:37") << "the clock ran on";

        Press(5, 0); // the time button: the popup at the present time
        EXPECT_EQ(Text(4, 4), "12");
        EXPECT_EQ(Text(4, 5), "37");
        Press(4, 4); // the hour field
        Press(4, 7); // down
        Press(4, 9); // apply
        EXPECT_EQ(m_frame.m_bTrafficNow, 0u);
        EXPECT_EQ(m_frame.m_bCalendarCurrent, 0u);
        EXPECT_EQ(label(), "SMT 2024년 03월 15일 11:37") << "the time applied";
        m_menu.Leave();
        clock.Advance(60 * 60 * 1000);
        m_menu.Enter(0);
        EXPECT_EQ(label(), "SMT 2024년 03월 15일 11:37") << "kept as the clock runs on";
        EXPECT_EQ(drawnFor(), "202403151137)");

        Press(5, 0);
        Press(4, 8); // now: the present time again (the broadcast's live data in mode 2)
        EXPECT_EQ(m_frame.m_bCalendarCurrent, 1u);
        EXPECT_EQ(label(), mode == 1 ? "SMT 2024년 03월 15일 13:37" : "");
        EXPECT_EQ(Visible(5, 3) ? Text(5, 3) : "", mode == 1 ? "" : "TPEG --:--");
        m_menu.Leave();
    }
}

// Smart traffic: "now", the hour stepped to 11, then the label's minute refresh comes before
// "apply". The refresh reads the present time for the live label and picture and leaves the
// popup's fields alone: what is applied is 11:00, in the label, the calendar and the route search.
TEST_F(TpegSumTest, ATimeSteppedInThePopupOutlivesTheLabelsRefresh)
{
    ASSERT_TRUE(m_stageOk);
    VirtualClock clock; // 12:00 in Korea, 2024-03-15
    ClockAsGpsTime gpsTime;
    FrameRouteHost host{m_frame};
    RouteHost::Set(&host);
    struct Restore {
        ~Restore()
        {
            RouteHost::Set(nullptr);
            g_RP.m_szTrafficTime[0] = 0;
            g_RP.m_TrafficTime = SYSTEMTIME{};
            g_RP.m_bUserTrafficTime = 0;
        }
    } restore;
    fakes.tpeg.sectionLists = {{101, {{1, "all"}}}};
    const auto label = [] { return Visible(5, 2) ? Text(5, 2) : ""; };
    const auto drawnFor = [this] {
        fakes.tpeg.ClearCalls();
        m_menu.DrawSummaryImage(CMenuTpegSum::kImageName);
        const std::vector<std::string> drawn = fakes.tpeg.CallsOf("DrawSummaryImage");
        return drawn.empty() ? "" : drawn[0].substr(drawn[0].rfind(',') + 1);
    };
    const auto committed = [this] {
        char16_t text[32] = {};
        m_frame.m_WCalendar.GetCalendar().GetDateText(text, std::size(text), CLunarCalendar::SOLAR, 0);
        return Utf16ToUtf8(text);
    };
    g_Modules.m_nTpegMode = 1;
    m_frame.m_bTrafficNow = 0;
    m_frame.m_bCalendarCurrent = 1;
    m_menu.Enter(0);
    m_frame.m_pCurMenu = &m_menu;
    Press(5, 0); // the time button: the popup at the present time
    Press(4, 8); // now
    ASSERT_EQ(m_frame.m_bTrafficNow, 1u);
    Press(4, 4); // the hour field
    Press(4, 7); // down: 11
    ASSERT_EQ(Text(4, 4), "11");

    clock.Advance(3 * 60 * 1000);
    m_frame.m_nTpegSumRefreshCount = 0;
    m_frame.TickTrafficSummaryMenu(); // the minute's refresh of the live label
    EXPECT_EQ(label(), "SMT 2024년 03월 15일 12:03") << "the live label reads the clock";
    EXPECT_EQ(drawnFor(), "202403151203)") << "so does the live picture";
    EXPECT_EQ(Text(4, 4), "11") << "the popup's hour as stepped";
    EXPECT_EQ(m_frame.m_WCalendar.GetCalendar().GetHour(1), 11);
    EXPECT_EQ(m_frame.m_WCalendar.GetCalendar().GetMinute(), 0);

    Press(4, 9); // apply
    EXPECT_EQ(m_frame.m_bTrafficNow, 0u);
    EXPECT_EQ(label(), "SMT 2024년 03월 15일 11:00");
    EXPECT_EQ(committed(), "202403151100");
    EXPECT_EQ(drawnFor(), "202403151100)");
    g_RP.PrepareTrafficTime(102); // a search to a new goal
    EXPECT_EQ(Utf16ToUtf8(g_RP.m_szTrafficTime), "202403151100") << "a route departs at the time applied";
    EXPECT_EQ(g_RP.m_bUserTrafficTime, 1u);

    clock.Advance(60 * 60 * 1000);
    m_frame.m_nTpegSumRefreshCount = 0;
    m_frame.TickTrafficSummaryMenu();
    EXPECT_EQ(label(), "SMT 2024년 03월 15일 11:00") << "kept as the clock runs on";
    m_frame.m_pCurMenu = nullptr;
    m_menu.Leave();
}

// Entering in broadcast type 1 switches the frame to live data; leaving switches it back only when
// the screen did the switch.
TEST_F(TpegSumTest, LiveIsSwitchedBackOnlyWhenSwitchedHere)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int type;
        DWORD before, inside, after;
    };
    const Case cases[] = {{1, 0, 1, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, {2, 1, 1, 1}};
    for (const Case& c : cases) {
        g_Modules.m_byBSType = static_cast<BYTE>(c.type);
        m_frame.m_bTrafficNow = c.before;
        m_menu.Enter(0);
        EXPECT_EQ(m_frame.m_bTrafficNow, c.inside) << "type " << c.type << " live " << c.before;
        m_menu.Leave();
        EXPECT_EQ(m_frame.m_bTrafficNow, c.after) << "type " << c.type << " live " << c.before;
    }
}

// The popup's "now" and "apply": the live flag and the calendar's current flag; guidance option
// 32 and the map's traffic layer (display option 7) in the broadcast modes, nothing of the engines
// in smart traffic.
TEST_F(TpegSumTest, PopupCommandsSetTheGuideAndDisplayOptions)
{
    ASSERT_TRUE(m_stageOk);
    VirtualClock clock;
    ClockAsGpsTime gpsTime;
    fakes.tpeg.sectionLists = {{101, {{1, "all"}}}};
    struct Case {
        const char* what;
        int mode;
        BYTE layerSetting;
        int command;
        DWORD live;
        std::vector<std::string> guide, display;
    };
    const Case cases[] = {
        {"now, layer setting off", 2, 0, 7, 1, {"Rg.SetGuideOption(32,2)"}, {"Disp.SetDrawOption(0,7,0)"}},
        {"now, layer setting on", 3, 1, 7, 1, {"Rg.SetGuideOption(32,2)"}, {"Disp.SetDrawOption(0,7,1)"}},
        {"apply", 2, 0, 8, 0, {"Rg.SetGuideOption(32,1)"}, {"Disp.SetDrawOption(0,7,1)"}},
        {"apply in smart traffic", 1, 0, 8, 0, {}, {}},
    };
    for (const Case& c : cases) {
        g_Modules.m_nTpegMode = c.mode;
        g_Profile.Byte(PS_SCREEN, SCREEN_TRAFFIC_ON_MAP) = c.layerSetting;
        m_frame.m_bTrafficNow = c.live ? 0 : 1;
        m_frame.m_bCalendarCurrent = c.live ? 0 : 1;
        m_menu.Enter(0);
        fakes.rg.ClearCalls();
        fakes.disp.ClearCalls();
        m_menu.WidgetEvent(c.command, 0, CMenuTpegSum::CODE_TIME);
        EXPECT_EQ(m_frame.m_bTrafficNow, c.live) << c.what;
        EXPECT_EQ(fakes.rg.CallsOf("SetGuideOption"), c.guide) << c.what;
        EXPECT_EQ(fakes.disp.CallsOf("SetDrawOption"), c.display) << c.what;
        EXPECT_EQ(m_frame.m_bCalendarCurrent, c.live) << c.what;
        m_menu.Leave();
    }
}

// The time button opens the popup with the calendar's fields (12-hour form, the afternoon frame);
// a field chosen is disabled; without statistical data only the message shows.
TEST_F(TpegSumTest, TimeButtonShowsThePopupWithTheCalendarsFields)
{
    ASSERT_TRUE(m_stageOk);
    VirtualClock clock;
    ClockAsGpsTime gpsTime;
    g_Modules.m_nTpegMode = 2;
    fakes.tpeg.sectionLists = {{101, {{1, "all"}}}};
    m_frame.m_bTrafficNow = 1;
    m_menu.Enter(0);
    ASSERT_TRUE(Visible(5, 0)) << "the time button in mode 2, type 0";
    Press(5, 0);
    EXPECT_TRUE(g_MugStage.IsGroupVisible(kSumScene, CMenuTpegSum::GROUP_TIME));
    EXPECT_EQ(Text(4, 1), "2024 ");
    EXPECT_EQ(Text(4, 2), "03");
    EXPECT_EQ(Text(4, 3), "15");
    EXPECT_EQ(Text(4, 4), "12");
    EXPECT_EQ(Text(4, 5), "00");
    Press(4, 4); // the hour field
    EXPECT_FALSE(g_MugStage.GetObject(kSumScene, 4, 4)->IsEnabled());
    EXPECT_TRUE(g_MugStage.GetObject(kSumScene, 4, 3)->IsEnabled());
    Press(4, 6); // up: the hour
    EXPECT_EQ(Text(4, 4), "01");
    Press(5, 0);
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kSumScene, CMenuTpegSum::GROUP_TIME)) << "pressed again: hidden";

    const int ok[] = {MSGBOX_BTN_CONFIRM};
    MsgBoxScriptAnswers(ok, 1);
    fakes.tpeg.Queue("HasSmtData", 0);
    Press(5, 0);
    EXPECT_EQ(Utf16ToUtf8(g_pMsgBox->m_strText), Utf16ToUtf8(CMenuTpegSum::kNoSmtText));
    EXPECT_FALSE(g_MugStage.IsGroupVisible(kSumScene, CMenuTpegSum::GROUP_TIME));
    m_menu.Leave();
}

// The time button rises with the full picture and comes down with the road classes again; leaving
// in the full picture leaves nothing moved for the next entry.
TEST_F(TpegSumTest, TimeButtonRisesWithTheFullPictureAndLeavingKeepsItsPlace)
{
    ASSERT_TRUE(m_stageOk);
    fakes.tpeg.sectionLists = {{101, {{1, "all"}, {100001, "leaf one"}}}};
    const auto top = [] {
        RECT r{};
        g_MugStage.GetObjectRect(kSumScene, CMenuTpegSum::GROUP_OVERLAY, CMenuTpegSum::OBJ_TIME_BUTTON, &r);
        return r.top;
    };
    m_menu.Enter(0);
    const int withClasses = top();
    for (int entry = 0; entry < 2; ++entry) {
        m_menu.WidgetEvent(1, 0, CMenuTpegSum::CODE_SECTIONS); // the first section button: "leaf one"
        ASSERT_EQ(m_menu.m_nViewMode, CMenuTpegSum::VIEW_FULL) << entry;
        EXPECT_EQ(top(), withClasses - CMenuTpegSum::kFullViewLift) << entry;
        m_menu.Leave();
        EXPECT_EQ(top(), withClasses) << "left in the full picture, entry " << entry;
        m_menu.Enter(0);
        EXPECT_EQ(top(), withClasses) << entry;
    }
    m_menu.WidgetEvent(1, 0, CMenuTpegSum::CODE_SECTIONS);
    Press(0, 3);
    EXPECT_EQ(m_menu.m_nViewMode, CMenuTpegSum::VIEW_IMAGE);
    EXPECT_EQ(top(), withClasses) << "back with the road classes";
    m_menu.Leave();
}

// Section buttons over a picture: a run of positions per key and broadcast type, each reporting
// its entry of the section list.
TEST_F(TpegSumTest, SectionButtonsArePlacedForTheRoadClass)
{
    ASSERT_TRUE(m_stageOk);
    struct Case {
        int key, type;
        int count;
        POINT first; // the first button's top-left corner
    };
    const Case cases[] = {
        {101, 1, 2, {460, 371}}, {102, 1, 6, {262, 272}}, {102, 0, 4, {279, 155}},
        {301, 0, 3, {625, 180}}, {401, 0, 1, {220, 141}}, {401, 1, 0, {}}, {104, 0, 0, {}},
    };
    m_menu.Enter(0);
    for (const Case& c : cases) {
        g_Modules.m_byBSType = static_cast<BYTE>(c.type);
        m_menu.LayoutSectionButtons(c.key);
        int shown = 0;
        for (int object = CMenuTpegSum::OBJ_SECTION_FIRST; object <= CMenuTpegSum::OBJ_SECTION_LAST; ++object)
            if (Visible(5, object)) {
                ++shown;
                EXPECT_EQ(g_MugStage.GetObjectValue(kSumScene, 5, object, 1), object - CMenuTpegSum::OBJ_SECTION_FIRST + 1);
            }
        EXPECT_EQ(shown, c.count) << c.key << " type " << c.type;
        if (c.count) {
            RECT r{};
            g_MugStage.GetObjectRect(kSumScene, 5, CMenuTpegSum::OBJ_SECTION_FIRST, &r);
            EXPECT_EQ(r.left, c.first.x) << c.key;
            EXPECT_EQ(r.top, c.first.y) << c.key;
        }
    }
    m_menu.Leave();
}

} // namespace

namespace {

// A node's name is read inside its 68-byte field and cut to the 49 characters a section name
// holds; bytes that are no CP949 become replacement characters.
TEST(TpegSumSectionNames, NamesAreReadInsideTheFieldAndCut)
{
    struct Case {
        const char* what;
        std::string field; // the field's bytes (68, padded with zeros)
        std::u16string name;
    };
    const std::string hangul34 = [] {
        std::string s;
        for (int i = 0; i < 34; ++i)
            s += "\xB0\xA1"; // 가
        return s;
    }();
    const Case cases[] = {
        {"terminated", std::string("\xBC\xAD\xBF\xEF", 4), u"서울"},
        {"68 letters, no zero: cut to 49", std::string(68, 'a'), std::u16string(49, u'a')},
        {"34 Hangul filling the field", hangul34, std::u16string(34, u'가')},
        {"a lead byte at the field's end", std::string(67, 'b') + "\xB0", std::u16string(49, u'b')},
        {"empty", std::string(), u""},
    };
    for (const Case& c : cases) {
        char field[68] = {};
        std::memcpy(field, c.field.data(), std::min<std::size_t>(c.field.size(), sizeof field));
        char16_t out[CMenuTpegSum::kNameUnits];
        const std::size_t n = SectionNameFromField(field, sizeof field, out, std::size(out));
        EXPECT_EQ(std::u16string(out), c.name) << c.what;
        EXPECT_EQ(n, c.name.size()) << c.what;
    }
    char16_t out[4];
    SectionNameFromField("\xFF\xFF", 2, out, std::size(out));
    EXPECT_EQ(out[0], u'\xFFFD') << "no CP949";
}

} // namespace
