// The guidance options: both guide sets edited apart, the item that sets both, the reset, the
// volume preview, and the voice folders with the random voice.
#include "menus/settings/CMenuOptionGuide.h"
#include "modules/CModules.h"
#include "modules/GuideVoiceFolders.h"
#include "mug/MugButtonObject.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

class OptionGuideTest : public SettingsMenuTest {
protected:
    OptionGuideTest() { m_menu.SetOwner(m_owner.hwnd); }
    static BYTE& A(int set, int offset) { return g_Profile.VoiceBlock(set)[offset]; }
    static BYTE& B(int set, int offset) { return g_Profile.AlertBlock(set)[offset]; }
    static std::u16string VoiceName(int set)
    {
        char16_t name[33] = {};
        std::memcpy(name, g_Profile.VoiceBlock(set), 64);
        return name;
    }
    void MakeFolders(const std::filesystem::path& under, const std::vector<std::string>& names)
    {
        for (const std::string& n : names)
            std::filesystem::create_directories(under / n);
    }
    CMenuOptionGuide m_menu;
};

TEST_F(OptionGuideTest, EachGuideSetIsEditedApartAndSavedWithItsCommands)
{
    ASSERT_TRUE(m_stageOk);
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
    A(0, 68) = 0;
    A(1, 68) = 0;
    B(0, 2) = 0;
    B(1, 2) = 0;
    m_menu.Enter(0);
    ASSERT_EQ(m_menu.m_nCount, 82);
    m_menu.WidgetEvent(4, 2, 20);  // "경로교통상황안내" "5분" on set 0
    m_menu.WidgetEvent(0, 1, 20);  // show set 1
    EXPECT_EQ(m_menu.m_nSet, 1);
    m_menu.WidgetEvent(4, 3, 20);  // "10분" on set 1
    m_menu.WidgetEvent(10000, 0, 10019); // open "원거리(일반)"
    m_menu.WidgetEvent(2, 0, 10019);     // row 2 ("600m"): both sets
    Commands();
    m_menu.WidgetEvent(0, 0, 0);   // title bar: back
    EXPECT_EQ(A(0, 68), 5);
    EXPECT_EQ(A(1, 68), 10);
    EXPECT_EQ(B(0, 2), 6);
    EXPECT_EQ(B(1, 2), 6);
    EXPECT_EQ(g_Profile.Byte(PS_GUIDE, GUIDE_MODE), 1);
    const std::vector<std::pair<int, LPARAM>> expected = {{110, 54}, {110, 55}, {110, 55}, {110, 45}, {110, 45},
                                                          {103, 0}};
    EXPECT_EQ(Commands(), expected);
    const auto file = SavedFile();
    ASSERT_EQ(file.size(), kProfileFileSize);
    EXPECT_EQ(file[164 + 68], 5);
    EXPECT_EQ(file[164 + 100 + 68], 10);
    m_menu.Leave();
}

