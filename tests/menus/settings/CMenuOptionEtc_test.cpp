// The convenience options: the hourly chime stored for both guide sets, the region slots and their
// refusals, and the save of the Function section.
#include "base/ByteOrder.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "modules/CModules.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class OptionEtcTest : public SettingsMenuTest {
protected:
    OptionEtcTest() { m_menu.SetOwner(m_owner.hwnd); }
    static BYTE* SlotBytes(int k) { return g_Profile.Section(PS_FUNCTION) + 64 + 252 * k; }
    static RegionRecord Slot(int k) { return g_Profile.MyZone(k); }
    static RegionRecord Region(std::int32_t a, std::int32_t b, std::int32_t c, const char16_t* name)
    {
        RegionRecord r{};
        r.dwCode[0] = static_cast<std::uint32_t>(a);
        r.dwCode[1] = static_cast<std::uint32_t>(b);
        r.dwCode[2] = static_cast<std::uint32_t>(c);
        u16cpy(r.szName[c ? 2 : b ? 1 : 0], RegionRecord::kNameUnits, name);
        return r;
    }
    CMenuOptionEtc m_menu;
};

TEST_F(OptionEtcTest, TheHourlyChimeIsStoredForBothGuideSets)
{
    ASSERT_TRUE(m_stageOk);
    g_Profile.Byte(PS_GUIDE, GUIDE_MODE) = 1;
    g_Profile.VoiceBlock(0)[VOICE_HOURLY_CHIME] = 0;
    g_Profile.VoiceBlock(1)[VOICE_HOURLY_CHIME] = 0;
    m_menu.Enter(0);
    m_menu.WidgetEvent(15, 2, 20); // "정각알림" "브렐보"
    m_menu.WidgetEvent(1, 2, 20);  // "현위치복귀" "2분"
    Commands();
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_EQ(g_Profile.VoiceBlock(0)[VOICE_HOURLY_CHIME], 2);
    EXPECT_EQ(g_Profile.VoiceBlock(1)[VOICE_HOURLY_CHIME], 2);
    EXPECT_EQ(g_Profile.Byte(PS_FUNCTION, 1), 12);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, LPARAM>>{{114, 0}, {103, 0}}));
    const auto file = SavedFile();
    ASSERT_EQ(file.size(), kProfileFileSize);
    EXPECT_EQ(file[728 + 1], 12);
    EXPECT_EQ(file[164 + VOICE_HOURLY_CHIME], 2) << "save code 128 also writes the Guide section";
    m_menu.Leave();
}

TEST_F(OptionEtcTest, RegionsAreRefusedWhenAnotherSlotOrTheSameSlotHoldsThem)
{
    ASSERT_TRUE(m_stageOk);
    const auto seoul = Region(11, 0, 0, u"서울");
    const auto gangnam = Region(11, 680, 0, u"강남구");
    g_Profile.SetMyZone(0, seoul);
    m_menu.Enter(0);
    struct Case {
        const char* name;
        int slot;
        RegionRecord record;
        int stored;
    };
    const Case cases[] = {
        {"held by slot 1 already", 1, seoul, 0},
        {"a new region", 1, gangnam, 1},
        {"the same slot holds it", 1, gangnam, 0},
        {"cleared", 2, Region(-1, 0, 0, u""), 0}, // slot 2 shows "미설정" already
        {"clearing a set slot", 1, Region(-1, 0, 0, u""), 1},
    };
    for (const Case& c : cases) {
        m_menu.m_nSlot = c.slot;
        EXPECT_EQ(m_menu.StoreRegion(c.record), c.stored) << c.name;
    }
    EXPECT_EQ(CMenuOptionEtc::RegionText(Slot(0)), u"서울");
    EXPECT_EQ(CMenuOptionEtc::RegionText(Slot(1)), u"미설정");
    const auto all = Region(0, 0, 0, u"");
    EXPECT_EQ(CMenuOptionEtc::RegionText(all), u"전국");
    EXPECT_EQ(CMenuOptionEtc::RegionText(gangnam), u"강남구");
    m_menu.Leave();
}

