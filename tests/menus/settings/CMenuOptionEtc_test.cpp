// The convenience options: the hourly chime stored for both guide sets, the region slots and their
// refusals, and the save of the Function section.
#include "base/ByteOrder.h"
#include "menus/settings/CMenuOptionEtc.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class OptionEtcTest : public SettingsMenuTest {
protected:
    OptionEtcTest() { m_menu.SetOwner(m_owner.hwnd); }
    static BYTE* Slot(int k) { return g_Profile.Section(PS_FUNCTION) + 64 + 252 * k; }
    static CMenuOptionEtc::Region Region(std::int32_t a, std::int32_t b, std::int32_t c, const char16_t* name)
    {
        CMenuOptionEtc::Region r{};
        PutLE32(r.data(), static_cast<std::uint32_t>(a));
        PutLE32(r.data() + 4, static_cast<std::uint32_t>(b));
        PutLE32(r.data() + 8, static_cast<std::uint32_t>(c));
        const int field = c ? 2 : b ? 1 : 0;
        std::memcpy(r.data() + 12 + field * 80, name, std::char_traits<char16_t>::length(name) * 2);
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
    std::memcpy(Slot(0), seoul.data(), 252);
    m_menu.Enter(0);
    struct Case {
        const char* name;
        int slot;
        CMenuOptionEtc::Region record;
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
        EXPECT_EQ(m_menu.StoreRegion(c.record.data()), c.stored) << c.name;
    }
    EXPECT_EQ(CMenuOptionEtc::RegionText(Slot(0)), u"서울");
    EXPECT_EQ(CMenuOptionEtc::RegionText(Slot(1)), u"미설정");
    const auto all = Region(0, 0, 0, u"");
    EXPECT_EQ(CMenuOptionEtc::RegionText(all.data()), u"전국");
    EXPECT_EQ(CMenuOptionEtc::RegionText(gangnam.data()), u"강남구");
    m_menu.Leave();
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
        g_MugStage.GetObjectRect(u"MENU_OPTION_ETC", 18, 0, &rc);
        EXPECT_EQ(rc.top, 416 - 72) << "entry " << entry;
        m_menu.WidgetEvent(1, 0, 1); // the tab "사용환경"
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_ETC", 12), 0);
        EXPECT_EQ(g_MugStage.IsGroupVisible(u"MENU_OPTION_ETC", 18), 1);
        m_menu.Leave();
    }
}

} // namespace