// The reset is saved at once; for the set guidance uses, each changed item's command is posted
// (guidance and the volumes take the defaults), and leaving afterwards finds nothing to apply.
TEST_F(OptionGuideTest, ResetWritesSavesAndAppliesTheDefaultsOfTheShownSetKeepingItsChime)
{
    ASSERT_TRUE(m_stageOk);
    for (int inUse : {1, 0}) {
        SCOPED_TRACE(inUse ? "the reset set is in use" : "the reset set is not in use");
        ProfileDefaults(g_Profile);
        g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = static_cast<BYTE>(inUse);
        A(1, 70) = 2;   // the hourly chime stays
        A(1, 66) = 1;   // the warning volume goes back to 3
        B(1, 10) = 0;   // the fixed speed camera back to on
        A(0, 66) = 1;   // the other set is left
        m_menu.Enter(0);
        m_menu.WidgetEvent(0, 1, 20); // show set 1
        Commands();
        m_menu.WidgetEvent(0, 0, 3);  // 초기화
        EXPECT_EQ(A(1, 70), 2);
        EXPECT_EQ(A(1, 66), 3);
        EXPECT_EQ(B(1, 10), 1);
        EXPECT_EQ(A(0, 66), 1);
        EXPECT_EQ(m_menu.CurrentIndex(2), 2) << "the volume row shows level 3";
        auto file = SavedFile();
        ASSERT_EQ(file.size(), kProfileFileSize) << "saved by the reset itself";
        EXPECT_EQ(file[164 + 100 + 66], 3);
        EXPECT_EQ(file[364 + 40 + 10], 1);
        EXPECT_EQ(file[164 + 100 + 70], 2);
        EXPECT_EQ(file[164 + 66], 1);
        const std::vector<std::pair<int, LPARAM>> applied = {{110, 2}, {110, 22}};
        std::vector<std::pair<int, LPARAM>> posted = Commands();
        if (inUse) {
            // Guidance's own set: whatever the defaults changed reaches guidance and the volumes.
            for (const auto& c : applied)
                EXPECT_NE(std::find(posted.begin(), posted.end(), c), posted.end()) << c.second;
            for (const auto& c : posted)
                EXPECT_EQ(c.first, 110);
        } else {
            EXPECT_TRUE(posted.empty()) << "the set guidance does not use is only saved";
        }
        // Leaving to the map applies nothing more but the switch of the shown set, when it is one.
        m_menu.WidgetEvent(1, 0, 0);
        const std::vector<std::pair<int, LPARAM>> left = inUse ? std::vector<std::pair<int, LPARAM>>{{105, 0}}
                                                               : std::vector<std::pair<int, LPARAM>>{{110, 54}, {105, 0}};
        EXPECT_EQ(Commands(), left);
        m_menu.Leave();
        std::filesystem::remove(UserData("Pelu_config2.bin"));
    }
}

TEST_F(OptionGuideTest, VoiceFoldersAreListedWavFirstUpToTwentyOneSkippingLongNames)
{
    std::vector<std::string> wav, mine;
    for (int i = 0; i < 15; ++i)
        wav.push_back("w" + std::to_string(10 + i));
    wav.push_back(std::string(32, 'L')); // does not fit the 32-unit slot
    for (int i = 0; i < 9; ++i)
        mine.push_back("m" + std::to_string(i));
    MakeFolders(Data("Wav"), wav);
    MakeFolders(UserData("MyVoice"), mine);
    std::ofstream(Data("Wav") / "plain.txt") << "a file, not a voice";
    GuideVoiceFolders voices;
    voices.Load(g_Profile.DataFolder(), g_Profile.UserDataFolder());
    ASSERT_EQ(voices.m_Folders.size(), 21u);
    EXPECT_EQ(voices.m_Folders[0].name, u"w10");
    EXPECT_EQ(voices.m_Folders[0].kind, 3);
    EXPECT_EQ(voices.m_Folders[14].name, u"w24");
    EXPECT_EQ(voices.m_Folders[15].name, u"m0");
    EXPECT_EQ(voices.m_Folders[15].kind, 4);
    EXPECT_EQ(voices.m_Folders[20].name, u"m5");
    EXPECT_EQ(voices.KindOf(u"m3"), 4);
    EXPECT_EQ(voices.KindOf(std::u16string(32, u'L').c_str()), 0);
    EXPECT_TRUE(GuideVoiceFolders::HasAny(g_Profile.DataFolder(), g_Profile.UserDataFolder()));
}

TEST_F(OptionGuideTest, RandomVoiceDrawsAnotherVoiceEachTime)
{
    MakeFolders(Data("Wav"), {"alpha", "beta"});
    GuideVoiceFolders voices;
    voices.Load(g_Profile.DataFolder(), g_Profile.UserDataFolder());
    GuideVoiceFolders::Generator().seed(7);
    BYTE* block = g_Profile.VoiceBlock(0);
    block[76] = 1; // the last draw was a Wav folder, none of which is named now
    std::u16string last = u"none";
    int changes = 0;
    for (int i = 0; i < 30; ++i) {
        voices.PickRandom(block);
        const std::u16string now = block[76] == 2 ? u"standard" : VoiceName(0);
        EXPECT_NE(now, last) << "draw " << i << " repeats the current voice";
        EXPECT_TRUE(block[76] == 2 || (block[76] == 1 && (now == u"alpha" || now == u"beta"))) << i;
        changes += now != last;
        last = now;
    }
    EXPECT_EQ(changes, 30);
    GuideVoiceFolders none;
    block[76] = 1;
    none.PickRandom(block);
    EXPECT_EQ(block[76], 1) << "no folders: nothing drawn";
}

