// The category choice of the around searches over the built scene: choosing and removing the
// around tabs with the lists' limits and messages, the user categories (delete from both lists, a
// free entry opens the category search), the management mode, the along-route choice, confirm and
// leaving without it (the lists back in memory and in the saved file alike).
#include "app/MenuTable.h"
#include "app/PopupWindows.h"
#include "base/ByteOrder.h"
#include "base/ProfileLayout.h"
#include "fakes/FakeEngineSet.h"
#include "menus/base/CMsgBoxWnd.h"
#include "menus/search/CMenuSearchAroundClass.h"
#include "menus/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// This file's names, apart from those of the test files compiled with it (NAV_UNITY_BATCH).
namespace cmenu_search_around_class_test {

namespace {

using Choice = CMenuSearchAroundClass;
constexpr DWORD kFree = 0xFFFFFFFF;
constexpr const char16_t* kScene = u"MENU_SEARCH_AROUNDCLASS";

class AroundClassTest : public SettingsMenuTest {
protected:
    AroundClassTest()
    {
        g_Modules.LoadModules(MODULE_MS);
        g_Modules.m_hPoiDb = 101;
        m_box = MsgBoxCreate(m_owner.hwnd, 1248);
        m_was = g_pMsgBox;
        g_pMsgBox = m_box;
        menu.SetOwner(m_owner.hwnd);
        m_frame.m_pMenuTable[MENUID_SEARCH_AROUND_CLASS] = &menu;
        // The user list holds 50102 and 60306; the around tabs are 주유소, 60306 and 병원.
        SetList(0, {50102, 60306, kFree, kFree, kFree, kFree});
        SetList(24, {0, 60306, 3});
        SetList(36, {0, 6, kFree});
    }
    ~AroundClassTest() override
    {
        m_frame.m_pMenuTable[MENUID_SEARCH_AROUND_CLASS] = nullptr;
        MsgBoxScriptAnswers(nullptr, 0);
        g_pMsgBox = m_was;
        MsgBoxDestroy(m_box);
        g_Modules.m_hPoiDb = 0;
        g_Modules.UnloadModules(MODULE_ALL);
    }
    static void SetList(DWORD offset, std::vector<DWORD> codes)
    {
        for (std::size_t i = 0; i < codes.size(); ++i)
            PutLE32(g_Profile.Section(PS_SEARCHAROUND) + offset + 4 * i, codes[i]);
    }
    static std::vector<DWORD> List(DWORD offset, int n)
    {
        std::vector<DWORD> out;
        for (int i = 0; i < n; ++i)
            out.push_back(GetLE32(g_Profile.Section(PS_SEARCHAROUND) + offset + 4 * i));
        return out;
    }
    // The around list as the settings file holds it.
    std::vector<DWORD> SavedAroundList()
    {
        const std::vector<std::uint8_t> file = SavedFile();
        const std::size_t at = kProfileSections[PS_SEARCHAROUND].fileOffset + 24;
        std::vector<DWORD> out;
        for (int i = 0; i < 3 && file.size() >= at + 4 * i + 4; ++i)
            out.push_back(GetLE32(file.data() + at + 4 * i));
        return out;
    }
    std::u16string Shown() const { return m_box ? m_box->m_strText : u""; }
    void Answer()
    {
        static const int ok[] = {MSGBOX_BTN_CONFIRM};
        MsgBoxScriptAnswers(ok, 1);
    }
    bool Checked(int object) const
    {
        MugObject* o = g_MugStage.GetObject(kScene, 0, object);
        return o && o->IsChecked();
    }

    FakeEngineSet fakes{g_Modules};
    CMenuSearchAroundClass menu;
    CMsgBoxWnd* m_box = nullptr;
    CMsgBoxWnd* m_was = nullptr;
};

TEST_F(AroundClassTest, AroundTabsToggleWithinTheirLimit)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(Choice::MODE_AROUND);
    EXPECT_EQ(menu.m_nChosen, 3);
    EXPECT_TRUE(Checked(3)) << "주유소";
    EXPECT_TRUE(Checked(6)) << "병원";
    EXPECT_TRUE(Checked(10)) << "the user category 60306";
    EXPECT_FALSE(Checked(4));

    // A fourth category is refused with the limit of three; the list stays.
    Answer();
    menu.WidgetEvent(2, 0, Choice::EV_AROUND); // 주차장
    EXPECT_EQ(Shown(), u"주변업종은 3개까지\n등록할 수 있습니다.\n다른 업종을 해제 하십시오.");
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 60306, 3}));
    // Removing one makes room; the new one is saved at once.
    menu.WidgetEvent(3, 0, Choice::EV_AROUND); // 병원 off
    menu.WidgetEvent(2, 0, Choice::EV_AROUND); // 주차장 on
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 60306, 2}));
    EXPECT_EQ(SavedAroundList(), (std::vector<DWORD>{0, 60306, 2}));
    EXPECT_TRUE(Checked(5));
    EXPECT_FALSE(Checked(6));
    Commands();
    menu.WidgetEvent(0, 0, Choice::EV_CONFIRM);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 0}}));
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 60306, 2})) << "confirm keeps the lists";
}