// The my-zone slots are RegionRecords laid on the Function section byte for byte: codes
// little-endian from byte 64 + 252 x slot, then the three 40-character names.
TEST_F(OptionEtcTest, MyZoneSlotsAreRegionRecordsOnTheSectionsBytes)
{
    RegionRecord r = Region(11000000, 11680000, 11680101, u"역삼1동");
    u16cpy(r.szName[0], RegionRecord::kNameUnits, u"서울특별시");
    u16cpy(r.szName[1], RegionRecord::kNameUnits, u"강남구");
    g_Profile.SetMyZone(2, r);
    const BYTE* b = SlotBytes(2);
    EXPECT_EQ(GetLE32(b), 11000000u);
    EXPECT_EQ(GetLE32(b + 8), 11680101u);
    EXPECT_EQ(std::memcmp(b, &r, sizeof r), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(b + 92), 3), u"강남구");
    const RegionRecord back = g_Profile.MyZone(2);
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
    EXPECT_EQ(GetLE32(SlotBytes(1)), 0xFFFFFFFFu) << "the defaults leave the others unset";
    EXPECT_EQ(CMenuOptionEtc::RegionText(back), u"역삼1동");
    EXPECT_EQ(g_Profile.MyZone(3).dwCode[0], 0u) << "no fourth slot";
}

TEST_F(OptionEtcTest, ClearingAnUnsetSlotSavesNothing)
{
    ASSERT_TRUE(m_stageOk);
    m_menu.Enter(0);
    m_menu.WidgetEvent(2, 0, 4); // clear slot 2, which is not set
    EXPECT_EQ(m_menu.m_bRegionChanged, 0);
    Commands();
    m_menu.WidgetEvent(0, 0, 0);
    EXPECT_TRUE(SavedFile().empty());
    m_menu.Leave();
}

} // namespace

namespace {

TEST_F(OptionEtcTest, WithoutFuelPricesTheRowBelowMovesUpOnceAndTheBrandsAreHidden)
{
    ASSERT_TRUE(m_stageOk);
    for (int entry = 0; entry < 2; ++entry) {
        m_menu.Enter(0);
        RECT rc{};
        g_MugStage.GetObjectRect(u"MENU_OPTION_ETC", 18, 1, &rc);
        EXPECT_EQ(rc.top, 420 - 104) << "entry " << entry;
        m_menu.WidgetEvent(1, 0, 1); // the tab "사용환경"
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_ETC", 12), 0);
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_ETC", 18), 1);
        m_menu.Leave();
    }
}

// Every row shown on a page lies clear of every other row and on the screen, with the fuel brands
// offered or not: each label and key is seen and reached.
TEST_F(OptionEtcTest, EveryRowOfEachPageLiesClearOfTheOthers)
{
    ASSERT_TRUE(m_stageOk);
    const char16_t* scene = u"MENU_OPTION_ETC";
    const struct {
        int tab, pages;
    } tabs[] = {{0, 2}, {1, 1}, {2, 1}};
    for (int fuel : {1, 0}) {
        g_Modules.m_nOilState = fuel;
        m_menu.Enter(0);
        for (const auto& t : tabs)
            for (int page = 1; page <= t.pages; ++page) {
                SCOPED_TRACE(testing::Message() << "fuel " << fuel << ", tab " << t.tab << ", page " << page);
                m_menu.WidgetEvent(t.tab, 0, 1);
                if (page == 2)
                    m_menu.WidgetEvent(10001, 0, 2);
                struct Shown {
                    int group, object;
                    RECT rc;
                };
                std::vector<Shown> shown;
                for (int g = 3; g <= 18; ++g) {
                    if (!g_MugStage.IsGroupVisible(scene, g))
                        continue;
                    for (int o = 0; o < g_MugStage.GetObjectCount(scene, g); ++o) {
                        RECT rc{};
                        if (g_MugStage.IsObjectVisible(scene, g, o) && g_MugStage.GetObjectRect(scene, g, o, &rc))
                            shown.push_back({g, o, rc});
                    }
                }
                EXPECT_FALSE(shown.empty());
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    const RECT& a = shown[i].rc;
                    EXPECT_TRUE(a.left >= 160 && a.right <= 800 && a.top >= 48 && a.bottom <= 480)
                        << shown[i].group << ":" << shown[i].object << " off the page";
                    for (std::size_t j = i + 1; j < shown.size(); ++j) {
                        const RECT& b = shown[j].rc;
                        if (shown[i].group == shown[j].group)
                            continue;
                        const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                        EXPECT_FALSE(overlap) << shown[i].group << ":" << shown[i].object << " and "
                                              << shown[j].group << ":" << shown[j].object;
                    }
                }
            }
        m_menu.Leave();
    }
    g_Modules.m_nOilState = 0;
}

} // namespace