TEST_F(OptionGuideTest, ChoosingAVoiceFolderIsSavedWithTheVoiceKind)
{
    ASSERT_TRUE(m_stageOk);
    MakeFolders(Data("Wav"), {"calm"});
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
    A(0, 64) = 2;
    m_menu.Enter(0);
    Commands();
    m_menu.WidgetEvent(10000, 0, CMenuOptionGuide::kVoiceListEvent); // open the voice list
    m_menu.WidgetEvent(3, 0, CMenuOptionGuide::kVoiceListEvent);     // the first folder row
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(A(0, 64), 3);
    EXPECT_EQ(VoiceName(0), u"calm");
    const auto file = SavedFile();
    ASSERT_EQ(file.size(), kProfileFileSize);
    EXPECT_EQ(file[164 + 64], 3);
    m_menu.Leave();
}

} // namespace

namespace {

TEST_F(OptionGuideTest, GeneralPagesFollowTheLayoutVariant)
{
    ASSERT_TRUE(m_stageOk);
    // The rows of the general tab's second and third pages and where their first objects stand:
    // without traffic the toll and distance rows move up by 71 and the TBT and tour rows down by
    // 213; with traffic broadcast type 1 the TBT row moves down by 284 and the tour row up by 71.
    struct Case {
        int trafficMode;
        BYTE broadcastType;
        std::vector<std::pair<int, int>> page2, page3; // group, top
        const char16_t* header2;
    };
    const Case cases[] = {
        {99, 0, {{11, 56}, {12, 127}, {14, 269}, {15, 340}}, {}, u"일반안내 (2/2)"},
        {2, 1, {{10, 56}, {11, 127}, {12, 198}, {14, 340}}, {{15, 56}}, u"일반안내 (2/3)"},
        {2, 0, {{10, 56}, {11, 127}, {12, 198}, {13, 340}}, {{14, 56}, {15, 127}}, u"일반안내 (2/3)"},
        {2, 0, {{10, 56}, {11, 127}, {12, 198}, {13, 340}}, {{14, 56}, {15, 127}}, u"일반안내 (2/3)"}, // again
        {99, 0, {{11, 56}, {12, 127}, {14, 269}, {15, 340}}, {}, u"일반안내 (2/2)"},
    };
    const BYTE savedType = g_Modules.m_byBSType;
    for (const Case& c : cases) {
        m_frame.m_nTrafficMode = c.trafficMode;
        g_Modules.m_byBSType = c.broadcastType;
        m_menu.Enter(0);
        for (int page = 2; page <= 3; ++page) {
            m_menu.WidgetEvent(10001, 0, 2);
            const auto& rows = page == 2 ? c.page2 : c.page3;
            if (rows.empty()) {
                EXPECT_EQ(m_menu.m_nPage, 2) << "no third page without traffic";
                continue;
            }
            for (int g = 10; g <= 15; ++g) {
                const auto at = std::find_if(rows.begin(), rows.end(), [g](const auto& r) { return r.first == g; });
                EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_GUIDE", g), at != rows.end() ? 1 : 0)
                    << c.trafficMode << " page " << page << " group " << g;
                // The row's label lies 12 px into the row, level with its buttons' captions.
                constexpr int kLabelInset = 12;
                RECT rc{};
                g_MugStage.GetObjectRect(u"MENU_OPTION_GUIDE", g, 0, &rc);
                if (at != rows.end()) {
                    EXPECT_EQ(rc.top, at->second + kLabelInset) << c.trafficMode << " page " << page << " group " << g;
                }
            }
            if (page == 2) {
                char16_t header[32] = {};
                g_MugStage.GetObjectText(u"MENU_OPTION_GUIDE", 0, 2, header, 32);
                EXPECT_EQ(std::u16string(header), c.header2);
            }
        }
        m_menu.Leave();
    }
    g_Modules.m_byBSType = savedType;
}

} // namespace