TEST_F(AroundClassTest, LeavingWithoutConfirmPutsTheListsBackInMemoryAndFile)
{
    ASSERT_TRUE(m_stageOk);
    const struct {
        int index;
        int command;
    } kWays[] = {{0, CMD_MENU_BACK}, {4, CMD_MENU_BACK}, {1, CMD_MENU_EXIT}};
    for (const auto& way : kWays) {
        SCOPED_TRACE(way.index);
        SetList(24, {0, 60306, 3});
        menu.Enter(Choice::MODE_AROUND);
        menu.WidgetEvent(0, 0, Choice::EV_AROUND); // 주유소 off, saved
        menu.WidgetEvent(5, 0, Choice::EV_AROUND); // 테마 on, saved
        ASSERT_EQ(SavedAroundList(), (std::vector<DWORD>{60306, 3, 4}));
        Commands();
        menu.WidgetEvent(way.index, 0, Choice::EV_FRAME);
        const auto posted = Commands();
        ASSERT_FALSE(posted.empty());
        EXPECT_EQ(posted.back().first, way.command);
        EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 60306, 3}));
        EXPECT_EQ(SavedAroundList(), (std::vector<DWORD>{0, 60306, 3})) << "the file agrees with memory";
    }
}

TEST_F(AroundClassTest, UserCategories)
{
    ASSERT_TRUE(m_stageOk);
    menu.Enter(Choice::MODE_AROUND);
    // Deleting a user category that is also a tab removes it from both lists.
    menu.WidgetEvent(7, 1, Choice::EV_AROUND);
    EXPECT_EQ(List(0, 6), (std::vector<DWORD>{50102, kFree, kFree, kFree, kFree, kFree}));
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 3, kFree}));
    // A free entry opens the category search to pick one.
    Commands();
    menu.WidgetEvent(8, 0, Choice::EV_AROUND);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_ENTER, 7}}));
    // A used one toggles it as a tab.
    menu.WidgetEvent(6, 0, Choice::EV_AROUND);
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 3, 50102}));

    // Managing the user categories: the fixed ones are off and a tap on a user one does nothing.
    menu.Enter(Choice::MODE_USER);
    MugObject* fixed = g_MugStage.GetObject(kScene, 0, 3);
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(fixed->IsEnabled());
    menu.WidgetEvent(6, 0, Choice::EV_AROUND);
    menu.WidgetEvent(0, 0, Choice::EV_AROUND);
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 3, 50102}));
    Commands();
    menu.WidgetEvent(0, 0, Choice::EV_CONFIRM);
    EXPECT_EQ(Commands(), (std::vector<Posted>{{CMD_MENU_BACK, 2}}));
}

TEST_F(AroundClassTest, ConfirmWithNothingChosenStays)
{
    ASSERT_TRUE(m_stageOk);
    SetList(24, {3, kFree, kFree});
    menu.Enter(Choice::MODE_AROUND);
    menu.WidgetEvent(3, 0, Choice::EV_AROUND); // 병원 off: none left
    EXPECT_EQ(menu.m_nChosen, 0);
    Answer();
    Commands();
    menu.WidgetEvent(0, 0, Choice::EV_CONFIRM);
    EXPECT_EQ(Shown(), Choice::kNoneChosen);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(AroundClassTest, AlongRouteChoiceTogglesItsOwnList)
{
    EXPECT_EQ(Choice::FindOnRouteCategory(6), 18);
    EXPECT_EQ(Choice::FindOnRouteCategory(7), 19);
    EXPECT_EQ(Choice::FindOnRouteCategory(99999), Choice::kOnRouteCodes);
    menu.Enter(Choice::MODE_ON_ROUTE);
    EXPECT_EQ(menu.m_nChosen, 2);
    // Its own scene: the chosen categories' buttons selected (주유소 object 3, CCTV object 21).
    const auto onRouteChecked = [](int object) {
        MugObject* o = g_MugStage.GetObject(Choice::kOnRouteScene, 0, object);
        return o && o->IsChecked();
    };
    EXPECT_TRUE(onRouteChecked(3));
    EXPECT_TRUE(onRouteChecked(21));
    EXPECT_FALSE(onRouteChecked(22));
    menu.WidgetEvent(18, 0, Choice::EV_ON_ROUTE); // CCTV off
    EXPECT_EQ(List(36, 3), (std::vector<DWORD>{0, kFree, kFree}));
    EXPECT_FALSE(onRouteChecked(21)) << "deselecting CCTV clears its button like any other";
    menu.WidgetEvent(19, 0, Choice::EV_ON_ROUTE); // VMS on
    menu.WidgetEvent(1, 0, Choice::EV_ON_ROUTE);  // 충전소 on
    EXPECT_EQ(List(36, 3), (std::vector<DWORD>{0, 7, 1}));
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 60306, 3})) << "the around list untouched";
    menu.WidgetEvent(2, 0, Choice::EV_AROUND); // the around buttons are not this mode's
    EXPECT_EQ(List(24, 3), (std::vector<DWORD>{0, 60306, 3}));
}

} // namespace

} // namespace cmenu_search_around_class_test