namespace {

TEST_F(OptionGuideTest, VoiceListShowsTheKindsThenTheFoldersSortedWithTheCurrentRowSelected)
{
    ASSERT_TRUE(m_stageOk);
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
    A(0, 64) = 2;
    m_menu.Enter(0);
    // The closed list's rows 1 and 2 by their images: the last row shows the bottom image.
    auto rowImages = [] {
        std::vector<std::u16string> names;
        for (int o : {1, 2}) {
            auto* row = dynamic_cast<MugButtonObject*>(g_MugStage.GetObject(u"MENU_OPTION_GUIDE", 8, o));
            names.emplace_back(row && row->GetResource() ? row->GetResource()->name : u"");
        }
        return names;
    };
    EXPECT_EQ(m_menu.m_VoiceRows, (std::vector<std::u16string>{u"OFF", u"온화"})) << "no folders";
    EXPECT_EQ(m_menu.m_nVoiceRow, 1);
    EXPECT_EQ(rowImages(), (std::vector<std::u16string>{u"btn_setup_filterlist_btm", u"btn_setup_filterlist_mid"}));
    m_menu.Leave();

    MakeFolders(UserData("MyVoice"), {"zeta.v2", "alpha"});
    MakeFolders(Data("Wav"), {"mid"});
    const char16_t name[] = u"zeta.v2";
    std::memcpy(g_Profile.VoiceBlock(0), name, sizeof name);
    A(0, 64) = 4;
    m_menu.Enter(0);
    EXPECT_EQ(m_menu.m_VoiceRows,
              (std::vector<std::u16string>{u"OFF", u"무작위 음성", u"온화", u"alpha", u"mid", u"zeta"}));
    EXPECT_EQ(m_menu.m_nVoiceRow, 5);
    EXPECT_EQ(rowImages(), (std::vector<std::u16string>{u"btn_setup_filterlist_mid", u"btn_setup_filterlist_mid"}));
    Commands();
    m_menu.WidgetEvent(10000, 0, CMenuOptionGuide::kVoiceListEvent); // opens on the page of "zeta"
    m_menu.WidgetEvent(4, 0, CMenuOptionGuide::kVoiceListEvent);     // the first page
    m_menu.WidgetEvent(0, 0, CMenuOptionGuide::kVoiceListEvent);     // "OFF"
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(A(0, 64), 0);
    m_menu.Leave();
}

} // namespace

namespace {

// The voice list and the alert-distance lists as drop-downs: one open at a time, paged, a row
// chosen closes the list and shows in its box.
TEST_F(OptionGuideTest, DropDownListsOpenOneAtATimePageAndCloseOnAChoice)
{
    ASSERT_TRUE(m_stageOk);
    MakeFolders(Data("Wav"), {"d", "b", "a", "c"});
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
    A(0, 64) = 2;
    const char16_t* scene = u"MENU_OPTION_GUIDE";
    auto text = [&](int group, int object) {
        char16_t t[40] = {};
        g_MugStage.GetObjectText(scene, group, object, t, 40);
        return std::u16string(t);
    };
    auto rowsShown = [&](int group) {
        std::vector<std::u16string> rows;
        for (int k = 0; k < 4; ++k)
            if (g_MugStage.IsObjectVisible(scene, group, k))
                rows.push_back(text(group, k));
        return rows;
    };
    const int voice = CMenuOptionGuide::kVoiceListEvent;
    m_menu.Enter(0);
    EXPECT_EQ(text(8, 4), u"온화") << "the closed box shows the current voice";
    EXPECT_TRUE(rowsShown(8).empty());

    m_menu.WidgetEvent(10000, 0, voice);
    ASSERT_TRUE(m_menu.m_VoiceList.IsOpen());
    EXPECT_EQ(rowsShown(8), (std::vector<std::u16string>{u"OFF", u"무작위 음성", u"온화", u"a"}));
    EXPECT_EQ(g_MugStage.IsGroupVisible(scene, 9), 1) << "seven rows: the scroll buttons show";

    m_menu.WidgetEvent(10000, 0, 10019); // another list opens, the voice list closes
    EXPECT_FALSE(m_menu.m_VoiceList.IsOpen());
    EXPECT_TRUE(m_menu.m_DistanceLists[2].IsOpen());
    m_menu.WidgetEvent(0, 0, 1); // any other event closes every list
    EXPECT_FALSE(m_menu.m_DistanceLists[2].IsOpen());

    m_menu.WidgetEvent(10000, 0, voice);
    m_menu.WidgetEvent(5, 0, voice);
    EXPECT_EQ(rowsShown(8), (std::vector<std::u16string>{u"b", u"c", u"d"}));
    m_menu.WidgetEvent(5, 0, voice); // no further page: unchanged
    EXPECT_EQ(rowsShown(8), (std::vector<std::u16string>{u"b", u"c", u"d"}));
    m_menu.WidgetEvent(3, 0, voice); // an empty row chooses nothing
    EXPECT_TRUE(m_menu.m_VoiceList.IsOpen());
    m_menu.WidgetEvent(1, 0, voice); // "c"
    EXPECT_FALSE(m_menu.m_VoiceList.IsOpen());
    EXPECT_EQ(m_menu.m_nVoiceRow, 5);
    EXPECT_EQ(text(8, 4), u"c");
    EXPECT_EQ(g_MugStage.IsGroupVisible(scene, 9), 0);
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(VoiceName(0), u"c");
    EXPECT_EQ(A(0, 64), 3);
    m_menu.Leave();
}

TEST_F(OptionGuideTest, AllFourDistancesOffDisableTheCameraAlerts)
{
    auto cameraEnabled = [] {
        MugObject* o = g_MugStage.GetObject(u"MENU_OPTION_GUIDE", 32, 1);
        return o && o->IsEnabled();
    };
    ASSERT_TRUE(m_stageOk);
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
    for (int i = 0; i < 4; ++i)
        B(0, i) = 0;
    B(0, 2) = 5; // only "원거리(일반)" on
    m_menu.Enter(0);
    EXPECT_TRUE(cameraEnabled());
    m_menu.WidgetEvent(10000, 0, 10019);
    m_menu.WidgetEvent(0, 0, 10019); // "OFF"
    EXPECT_EQ(m_menu.CurrentIndex(15), 0);
    EXPECT_FALSE(cameraEnabled());
    m_menu.WidgetEvent(10000, 0, 10023);
    m_menu.WidgetEvent(1, 0, 10023); // "근거리" "100m"
    EXPECT_EQ(m_menu.CurrentIndex(13), 1);
    EXPECT_TRUE(cameraEnabled());
    m_menu.Leave();
}

} // namespace

namespace {

// The level rows' buttons as the scene lays them: the event is the object's own user values.
TEST_F(OptionGuideTest, LevelRowButtonsOfTheSceneLowerRaiseAndSetTheLevel)
{
    ASSERT_TRUE(m_stageOk);
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
    A(0, 65) = 3; // guide volume: level index 2
    m_menu.Enter(0);
    auto press = [&](int group, int object) {
        MugObject* o = g_MugStage.GetObject(u"MENU_OPTION_GUIDE", group, object);
        ASSERT_NE(o, nullptr) << group << "/" << object;
        m_menu.WidgetEvent(o->GetUserValue(1), o->GetUserValue(2), o->GetUserValue(0));
    };
    struct Step {
        int group;
        int object;
        int level; // the item's level afterwards
    };
    const Step steps[] = {{3, 9, 3}, {3, 9, 4}, {3, 9, 4}, {3, 8, 3}, {3, 3, 0}, {3, 8, 0}, {3, 7, 4}};
    for (const Step& s : steps) {
        press(s.group, s.object);
        EXPECT_EQ(m_menu.CurrentIndex(1), s.level) << "object " << s.object;
    }
    // A speed-limit row: six levels, its raise button stops at the last.
    const int before = m_menu.CurrentIndex(19);
    for (int i = 0; i < 8; ++i)
        press(28, 9);
    EXPECT_EQ(m_menu.CurrentIndex(19), 5);
    press(28, 8);
    EXPECT_EQ(m_menu.CurrentIndex(19), 4);
    EXPECT_NE(before, -1);
    m_menu.Leave();
}

} // namespace

namespace {

TEST_F(OptionGuideTest, AnOpenDistanceListHidesTheListsItsRowsLieOver)
{
    ASSERT_TRUE(m_stageOk);
    const char16_t* scene = u"MENU_OPTION_GUIDE";
    auto shown = [&] {
        std::vector<int> groups;
        for (int g : {19, 21, 23, 25})
            if (g_MugStage.IsGroupVisible(scene, g))
                groups.push_back(g);
        return groups;
    };
    m_menu.Enter(0);
    m_menu.WidgetEvent(1, 0, 1); // the tab "안전운행"
    EXPECT_EQ(shown(), (std::vector<int>{19, 21, 23, 25}));
    m_menu.WidgetEvent(10000, 0, 10019);
    EXPECT_EQ(shown(), (std::vector<int>{19}));
    m_menu.WidgetEvent(10000, 0, 10023); // another list: the first closes
    EXPECT_EQ(shown(), (std::vector<int>{19, 21, 23}));
    m_menu.WidgetEvent(0, 0, 10023); // a row: the list closes
    EXPECT_EQ(shown(), (std::vector<int>{19, 21, 23, 25}));
    m_menu.WidgetEvent(10000, 0, 10021);
    m_menu.WidgetEvent(0, 0, 20); // any other event closes it
    EXPECT_EQ(shown(), (std::vector<int>{19, 21, 23, 25}));
    m_menu.Leave();
}

// The open voice list lies over the three volume rows: they hide while it is open (they showed
// through the 4-px gaps between its rows) and come back once it closes.
TEST_F(OptionGuideTest, TheOpenVoiceListHidesTheVolumeRowsBelowIt)
{
    ASSERT_TRUE(m_stageOk);
    const char16_t* scene = u"MENU_OPTION_GUIDE";
    auto volumes = [&] {
        int n = 0;
        for (int g : {3, 4, 5})
            n += g_MugStage.IsGroupVisible(scene, g) == 1;
        return n;
    };
    m_menu.Enter(0);
    EXPECT_EQ(volumes(), 3);
    const int voice = CMenuOptionGuide::kVoiceListEvent;
    m_menu.WidgetEvent(10000, 0, voice);
    EXPECT_EQ(volumes(), 0) << "under the open list";
    m_menu.WidgetEvent(10000, 0, voice);
    EXPECT_EQ(volumes(), 3) << "the list closed";
    m_menu.WidgetEvent(10000, 0, voice);
    m_menu.WidgetEvent(1, 0, voice); // a row: the list closes
    EXPECT_EQ(volumes(), 3);
    m_menu.Leave();
}

} // namespace

namespace {

// A voice folder whose name holds a dot is shown cut before it but chosen whole: the voice is that
// folder in the settings file, and the row of that folder is selected on the next entry.
TEST_F(OptionGuideTest, ADottedVoiceFolderIsChosenWholeAndKeptAfterASaveAndReload)
{
    ASSERT_TRUE(m_stageOk);
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
    A(0, 64) = 2;
    MakeFolders(UserData("MyVoice"), {"여성.v2"});
    m_menu.Enter(0);
    ASSERT_EQ(m_menu.m_VoiceRows, (std::vector<std::u16string>{u"OFF", u"무작위 음성", u"온화", u"여성"}));
    const int voice = CMenuOptionGuide::kVoiceListEvent;
    m_menu.WidgetEvent(10000, 0, voice);
    m_menu.WidgetEvent(3, 0, voice); // "여성"
    EXPECT_EQ(std::u16string(m_menu.m_aszVoiceSlot[0]), u"OFF") << "the OFF row keeps its name";
    m_menu.WidgetEvent(0, 0, 0); // back: the changed voice is saved
    EXPECT_EQ(A(0, 64), 4) << "the folder of the user's voices";
    char16_t stored[32] = {}; // the settings image keeps the name unaligned: copied out
    std::memcpy(stored, g_Profile.VoiceBlock(0), sizeof stored - sizeof stored[0]);
    EXPECT_EQ(std::u16string(stored), u"여성.v2");
    m_menu.Leave();

    // The settings file holds the folder whole (voice block of set 0 at the guide section's start).
    const auto file = SavedFile();
    const std::size_t block = SectionOffset(PS_GUIDE);
    ASSERT_GE(file.size(), block + 100);
    EXPECT_EQ(file[block + 64], 4);
    std::u16string name;
    for (std::size_t i = block; file[i] || file[i + 1]; i += 2)
        name.push_back(static_cast<char16_t>(file[i] | file[i + 1] << 8));
    EXPECT_EQ(name, u"여성.v2");
    m_menu.Enter(0);
    EXPECT_EQ(m_menu.m_nVoiceRow, 3) << "the row of the stored folder is selected";
    m_menu.Leave();
}

} // namespace

namespace {

// Each guide set keeps its own voice: a voice chosen while one set is shown stays with that set
// whichever set is shown when the page is left, and the list shows the shown set's voice.
TEST_F(OptionGuideTest, AVoiceChosenForOneSetStaysWithItsSet)
{
    ASSERT_TRUE(m_stageOk);
    MakeFolders(Data("Wav"), {"calm"});
    const int voice = CMenuOptionGuide::kVoiceListEvent;
    const struct {
        int chooseIn;  // the set shown when "OFF" is chosen
        int leaveIn;   // the set shown when the page is left
    } cases[] = {{1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "choose in " << c.chooseIn << ", leave in " << c.leaveIn);
        g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
        A(0, 64) = 2;
        A(1, 64) = 2;
        m_menu.Enter(0);
        m_menu.WidgetEvent(0, c.chooseIn, 20);
        m_menu.WidgetEvent(10000, 0, voice);
        m_menu.WidgetEvent(0, 0, voice); // "OFF"
        m_menu.WidgetEvent(0, c.leaveIn, 20);
        EXPECT_EQ(m_menu.m_nVoiceRow, c.chooseIn == c.leaveIn ? 0 : 2) << "the list shows the shown set's voice";
        m_menu.WidgetEvent(0, 1 - c.leaveIn, 20);
        EXPECT_EQ(m_menu.m_nVoiceRow, c.chooseIn == c.leaveIn ? 2 : 0);
        m_menu.WidgetEvent(0, c.leaveIn, 20);
        m_menu.WidgetEvent(1, 0, 0); // title bar: to the map
        m_menu.Leave();
        const auto file = SavedFile();
        ASSERT_EQ(file.size(), kProfileFileSize);
        EXPECT_EQ(file[164 + 64 + 100 * c.chooseIn], 0) << "the set the voice was chosen for";
        EXPECT_EQ(file[164 + 64 + 100 * (1 - c.chooseIn)], 2) << "the other set keeps its voice";
        EXPECT_EQ(A(c.chooseIn, 64), 0);
        EXPECT_EQ(A(1 - c.chooseIn, 64), 2);
        // Read back on the next visit.
        m_menu.Enter(0);
        m_menu.WidgetEvent(0, c.chooseIn, 20);
        EXPECT_EQ(m_menu.m_nVoiceRow, 0);
        m_menu.WidgetEvent(0, 1 - c.chooseIn, 20);
        EXPECT_EQ(m_menu.m_nVoiceRow, 2);
        m_menu.Leave();
    }
}

} // namespace

namespace {

// Under another program's mute both sets show OFF; a voice the driver chooses there (OFF too, shown
// in either set) or the reset ends the mute: the set chosen for keeps the choice, the other set gets
// its own voice back, and the file holds both. Putting the other set in force alone is no choice:
// it is muted as well, and the file keeps both voices.
TEST_F(OptionGuideTest, AVoiceChosenUnderAnotherProgramsMuteEndsIt)
{
    ASSERT_TRUE(m_stageOk);
    const int voice = CMenuOptionGuide::kVoiceListEvent;
    const struct {
        const char* name;
        int shown;   // the set shown for the choice
        int row;     // the voice row chosen, -1 the reset, -2 nothing chosen
        BYTE set0, set1;
        bool muted;  // still muted afterwards
        bool later = false; // the mute comes after the choice, before the page is left
    } cases[] = {
        {"OFF in the set in force", 0, 0, 0, 4, false},
        {"OFF in the other set", 1, 0, 3, 0, false},
        {"온화 in the set in force", 0, 1, 2, 4, false}, // no voice folders: OFF and 온화 alone
        {"the reset of the set in force", 0, -1, 2, 4, false},
        {"the reset of the other set", 1, -1, 3, 2, false},
        {"the other set shown, nothing chosen", 1, -2, 0, 0, true},
        {"OFF chosen before the mute came", 0, 0, 0, 4, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 0;
        A(0, 64) = 3;
        A(1, 64) = 4;
        struct Unmute {
            ~Unmute() { g_Profile.EndGuideVoiceMute(); } // the mute is the run's: none outlives a case
        } unmute;
        if (!c.later)
            g_Profile.MuteGuideVoice();
        m_menu.Enter(0);
        m_menu.WidgetEvent(0, c.shown, 20);
        if (!c.later) {
            EXPECT_EQ(m_menu.m_nVoiceRow, 0) << "OFF shown for either set";
        }
        if (c.row >= 0) {
            m_menu.WidgetEvent(10000, 0, voice);
            m_menu.WidgetEvent(c.row, 0, voice);
        } else if (c.row == -1) {
            m_menu.WidgetEvent(0, 0, 3);
        }
        if (c.later)
            g_Profile.MuteGuideVoice();
        if (c.row != -2)
            m_menu.WidgetEvent(0, 0, 20); // the set in force shown again (else the other set is put in force)
        m_menu.WidgetEvent(1, 0, 0);  // title bar: to the map
        m_menu.Leave();
        EXPECT_EQ(g_Profile.GuideVoiceMuted(), c.muted);
        const auto file = SavedFile();
        ASSERT_EQ(file.size(), kProfileFileSize);
        EXPECT_EQ(file[164 + 64], c.muted ? 3 : c.set0) << "set 0 in the file";
        EXPECT_EQ(file[164 + 64 + 100], c.muted ? 4 : c.set1) << "set 1 in the file";
        EXPECT_EQ(A(0, 64), c.set0);
        EXPECT_EQ(A(1, 64), c.set1);
    }
}

// On every option page a row's label stands level with its keys: the label's middle lies within
// the height of the keys after it ("안내거리표시" stood on a row of its own above them).
TEST_F(OptionGuideTest, EveryRowsLabelIsLevelWithItsKeys)
{
    ASSERT_TRUE(m_stageOk);
    for (const char16_t* scene : {u"MENU_OPTION_GUIDE", u"MENU_OPTION_DISPLAY", u"MENU_OPTION_ROUTE", u"MENU_OPTION_ETC"}) {
        ASSERT_EQ(g_MugStage.ShowScene(scene), 1);
        for (int g = 3; g < 40; ++g) {
            const MugGroup* group = g_MugStage.GetGroup(scene, g);
            if (!group || group->m_nKind != 9 || g_MugStage.GetObjectCount(scene, g) < 2)
                continue;
            MugObject* label = g_MugStage.GetObject(scene, g, 0);
            if (!label || std::u16string(label->GetName()).rfind(u"txt_", 0) != 0)
                continue;
            RECT text{}, key{};
            g_MugStage.GetObjectRect(scene, g, 0, &text);
            g_MugStage.GetObjectRect(scene, g, 1, &key);
            const long middle = (text.top + text.bottom) / 2;
            EXPECT_TRUE(middle >= key.top && middle <= key.bottom)
                << Utf16ToUtf8(scene) << " group " << g << ": label at " << text.top << ", keys at " << key.top;
        }
    }
}

} // namespace
